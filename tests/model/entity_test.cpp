/*
 * Checks the life of entities in the model: how ids are given out, how the table fills and closes
 * gaps, and how each entity's primary-key index is made, renamed and destroyed with it. Creation
 * takes an id, normally the model's next one, and either adds both entity and index or refuses and
 * counts the refusal. Destruction moves the last entity into the gap, so table order is not
 * creation order and lookups by id must follow the move.
 */
#include "fixture.h"

using EntityTest = ModelTest;

TEST_F(EntityTest, FirstEntityAndPrimaryKeyIndex) {
  cEntity* e = CreateEntity(gModel.nextEntityId, "Entity 10001", "ENT_10001", 5, 6, "");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->id, 10001);
  ASSERT_NE(e->primaryKeyIndex, nullptr);
  // The index name is IPK_ plus the table name, not the logical name. The index exists from the
  // start, before there is a key column to list.
  EXPECT_EQ(e->primaryKeyIndex->name, "IPK_ENT_10001");
  EXPECT_EQ(e->primaryKeyIndex->flags, 17);
  EXPECT_EQ(e->primaryKeyIndex->tableId, 10001);
  EXPECT_EQ(e->primaryKeyIndex->columnCount, 0);
  EXPECT_EQ(gModel.indexes.Count(), 1);
}

TEST_F(EntityTest, CounterGoesBackOnlyWhenTableEmpties) {
  cEntity* a = MakeEntity("A");
  DeleteEntity(a);
  // With no entity left the counter returns to the deleted id, so A2 gets 10001 again.
  EXPECT_EQ(gModel.nextEntityId, 10001);
  EXPECT_EQ(MakeEntity("A2")->id, 10001);

  MakeEntity("B");  // 10002
  // 10002 is still in the table, so the counter stays put: the next entity gets 10003 and 10001 is
  // not given out again.
  DeleteEntity(FindEntity(10001));
  EXPECT_EQ(MakeEntity("C")->id, 10003);
  EXPECT_THAT(EntityIds(), ElementsAre(10002, 10003));
}

TEST_F(EntityTest, RemovalMovesLastIntoGap) {
  cEntity* first = MakeEntity("A");
  MakeEntity("B");
  MakeEntity("C");
  DeleteEntity(first);
  // The last entity, 10003, takes slot 0 and 10002 does not shift. Positions held across a removal
  // can be out of date.
  EXPECT_THAT(EntityIds(), ElementsAre(10003, 10002));
  EXPECT_EQ(EntityPosition(10003), 0);
  EXPECT_EQ(EntityPosition(10001), -1);
  EXPECT_FALSE(EntityExists(10001));
}

TEST_F(EntityTest, StoredIdsPushTheCounter) {
  CreateEntity(10500, "X", "X", 0, 0, "");
  // A stored id at or above the counter moves it to one past that id, so new ids cannot meet
  // stored ones. The lower 10100 leaves it at 10501.
  EXPECT_EQ(gModel.nextEntityId, 10501);
  CreateEntity(10100, "Y", "Y", 0, 0, "");
  EXPECT_EQ(gModel.nextEntityId, 10501);
  EXPECT_EQ(MakeEntity("Z")->id, 10501);
}

TEST_F(EntityTest, IdsOutsideSixteenBitsAreRefused) {
  gModel.nextEntityId = 32767;
  ASSERT_NE(MakeEntity("LAST"), nullptr);
  // The counter is wider than the ids. It can reach 32768, which no longer fits a signed
  // sixteen-bit id, so the next creation is refused instead of wrapping to a negative id.
  EXPECT_EQ(gModel.nextEntityId, 32768);
  EXPECT_EQ(CreateEntity(gModel.nextEntityId, "N", "N", 0, 0, ""), nullptr);
  EXPECT_EQ(gModel.entities.refused, 1);
  EXPECT_EQ(gModel.entities.Count(), 1);
}

