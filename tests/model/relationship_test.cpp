/*
 * Checks the rules that relationships keep when they are created, updated and deleted, and what
 * deleting an entity or clearing the model does to them. A relationship joins a parent entity to a
 * child by id and propagates the parent's key columns into the child, so removing one can change
 * entities further down the chain. The tests build small graphs in the global gModel, run one
 * operation and then inspect the columns, the ids reported to a callback and the counters.
 */
#include "fixture.h"

using RelationshipTest = ModelTest;

TEST_F(RelationshipTest, DefaultNameAndInvariants) {
  cEntity* p = MakeEntity("P");
  cEntity* c = MakeEntity("C");
  // The want fields hold what the record must contain after creation has corrected the request.
  // Identifying rules out nulls, and ACTION_SET_NULL without nulls falls back to ACTION_RESTRICT,
  // so the first row's 1, 1, SET_NULL becomes 1, 0, RESTRICT. A self-join is made non-identifying
  // with nulls allowed, and its SET_NULL becomes RESTRICT all the same.
  struct Case {
    bool self;
    int32_t identifying, nulls;
    int16_t action;
    int32_t wantIdentifying, wantNulls;
    int16_t wantAction;
  } cases[] = {
      {false, 1, 1, ACTION_SET_NULL, 1, 0, ACTION_RESTRICT},
      {false, 0, 1, ACTION_SET_NULL, 0, 1, ACTION_SET_NULL},
      {false, 0, 0, ACTION_SET_NULL, 0, 0, ACTION_RESTRICT},
      {false, 1, 0, ACTION_CASCADE, 1, 0, ACTION_CASCADE},
      {true, 0, 0, ACTION_SET_NULL, 0, 1, ACTION_RESTRICT},
      {true, 1, 1, ACTION_SET_NULL, 0, 1, ACTION_RESTRICT},
  };
  for (const Case& k : cases) {
    cEntity* child = k.self ? p : c;
    cRelationship* r = CreateRelationship(gModel.nextRelationshipId, p->id, child->id, -1, -1,
                                          k.identifying, k.nulls, k.action, "", "", true);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->identifying, k.wantIdentifying);
    EXPECT_EQ(r->nullsAllowed, k.wantNulls);
    EXPECT_EQ(r->deleteAction, k.wantAction);
    // An empty name is replaced by REL_ and the id.
    EXPECT_EQ(r->name, "REL_" + std::to_string(r->id));
  }
  gModel.nextRelationshipId = 7;
  EXPECT_EQ(MakeRelationship(p, c, 0)->name, "REL_7");
}

TEST_F(RelationshipTest, UpdateRelationshipKeepsInvariants) {
  cEntity* p = MakeEntity("P");
  cEntity* c = MakeEntity("C");
  cRelationship* ident = MakeRelationship(p, c, 1);
  // An update passes through the same corrections as creation: nulls are asked for here, but the
  // relationship is identifying.
  ident->UpdateRelationship(1, ACTION_SET_NULL, "FK_A", "d");
  EXPECT_EQ(ident->nullsAllowed, 0);
  EXPECT_EQ(ident->deleteAction, ACTION_RESTRICT);
  EXPECT_EQ(ident->name, "FK_A");
  EXPECT_EQ(ident->description, "d");
  cRelationship* plain = MakeRelationship(p, c, 0);
  plain->UpdateRelationship(1, ACTION_SET_NULL, "FK_B", "");
  EXPECT_EQ(plain->nullsAllowed, 1);
  EXPECT_EQ(plain->deleteAction, ACTION_SET_NULL);
}

TEST_F(RelationshipTest, CheckNoCycle) {
  cEntity* a = MakeEntity("A");
  cEntity* b = MakeEntity("B");
  cEntity* c = MakeEntity("C");
  cEntity* d = MakeEntity("D");
  MakeRelationship(a, b, 0);
  MakeRelationship(b, c, 1);
  MakeSelfJoin(d);
  // A pair is refused when the child already leads to the parent. With A to B to C in place, C to
  // A would close a loop, while A to C only adds a second path. The self-join on D does not block
  // D from joining others, but D paired with itself is still refused.
  struct Case {
    cEntity *parent, *child;
    bool allowed;
  } cases[] = {
      {c, a, false}, {a, c, true}, {b, a, false}, {a, a, false},
      {d, d, false}, {d, a, true}, {c, d, true},  {c, b, false},
  };
  for (const Case& k : cases)
    EXPECT_EQ(CheckNoCycle(k.parent->id, k.child->id), k.allowed)
        << k.parent->tableName << "->" << k.child->tableName;
}

TEST_F(RelationshipTest, DeletingIdentifyingRelationshipWithdrawsKeysDownTheChain) {
  cEntity* a = MakeEntity("A");
  cEntity* b = MakeEntity("B");
  cEntity* c = MakeEntity("C");
  a->AddColumn(MakeAttribute("ID"), COL_PRIMARY_KEY);
  cRelationship* ab = MakeRelationship(a, b, 1);
  MakeRelationship(b, c, 0);
  // The text is the column name and its flags as a number. The primary-key bit, 1, is missing from
  // 6 because the relationship from B to C is not identifying.
  EXPECT_THAT(ColumnTexts(c), ElementsAre("ID:6"));
  // B loses the inherited ID and with it its whole key, so C must lose its copy too. The
  // relationship from B to C stays, with nothing to propagate.
  DeleteRelationship(ab);
  EXPECT_TRUE(b->columns.empty());
  EXPECT_TRUE(c->columns.empty());
  EXPECT_EQ(gModel.relationships.Count(), 1);
}

