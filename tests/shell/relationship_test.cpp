// Drawing relationships with clicks: the waiting states, the cycle refusal, cancelling, the
// limit, and deleting a relationship from its menu.
#include "tests/shell/shell_fixture.h"

namespace {

// Gives the entity a key column, as the entity editor would.
void AddKeyColumn(int entityId, const char* name) {
  cAttribute* a = CreateAttribute(gModel.nextAttributeId, 0, name, name,
                                  FindDataTypeByName("INTEGER", TYPE_PLAIN), 0, 0, "");
  // ASSERT leaves only this helper, not its caller, but a fatal failure raised during SetUp still
  // keeps the test body from running.
  ASSERT_NE(a, nullptr);
  ASSERT_TRUE(FindEntity(entityId)->AddColumn(a->id, COL_PRIMARY_KEY | COL_NOT_NULL));
  // The column went straight into the model, so the canvas has to be told before the box can show
  // it.
  RefreshDiagram(gShell.canvas, FILL_REFRESH);
}

}  // namespace

// Every test starts from three entities of which only A has a key. B and C have no columns, so a
// column found on them later must have come through a relationship.
class RelationshipTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    StartProgram();
    // The order of these three calls decides the ids, which the tests use as plain numbers.
    NewEntityAt(250, 40);   // A 10001
    NewEntityAt(550, 40);   // B 10002
    NewEntityAt(250, 400);  // C 10003
    AddKeyColumn(10001, "A_ID");
    ASSERT_EQ(gModel.entities.Count(), 3);
  }
  // Picks the command from the canvas menu, then clicks the given boxes in order: the parent
  // first, then the child. A self join takes a single id.
  void Draw(UINT command, std::initializer_list<int> clicks) {
    CanvasMenu(700, 600, command);
    for (int id : clicks) Click(id);
  }
};

TEST_F(RelationshipTest, TwoClickKindsCarryTheKey) {
  struct {
    UINT command;
    int32_t identifying;
    uint16_t childFlags;
    int icon;
  } cases[] = {
      {CMD_NEW_RELATIONSHIP_PK, 1, COL_PRIMARY_KEY | COL_FOREIGN_KEY | COL_NOT_NULL, ICON_KEY},
      {CMD_NEW_RELATIONSHIP_FK, 0, COL_FOREIGN_KEY | COL_NOT_NULL, ICON_NOT_NULL},
  };
  // Each case gets its own child, B and then C, so exactly one column is expected on it both
  // times.
  int child = 10002;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    // The count before drawing is also the index of the new relationship: 0 in the first round, 1
    // in the second.
    const int before = gModel.relationships.Count();
    Draw(c.command, {10001, child});
    ASSERT_EQ(gModel.relationships.Count(), before + 1);
    const cRelationship* r = gModel.relationships.At(before);
    EXPECT_EQ(r->parentEntityId, 10001);
    EXPECT_EQ(r->childEntityId, child);
    EXPECT_EQ(r->identifying, c.identifying);
    EXPECT_EQ(r->nullsAllowed, 0);
    EXPECT_EQ(r->deleteAction, ACTION_RESTRICT);
    EXPECT_EQ(r->name, "REL_" + std::to_string(r->id));
    // The diagram placed the node and reported it: stored, and the model is modified.
    ASSERT_NE(Object(r->id), nullptr);
    EXPECT_NE(r->x, -1);
    EXPECT_EQ(r->x, Object(r->id)->x);
    EXPECT_EQ(gShell.drawState, DRAW_IDLE);
    // The child's box shows the carried key in blue with its icon.
    const cEntity* ce = FindEntity(child);
    ASSERT_EQ(ce->ColumnCount(), 1);
    // Compared as a whole, so a flag too many fails as well: only the identifying kind may put the
    // carried column into the child's primary key.
    EXPECT_EQ(ce->columns[0].flags, c.childFlags);
    cEntityBox* box = Box(child);
    ASSERT_EQ(box->blocks[1]->rows.size(), 1u);
    EXPECT_EQ(box->blocks[1]->rows[0].text, "A_ID:  INTEGER");
    EXPECT_EQ(box->blocks[1]->rows[0].colour, RGB(0, 0, 255));
    EXPECT_EQ(box->blocks[1]->rows[0].icon != nullptr, c.icon != ICON_NONE);
    child = 10003;
  }
  EXPECT_EQ(Title(), "Kor Data Modeller - [Untitled *]");
}