TEST_F(EntityTest, TableRefusesTheThousandAndFirst) {
  for (int i = 0; i < MAX_ENTITIES; ++i) ASSERT_NE(MakeEntity("T" + std::to_string(i)), nullptr);
  EXPECT_EQ(gModel.entities.refused, 0);
  int indexes = gModel.indexes.Count();
  EXPECT_EQ(CreateEntity(gModel.nextEntityId, "X", "X", 0, 0, ""), nullptr);
  EXPECT_EQ(gModel.entities.refused, 1);
  EXPECT_EQ(gModel.entities.Count(), MAX_ENTITIES);
  EXPECT_EQ(gModel.indexes.Count(), indexes);  // no index for a refused entity
}

TEST_F(EntityTest, PrimaryIndexNameIsCutAndFollowsRenames) {
  std::string thirty(30, 'T');
  cEntity* e = MakeEntity(thirty);
  // The whole name is held to 30 characters: 4 for the prefix and the first 26 of the table name.
  EXPECT_EQ(e->primaryKeyIndex->name, "IPK_" + std::string(26, 'T'));
  e->SetTableName("ORDERS");
  EXPECT_EQ(e->primaryKeyIndex->name, "IPK_ORDERS");
  EXPECT_EQ(e->tableName, "ORDERS");
}

