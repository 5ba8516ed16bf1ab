// The star-schema generator.
#include "model/star_schema.h"

#include <gtest/gtest.h>

#include "model/model.h"
#include "tests/support/model_builders.h"

namespace {

// One column cut down to its physical name and flags, so that a whole table compares in one
// EXPECT_EQ. The defaulted comparison covers both fields, and comparing vectors of these also
// checks the number and order of the columns.
struct cColumnView {
  std::string name;
  uint16_t flags;
  bool operator==(const cColumnView&) const = default;
};

// Walks every entity of gModel. A table that is not there gives an empty vector, and two tables of
// the same name give one joined list, so either shows up as a mismatch with a non-empty expected
// list.
std::vector<cColumnView> Columns(const char* table) {
  std::vector<cColumnView> out;
  for (const cEntity* e : gModel.entities)
    if (e->tableName == table)
      for (const cColumn& c : e->columns) out.push_back({c.PhysicalName(), c.flags});
  return out;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// cColumnView. A failure then prints DAY_ID/7 instead of raw bytes.
void PrintTo(const cColumnView& c, std::ostream* os) {
  *os << c.name << "/" << c.flags;
}

}  // namespace

TEST(StarSchema, NoDimensionsGiveTheFactTableAlone) {
  StartEmptyModel();
  GenerateStarSchema({});
  ASSERT_EQ(gModel.entities.Count(), 1);
  const cEntity* fact = gModel.entities.At(0);
  EXPECT_EQ(fact->id, 10001);
  EXPECT_EQ(fact->logicalName, "Fact table");
  EXPECT_EQ(fact->tableName, "FACT");
  EXPECT_EQ(fact->x, 300);
  EXPECT_EQ(fact->y, 20);
  EXPECT_EQ(Columns("FACT"), (std::vector<cColumnView>{{"VALUE", 0}}));
  const cAttribute* value = gModel.attributes.At(0);
  EXPECT_EQ(value->logicalName, "Value");
  EXPECT_EQ(value->description, "Value of the fact");
  EXPECT_EQ(value->typeText, "INTEGER");
}

TEST(StarSchema, OneDimensionIsAChainOfTables) {
  StartEmptyModel();
  // Taken before generating, so that the attribute lookups at the end are offsets and do not
  // depend on where an empty model starts counting.
  int firstAttribute = gModel.nextAttributeId;
  GenerateStarSchema({cDimension{{"DAY", "MONTH", "YEAR"}}});

  // One key column appears with different flags by its place: MONTH_ID has 5 in its own table
  // MONTH and 6 in DAY, which refers to it, while DAY_ID has 7 in the fact table.
  struct {
    const char* table;
    int x, y;
    std::vector<cColumnView> columns;
  } expected[] = {
      {"FACT", 300, 20, {{"DAY_ID", 7}, {"VALUE", 0}}},
      {"DAY", 10, 200, {{"DAY_ID", 5}, {"DAY_NAME", 0}, {"MONTH_ID", 6}}},
      {"MONTH", 10, 320, {{"MONTH_ID", 5}, {"MONTH_NAME", 0}, {"YEAR_ID", 6}}},
      {"YEAR", 10, 440, {{"YEAR_ID", 5}, {"YEAR_NAME", 0}}},
  };
  // Ids rise in the order of the list, from FACT at 10001 to YEAR at 10004. The parent and child
  // ids expected below rest on that order.
  int id = 10001;
  for (const auto& t : expected) {
    SCOPED_TRACE(t.table);
    const cEntity* e = FindEntityByTable(t.table);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->id, id++);
    EXPECT_EQ(e->x, t.x);
    EXPECT_EQ(e->y, t.y);
    EXPECT_EQ(Columns(t.table), t.columns);
  }
  EXPECT_EQ(FindEntityByTable("DAY")->logicalName, "DAY");