TEST_F(RelationshipTest, FirstClickDoesNotDrag) {
  CanvasMenu(700, 600, CMD_NEW_RELATIONSHIP_PK);
  cDiagramObject* a = Object(10001);
  // Press, move and release are sent one by one, because the pointer must travel (by 76, 86) while
  // the button is down.
  TestMouse(Canvas(), TEST_LEFT_DOWN, a->x + 4, a->y + 4);
  TestMouse(Canvas(), TEST_MOVE, a->x + 80, a->y + 90);
  TestMouse(Canvas(), TEST_LEFT_UP, a->x + 80, a->y + 90);
  PumpMessages();
  EXPECT_EQ(Object(10001)->x, 250);
  EXPECT_EQ(Object(10001)->y, 40);
  // The model is checked beside the box, since the end of a drag stores the position there.
  EXPECT_EQ(FindEntity(10001)->x, 250);
  // The press still counted as the choice of the parent, so one click on B completes the
  // relationship.
  EXPECT_EQ(gShell.drawState, DRAW_WAIT_CHILD);
  Click(10002);
  EXPECT_EQ(gModel.relationships.Count(), 1);
}

TEST_F(RelationshipTest, PlainClickOrDragReportsThePosition) {
  // A click without moving ends a drag too: the same position is stored and the model modified.
  SetModified(main, 0, 1);
  Click(10003);
  EXPECT_EQ(gShell.modified, 1);
  EXPECT_EQ(Title(), "Kor Data Modeller - [Untitled *]");
  EXPECT_EQ(FindEntity(10003)->x, 250);
  // Cleared so that the 1 expected at the end can only come from the drag, not from the click
  // before it.
  gShell.modified = 0;
  cDiagramObject* c = Object(10003);
  TestMouse(Canvas(), TEST_LEFT_DOWN, c->x + 4, c->y + 4);
  TestMouse(Canvas(), TEST_MOVE, c->x + 64, c->y + 24);
  TestMouse(Canvas(), TEST_LEFT_UP, c->x + 64, c->y + 24);
  PumpMessages();
  EXPECT_EQ(FindEntity(10003)->x, Object(10003)->x);
  EXPECT_EQ(FindEntity(10003)->y, Object(10003)->y);
  // Agreement between model and canvas would also hold if nothing had moved; this shows that the
  // box left its place.
  EXPECT_NE(FindEntity(10003)->x, 250);
  EXPECT_EQ(gShell.modified, 1);
}

TEST_F(RelationshipTest, SelfJoinTakesOneClick) {
  Draw(CMD_NEW_SELF_JOIN, {10001});
  ASSERT_EQ(gModel.relationships.Count(), 1);
  const cRelationship* r = gModel.relationships.At(0);
  EXPECT_EQ(r->parentEntityId, 10001);
  EXPECT_EQ(r->childEntityId, 10001);
  EXPECT_EQ(r->identifying, 0);
  // Unlike the two-click kinds, which expect 0 here, a self join allows nulls.
  EXPECT_EQ(r->nullsAllowed, 1);
  EXPECT_EQ(r->deleteAction, ACTION_RESTRICT);
  EXPECT_EQ(gShell.drawState, DRAW_IDLE);
  EXPECT_NE(Object(r->id), nullptr);
}

TEST_F(RelationshipTest, CycleIsRefusedAndDrawingEnds) {
  Draw(CMD_NEW_RELATIONSHIP_FK, {10001, 10002});
  Draw(CMD_NEW_RELATIONSHIP_FK, {10002, 10003});
  ASSERT_EQ(gModel.relationships.Count(), 2);
  // A -> B and B -> C exist, so C -> A would close the ring. C is accepted as the parent and the
  // refusal comes with the second click.
  Draw(CMD_NEW_RELATIONSHIP_FK, {10003, 10001});
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Incorrect relation - cycle");
  EXPECT_EQ(boxes[0].type, MB_OK | MB_ICONERROR);
  EXPECT_EQ(gModel.relationships.Count(), 2);
  EXPECT_EQ(gShell.drawState, DRAW_IDLE);
  // The refused click was not taken, so the box may be dragged again; further clicks draw nothing.
  Click(10003);
  Click(10001);
  EXPECT_EQ(gModel.relationships.Count(), 2);
}

TEST_F(RelationshipTest, RightClickCancelsLeftClickOnCanvasDoesNot) {
  CanvasMenu(700, 600, CMD_NEW_RELATIONSHIP_FK);
  // Command 0 picks nothing, so it is the right click itself that ends the waiting.
  CanvasMenu(700, 600, 0);  // right click anywhere on the canvas, menu dismissed
  Click(10001);
  Click(10002);
  EXPECT_EQ(gModel.relationships.Count(), 0);

  CanvasMenu(700, 600, CMD_NEW_RELATIONSHIP_FK);
  RightClick(10003, 0);  // a right click on a box cancels too
  Click(10001);
  Click(10002);
  EXPECT_EQ(gModel.relationships.Count(), 0);

  CanvasMenu(700, 600, CMD_NEW_RELATIONSHIP_FK);
  // With A taken as the parent, neither the empty canvas nor the stamp box counts as the child or
  // ends the waiting, so B still completes the relationship.
  Click(10001);
  TestMouse(Canvas(), TEST_LEFT_DOWN, 720, 620);
  TestMouse(Canvas(), TEST_LEFT_UP, 720, 620);
  Click(STAMP_BOX_ID);  // not an entity: ignored
  Click(10002);
  EXPECT_EQ(gModel.relationships.Count(), 1);
}

