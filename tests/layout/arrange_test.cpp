// The diagram layout: boxes and nodes never overlap, parents lie above their
// children, the stamp box stays clear, and every model shape lays out.
#include "layout/arrange.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "model/model.h"
#include "modelfile/model_file.h"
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
// How far past its place an object of these tests reaches, and the margin kept beyond it.
constexpr int OBJECT_REACH = 300 + 10;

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

// Every object at a place the model file keeps.
void ExpectWithinPositions() {
  for (const cRect& r : Placed()) {
    EXPECT_LE(r.x, MODEL_POSITION_MAX) << r.what;
    EXPECT_LE(r.y, MODEL_POSITION_MAX) << r.what;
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
  ExpectWithinPositions();
  for (const cRelationship* r : gModel.relationships) ExpectLayered(*r);
}

// Separate parts are laid out each by itself and packed in rows, apart from each other.
TEST_F(ArrangeTest, SeparatePartsArePackedInRowsApart) {
  for (int i = 0; i < 30; ++i) {
    const std::string n = std::to_string(i);
    cEntity* parent = Table("P" + n, 1 + i % 4);
    ASSERT_TRUE(MakeRelationship(parent, Table("C" + n, 2), 0));
    ASSERT_TRUE(MakeRelationship(parent, Table("D" + n, 3), 1));
    if (i % 5 == 0) {
      ASSERT_TRUE(MakeSelfJoin(parent));
    }
  }
  for (int i = 0; i < 10; ++i) Table("ALONE" + std::to_string(i), 2);
  cLayoutExtent extent;
  std::string reason;
  ASSERT_TRUE(ArrangeModel(Sizes(), &extent, &reason)) << reason;
  ExpectNoOverlaps();
  for (const cRelationship* r : gModel.relationships)
    if (r->parentEntityId != r->childEntityId) ExpectLayered(*r);
  EXPECT_LE(extent.width, CANVAS_WIDTH);
  EXPECT_LE(extent.height, CANVAS_HEIGHT);
}

// The places of every box and node, as the model keeps them.
std::vector<std::pair<int, int>> Positions() {
  std::vector<std::pair<int, int>> at;
  for (const cEntity* e : gModel.entities) at.emplace_back(e->x, e->y);
  for (const cRelationship* r : gModel.relationships) at.emplace_back(r->x, r->y);
  return at;
}

// Models at the table limits: a drawing wider or taller than the positions reach is cut into
// bands, and only where it is cut may a child stand elsewhere than below its parent.
TEST_F(ArrangeTest, ModelsAtTheLimitsAreCutIntoBandsThatFit) {
  struct cCase {
    const char* shape;
    int tables;
    // the parent of table i (> 0) besides i - 1, or -1
    int (*secondParent)(int i);
    int breaksAllowed;  // relationships whose child may stand elsewhere than below the parent
  } cases[] = {
      // Some 30000 pixels tall in one column: four bands side by side, a break at each cut.
      {"a chain of 400 tables", 400, [](int) { return -1; }, 3},
      // The full-size model's shape: tall, and cut wherever the bands fall; the relationships
      // reaching far up are not ranked and may break anywhere.
      {"a chain of 1000 tables, each also the child of one halfway up", 1000,
       [](int i) { return i >= 2 ? i / 2 : -1; }, 1000},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.shape);
    StartEmptyModel();
    std::vector<cEntity*> tables;
    for (int i = 0; i < c.tables; ++i) {
      tables.push_back(Table("T" + std::to_string(i), 1 + i % 3));
      if (i == 0) continue;
      ASSERT_TRUE(MakeRelationship(tables[i - 1], tables[i], 0));
      const int second = c.secondParent(i);
      if (second >= 0 && second != i - 1) {
        ASSERT_TRUE(MakeRelationship(tables[second], tables[i], 0));
      }
    }
    cLayoutExtent extent;
    std::string reason;
    ASSERT_TRUE(ArrangeModel(Sizes(), &extent, &reason)) << reason;
    ExpectNoOverlaps();
    ExpectWithinPositions();
    EXPECT_LE(extent.width, MODEL_POSITION_MAX + OBJECT_REACH);
    EXPECT_LE(extent.height, MODEL_POSITION_MAX + OBJECT_REACH);
    int breaks = 0;
    for (const cRelationship* r : gModel.relationships) {
      const cEntity* parent = FindEntity(r->parentEntityId);
      const cEntity* child = FindEntity(r->childEntityId);
      if (!(parent->y + BoxSize(*parent).height < r->y && r->y + NODE < child->y)) ++breaks;
    }
    EXPECT_LE(breaks, c.breaksAllowed);
  }
}

// 1000 tables with 2000 relationships, each table the child of earlier ones as in a
// reverse-engineered schema, fit without overlaps.
TEST_F(ArrangeTest, AThousandTablesWithTwoThousandRelationships) {
  std::mt19937 random(3);
  std::vector<cEntity*> tables;
  for (int i = 0; i < MAX_ENTITIES; ++i) {
    tables.push_back(Table("TABLE_" + std::to_string(i), 2 + static_cast<int>(random() % 10)));
    if (i > 0) MakeRelationship(tables[random() % static_cast<unsigned>(i)], tables.back(), 0);
  }
  while (gModel.relationships.Count() < MAX_RELATIONSHIPS) {
    const std::size_t child = 1 + random() % (tables.size() - 1);
    MakeRelationship(tables[random() % child], tables[child], 0);
  }
  cLayoutExtent extent;
  std::string reason;
  ASSERT_TRUE(ArrangeModel(Sizes(), &extent, &reason)) << reason;
  ExpectNoOverlaps();
  ExpectWithinPositions();
  // The model file written from the arranged model reads back with every place.
  const std::vector<std::pair<int, int>> places = Positions();
  const std::string bytes = BuildModelFile();
  ResetModel();
  ClearModel();
  cModelFileReader reader;
  ASSERT_TRUE(ReadModelBytes(reader, bytes.data(), bytes.size(), false)) << reader.error;
  EXPECT_EQ(Positions(), places);
}

// What truly cannot fit within the positions is refused before anything moves, with the reason.
TEST_F(ArrangeTest, WhatCannotFitIsRefusedAndNothingMoves) {
  struct cCase {
    const char* what;
    int tables;
    cLayoutSize box;
    int16_t stampY;
    const char* reason;
  } cases[] = {
      {"a chain of a thousand boxes of 1600 x 1600 pixels",
       1000,
       {1600, 1600},
       10,
       "the arranged diagram would be 1610 x 1630110 pixels, more than the diagram's positions "
       "reach"},
      {"boxes taller than the room the stamp box leaves below it",
       30,
       {100, 60},
       9900,
       "the arranged diagram would be 110 x 12700 pixels, more than the diagram's positions "
       "reach"},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.what);
    StartEmptyModel();
    gModel.stamp.y = c.stampY;
    cEntity* previous = nullptr;
    for (int i = 0; i < c.tables; ++i) {
      cEntity* e = Table("T" + std::to_string(i), 1);
      e->x = static_cast<int16_t>(5 + i);
      if (previous) {
        ASSERT_TRUE(MakeRelationship(previous, e, 0));
      }
      previous = e;
    }
    const std::vector<std::pair<int, int>> before = Positions();
    const cLayoutSize box = c.box;
    std::string reason;
    EXPECT_FALSE(
        ArrangeModel({[box](const cEntity&) { return box; }, STAMP, NODE}, nullptr, &reason));
    EXPECT_EQ(reason, c.reason);
    EXPECT_EQ(Positions(), before);
  }
}
}  // namespace
