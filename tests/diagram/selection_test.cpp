// Selecting many on the canvas: the rubber band, Ctrl+click, select all, how the selection shows,
// and dragging the selection as one.
#include "tests/diagram/diagram_fixture.h"

namespace {

class SelectionTest : public DiagramTest {
 protected:
  // Three boxes in an L and a relationship node between the first two:
  //   A (40, 40)     B (240, 40)
  //   C (40, 200)
  void SetUp() override {
    DiagramTest::SetUp();
    TitledBox(kA, 40, 40, "A");
    TitledBox(kB, 240, 40, "B");
    TitledBox(kC, 40, 200, "C");
    ASSERT_EQ(DiagramAddRelationship(canvas, kNode, 150, 50, kA, kB), 1);
    PumpMessages();
    Notices().clear();
  }

  void Band(int x0, int y0, int x1, int y1, bool ctrl = false) {
    TestMouse(canvas, TEST_LEFT_DOWN, x0, y0, ctrl);
    TestMouse(canvas, TEST_MOVE, (x0 + x1) / 2, (y0 + y1) / 2, ctrl);
    TestMouse(canvas, TEST_MOVE, x1, y1, ctrl);
    TestMouse(canvas, TEST_LEFT_UP, x1, y1, ctrl);
    PumpMessages();
  }
  void CtrlClick(int id) {
    const cDiagramObject* o = Obj(id);
    TestMouse(canvas, TEST_LEFT_DOWN, o->x + 3, o->y + 3, true);
    TestMouse(canvas, TEST_LEFT_UP, o->x + 3, o->y + 3, true);
    PumpMessages();
  }
  std::vector<int> Selected() {
    std::vector<int> ids;
    for (const cDiagramObject* o : panel->objects)
      if (o->selected) ids.push_back(o->id);
    std::sort(ids.begin(), ids.end());
    return ids;
  }

