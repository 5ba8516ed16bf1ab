// The diagram layout: boxes and nodes never overlap, parents lie above their
// children, the stamp box stays clear, and every model shape lays out.
#include "layout/arrange.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "model/model.h"
#include "tests/support/model_builders.h"

namespace {

struct cRect {
  std::string what;
  int x, y, width, height;
  bool Overlaps(const cRect& o) const {
    return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
  }
};

constexpr int NODE = 10;
const cLayoutSize STAMP{180, 120};

// Boxes of the sizes a diagram gives them: wider for longer names, taller for more columns.
cLayoutSize BoxSize(const cEntity& e) {
  return {80 + 7 * static_cast<int>(e.tableName.size()), 20 + 14 * e.ColumnCount()};
}

cLayoutSizes Sizes() {
  return {BoxSize, STAMP, NODE};
}

std::vector<cRect> Placed() {
  std::vector<cRect> rects;
  rects.push_back({"stamp", gModel.stamp.x, gModel.stamp.y, STAMP.width, STAMP.height});
  for (const cEntity* e : gModel.entities) {
    const cLayoutSize s = BoxSize(*e);
    rects.push_back({e->tableName, e->x, e->y, s.width, s.height});
  }
  for (const cRelationship* r : gModel.relationships)
    rects.push_back({"node " + std::to_string(r->id), r->x, r->y, NODE, NODE});
  return rects;
}

// Every pair of rectangles apart, all at non-negative positions.
void ExpectNoOverlaps() {
  const std::vector<cRect> rects = Placed();
  for (std::size_t i = 0; i < rects.size(); ++i) {
    EXPECT_GE(rects[i].x, 0) << rects[i].what;
    EXPECT_GE(rects[i].y, 0) << rects[i].what;
    for (std::size_t j = i + 1; j < rects.size(); ++j)
      EXPECT_FALSE(rects[i].Overlaps(rects[j])) << rects[i].what << " and " << rects[j].what;
  }
}

// The parent's box ends above the node, and the node above the child's box.
void ExpectLayered(const cRelationship& r) {
  const cEntity* parent = FindEntity(r.parentEntityId);
  const cEntity* child = FindEntity(r.childEntityId);
  ASSERT_TRUE(parent && child);
  EXPECT_LT(parent->y + BoxSize(*parent).height, r.y) << parent->tableName;
  EXPECT_LT(r.y + NODE, child->y) << child->tableName;
}

cEntity* Table(const std::string& name, int columns) {
  cEntity* e = MakeEntity(name);
  for (int c = 0; c < columns; ++c)
    e->AddColumn(MakeAttribute(name + "_C" + std::to_string(c)), c == 0 ? COL_PRIMARY_KEY : 0);
  return e;
}

class ArrangeTest : public ::testing::Test {
 protected:
  void SetUp() override { StartEmptyModel(); }
  void TearDown() override { StartEmptyModel(); }
};

TEST_F(ArrangeTest, ChainDiamondAndSelfJoinLieInLayers) {
  cEntity* customer = Table("CUSTOMER", 4);
  cEntity* order = Table("ORDERS", 3);
  cEntity* product = Table("PRODUCT", 5);
  cEntity* line = Table("ORDER_LINE", 2);
  cEntity* employee = Table("EMPLOYEE", 3);
  ASSERT_TRUE(MakeRelationship(customer, order, 0));
  ASSERT_TRUE(MakeRelationship(order, line, 1));
  ASSERT_TRUE(MakeRelationship(product, line, 0));
  ASSERT_TRUE(MakeSelfJoin(employee));
  const std::vector<int16_t> layered = {1, 2, 3};

  cLayoutExtent extent;
  std::string reason;
  ASSERT_TRUE(ArrangeModel(Sizes(), &extent, &reason)) << reason;
  ExpectNoOverlaps();
  for (int16_t id : layered) ExpectLayered(*FindRelationship(id));
  EXPECT_GT(extent.width, 0);
  EXPECT_LE(extent.width, CANVAS_WIDTH);
  EXPECT_LE(extent.height, CANVAS_HEIGHT);
  // The stamp box keeps its place; the drawing starts below it.
  EXPECT_EQ(gModel.stamp.x, 10);
  EXPECT_EQ(gModel.stamp.y, 10);
  for (const cEntity* e : gModel.entities) EXPECT_GE(e->y, 10 + STAMP.height) << e->tableName;
}

TEST_F(ArrangeTest, ModelsWithoutRelationshipsOrWithoutAnything) {
  cLayoutExtent extent{1, 1};
  EXPECT_TRUE(ArrangeModel(Sizes(), &extent));
  EXPECT_EQ(extent.width, 0);
  for (int i = 0; i < 40; ++i) Table("T" + std::to_string(i), 1 + i % 6);
  ASSERT_TRUE(ArrangeModel(Sizes(), &extent));
  ExpectNoOverlaps();
  // Unrelated tables are packed in rows, not laid out in one row past the canvas.
  EXPECT_LE(extent.width, CANVAS_WIDTH);
}

// A reverse-engineered shape: 300 tables, each referring to one or two earlier ones.
TEST_F(ArrangeTest, ThreeHundredTablesWithForeignKeys) {
  std::mt19937 random(7);
  std::vector<cEntity*> tables;
  for (int i = 0; i < 300; ++i) {
    tables.push_back(Table("TABLE_" + std::to_string(i), 1 + static_cast<int>(random() % 8)));
    if (i == 0) continue;
    const int links = 1 + static_cast<int>(random() % 2);
    for (int k = 0; k < links; ++k)
      MakeRelationship(tables[random() % static_cast<unsigned>(i)], tables.back(), 0);
  }
  cLayoutExtent extent;
  std::string reason;
  ASSERT_TRUE(ArrangeModel(Sizes(), &extent, &reason)) << reason;
  ExpectNoOverlaps();
  for (const cRelationship* r : gModel.relationships) ExpectLayered(*r);
}

// A chain too long for layers within the diagram's positions is refused before any work, and
// nothing moves.
TEST_F(ArrangeTest, AChainTooDeepIsRefusedAndNothingMoves) {
  cEntity* previous = Table("T0", 1);
  previous->x = 5;
  for (int i = 1; i < 400; ++i) {
    cEntity* next = Table("T" + std::to_string(i), 1);
    next->x = static_cast<int16_t>(5 + i);
    ASSERT_TRUE(MakeRelationship(previous, next, 0));
    previous = next;
  }
  std::string reason;
  EXPECT_FALSE(ArrangeModel(Sizes(), nullptr, &reason));
  EXPECT_EQ(reason,
            "the relationships form a chain of 400 tables, too deep to lay out in layers on the "
            "diagram");
  int i = 0;
  for (const cEntity* e : gModel.entities) EXPECT_EQ(e->x, 5 + i++);
  for (const cRelationship* r : gModel.relationships) EXPECT_EQ(r->x, -1);
}

}  // namespace