  // The name holds the index of the dimension and then the level. The parent is the table farther
  // from the facts: R_0_1 runs from MONTH (10003) to DAY (10002). Only level 0, which joins the
  // fact table, is identifying.
  struct {
    const char* name;
    int16_t parent, child;
    int32_t identifying;
  } relationships[] = {
      {"R_0_0", 10002, 10001, 1}, {"R_0_1", 10003, 10002, 0}, {"R_0_2", 10004, 10003, 0}};
  ASSERT_EQ(gModel.relationships.Count(), 3);
  for (int i = 0; i < 3; ++i) {
    const cRelationship* r = gModel.relationships.At(i);
    EXPECT_EQ(r->name, relationships[i].name);
    EXPECT_EQ(r->parentEntityId, relationships[i].parent);
    EXPECT_EQ(r->childEntityId, relationships[i].child);
    EXPECT_EQ(r->identifying, relationships[i].identifying);
    EXPECT_EQ(r->nullsAllowed, 0);
    EXPECT_EQ(r->deleteAction, ACTION_CASCADE);
    EXPECT_EQ(r->x, -1);
    EXPECT_EQ(r->y, -1);
  }

  // Each of the three tables brings an identifier and a name, which take offsets 0 to 5, so VALUE
  // comes after them at offset 6.
  const cAttribute* key = FindAttribute(firstAttribute);
  EXPECT_EQ(key->logicalName, "DAY identifier");
  EXPECT_EQ(key->typeText, "INTEGER");
  const cAttribute* name = FindAttribute(firstAttribute + 1);
  EXPECT_EQ(name->logicalName, "DAY name");
  EXPECT_EQ(name->typeText, "CHAR (30)");
  EXPECT_EQ(FindAttribute(firstAttribute + 6)->physicalName, "VALUE");
}

// An empty dimension takes no place on the diagram but keeps its index: B stands at x 210, right
// next to A at 10, yet its relationship is R_2_0. That one is third in the model, after R_0_0 and
// R_0_1.
TEST(StarSchema, DimensionsTakeColumnsAndEmptyOnesTakeNone) {
  StartEmptyModel();
  GenerateStarSchema({cDimension{{"A", "A2"}}, cDimension{}, cDimension{{"B"}}});
  EXPECT_EQ(FindEntityByTable("A")->x, 10);
  EXPECT_EQ(FindEntityByTable("A2")->y, 320);
  EXPECT_EQ(FindEntityByTable("B")->x, 210);
  EXPECT_EQ(FindEntityByTable("B")->y, 200);
  EXPECT_EQ(gModel.relationships.At(2)->name, "R_2_0");
  EXPECT_EQ(Columns("FACT"), (std::vector<cColumnView>{{"A_ID", 7}, {"B_ID", 7}, {"VALUE", 0}}));
}

// A null result means the name is accepted. Duplicates are found without regard to case, so "day"
// collides with DAY, and the empty dimension in the list must not disturb the search.
TEST(StarSchema, TableNamesAreCheckedAsTheDialogDoes) {
  std::vector<cDimension> dimensions = {cDimension{{"DAY"}}, cDimension{}};
  struct {
    const char* name;
    const char* refusal;
  } cases[] = {
      {"MONTH", nullptr},
      {"_X1", nullptr},
      {"day", MSG_DUPLICATE_TABLE_NAME},
      {"1ST", MSG_INCORRECT_TABLE_NAME},
      {"A B", MSG_INCORRECT_TABLE_NAME},
      {"", MSG_INCORRECT_TABLE_NAME},
  };
  for (const auto& c : cases) {
    const char* refusal = CheckDimensionTableName(dimensions, c.name);
    EXPECT_STREQ(refusal ? refusal : "", c.refusal ? c.refusal : "") << c.name;
  }
  EXPECT_STREQ(MSG_DUPLICATE_TABLE_NAME,
               "Duplicate physical name of table\n\n- table with the same name exists.");
}

// Every attribute of a star schema has a type its server offers, for each
// server of the list.
TEST(StarSchema, TypesAreOfferedForEveryServer) {
  for (const auto& server : cServerCatalogue::servers) {
    SCOPED_TRACE(server.name);
    StartEmptyModel();
    gModel.stamp.server = server.code;
    GenerateStarSchema({cDimension{{"DAY", "MONTH"}}});
    // Without this the loop below could pass on a model that has no attributes.
    ASSERT_GT(gModel.attributes.Count(), 1);
    for (const cAttribute* a : gModel.attributes) {
      const cDataType* type = FindDataType(a->dataTypeId);
      // Has to stop the test, because the next line dereferences the type.
      ASSERT_NE(type, nullptr) << a->physicalName;
      EXPECT_TRUE(TypeOfferedFor(*type, server.code)) << a->physicalName << " " << a->typeText;
    }
  }
}