// The result is 1 when the logical name is taken, 2 when the table name is, and 0 when both are
// free; the logical name is checked first. Case does not count, and the entity passed as self is
// left out, so it may keep its own names.
TEST_F(EntityTest, CheckEntityNames) {
  cEntity* orders = CreateEntity(gModel.nextEntityId, "ORDERS", "T_ORD", 0, 0, "");
  cEntity* items = CreateEntity(gModel.nextEntityId, "Items", "ITEMS", 0, 0, "");
  struct Case {
    const char* logical;
    const char* table;
    const cEntity* self;
    int expected;
  } cases[] = {
      {"orders", "NEW", nullptr, 1},  {"new", "items", nullptr, 2}, {"orders", "items", nullptr, 1},
      {"orders", "T_ORD", orders, 0}, {"Items", "x", orders, 1},    {"new", "new", nullptr, 0},
      {"x", "t_ord", items, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CheckEntityNames(c.logical, c.table, c.self), c.expected)
        << c.logical << "/" << c.table;
}

TEST_F(EntityTest, DestroyEntityTakesAllItsIndexes) {
  cEntity* e = MakeEntity("A");
  cEntity* other = MakeEntity("B");
  int16_t id = MakeAttribute("ID");
  e->AddColumn(id, COL_PRIMARY_KEY);
  cIndex* i1 = CreateIndex(gModel.nextIndexId, "I1", e->id, 0);
  i1->AddIndexColumn(id, 0);
  CreateIndex(gModel.nextIndexId, "I2", e->id, IDX_UNIQUE);
  CreateIndex(gModel.nextIndexId, "J", other->id, 0);
  // Five indexes exist here: two primary ones, I1, I2 and J. The three of A go, whether or not
  // they list columns.
  DestroyEntity(e);
  ASSERT_EQ(gModel.indexes.Count(), 2);  // B's primary index and J
  for (const cIndex* i : gModel.indexes) EXPECT_EQ(i->tableId, other->id);
}

TEST_F(EntityTest, LookupsOfUnknownIdsGiveNone) {
  MakeEntity("A");
  // 10002 is one past the only entity id in use. 70000 does not fit sixteen bits and would become
  // 4464 if cut, so lookups have to test the full value.
  for (int id : {0, -1, 10002, 32767, -32768, 70000, -70000}) {
    EXPECT_EQ(FindEntity(id), nullptr) << id;
    EXPECT_EQ(EntityPosition(id), -1) << id;
    EXPECT_EQ(FindAttribute(id), nullptr) << id;
    EXPECT_EQ(FindRelationship(id), nullptr) << id;
    EXPECT_EQ(FindIndex(id + 100), nullptr) << id;
  }
}

TEST_F(EntityTest, DestroyingNothingChangesNothing) {
  MakeEntity("A");
  DestroyEntity(nullptr);
  DeleteEntity(nullptr);
  DestroyIndex(nullptr);
  DestroyRelationship(nullptr);
  DeleteRelationship(nullptr);
  DestroyAttribute(nullptr);
  EXPECT_EQ(gModel.entities.Count(), 1);
}

TEST_F(EntityTest, DuplicateIdsFromADamagedFileResolveToTheFirstInTableOrder) {
  cEntity* first = CreateEntity(10005, "A", "A", 0, 0, "");
  cEntity* second = CreateEntity(10005, "B", "B", 0, 0, "");
  EXPECT_EQ(FindEntity(10005), first);
  DestroyEntity(first);
  // Destroying the first must not simply clear the entry for 10005, since the second entity still
  // has that id and has to be found from then on.
  EXPECT_EQ(FindEntity(10005), second);
  DestroyEntity(second);
  EXPECT_EQ(FindEntity(10005), nullptr);
}

TEST_F(EntityTest, DuplicateIdsNeverShareAPrimaryKeyIndex) {
  cEntity* first = CreateEntity(10005, "A", "A", 0, 0, "");
  cEntity* second = CreateEntity(10005, "B", "B", 0, 0, "");
  // Both entities have the same id, so an index looked up by table id could belong to either. Each
  // must hold the one made for it.
  EXPECT_NE(first->primaryKeyIndex, second->primaryKeyIndex);
  ASSERT_NE(second->primaryKeyIndex, nullptr);
  EXPECT_EQ(FindIndex(second->primaryKeyIndex->id), second->primaryKeyIndex);
  // Destroying in either order must leave no reference to a freed index.
  DestroyEntity(second);
  // Adding a key column writes to the first entity's index, which would already be freed if the
  // two had shared one.
  first->AddColumn(CreateAttribute(gModel.nextAttributeId, 0, "K", "K", 22, 0, 0, "")->id,
                   COL_PRIMARY_KEY);
  ClearModel();
  EXPECT_EQ(gModel.indexes.Count(), 0);
}

// Removed entities are kept for the next ones: nothing of an old record may
// show through in a new one (texts, columns, key count, key index, position).
TEST_F(EntityTest, AMadeAgainEntityKeepsNothingOfTheOld) {
  int16_t key = MakeAttribute("KEY");
  int16_t other = MakeAttribute("OTHER");
  // Long texts and two columns fill the old record, so anything left over would show beside the
  // short values that follow.
  cEntity* old = CreateEntity(gModel.nextEntityId, std::string(30, 'L'), std::string(30, 'T'), 5, 7,
                              std::string(254, 'd'));
  ASSERT_NE(old, nullptr);
  ASSERT_TRUE(old->AddColumn(key, COL_PRIMARY_KEY));
  ASSERT_TRUE(old->AddColumn(other, 0));
  // Made before the removal, so the table does not empty and this entity has to move into the old
  // one's slot.
  cEntity* stays = MakeEntity("STAYS");
  DestroyEntity(old);
  cEntity* fresh = CreateEntity(gModel.nextEntityId, "n", "N", 1, 2, "");
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->logicalName, "n");
  EXPECT_EQ(fresh->tableName, "N");
  EXPECT_EQ(fresh->description, "");
  EXPECT_EQ(fresh->x, 1);
  EXPECT_EQ(fresh->y, 2);
  EXPECT_EQ(fresh->ColumnCount(), 0);
  EXPECT_EQ(fresh->primaryKeyCount, 0);
  ASSERT_NE(fresh->primaryKeyIndex, nullptr);
  EXPECT_EQ(fresh->primaryKeyIndex->name, "IPK_N");
  EXPECT_EQ(fresh->primaryKeyIndex->columnCount, 0);
  // The stored position must match the real slot for the new entity as well as for the one that
  // moved.
  EXPECT_EQ(gModel.entities.At(fresh->tablePos), fresh);
  EXPECT_EQ(gModel.entities.At(stays->tablePos), stays);
}
