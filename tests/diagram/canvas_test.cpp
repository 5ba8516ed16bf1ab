// The canvas: scrolling and its limits, click points, the object table, line redraw modes and
// the background colour.
#include "tests/diagram/diagram_fixture.h"

namespace {

// The helpers here detect a clearing redraw and set scroll positions. The marker works because it
// is drawn straight onto the canvas and belongs to no object, so nothing paints it again once it
// has been cleared.
class CanvasTest : public DiagramTest {
 protected:
  // A marker on the canvas surface that only a clearing redraw removes.
  void Mark() {
    // Pending paint messages are handled first; otherwise one of them could wipe the marker later
    // and look like a redraw caused by the step under test.
    PumpMessages();
    HDC dc = GetDC(canvas);
    SetPixel(dc, 300, 250, RGB(255, 0, 0));
    ReleaseDC(canvas, dc);
  }
  bool Marked() { return GrabWindow(canvas).At(300, 250) == RGB(255, 0, 0); }
  // Positions are in scroll units of 20 pixels, and they are absolute because a thumb message
  // carries the target in its high word.
  void ScrollTo(int horizontal, int vertical) {
    SendMessage(canvas, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, horizontal), 0);
    SendMessage(canvas, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, vertical), 0);
  }
};

// The maxima are the logical size in units of 20 pixels: 4800 / 20 = 240 down and 3600 / 20 = 180
// across. The limits start at -1 so that a call that fills in nothing cannot pass.
TEST_F(CanvasTest, CreationSetsTheScrollMaximaFromTheLogicalSize) {
  EXPECT_EQ(panel->verticalMaximum, 240);
  EXPECT_EQ(panel->horizontalMaximum, 180);
  int lo = -1, hi = -1;
  GetScrollRange(canvas, SB_VERT, &lo, &hi);
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 240);
  GetScrollRange(canvas, SB_HORZ, &lo, &hi);
  EXPECT_EQ(hi, 180);
  EXPECT_EQ(panel->offsetX, 0);
  EXPECT_EQ(panel->offsetY, 0);
}

