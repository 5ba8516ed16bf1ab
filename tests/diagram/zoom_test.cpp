// Zoom: objects placed and drawn at the scale, clicks and drags mapped back to logical units,
// the scroll range scaled, the anchor kept, the wheel with Ctrl, and zoom to fit.
#include "tests/diagram/diagram_fixture.h"

namespace {

class ZoomTest : public DiagramTest {};

TEST_F(ZoomTest, TheStepsAndTheLimits) {
  struct {
    int from, direction, expected;
  } rows[] = {{100, 1, 125}, {100, -1, 75}, {25, -1, 25}, {200, 1, 200}, {30, 1, 33},
              {30, -1, 25},  {150, 1, 200}, {67, -1, 50}, {67, 1, 75}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.from * row.direction);
    EXPECT_EQ(DiagramZoomStep(row.from, row.direction), row.expected);
  }
  DiagramSetZoom(canvas, 10);
  EXPECT_EQ(DiagramZoom(canvas), DIAGRAM_ZOOM_MIN);
  DiagramSetZoom(canvas, 900);
  EXPECT_EQ(DiagramZoom(canvas), DIAGRAM_ZOOM_MAX);
  EXPECT_EQ(DiagramZoom(main), 100) << "no canvas";
}

TEST_F(ZoomTest, ObjectsArePlacedAndSizedAtTheScaleAndThePositionsStayLogical) {
  TitledBox(10001, 400, 300, "CUSTOMER");
  const int width = Obj(10001)->width, height = Obj(10001)->height;
  struct {
    int zoom;
    int left, top;
  } rows[] = {{50, 200, 150}, {25, 100, 75}, {200, 800, 600}, {100, 400, 300}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.zoom);
    DiagramSetZoom(canvas, row.zoom, 0, 0);
    ASSERT_EQ(panel->offsetX, 0);
    const RECT r = WindowRect(10001);
    EXPECT_EQ(r.left, row.left);
    EXPECT_EQ(r.top, row.top);
    EXPECT_EQ(r.right - r.left, (400 + width) * row.zoom / 100 - row.left);
    EXPECT_EQ(r.bottom - r.top, (300 + height) * row.zoom / 100 - row.top);
    EXPECT_EQ(Obj(10001)->x, 400);
    EXPECT_EQ(Obj(10001)->width, width) << "measured once, in logical units";
  }
}

TEST_F(ZoomTest, TheScrollRangeIsScaled) {
  struct {
    int zoom, vertical, horizontal;
  } rows[] = {{50, 120, 90}, {25, 60, 45}, {200, 480, 360}, {100, 240, 180}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.zoom);
    DiagramSetZoom(canvas, row.zoom, 0, 0);
    int lo = -1, hi = -1;
    GetScrollRange(canvas, SB_VERT, &lo, &hi);
    EXPECT_EQ(hi, row.vertical);
    GetScrollRange(canvas, SB_HORZ, &lo, &hi);
    EXPECT_EQ(hi, row.horizontal);
    EXPECT_EQ(panel->verticalMaximum, row.vertical);
  }
  // A position past the smaller range is brought back into it.
  DiagramSetZoom(canvas, 200, 0, 0);
  SendMessage(canvas, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 400), 0);
  DiagramSetZoom(canvas, 25, 0, 0);
  EXPECT_LE(panel->verticalPosition, 60);
  EXPECT_EQ(panel->offsetY, panel->verticalPosition * 20);
}

TEST_F(ZoomTest, AClickAt50PercentHitsTheBoxItShowsAndReportsLogicalPoints) {
  TitledBox(10001, 400, 300, "CUSTOMER");
  TitledBox(10002, 100, 100, "ORDERS");
  DiagramSetZoom(canvas, 50, 0, 0);
  // CUSTOMER shows at (200, 150): a press 6 pixels into it is 12 logical units in.
  TestMouse(canvas, TEST_LEFT_DOWN, 206, 156);
  TestMouse(canvas, TEST_LEFT_UP, 206, 156);
  auto clicks = NoticesOf(DGM_OBJECTCLICK);
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0].wParam, 10001u);
  EXPECT_EQ(clicks[0].x, 12);
  EXPECT_EQ(clicks[0].y, 12);
  // At (400, 300) on the screen there is nothing at 50 %: the canvas has the click.
  Notices().clear();
  SendMessage(canvas, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 2), 0);
  TestMouse(canvas, TEST_RIGHT_DOWN, 100, 60);
  auto canvasClicks = NoticesOf(DGM_PANELRCLICK);
  ASSERT_EQ(canvasClicks.size(), 1u);
  EXPECT_EQ(canvasClicks[0].x, (100 + 40) * 2);
  EXPECT_EQ(canvasClicks[0].y, 120);
}

TEST_F(ZoomTest, ADragAt200PercentMovesByUnscaledAmounts) {
  TitledBox(10001, 100, 100);
  DiagramSetZoom(canvas, 200, 0, 0);
  ASSERT_EQ(WindowRect(10001).left, 200);
  TestMouse(canvas, TEST_LEFT_DOWN, 210, 210);
  TestMouse(canvas, TEST_MOVE, 260, 230);
  TestMouse(canvas, TEST_MOVE, 310, 250);
  TestMouse(canvas, TEST_LEFT_UP, 310, 250);
  const auto moved = NoticesOf(DGM_OBJECTMOVED);
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(moved[0].x, 150);
  EXPECT_EQ(moved[0].y, 120);
  EXPECT_EQ(Obj(10001)->x, 150);
  EXPECT_EQ(WindowRect(10001).left, 300) << "the box stayed under the pointer";
  // And at 50 %: 30 screen pixels are 60 units.
  Notices().clear();
  DiagramSetZoom(canvas, 50, 0, 0);
  TestMouse(canvas, TEST_LEFT_DOWN, 80, 65);
  TestMouse(canvas, TEST_MOVE, 110, 65);
  TestMouse(canvas, TEST_LEFT_UP, 110, 65);
  EXPECT_EQ(Obj(10001)->x, 210);
  EXPECT_EQ(Obj(10001)->y, 120);
}

