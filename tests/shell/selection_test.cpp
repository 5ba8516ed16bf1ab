// Selecting many in the program: Ctrl+A, Ctrl+click, deleting the selected entities after one
// question, moving the selection as one change of the model, and the View menu's zoom.
#include <filesystem>

#include "model/position.h"
#include "modelfile/model_file.h"
#include "resources/resources.h"
#include "shell/history.h"
#include "tests/shell/shell_fixture.h"

namespace {

const std::string kShop = std::string(KDM_SOURCE_DIR) + "/examples/shop.ker";

// The example model: Customer 10001 (20, 20), Order 10002 (20, 220), Product 10003 (380, 20),
// Order line 10004 (380, 220); relationships 1 (10001 -> 10002), 2 (10002 -> 10004) and
// 3 (10003 -> 10004).
class SelectionTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    commandLine = File("shop.ker");
    std::filesystem::copy_file(kShop, commandLine);
    StartProgram();
    ASSERT_EQ(gModel.entities.Count(), 4);
    gShell.modified = 0;
  }
  void Key(int vk, bool ctrl = false) {
    TestKey(vk, Canvas(), ctrl);
    PumpMessages();
  }
  void CtrlClick(int id) {
    const cDiagramObject* o = Object(id);
    ASSERT_NE(o, nullptr);
    TestMouse(Canvas(), TEST_LEFT_DOWN, o->x + 4, o->y + 4, true);
    TestMouse(Canvas(), TEST_LEFT_UP, o->x + 4, o->y + 4, true);
    PumpMessages();
  }
};

TEST_F(SelectionTest, CtrlASelectsEveryBoxAndNode) {
  Key('A', true);
  EXPECT_EQ(DiagramSelectedBoxes(Canvas()),
            (std::vector<int>{10001, 10002, 10003, 10004, STAMP_BOX_ID}));
  EXPECT_EQ(DiagramSelectionCount(Canvas()), 4 + 3 + 1);
  EXPECT_EQ(gShell.modified, 0) << "selecting changes nothing";
}

TEST_F(SelectionTest, DeleteAsksOnceNamingHowManyAndDeletesEachSelectedEntity) {
  for (int id : {10002, 10003, 10004}) CtrlClick(id);
  // A click on one box alone is a move of it to where it was, as it always was.
  gShell.modified = 0;
  boxAnswers = {IDNO};
  Key(VK_DELETE);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Do you really want to delete the 3 selected entities?");
  EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
  EXPECT_EQ(gModel.entities.Count(), 4);
  EXPECT_EQ(gShell.modified, 0);
  boxAnswers = {IDYES};
  Key(VK_DELETE);
  ASSERT_EQ(boxes.size(), 2u) << "one question, not one per entity";
  ASSERT_EQ(gModel.entities.Count(), 1);
  EXPECT_NE(FindEntity(10001), nullptr);
  // Their relationships went with them, from the model and from the canvas.
  EXPECT_EQ(gModel.relationships.Count(), 0);
  for (int id : {10002, 10003, 10004, 1, 2, 3}) EXPECT_EQ(Object(id), nullptr) << id;
  EXPECT_NE(Object(10001), nullptr);
  EXPECT_NE(Object(STAMP_BOX_ID), nullptr);
  EXPECT_EQ(gShell.modified, 1);
  // One step takes them all back.
  EXPECT_EQ(UndoStepName(), "delete of 3 entities");
  Menu(CMD_UNDO);
  EXPECT_EQ(gModel.entities.Count(), 4);
  EXPECT_EQ(gModel.relationships.Count(), 3);
  for (int id : {10002, 10003, 10004, 1, 2, 3}) EXPECT_NE(Object(id), nullptr) << id;
  EXPECT_EQ(gShell.modified, 0);
}

TEST_F(SelectionTest, OneSelectedEntityIsAskedForByName) {
  CtrlClick(10003);
  boxAnswers = {IDNO};
  Key(VK_DELETE);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Do you really want to delete entity:\nProduct (PRODUCT) ?");
}