  static constexpr int kA = 10001, kB = 10002, kC = 10003, kNode = 7;
};

TEST_F(SelectionTest, ARubberBandSelectsWhatItWhollyEncloses) {
  struct {
    const char* name;
    int x0, y0, x1, y1;
    std::vector<int> selected;
  } rows[] = {
      {"the top row and its node", 20, 20, 380, 120, {kNode, kA, kB}},
      {"drawn backwards", 380, 120, 20, 20, {kNode, kA, kB}},
      {"the left column", 30, 30, 150, 300, {kA, kC}},
      {"half over a box takes none of it", 20, 150, 380, 205, {}},
      {"just the node", 145, 45, 170, 70, {kNode}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Band(row.x0, row.y0, row.x1, row.y1);
    EXPECT_EQ(Selected(), row.selected);
    EXPECT_EQ(GetCapture(), nullptr);
  }
  // The canvas told the main window of each press, which did not take it.
  EXPECT_EQ(NoticesOf(DGM_PANELCLICK).size(), std::size(rows));
}

TEST_F(SelectionTest, TheBandShowsWhileDrawnAndLeavesNoTraceAndTheSelectionShows) {
  TestMouse(canvas, TEST_LEFT_DOWN, 20, 20);
  TestMouse(canvas, TEST_MOVE, 200, 150);
  PumpMessages();
  // The frame is drawn inverted on the white canvas: black where no box covers it.
  cTestImage during = GrabWindow(canvas);
  EXPECT_EQ(during.At(200, 140), RGB(0, 0, 0)) << "right edge";
  EXPECT_EQ(during.At(30, 150), RGB(0, 0, 0)) << "bottom edge";
  EXPECT_EQ(during.At(120, 100), RGB(255, 255, 255)) << "inside";
  // A is wholly inside already and shows its selection frame before the release.
  const cDiagramObject* a = Obj(kA);
  EXPECT_TRUE(a->selected);
  EXPECT_EQ(during.At(a->x, a->y + 5), SELECTION_COLOUR);
  EXPECT_EQ(during.At(a->x + a->width - 1, a->y + 5), SELECTION_COLOUR);
  TestMouse(canvas, TEST_LEFT_UP, 200, 150);
  PumpMessages();
  cTestImage after = GrabWindow(canvas);
  EXPECT_EQ(after.At(200, 140), RGB(255, 255, 255));
  EXPECT_EQ(after.At(30, 150), RGB(255, 255, 255));
  EXPECT_EQ(after.At(a->x, a->y + 5), SELECTION_COLOUR);
  // An unselected box keeps its black outline.
  const cDiagramObject* c = Obj(kC);
  EXPECT_EQ(after.At(c->x, c->y + 5), RGB(0, 0, 0));
}

TEST_F(SelectionTest, CtrlAddsAndTogglesAndAPlainClickOnEmptyCanvasClears) {
  Band(30, 30, 150, 120);  // A
  ASSERT_EQ(Selected(), (std::vector<int>{kA}));
  Band(30, 190, 150, 300, true);  // Ctrl: C added
  EXPECT_EQ(Selected(), (std::vector<int>{kA, kC}));
  CtrlClick(kB);
  CtrlClick(kNode);
  EXPECT_EQ(Selected(), (std::vector<int>{kNode, kA, kB, kC}));
  CtrlClick(kA);  // toggled off; no drag follows
  EXPECT_EQ(Selected(), (std::vector<int>{kNode, kB, kC}));
  EXPECT_EQ(DiagramDragState(), DRAG_NONE);
  EXPECT_EQ(DiagramSelectedBoxes(canvas), (std::vector<int>{kB, kC}));
  EXPECT_EQ(DiagramSelectionCount(canvas), 3);
  // A plain click on a box outside the selection lets go of it; so does one on empty canvas.
  TestMouse(canvas, TEST_LEFT_DOWN, 45, 45);
  TestMouse(canvas, TEST_LEFT_UP, 45, 45);
  EXPECT_EQ(Selected(), std::vector<int>{});
  DiagramSelectAll(canvas);
  EXPECT_EQ(Selected(), (std::vector<int>{kNode, kA, kB, kC}));
  TestMouse(canvas, TEST_LEFT_DOWN, 370, 270);
  TestMouse(canvas, TEST_LEFT_UP, 370, 270);
  EXPECT_EQ(Selected(), std::vector<int>{});
}

TEST_F(SelectionTest, AClickTheMainWindowTakesStartsNoBand) {
  // While the main window takes object clicks (drawing a relationship), a click on a box neither
  // selects nor drags; the canvas click is its own notice.
  ClaimReply() = 1;
  CtrlClick(kA);
  EXPECT_FALSE(Obj(kA)->selected);
  EXPECT_EQ(DiagramDragState(), DRAG_NONE);
}

TEST_F(SelectionTest, DraggingOneSelectedObjectMovesAllWithTheirLinesInOneNotice) {
  Band(20, 20, 380, 120);  // A, B and the node
  Notices().clear();
  const cDiagramObject* a = Obj(kA);
  const cDiagramObject* b = Obj(kB);
  const cDiagramObject* node = Obj(kNode);
  const int bx = b->x, by = b->y, nx = node->x, ny = node->y;
  TestMouse(canvas, TEST_LEFT_DOWN, a->x + 5, a->y + 5);
  TestMouse(canvas, TEST_MOVE, a->x + 25, a->y + 15);
  TestMouse(canvas, TEST_MOVE, 45 + 30, 45 + 40);
  TestMouse(canvas, TEST_LEFT_UP, 45 + 30, 45 + 40);
  PumpMessages();
  EXPECT_EQ(a->x, 70);
  EXPECT_EQ(a->y, 80);
  EXPECT_EQ(b->x, bx + 30);
  EXPECT_EQ(b->y, by + 40);
  EXPECT_EQ(node->x, nx + 30);
  EXPECT_EQ(node->y, ny + 40);
  EXPECT_EQ(Obj(kC)->x, 40) << "not selected: stays";
  // One notice for the move; none per object.
  EXPECT_TRUE(NoticesOf(DGM_OBJECTMOVED).empty());
  ASSERT_EQ(moves.size(), 1u);
  std::vector<cMovedObject> moved = moves[0];
  std::sort(moved.begin(), moved.end(),
            [](const cMovedObject& l, const cMovedObject& r) { return l.id < r.id; });
  ASSERT_EQ(moved.size(), 3u);
  EXPECT_EQ(moved[0].id, kNode);
  EXPECT_EQ(moved[0].x, nx + 30);
  EXPECT_EQ(moved[1].id, kA);
  EXPECT_EQ(moved[1].y, 80);
  EXPECT_EQ(moved[2].id, kB);
  EXPECT_EQ(moved[2].x, bx + 30);
  // The lines followed: each end's last stretch is drawn at the boxes' new places.
  cTestImage picture = GrabWindow(canvas);
  for (int id : {kA, kB}) {
    SCOPED_TRACE(id);
    const POINT p = OutFromEnd(id, 0, 5);
    EXPECT_EQ(picture.At(p.x, p.y), RGB(0, 0, 0));
  }
  EXPECT_TRUE(a->selected && b->selected && node->selected) << "the selection stays";
}

TEST_F(SelectionTest, TheGroupKeepsItsShapeAtTheEdgeOfTheDrawingArea) {
  DiagramSetSelected(canvas, kA, true);
  DiagramSetSelected(canvas, kB, true);
  // A is 40 from the left edge; a drag of 100 to the left stops the group there.
  TestMouse(canvas, TEST_LEFT_DOWN, 245, 45);
  TestMouse(canvas, TEST_MOVE, 145, 45);
  TestMouse(canvas, TEST_LEFT_UP, 145, 45);
  EXPECT_EQ(Obj(kA)->x, 0);
  EXPECT_EQ(Obj(kB)->x, 200);
  EXPECT_EQ(moves.size(), 1u);
}

TEST_F(SelectionTest, AnObjectRemovedWhileSelectedLeavesTheSelectionSound) {
  DiagramSelectAll(canvas);
  ASSERT_EQ(DiagramRemoveObject(canvas, kB), 1);
  EXPECT_EQ(DiagramSelectedBoxes(canvas), (std::vector<int>{kA, kC}));
  TestMouse(canvas, TEST_LEFT_DOWN, 45, 45);
  TestMouse(canvas, TEST_MOVE, 55, 45);
  TestMouse(canvas, TEST_LEFT_UP, 55, 45);
  EXPECT_EQ(Obj(kA)->x, 50);
  EXPECT_EQ(Obj(kC)->x, 50);
  EXPECT_EQ(Obj(kNode)->x, 160);
}

}  // namespace