TEST_F(ZoomTest, BoxesTextsLinesAndNodesAreDrawnAtTheScale) {
  TitledBox(10001, 40, 40, "PARENT");
  TitledBox(10002, 40, 300, "CHILD");
  ASSERT_EQ(DiagramAddRelationship(canvas, 1, -1, -1, 10001, 10002), 1);
  DiagramSetZoom(canvas, 50, 0, 0);
  PumpMessages();
  const cTestImage picture = GrabWindow(canvas);
  const RECT box = WindowRect(10001);
  // The frame at the scaled edges, the fill inside; the title drawn smaller but drawn.
  EXPECT_EQ(picture.At(box.left, box.top + 3), RGB(0, 0, 0));
  EXPECT_EQ(picture.At(box.right - 1, box.top + 3), RGB(0, 0, 0));
  int dark = 0;
  for (int x = box.left + 2; x < box.right - 2; ++x)
    for (int y = box.top + 2; y < box.bottom - 2; ++y)
      if (GetRValue(picture.At(x, y)) < 128) ++dark;
  EXPECT_GT(dark, 5) << "the title's pixels";
  // The node, 10 units, is 5 pixels.
  const RECT node = WindowRect(1);
  EXPECT_EQ(node.right - node.left, 5);
  // The parent's line leaves the bottom of the box at the scaled place and runs down.
  const cDiagramObject* parent = Obj(10001);
  const cLink* end = parent->links[0];
  ASSERT_EQ(end->side, 'D');
  const int lx = (parent->x + end->attachX) / 2, ly = (parent->y + end->attachY) / 2;
  EXPECT_EQ(picture.At(lx, ly + 3), RGB(0, 0, 0));
  EXPECT_EQ(picture.At(lx + 3, ly + 3), RGB(255, 255, 255));
}

TEST_F(ZoomTest, ZoomKeepsThePointUnderTheAnchorAndCtrlWheelZoomsAtThePointer) {
  SendMessage(canvas, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 10), 0);
  SendMessage(canvas, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 10), 0);
  // Logical (200, 200) is at the top left; at 200 % it stays there.
  DiagramSetZoom(canvas, 200, 0, 0);
  EXPECT_EQ(panel->offsetX, 400);
  EXPECT_EQ(panel->offsetY, 400);
  DiagramSetZoom(canvas, 100, 0, 0);
  EXPECT_EQ(panel->offsetX, 200);
  // The wheel with Ctrl: a notch a step, the logical point under the pointer kept to a scroll
  // step.
  const int px = 180, py = 140;
  const int lx = px + panel->offsetX, ly = py + panel->offsetY;
  TestWheel(canvas, px, py, WHEEL_DELTA, false, false, true);
  EXPECT_EQ(DiagramZoom(canvas), 125);
  TestWheel(canvas, px, py, -2 * WHEEL_DELTA, false, false, true);
  EXPECT_EQ(DiagramZoom(canvas), 75);
  EXPECT_NEAR(PanelToLogical(panel, px + panel->offsetX), lx, 20 * 100 / 75);
  EXPECT_NEAR(PanelToLogical(panel, py + panel->offsetY), ly, 20 * 100 / 75);
  // Without Ctrl the wheel still scrolls.
  const int vertical = panel->verticalPosition;
  TestWheel(canvas, px, py, -WHEEL_DELTA);
  EXPECT_EQ(panel->verticalPosition, vertical + 3);
  EXPECT_EQ(DiagramZoom(canvas), 75);
}

TEST_F(ZoomTest, ZoomToFitShowsEveryObject) {
  TitledBox(10001, 300, 200, "FIRST");
  TitledBox(10002, 1200, 900, "FAR");
  DiagramZoomToFit(canvas);
  RECT client;
  GetClientRect(canvas, &client);
  for (int id : {10001, 10002}) {
    SCOPED_TRACE(id);
    const RECT r = WindowRect(id);
    EXPECT_GE(r.left, 0);
    EXPECT_GE(r.top, 0);
    EXPECT_LE(r.right, client.right);
    EXPECT_LE(r.bottom, client.bottom);
  }
  // The room is used: the span fills most of the view on one side.
  const RECT first = WindowRect(10001), far = WindowRect(10002);
  EXPECT_TRUE(far.right - first.left > client.right * 3 / 4 ||
              far.bottom - first.top > client.bottom * 3 / 4);
  const int spanX = 1200 + Obj(10002)->width - 300, spanY = 900 + Obj(10002)->height - 200;
  EXPECT_EQ(DiagramZoom(canvas), std::min((384 - 21) * 100 / spanX, (284 - 21) * 100 / spanY));
  // A small model is shown large, within the limit; an empty canvas at 100 %.
  DiagramRemoveObject(canvas, 10002);
  DiagramZoomToFit(canvas);
  EXPECT_EQ(DiagramZoom(canvas), DIAGRAM_ZOOM_MAX);
  DiagramRemoveObject(canvas, 10001);
  DiagramZoomToFit(canvas);
  EXPECT_EQ(DiagramZoom(canvas), 100);
}

}  // namespace
