/*
 * Checks how an entity orders its columns and how key columns travel along relationships. Key
 * columns stand before the others, and the primary-key index follows them up to its own limit. A
 * relationship copies the parent's key into the child, where each copied column records which
 * relationship and attribute it came from. Later key changes in the parent pass down the same way,
 * and a copied column goes when its last source goes. Expected texts read NAME:flags, with 1 for
 * key, 2 for foreign key and 4 for NOT NULL.
 */
#include "fixture.h"

using ColumnTest = ModelTest;

TEST_F(ColumnTest, KeyBitMovesColumnsBetweenGroups) {
  cEntity* e = MakeEntity("T");
  int16_t id = MakeAttribute("ID"), name = MakeAttribute("NAME"), code = MakeAttribute("CODE");
  e->AddColumn(id, COL_PRIMARY_KEY);
  e->AddColumn(name, 0);
  e->AddColumn(code, 0);
  // The result is the column's new position. CODE gains the key bit at position 2 and moves to 1,
  // right behind ID, the last key column so far.
  EXPECT_EQ(e->SetColumnFlags(2, COL_PRIMARY_KEY), 1);
  EXPECT_THAT(ColumnTexts(e), ElementsAre("ID:1", "CODE:1", "NAME:0"));
  // Losing the key bit puts ID first among the non-key columns: CODE closes up to 0 and ID lands
  // at 1, ahead of NAME.
  EXPECT_EQ(e->SetColumnFlags(0, 0), 1);
  EXPECT_THAT(ColumnTexts(e), ElementsAre("CODE:1", "ID:0", "NAME:0"));
  EXPECT_EQ(e->primaryKeyCount, 1);
  EXPECT_THAT(IndexColumns(e->primaryKeyIndex), ElementsAre(code));
  EXPECT_EQ(e->SetColumnFlags(2, COL_NOT_NULL), 2);  // no key change: position kept
  EXPECT_EQ(e->columns[2].flags, COL_NOT_NULL);
}

TEST_F(ColumnTest, NewKeyColumnBecomesLastKeyColumn) {
  cEntity* e = MakeEntity("T");
  int16_t a = MakeAttribute("A"), b = MakeAttribute("B"), c = MakeAttribute("C");
  e->AddColumn(a, COL_PRIMARY_KEY);
  e->AddColumn(b, 0);
  e->AddColumn(c, COL_PRIMARY_KEY | COL_NOT_NULL);
  // C is added last but carries the key bit, so it goes in behind A and before B. Its 5 is key 1
  // plus NOT NULL 4.
  EXPECT_THAT(ColumnTexts(e), ElementsAre("A:1", "C:5", "B:0"));
  EXPECT_EQ(KeyList(e), "A,C");
  EXPECT_THAT(IndexColumns(e->primaryKeyIndex), ElementsAre(a, c));
}

TEST_F(ColumnTest, Refusals) {
  cEntity* e = MakeEntity("T");
  EXPECT_FALSE(e->AddColumn(999, 0));  // not in the repository
  for (int i = 0; i < MAX_ENTITY_COLUMNS; ++i)
    ASSERT_TRUE(e->AddColumn(MakeAttribute("C" + std::to_string(i)), 0));
  EXPECT_FALSE(e->AddColumn(MakeAttribute("EXTRA"), 0));
  EXPECT_EQ(e->ColumnCount(), MAX_ENTITY_COLUMNS);
  // MAX_ENTITY_COLUMNS is one past the last valid position of the full entity. A bad position
  // gives -1 or false and leaves the key count at 0.
  for (int pos : {-1, MAX_ENTITY_COLUMNS, 30000}) {
    EXPECT_EQ(e->SetColumnFlags(pos, COL_PRIMARY_KEY), -1);
    EXPECT_FALSE(e->RemoveColumn(pos));
  }
  EXPECT_EQ(e->primaryKeyCount, 0);
}

TEST_F(ColumnTest, SixthSourceIsNotRecorded) {
  cColumn c;
  for (int16_t r = 1; r <= 5; ++r) EXPECT_TRUE(c.AddSource(r, 7));
  EXPECT_FALSE(c.AddSource(6, 7));
  EXPECT_EQ(c.sourceCount, 5);
  // Slot 1 held relationship 2; pair 5 is copied there and the count drops to 4. The order of
  // sources is therefore not kept, and positions must be read again after a removal.
  c.RemoveSourceAt(1);  // the last pair moves into its place
  EXPECT_EQ(c.sourceCount, 4);
  EXPECT_EQ(c.sourceRelationshipIds[1], 5);
}