TEST_F(SelectionTest, MovingTheSelectionIsOneChangeOfTheModel) {
  CtrlClick(10001);
  CtrlClick(10003);
  CtrlClick(1);  // Customer -> Order's node
  const int nodeX = FindRelationship(1)->x, nodeY = FindRelationship(1)->y;
  gShell.modified = 0;
  // A click on the selection that moves nothing changes nothing.
  CtrlClick(10003);
  CtrlClick(10003);
  EXPECT_EQ(gShell.modified, 0);
  // Drag Customer by (30, 20).
  TestMouse(Canvas(), TEST_LEFT_DOWN, 25, 25);
  TestMouse(Canvas(), TEST_MOVE, 40, 35);
  TestMouse(Canvas(), TEST_MOVE, 55, 45);
  EXPECT_EQ(FindEntity(10001)->x, 20) << "the model changes when the drag ends";
  TestMouse(Canvas(), TEST_LEFT_UP, 55, 45);
  PumpMessages();
  EXPECT_EQ(gShell.modified, 1);
  EXPECT_EQ(FindEntity(10001)->x, 50);
  EXPECT_EQ(FindEntity(10001)->y, 40);
  EXPECT_EQ(FindEntity(10003)->x, 410);
  EXPECT_EQ(FindEntity(10003)->y, 40);
  EXPECT_EQ(FindRelationship(1)->x, nodeX + 30);
  EXPECT_EQ(FindRelationship(1)->y, nodeY + 20);
  EXPECT_EQ(FindEntity(10002)->x, 20) << "not selected";
  // The drag is one step of the history, undone and redone as one.
  ASSERT_EQ(UndoStepName(), "move of 2 entities");  // the nodes they carry are not counted
  Menu(CMD_UNDO);
  EXPECT_EQ(FindEntity(10001)->x, 20);
  EXPECT_EQ(FindEntity(10003)->x, 380);
  EXPECT_EQ(FindRelationship(1)->x, nodeX);
  EXPECT_EQ(Object(10001)->x, 20) << "the canvas follows";
  EXPECT_EQ(gShell.modified, 0);
  Menu(CMD_REDO);
  EXPECT_EQ(FindEntity(10001)->x, 50);
  EXPECT_EQ(FindEntity(10003)->y, 40);
  EXPECT_EQ(FindRelationship(1)->y, nodeY + 20);
}

TEST_F(SelectionTest, TheViewMenuAndItsKeysZoomAndThePositionsStayUnscaled) {
  const int x = FindEntity(10004)->x;
  struct {
    const char* name;
    std::function<void()> act;
    int zoom;
  } rows[] = {
      {"Zoom in", [&] { Menu(CMD_ZOOM_IN); }, 125},
      {"Ctrl+-", [&] { Key(VK_OEM_MINUS, true); }, 100},
      {"Ctrl+- again", [&] { Key(VK_OEM_MINUS, true); }, 75},
      {"Zoom out", [&] { Menu(CMD_ZOOM_OUT); }, 67},
      {"Ctrl++", [&] { Key(VK_OEM_PLUS, true); }, 75},
      {"Ctrl+0", [&] { Key('0', true); }, 100},
      {"Actual size", [&] { Menu(CMD_ZOOM_OUT), Menu(CMD_ZOOM_ACTUAL); }, 100},
      {"Ctrl+wheel", [&] { TestWheel(Canvas(), 300, 300, -WHEEL_DELTA, false, false, true); }, 75},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    row.act();
    EXPECT_EQ(DiagramZoom(Canvas()), row.zoom);
    EXPECT_EQ(FindEntity(10004)->x, x);
    EXPECT_EQ(Object(10004)->x, x);
  }
  EXPECT_EQ(gShell.modified, 0) << "zooming changes nothing in the model";
  // Zoom to fit: every box and node in the view.
  Menu(CMD_ZOOM_FIT);
  RECT client;
  GetClientRect(Canvas(), &client);
  for (const cDiagramObject* o : DiagramPanel(Canvas())->objects) {
    SCOPED_TRACE(o->id);
    RECT r;
    GetWindowRect(o->window, &r);
    EXPECT_GE(r.left, 0);
    EXPECT_GE(r.top, 0);
    EXPECT_LE(r.right, client.right);
    EXPECT_LE(r.bottom, client.bottom);
  }
}