TEST_F(RelationshipTest, TableRefusesTheTwoThousandAndFirst) {
  cEntity* p = MakeEntity("P");
  cEntity* c = MakeEntity("C");
  // Several relationships between the same two entities are allowed, so one pair is enough to fill
  // the table.
  for (int i = 0; i < MAX_RELATIONSHIPS; ++i)
    ASSERT_NE(
        CreateRelationship(gModel.nextRelationshipId, p->id, c->id, -1, -1, 0, 0, 0, "", "", true),
        nullptr);
  EXPECT_EQ(
      CreateRelationship(gModel.nextRelationshipId, p->id, c->id, -1, -1, 0, 0, 0, "", "", true),
      nullptr);
  EXPECT_EQ(gModel.relationships.refused, 1);
  EXPECT_EQ(gModel.relationships.Count(), MAX_RELATIONSHIPS);
}

TEST_F(RelationshipTest, MissingChildIsRefused) {
  cEntity* p = MakeEntity("P");
  EXPECT_EQ(
      CreateRelationship(gModel.nextRelationshipId, p->id, 12345, -1, -1, 0, 0, 0, "", "", false),
      nullptr);
  // A missing end counts as refused just as a full table does.
  EXPECT_EQ(gModel.relationships.refused, 1);
  EXPECT_EQ(gModel.relationships.Count(), 0);
}

TEST_F(RelationshipTest, DeleteEntityThatIsParentAndChild) {
  cEntity* top = MakeEntity("TOP");
  cEntity* mid = MakeEntity("MID");
  cEntity* low = MakeEntity("LOW");
  int16_t t = MakeAttribute("T"), m = MakeAttribute("M");
  top->AddColumn(t, COL_PRIMARY_KEY);
  mid->AddColumn(m, COL_PRIMARY_KEY);
  cRelationship* r1 = MakeRelationship(top, mid, 0);
  cRelationship* r2 = MakeRelationship(mid, low, 0);
  cRelationship* self = MakeSelfJoin(mid);
  // The ids are copied first because DeleteEntity frees the records these pointers refer to.
  int16_t ids[] = {r1->id, r2->id, self->id};
  std::vector<int16_t> reported;
  DeleteEntity(mid, [&](int16_t id) { reported.push_back(id); });
  // Parent relationships first (in table order), then child relationships.
  EXPECT_THAT(reported, ElementsAre(ids[1], ids[2], ids[0]));
  // The self-join has MID at both ends, yet it is reported and removed once.
  EXPECT_EQ(gModel.relationships.Count(), 0);
  EXPECT_TRUE(low->columns.empty());
  // Deleting a child leaves the parent's own columns as they were.
  EXPECT_THAT(ColumnTexts(top), ElementsAre("T:1"));
  EXPECT_THAT(EntityIds(), ElementsAre(top->id, low->id));
}

TEST_F(RelationshipTest, ClearModelEmptiesAllButKeepsCounters) {
  cEntity* p = MakeEntity("P");
  cEntity* c = MakeEntity("C");
  p->AddColumn(MakeAttribute("ID"), COL_PRIMARY_KEY);
  int16_t relationshipId = MakeRelationship(p, c, 1)->id;
  CreateIndex(gModel.nextIndexId, "IX", c->id, 0)->AddIndexColumn(1, 0);
  // No entity has id 777, so this index is cleared only if the index table itself is emptied, not
  // just the indexes of the entities.
  CreateIndex(gModel.nextIndexId, "ORPHAN", 777, 0);
  gModel.addIn.SetAddInText(ADDIN_BEGIN, "begin");
  gModel.stamp.SetStampText(gModel.stamp.project, "P1");
  int nextAttribute = gModel.nextAttributeId, nextIndex = gModel.nextIndexId;
  int nextRelationship = gModel.nextRelationshipId;
  std::vector<int16_t> reported;
  ClearModel([&](int16_t id) { reported.push_back(id); });
  // The relationship is reported first, then the entities from last to first.
  EXPECT_THAT(reported, ElementsAre(relationshipId, 10002, 10001));
  EXPECT_EQ(gModel.entities.Count() + gModel.attributes.Count() + gModel.relationships.Count() +
                gModel.indexes.Count(),
            0);
  // The entity counter is the exception: it starts again at 10001, while the other three go on
  // from where they stood.
  EXPECT_EQ(gModel.nextEntityId, 10001);
  EXPECT_EQ(gModel.nextAttributeId, nextAttribute);
  EXPECT_EQ(gModel.nextIndexId, nextIndex);
  EXPECT_EQ(gModel.nextRelationshipId, nextRelationship);
  EXPECT_EQ(gModel.dataTypes.Count(), 62 + EXTENDED_TYPE_COUNT);
  EXPECT_EQ(gModel.addIn.beginText, "");
  EXPECT_STREQ(gModel.stamp.project, "");
  EXPECT_EQ(MakeAttribute("NEXT"), nextAttribute);
}