TEST_F(ColumnTest, PrimaryIndexKeepsTenOfTwelveKeyColumns) {
  cEntity* e = MakeEntity("T");
  std::vector<int16_t> ids;
  for (int i = 0; i < 12; ++i) {
    ids.push_back(MakeAttribute("K" + std::to_string(i)));
    e->AddColumn(ids.back(), COL_PRIMARY_KEY);
  }
  EXPECT_EQ(e->primaryKeyCount, 12);
  // The entity counts all twelve key columns, but the index takes only the first ten, K0 to K9.
  // The two counts may differ, so neither can stand in for the other.
  EXPECT_EQ(IndexColumns(e->primaryKeyIndex), std::vector<int16_t>(ids.begin(), ids.begin() + 10));
}

TEST_F(ColumnTest, RemovingAColumnDestroysEveryIndexListingIt) {
  cEntity* e = MakeEntity("T");
  int16_t a = MakeAttribute("A"), b = MakeAttribute("B");
  e->AddColumn(a, COL_PRIMARY_KEY);
  e->AddColumn(b, 0);
  // Three matching indexes in a row show up a walk that skips the entry after one it has just
  // destroyed.
  for (const char* name : {"I1", "I2", "I3"}) {
    cIndex* i = CreateIndex(gModel.nextIndexId, name, e->id, 0);
    i->AddIndexColumn(b, 1);
  }
  cIndex* keep = CreateIndex(gModel.nextIndexId, "KEEP", e->id, 0);
  keep->AddIndexColumn(a, 0);
  ASSERT_TRUE(e->RemoveColumn(1));
  ASSERT_EQ(gModel.indexes.Count(), 2);
  EXPECT_NE(FindIndex(keep->id), nullptr);
  EXPECT_EQ(e->primaryKeyIndex, gModel.indexes.At(0));
  // The primary-key index is never destroyed this way, even when it lists the attribute.
  ASSERT_TRUE(e->RemoveColumn(0));
  // KEEP listed A and went with it, which leaves the primary-key index alone and empty.
  EXPECT_EQ(gModel.indexes.Count(), 1);
  EXPECT_EQ(e->primaryKeyIndex->columnCount, 0);
}

// Starts each test with a parent P that has the key column ID:5 and a child C without columns. The
// tests add the relationship themselves, so they can prepare the child first.
class PropagationTest : public ModelTest {
 protected:
  void SetUp() override {
    // The base set-up resets the model, so it has to run before the entities are made.
    ModelTest::SetUp();
    parent = MakeEntity("P");
    child = MakeEntity("C");
    id = MakeAttribute("ID");
    parent->AddColumn(id, COL_PRIMARY_KEY | COL_NOT_NULL);
  }
  cEntity* parent = nullptr;
  cEntity* child = nullptr;
  int16_t id = 0;
};

TEST_F(PropagationTest, IdentifyingAndNonIdentifying) {
  int16_t own = MakeAttribute("OWN");
  child->AddColumn(own, COL_PRIMARY_KEY);
  child->AddColumn(MakeAttribute("DATA"), 0);
  cRelationship* r = MakeRelationship(parent, child, 1);
  ASSERT_NE(r, nullptr);
  // An identifying relationship makes the copy part of the child's key: 7 is 1 + 2 + 4, placed
  // behind OWN and before DATA.
  EXPECT_THAT(ColumnTexts(child), ElementsAre("OWN:1", "ID:7", "DATA:0"));
  EXPECT_EQ(child->columns[1].sourceCount, 1);
  EXPECT_EQ(child->columns[1].sourceRelationshipIds[0], r->id);
  EXPECT_EQ(child->columns[1].sourceAttributeIds[0], id);
  EXPECT_EQ(ForeignKeys(child, *r), "ID");

  cEntity* other = MakeEntity("O");
  other->AddColumn(own, COL_PRIMARY_KEY);
  other->AddColumn(MakeAttribute("X"), 0);
  ASSERT_NE(MakeRelationship(parent, other, 0), nullptr);
  // Without the identifying flag the copy stays out of the key: 6 is 2 + 4, and the column goes to
  // the end.
  EXPECT_THAT(ColumnTexts(other), ElementsAre("OWN:1", "X:0", "ID:6"));
}

TEST_F(PropagationTest, ExistingColumnMergesInsteadOfDoubling) {
  // The child already holds the attribute with flags 0. The relationship adds 2 + 4 to that column
  // and records itself as its source instead of adding a second ID.
  child->AddColumn(id, 0);
  ASSERT_NE(MakeRelationship(parent, child, 0), nullptr);
  EXPECT_THAT(ColumnTexts(child), ElementsAre("ID:6"));
  EXPECT_EQ(child->columns[0].sourceCount, 1);
}