TEST_F(SelectionTest, FindingAnEntityAtAZoomBringsItsBoxIntoView) {
  for (int zoom : {200, 50}) {
    SCOPED_TRACE(zoom);
    DiagramSetZoom(Canvas(), zoom, 0, 0);
    SendMessage(Canvas(), WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 150), 0);
    SendMessage(Canvas(), WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 150), 0);
    ShowEntity(10004);
    RECT client, r;
    GetClientRect(Canvas(), &client);
    GetWindowRect(Object(10004)->window, &r);
    EXPECT_GE(r.left, 0);
    EXPECT_GE(r.top, 0);
    EXPECT_LE(r.right, client.right);
    EXPECT_LE(r.bottom, client.bottom);
  }
}

// Every place of the model: its boxes, nodes and stamp box.
std::vector<std::pair<int, int>> ModelPlaces() {
  std::vector<std::pair<int, int>> at{{gModel.stamp.x, gModel.stamp.y}};
  for (const cEntity* e : gModel.entities) at.emplace_back(e->x, e->y);
  for (const cRelationship* r : gModel.relationships) at.emplace_back(r->x, r->y);
  return at;
}

// A drag far past the end of the drawing area stops where the model file's positions end, the
// selection (the stamp box with it) keeping its shape; saved and read back, the model stands
// where it was dragged.
TEST_F(SelectionTest, ADragTowardTheFarEdgeStopsAtTheLastPositionTheFileKeeps) {
  Key('A', true);
  const std::vector<std::pair<int, int>> before = ModelPlaces();
  TestMouse(Canvas(), TEST_LEFT_DOWN, 25, 25);
  for (int step = 1; step <= 4; ++step)
    TestMouse(Canvas(), TEST_MOVE, 25 + 8000 * step, 25 + 8000 * step);
  TestMouse(Canvas(), TEST_LEFT_UP, 25 + 32000, 25 + 32000);
  PumpMessages();
  const std::vector<std::pair<int, int>> dragged = ModelPlaces();
  int right = 0, bottom = 0;
  for (std::size_t i = 0; i < dragged.size(); ++i) {
    right = std::max(right, dragged[i].first);
    bottom = std::max(bottom, dragged[i].second);
  }
  EXPECT_EQ(right, MODEL_POSITION_MAX);
  EXPECT_EQ(bottom, MODEL_POSITION_MAX);
  const int dx = dragged[0].first - before[0].first, dy = dragged[0].second - before[0].second;
  for (std::size_t i = 0; i < dragged.size(); ++i) {
    EXPECT_EQ(dragged[i].first, before[i].first + dx) << "object " << i;
    EXPECT_EQ(dragged[i].second, before[i].second + dy) << "object " << i;
  }
  for (const cEntity* e : gModel.entities) {
    EXPECT_EQ(Object(e->id)->x, e->x) << "the canvas shows the model's places";
    EXPECT_EQ(Object(e->id)->y, e->y);
  }

  const std::string saved = File("dragged.ker"), bytes = BuildModelFile();
  ASSERT_TRUE(WriteModelFile(saved)) << ModelFileError();
  ResetModel();
  ClearModel();
  ASSERT_TRUE(ReadModelFile(saved, false)) << ModelFileError();
  EXPECT_EQ(ModelPlaces(), dragged);
  EXPECT_EQ(BuildModelFile(), bytes);
}

}  // namespace