// A line is 1 unit and a page is 20, and the results are held between 0 and the maximum: page up
// from 5 would give -15 and stops at 0, page down from 230 would give 250 and stops at 240.
TEST_F(CanvasTest, ScrollCodesMoveThePositionWithinItsLimitsAndTheObjectsWithIt) {
  TitledBox(10001, 100, 2000);
  struct {
    const char* name;
    // The high value matters for the two thumb codes, which carry a target position; the other
    // rows pass 0.
    int bar, start, code, high, expected;
    bool redraw;
  } rows[] = {
      {"line up at 0", SB_VERT, 0, SB_LINEUP, 0, 0, false},
      {"line up", SB_VERT, 7, SB_LINEUP, 0, 6, true},
      {"line down", SB_VERT, 10, SB_LINEDOWN, 0, 11, true},
      {"line down at max", SB_VERT, 240, SB_LINEDOWN, 0, 240, false},
      {"page up from 5", SB_VERT, 5, SB_PAGEUP, 0, 0, true},
      {"page up from 30", SB_VERT, 30, SB_PAGEUP, 0, 10, true},
      {"page down from 230", SB_VERT, 230, SB_PAGEDOWN, 0, 240, true},
      {"thumb position", SB_VERT, 0, SB_THUMBPOSITION, 77, 77, true},
      {"thumb track", SB_VERT, 3, SB_THUMBTRACK, 99, 99, true},
      {"thumb past the end", SB_VERT, 3, SB_THUMBTRACK, 300, 240, true},
      {"end scroll ignored", SB_VERT, 12, SB_ENDSCROLL, 0, 12, false},
      {"left at 0", SB_HORZ, 0, SB_LINELEFT, 0, 0, false},
      {"right at max", SB_HORZ, 180, SB_LINERIGHT, 0, 180, false},
      {"page right from 170", SB_HORZ, 170, SB_PAGERIGHT, 0, 180, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const UINT msg = row.bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL;
    SendMessage(canvas, msg, MAKEWPARAM(SB_THUMBPOSITION, row.start), 0);
    // The marker is set after the scroll to the start position, because that scroll may itself
    // clear the canvas.
    Mark();
    SendMessage(canvas, msg, MAKEWPARAM(row.code, row.high), 0);
    const int position = row.bar == SB_VERT ? panel->verticalPosition : panel->horizontalPosition;
    EXPECT_EQ(position, row.expected);
    EXPECT_EQ(GetScrollPos(canvas, row.bar), row.expected);
    // The box's window moves against the scroll: at position 77 its top is 2000 - 77 * 20 = 460.
    const RECT r = WindowRect(10001);
    if (row.bar == SB_VERT) {
      EXPECT_EQ(panel->offsetY, row.expected * 20);
      EXPECT_EQ(r.top, 2000 - row.expected * 20);
    } else {
      EXPECT_EQ(panel->offsetX, row.expected * 20);
      EXPECT_EQ(r.left, 100 - row.expected * 20);
    }
    EXPECT_EQ(Marked(), !row.redraw) << "a clearing redraw happens exactly on a change";
    // Both bars go back to 0 so that each row starts from the same state, whichever bar the row
    // before it used.
    ScrollTo(0, 0);
  }
}

// The objects must follow while the thumb is still held, not just on release: at position 3 the
// top is 500 - 60 = 440, at 9 it is 500 - 180 = 320.
TEST_F(CanvasTest, DraggingTheThumbMovesTheObjectsOnEveryStep) {
  TitledBox(10001, 100, 500);
  for (int position : {3, 4, 9}) {
    TestScrollBar(canvas, SB_VERT, TEST_SCROLL_DRAG, position);
    EXPECT_EQ(WindowRect(10001).top, 500 - position * 20);
    // Each object holds its own offset beside the panel's, and the two must stay equal, or the
    // object's logical and window positions would drift apart.
    EXPECT_EQ(Obj(10001)->offsetY, position * 20);
  }
  TestScrollBar(canvas, SB_VERT, TEST_SCROLL_RELEASE, 9);
  EXPECT_EQ(GetScrollPos(canvas, SB_VERT), 9);
}

// The offset is added to the window point. Scrolling by (3, 2) units gives (60, 40) pixels, so a
// click at (10, 10) reports (70, 50) and one at (20, 30) reports (80, 70). The count of two also
// shows that releasing the left button sends nothing.
TEST_F(CanvasTest, ClicksReportTheLogicalPointUnderScrolling) {
  ScrollTo(3, 2);
  TestMouse(canvas, TEST_LEFT_DOWN, 10, 10);
  TestMouse(canvas, TEST_LEFT_UP, 10, 10);
  TestMouse(canvas, TEST_RIGHT_DOWN, 20, 30);
  ASSERT_EQ(Notices().size(), 2u);
  EXPECT_EQ(Notices()[0].msg, DGM_PANELCLICK);
  EXPECT_EQ(Notices()[0].wParam, reinterpret_cast<WPARAM>(canvas));
  EXPECT_EQ(Notices()[0].x, 70);
  EXPECT_EQ(Notices()[0].y, 50);
  EXPECT_EQ(Notices()[1].msg, DGM_PANELRCLICK);
  EXPECT_EQ(Notices()[1].x, 80);
  EXPECT_EQ(Notices()[1].y, 70);
}

// Scrolling changes where a window is shown and not the object's logical place, so at offset 0 the
// two coincide again.
TEST_F(CanvasTest, ResetScrollReturnsToTheOriginWithEveryObjectAtItsLogicalPlace) {
  TitledBox(10001, 100, 500);
  ScrollTo(10, 20);
  ResetScroll(canvas);
  EXPECT_EQ(GetScrollPos(canvas, SB_HORZ), 0);
  EXPECT_EQ(GetScrollPos(canvas, SB_VERT), 0);
  EXPECT_EQ(WindowRect(10001).left, 100);
  EXPECT_EQ(WindowRect(10001).top, 500);
}

TEST_F(CanvasTest, TheTableHoldsAFullModelsBoxesAndNodesAndTheAreaGrowsToReachThem) {
  // 1000 entities and 1200 relationships, laid out far past the first drawing area.
  for (int i = 0; i < 1000; ++i)
    ASSERT_EQ(DiagramAddBox(canvas, 10001 + i, (i % 40) * 200, (i / 40) * 400, 0xFFFFFF), 1);
  // The node ids 1 to 1200 stay clear of the box ids 10001 to 11000, since both kinds share one
  // table. The modulo links the last box back to the first, and from i = 1000 on the earlier pairs
  // are linked a second time.
  for (int i = 0; i < 1200; ++i)
    ASSERT_EQ(
        DiagramAddRelationship(canvas, 1 + i, -1, -1, 10001 + i % 1000, 10001 + (i + 1) % 1000), 1);
  EXPECT_EQ(panel->count, 2200);
  // The count and the vector's size are separate values that have to change together.
  EXPECT_EQ(static_cast<int>(panel->objects.size()), 2200);
  EXPECT_EQ(DiagramFindObject(panel, 11000)->x, 39 * 200);
  EXPECT_EQ(DiagramFindObject(panel, 1200)->kind, OBJECT_NODE);
  // The farthest box ends at 7850 across and 9650 down (the nodes lie between boxes); the area
  // reaches past both, in pages.
  EXPECT_GE(panel->logicalWidth, 7850 + DIAGRAM_EXTENT_MARGIN);
  EXPECT_GE(panel->logicalHeight, 9650 + DIAGRAM_EXTENT_MARGIN);
  // The upper bound keeps the growth tight: the width may pass what is needed by less than one
  // page, which is 20 units of 20 pixels, or 400.
  EXPECT_LT(panel->logicalWidth, 7850 + DIAGRAM_EXTENT_MARGIN + 400);
  int lo = -1, hi = -1;
  GetScrollRange(canvas, SB_HORZ, &lo, &hi);
  EXPECT_EQ(hi, panel->logicalWidth / 20);
  // The farthest box can be scrolled to the top left of the view.
  SendMessage(canvas, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 9600 / 20), 0);
  // Box 11000 is number 999 in the grid, at column 39 and row 24, so at (7800, 9600). Positions
  // 390 and 480 lie past the first maxima of 180 and 240, so they can be reached just because the
  // scroll range grew with the area.
  SendMessage(canvas, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 7800 / 20), 0);
  const RECT r = WindowRect(11000);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.left, 0);
}