TEST_F(PropagationTest, ChainCarriesKeyChangesDown) {
  cEntity* grandchild = MakeEntity("G");
  ASSERT_NE(MakeRelationship(parent, child, 1), nullptr);
  ASSERT_NE(MakeRelationship(child, grandchild, 1), nullptr);
  EXPECT_THAT(ColumnTexts(grandchild), ElementsAre("ID:7"));
  int16_t x = MakeAttribute("X");
  parent->AddColumn(x, COL_PRIMARY_KEY);
  // X is only a key column in the parent (flags 1), yet it arrives as 7. NOT NULL on the copy does
  // not come from the parent's column.
  EXPECT_THAT(ColumnTexts(child), ElementsAre("ID:7", "X:7"));
  EXPECT_THAT(ColumnTexts(grandchild), ElementsAre("ID:7", "X:7"));
  EXPECT_THAT(IndexColumns(grandchild->primaryKeyIndex), ElementsAre(id, x));
  ASSERT_TRUE(parent->RemoveColumn(1));
  EXPECT_THAT(ColumnTexts(child), ElementsAre("ID:7"));
  EXPECT_THAT(ColumnTexts(grandchild), ElementsAre("ID:7"));
  // Taking the key bit away withdraws it as well.
  EXPECT_EQ(parent->SetColumnFlags(0, COL_NOT_NULL), 0);
  // ID stays in the parent as a plain column. The child loses its copy, which was part of its own
  // key, and so the grandchild loses its copy too.
  EXPECT_TRUE(child->columns.empty());
  EXPECT_TRUE(grandchild->columns.empty());
}

TEST_F(PropagationTest, NonKeyColumnTurnedKeyIsCarried) {
  ASSERT_NE(MakeRelationship(parent, child, 0), nullptr);
  int16_t code = MakeAttribute("CODE");
  parent->AddColumn(code, 0);
  EXPECT_THAT(ColumnTexts(child), ElementsAre("ID:6"));
  // CODE keeps position 1, since it becomes the last key column behind ID. Only the key bit makes
  // it travel to the child.
  EXPECT_EQ(parent->SetColumnFlags(1, COL_PRIMARY_KEY), 1);
  EXPECT_THAT(ColumnTexts(child), ElementsAre("ID:6", "CODE:6"));
}

TEST_F(PropagationTest, TwoRelationshipsGiveTwoSources) {
  cRelationship* r1 = MakeRelationship(parent, child, 0);
  cRelationship* r2 = MakeRelationship(parent, child, 0);
  ASSERT_NE(r1, nullptr);
  ASSERT_NE(r2, nullptr);
  ASSERT_THAT(ColumnTexts(child), ElementsAre("ID:6"));
  // Both relationships carry the same attribute, so the child has one column with two source
  // pairs. Deleting a relationship takes away its own pair, and the column stays while a pair is
  // left.
  EXPECT_EQ(child->columns[0].sourceCount, 2);
  DeleteRelationship(r1);
  ASSERT_THAT(ColumnTexts(child), ElementsAre("ID:6"));
  EXPECT_EQ(child->columns[0].sourceCount, 1);
  EXPECT_EQ(child->columns[0].sourceRelationshipIds[0], r2->id);
  DeleteRelationship(r2);
  EXPECT_TRUE(child->columns.empty());
  EXPECT_EQ(gModel.relationships.Count(), 0);
}

TEST_F(PropagationTest, SelfJoinUsesDerivedAttributes) {
  cRelationship* r = MakeSelfJoin(parent);
  ASSERT_NE(r, nullptr);
  // ID is already in this entity, so the copy needs an attribute of its own, __ID, whose parentId
  // leads back to ID. It takes NULL here: its flags are 2, not 6.
  EXPECT_THAT(ColumnTexts(parent), ElementsAre("ID:5", "__ID:2"));
  const cAttribute* derived = parent->columns[1].attribute;
  EXPECT_EQ(derived->parentId, id);
  EXPECT_EQ(derived->description, "automatically derived attribute");
  // The source pair names the parent's key attribute, not the derived one that the column shows.
  EXPECT_EQ(parent->columns[1].sourceAttributeIds[0], id);

  int16_t no = MakeAttribute("NO");
  parent->AddColumn(no, COL_PRIMARY_KEY);
  EXPECT_THAT(ColumnTexts(parent), ElementsAre("ID:5", "NO:1", "__ID:2", "__NO:2"));
  // NO leaves the key but stays at 1, now the first non-key column. Its copy __NO is withdrawn
  // from the entity.
  EXPECT_EQ(parent->SetColumnFlags(1, 0), 1);
  EXPECT_THAT(ColumnTexts(parent), ElementsAre("ID:5", "NO:0", "__ID:2"));
  int attributes = gModel.attributes.Count();
  EXPECT_EQ(attributes, 4);  // __NO stays in the repository
  EXPECT_EQ(ForeignKeys(parent, *r), "__ID");
}

