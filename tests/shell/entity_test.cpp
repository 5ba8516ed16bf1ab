// New entities from the canvas menu, and deleting them after the question.
#include "tests/shell/shell_fixture.h"

// Drives the running program with simulated clicks and menu choices, then checks the result in the
// model (gModel), the shell state (gShell) and the boxes drawn on the canvas. StartProgram has to
// come first in a test, since the window, canvas and stamp box are looked up afterwards. The
// fixture records popup menus in menusShown and message boxes in boxes; both grow during a test,
// so an index or count covers everything shown so far. Answers to questions are put in boxAnswers
// before the command that asks.
TEST_F(ShellTest, StartsUntitledWithStampBoxAndMaximisedMenu) {
  StartProgram();
  EXPECT_EQ(Title(), "Kor Data Modeller - [Untitled]");
  EXPECT_EQ(gShell.modified, 0);
  ASSERT_NE(Box(STAMP_BOX_ID), nullptr);
  const auto texts = BoxTexts(STAMP_BOX_ID);
  ASSERT_EQ(texts.size(), 7u);
  EXPECT_EQ(texts[0], "PROJECT: ");
  EXPECT_EQ(texts[2], "DB SERVER: Centura SQLBase");
  EXPECT_EQ(texts[5].substr(0, 9), "CREATED: ");
  // The label takes 9 characters and the date and time after it 16, so only the length is fixed
  // and the test does not depend on the clock.
  EXPECT_EQ(texts[5].size(), 9u + 16u);
  // The canvas fills the client area below the menu bar.
  RECT client, canvas;
  GetClientRect(main, &client);
  GetWindowRect(Canvas(), &canvas);
  // GetClientRect starts at 0,0, so right and bottom are already the size, while GetWindowRect
  // gives screen coordinates and needs the subtraction.
  EXPECT_EQ(canvas.right - canvas.left, client.right);
  EXPECT_EQ(canvas.bottom - canvas.top, client.bottom);
}

TEST_F(ShellTest, NewEntityAtRightClickedPoint) {
  StartProgram();
  NewEntityAt(250, 160);
  ASSERT_EQ(menusShown.size(), 1u);
  ASSERT_EQ(gModel.entities.Count(), 1);
  const cEntity* e = gModel.entities.At(0);
  EXPECT_EQ(e->id, 10001);
  EXPECT_EQ(e->logicalName, "Entity 10001");
  EXPECT_EQ(e->tableName, "ENT_10001");
  EXPECT_EQ(e->x, 250);
  EXPECT_EQ(e->y, 160);
  ASSERT_NE(e->primaryKeyIndex, nullptr);
  cEntityBox* box = Box(10001);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->x, 250);
  EXPECT_EQ(box->y, 160);
  // Physical view at attribute level: the table name and an empty rows block.
  EXPECT_EQ(BoxTexts(10001), std::vector<std::string>{"ENT_10001"});
  ASSERT_EQ(box->blockCount, 2);
  EXPECT_EQ(box->blocks[1]->kind, BLOCK_ROWS);
  EXPECT_EQ(Title(), "Kor Data Modeller - [Untitled *]");

  NewEntityAt(450, 300);
  ASSERT_EQ(gModel.entities.Count(), 2);
  EXPECT_EQ(gModel.entities.At(1)->tableName, "ENT_10002");
  // Neither creation may raise a message box; a refused entity would show up here.
  EXPECT_TRUE(boxes.empty());
}

TEST_F(ShellTest, CanvasMenuItemsAndChecks) {
  StartProgram();
  CanvasMenu(400, 400, 0);
  ASSERT_EQ(menusShown.size(), 1u);
  std::vector<std::pair<uintptr_t, bool>> items;
  for (const auto& item : menusShown[0].items) items.emplace_back(item.id, item.checked);
  // Id 0 marks a separator, and the order counts as well as the ids. The two checked items are the
  // starting view and level.
  const std::vector<std::pair<uintptr_t, bool>> expected = {
      {401, false}, {0, false},  {403, false}, {402, false}, {404, false}, {0, false},
      {421, false}, {420, true}, {0, false},   {423, false}, {424, true},  {425, false}};
  EXPECT_EQ(items, expected);
  EXPECT_EQ(menusShown[0].items[0].text, "New entity");
  EXPECT_EQ(gModel.entities.Count(), 0);  // dismissed
}

TEST_F(ShellTest, EntityLimitRefusesNewEntity) {
  StartProgram();
  // Filling the model through CreateEntity bypasses the menu, so the one message box counted below
  // can only come from the menu command that follows.
  for (int i = 0; i < MAX_ENTITIES; ++i)
    ASSERT_NE(CreateEntity(gModel.nextEntityId, "E" + std::to_string(i), "T" + std::to_string(i), 0,
                           0, ""),
              nullptr);
  NewEntityAt(10, 400);
  EXPECT_EQ(gModel.entities.Count(), MAX_ENTITIES);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Maximum number of tables has been exceeded");
  EXPECT_EQ(boxes[0].caption, "Kor Data Modeller");
  EXPECT_EQ(boxes[0].type, MB_OK | MB_ICONERROR);
}

TEST_F(ShellTest, DeleteEntityAsksAndObeysTheAnswer) {
  StartProgram();
  NewEntityAt(250, 40);
  NewEntityAt(500, 40);
  // A relationship between them goes with the entity.
  CanvasMenu(400, 400, CMD_NEW_RELATIONSHIP_FK);
  // The first click picks the parent and the second the child, so 10001 is the parent of 10002.
  Click(10001);
  Click(10002);
  ASSERT_EQ(gModel.relationships.Count(), 1);

  boxAnswers = {IDNO};
  RightClick(10001, CMD_DELETE_ENTITY);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Do you really want to delete entity:\nEntity 10001 (ENT_10001) ?");
  EXPECT_EQ(boxes[0].type, MB_YESNO | MB_ICONQUESTION);
  // After No, both the model and the diagram must be untouched, so the count and the box are
  // checked separately.
  EXPECT_EQ(gModel.entities.Count(), 2);
  EXPECT_NE(Box(10001), nullptr);

  boxAnswers = {IDYES};
  RightClick(10001, CMD_DELETE_ENTITY);
  EXPECT_EQ(gModel.entities.Count(), 1);
  // Deleting an entity must also remove the relationships that refer to it, or they would point at
  // an entity that is gone.
  EXPECT_EQ(gModel.relationships.Count(), 0);
  EXPECT_EQ(Box(10001), nullptr);
  EXPECT_EQ(Object(1), nullptr);  // the relationship's node
  // The child lost the propagated key column.
  EXPECT_EQ(gModel.entities.At(0)->ColumnCount(), 0);
  EXPECT_EQ(gShell.modified, 1);
}

TEST_F(ShellTest, EntityMenuOffersItsItems) {
  StartProgram();
  NewEntityAt(250, 200);
  RightClick(10001, 0);
  // The first recorded menu is the canvas menu that NewEntityAt used, so the entity's own menu is
  // at index 1 and the stamp's at index 2.
  ASSERT_EQ(menusShown.size(), 2u);
  std::vector<std::string> texts;
  for (const auto& item : menusShown[1].items) texts.push_back(item.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"Edit entity...", "Indexes on table...", "",
                                             "Delete entity"}));
  RightClick(STAMP_BOX_ID, 0);
  ASSERT_EQ(menusShown.size(), 3u);
  ASSERT_EQ(menusShown[2].items.size(), 1u);
  EXPECT_EQ(menusShown[2].items[0].text, "Edit stamp...");
}