// The area grows for far objects but stops at DIAGRAM_MAX_EXTENT, even for a box at the largest
// model position. Removing the last object brings back the starting size and scroll range.
TEST_F(CanvasTest, TheAreaNeverPassesTheModelsPositionsAndAnEmptiedCanvasStartsAgain) {
  ASSERT_EQ(DiagramAddBox(canvas, 1, MODEL_POSITION_MAX, MODEL_POSITION_MAX, 0xFFFFFF), 1);
  EXPECT_EQ(panel->logicalWidth, DIAGRAM_MAX_EXTENT);
  EXPECT_EQ(panel->logicalHeight, DIAGRAM_MAX_EXTENT);
  // A small model keeps the first area.
  ASSERT_EQ(DiagramRemoveObject(canvas, 1), 1);
  EXPECT_EQ(panel->logicalWidth, 3600);
  EXPECT_EQ(panel->logicalHeight, 4800);
  EXPECT_EQ(panel->verticalMaximum, 240);
  // This box lies within the first 3600 by 4800 pixels, so adding it must not enlarge the area.
  TitledBox(2, 3000, 4000);
  EXPECT_EQ(panel->logicalWidth, 3600);
  EXPECT_EQ(panel->logicalHeight, 4800);
}

// Removal does not shift the table: the last object moves into the gap. Taking 2 from 1, 2, 3, 4
// leaves 1, 4, 3, and taking 4 then leaves 1, 3. Code that holds an index across a removal may
// therefore find another object there.
TEST_F(CanvasTest, RemovalFillsTheSlotWithTheLastObjectAndKeepsTheOrderOtherwise) {
  for (int id : {1, 2, 3, 4}) DiagramAddBox(canvas, id, id * 60, 0, 0xFFFFFF);
  EXPECT_EQ(DiagramRemoveObject(canvas, 2), 1);
  ASSERT_EQ(panel->count, 3);
  EXPECT_EQ(panel->objects[0]->id, 1);
  EXPECT_EQ(panel->objects[1]->id, 4);
  EXPECT_EQ(panel->objects[2]->id, 3);
  // The id is already gone, so the call returns 0 and leaves the table as it was.
  EXPECT_EQ(DiagramRemoveObject(canvas, 2), 0);
  EXPECT_EQ(DiagramRemoveObject(canvas, 4), 1);
  EXPECT_EQ(panel->count, 2);
  EXPECT_EQ(panel->objects[1]->id, 3);
}