TEST_F(PropagationTest, ForeignKeyListFollowsParentKeyOrder) {
  int16_t no = MakeAttribute("NO");
  parent->AddColumn(no, COL_PRIMARY_KEY);
  child->AddColumn(no, 0);  // merges: NO comes before ID in the child
  cRelationship* r = MakeRelationship(parent, child, 0);
  EXPECT_THAT(ColumnTexts(child), ElementsAre("NO:6", "ID:6"));
  // The list follows the parent's key, ID then NO, although the child stores NO first. This keeps
  // foreign-key columns paired with the key columns they refer to.
  EXPECT_EQ(ForeignKeys(child, *r), "ID,NO");
}

TEST_F(PropagationTest, RenameKeySourceAndRoleNames) {
  cRelationship* r = MakeRelationship(parent, child, 0);
  int16_t role = CreateDerivedAttribute(*FindAttribute(id));
  // Replaces the attribute in the source pair that matches both the relationship and the old
  // attribute; the relationship id in the pair stays.
  child->RenameKeySource(*r, id, role);
  EXPECT_EQ(child->columns[0].sourceAttributeIds[0], role);
  EXPECT_EQ(child->columns[0].sourceRelationshipIds[0], r->id);
  child->columns[0].SetColumnAttribute(role);
  EXPECT_STREQ(child->columns[0].PhysicalName(), "__ID");
  // No attribute has the id 555, so the column is left without one and its name is null. Callers
  // have to allow for that.
  child->columns[0].SetColumnAttribute(555);
  EXPECT_EQ(child->columns[0].PhysicalName(), nullptr);
}

TEST_F(PropagationTest, FullChildRefusesRelationshipAndChangesNothing) {
  for (int i = 0; i < MAX_ENTITY_COLUMNS; ++i)
    child->AddColumn(MakeAttribute("C" + std::to_string(i)), 0);
  // Read before the call: this is the id the refused relationship would get, used below to show
  // that no lookup finds it.
  int16_t next = static_cast<int16_t>(gModel.nextRelationshipId);
  EXPECT_EQ(MakeRelationship(parent, child, 0), nullptr);
  EXPECT_EQ(gModel.relationships.refused, 1);
  EXPECT_EQ(gModel.relationships.Count(), 0);
  EXPECT_EQ(FindRelationship(next), nullptr);
  EXPECT_EQ(child->ColumnCount(), MAX_ENTITY_COLUMNS);
}

TEST_F(PropagationTest, FullGrandchildIgnoresCascade) {
  cEntity* grandchild = MakeEntity("G");
  MakeRelationship(parent, child, 1);
  MakeRelationship(child, grandchild, 1);
  // The copied ID already counts as a column, so the loop adds one fewer than the maximum.
  while (grandchild->ColumnCount() < MAX_ENTITY_COLUMNS)
    grandchild->AddColumn(MakeAttribute("F" + std::to_string(grandchild->ColumnCount())), 0);
  parent->AddColumn(MakeAttribute("X"), COL_PRIMARY_KEY);
  // The child takes X beside ID. The full grandchild cannot, and that does not undo the change
  // further up.
  EXPECT_EQ(child->ColumnCount(), 2);
  EXPECT_EQ(grandchild->ColumnCount(), MAX_ENTITY_COLUMNS);
}

TEST_F(PropagationTest, CycleFromADamagedFileDoesNotRecurseForever) {
  // keysPresent relationships skip the cycle check, as the file reader does.
  CreateRelationship(gModel.nextRelationshipId, parent->id, child->id, -1, -1, 1, 0, 0, "", "",
                     true);
  // Closes the loop: parent to child and child back to parent. Adding or removing X must end once
  // it comes round to an entity where there is nothing left to change.
  CreateRelationship(gModel.nextRelationshipId, child->id, parent->id, -1, -1, 1, 0, 0, "", "",
                     true);
  int16_t x = MakeAttribute("X");
  parent->AddColumn(x, COL_PRIMARY_KEY);
  EXPECT_TRUE(child->HasColumn(x));
  parent->RemoveColumn(parent->ColumnPosition(x));
  EXPECT_FALSE(parent->HasColumn(x));
}