TEST_F(RelationshipTest, LimitRefusesTheDrawingCommands) {
  // With the three from SetUp this makes 1000 entities, the bound of the child index below.
  for (int i = 0; i < 997; ++i)
    ASSERT_NE(CreateEntity(gModel.nextEntityId, "X" + std::to_string(i), "X" + std::to_string(i), 0,
                           0, ""),
              nullptr);
  // The parent's index is always below the child's, so no pair repeats and no cycle can arise. The
  // first parent alone gives 999 relationships, the second 998, until the limit is reached.
  for (int p = 0; gModel.relationships.Count() < MAX_RELATIONSHIPS; ++p)
    for (int c = p + 1; c < 1000 && gModel.relationships.Count() < MAX_RELATIONSHIPS; ++c)
      ASSERT_NE(CreateRelationship(gModel.nextRelationshipId, gModel.entities.At(p)->id,
                                   gModel.entities.At(c)->id, 0, 0, 0, 0, 0, "", "", false),
                nullptr);
  // The refusal comes on choosing the command, before any box is clicked. The messages are emptied
  // each round so that exactly one is expected.
  for (UINT command : {CMD_NEW_RELATIONSHIP_FK, CMD_NEW_RELATIONSHIP_PK, CMD_NEW_SELF_JOIN}) {
    boxes.clear();
    CanvasMenu(700, 600, command);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Maximum number of relationships has been exceeded");
    EXPECT_EQ(gShell.drawState, DRAW_IDLE);
  }
}

TEST_F(RelationshipTest, DeleteFromTheRelationshipMenu) {
  Draw(CMD_NEW_RELATIONSHIP_PK, {10001, 10002});
  ASSERT_EQ(gModel.relationships.Count(), 1);
  // The id is copied because it is still needed after the relationship is deleted.
  const int id = gModel.relationships.At(0)->id;
  RightClick(id, 0);
  ASSERT_FALSE(menusShown.empty());
  EXPECT_EQ(menusShown.back().items.front().text, "Edit relationship...");
  RightClick(id, CMD_DELETE_RELATIONSHIP);
  EXPECT_EQ(gModel.relationships.Count(), 0);
  EXPECT_EQ(Object(id), nullptr);
  // The carried key goes with the relationship, which leaves B without columns and its box with
  // the name alone.
  EXPECT_EQ(FindEntity(10002)->ColumnCount(), 0);
  EXPECT_EQ(BoxTexts(10002), std::vector<std::string>{"ENT_10002"});
  EXPECT_TRUE(boxes.empty());  // no question
}

TEST_F(RelationshipTest, TheCycleMessageTakesTheClickSoNoBoxSticksToTheMouse) {
  Draw(CMD_NEW_RELATIONSHIP_FK, {10001, 10002});
  Draw(CMD_NEW_RELATIONSHIP_FK, {10002, 10003});
  // Draw is not used for this one, because its clicks would include the release that must stay
  // away here.
  CanvasMenu(700, 600, CMD_NEW_RELATIONSHIP_FK);
  Click(10003);
  // The press on the parent opens the message; the person's release goes to the message box.
  cDiagramObject* parent = Object(10001);
  // The place is copied, as parent->x and parent->y are read again after the moves.
  const int x = parent->x, y = parent->y;
  TestMouse(Canvas(), TEST_LEFT_DOWN, x + 4, y + 4);
  PumpMessages();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Incorrect relation - cycle");
  EXPECT_EQ(GetCapture(), nullptr);
  // No release has reached the canvas yet, so a drag left open by the press would carry the box
  // along here.
  TestMouse(Canvas(), TEST_MOVE, x + 200, y + 150);
  PumpMessages();
  EXPECT_EQ(parent->x, x);
  EXPECT_EQ(parent->y, y);
  EXPECT_EQ(DiagramDragState(), DRAG_NONE);
  // The next press drags as ever.
  TestMouse(Canvas(), TEST_LEFT_UP, x + 200, y + 150);
  TestMouse(Canvas(), TEST_LEFT_DOWN, x + 4, y + 4);
  // The box was gripped at (4, 4), so moving to (24, 14) shifts it by (20, 10).
  TestMouse(Canvas(), TEST_MOVE, x + 24, y + 14);
  TestMouse(Canvas(), TEST_LEFT_UP, x + 24, y + 14);
  PumpMessages();
  EXPECT_EQ(parent->x, x + 20);
  EXPECT_EQ(parent->y, y + 10);
}