// The table accepts duplicate ids, and a lookup returns the earlier entry, here the box at x = 0.
// An unknown id or a null panel gives a null result.
TEST_F(CanvasTest, FindTakesTheFirstObjectWithTheId) {
  DiagramAddBox(canvas, 7, 0, 0, 0xFFFFFF);
  DiagramAddBox(canvas, 7, 100, 0, 0xFFFFFF);
  ASSERT_NE(DiagramFindObject(panel, 7), nullptr);
  EXPECT_EQ(DiagramFindObject(panel, 7)->x, 0);
  EXPECT_EQ(DiagramFindObject(panel, 8), nullptr);
  EXPECT_EQ(DiagramFindObject(nullptr, 7), nullptr);
  EXPECT_EQ(DiagramPanel(DiagramFindObject(panel, 7)->window), nullptr) << "a box is no canvas";
}

// Lines are painted on the canvas and have no windows of their own, so a clearing redraw has to
// draw them again and an erase has to use the current background. A stale colour would leave
// visible traces of old lines.
TEST_F(CanvasTest, SetBackgroundClearsInTheNewColourAndErasingUsesIt) {
  TitledBox(10001, 20, 20);
  TitledBox(10002, 20, 200);
  DiagramAddRelationship(canvas, 1, -1, -1, 10001, 10002);
  const cDiagramObject* node = Obj(1);
  // A pixel on the line between the node and the child's box, below the node.
  const int lx = node->x + 5, ly = node->y + NODE_SIZE + 3;
  EXPECT_EQ(GrabWindow(canvas).At(lx, ly), RGB(0, 0, 0));

  SetBackground(canvas, 0x336699);
  const COLORREF background = ColourFromRgb(0x336699);
  // The three components differ, so a swap of red and blue in the conversion would show.
  EXPECT_EQ(background, RGB(0x33, 0x66, 0x99));
  cTestImage img = GrabWindow(canvas);
  EXPECT_EQ(img.At(370, 270), background) << "mode 1 cleared in the new colour";
  EXPECT_EQ(img.At(lx, ly), RGB(0, 0, 0)) << "and drew the lines again";

  // Mode 2 paints over the lines with the background colour, and mode 0 then draws them again in
  // black without clearing first.
  SendMessage(canvas, DGM_REDRAWLINES, 2, 0);
  EXPECT_EQ(GrabWindow(canvas).At(lx, ly), background) << "erased in the new colour";
  SendMessage(canvas, DGM_REDRAWLINES, 0, 0);
  EXPECT_EQ(GrabWindow(canvas).At(lx, ly), RGB(0, 0, 0));

  // Uncovered canvas is painted with the new brush as well.
  MoveWindow(Obj(10001)->window, 200, 20, Obj(10001)->width, Obj(10001)->height, TRUE);
  EXPECT_EQ(GrabWindow(canvas).At(22, 22), background);
}

// The background brush must belong to the canvas, not to the first one created: a canvas made
// after another was destroyed erases in its own green.
TEST_F(CanvasTest, ASecondCanvasErasesWithItsOwnBrush) {
  DestroyWindow(canvas);
  PumpMessages();
  canvas = DiagramCreate(main, 0, 0, 400, 300, 4800, 3600, 0x00FF00);
  // The old panel pointer belonged to the destroyed canvas, so it is fetched again before any use.
  panel = DiagramPanel(canvas);
  ASSERT_NE(panel, nullptr);
  // Passing TRUE asks for the background to be erased, which brings the brush into use.
  InvalidateRect(canvas, nullptr, TRUE);
  EXPECT_EQ(GrabWindow(canvas).At(100, 100), RGB(0, 255, 0));
}

}  // namespace
