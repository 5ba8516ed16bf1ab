// What the screen shows of the canvas, which shows its boxes and nodes itself: the same picture as
// with a widget per object at every zoom, nothing left behind by a drag, and the user's presses
// reaching the objects under them.
#include "tests/diagram/diagram_fixture.h"

namespace {

class ScreenTest : public DiagramTest {
 protected:
  static constexpr int kA = 10001, kB = 10002, kC = 10003;

  void SetUp() override {
    DiagramTest::SetUp();
    const LOGFONT title = Font(12, true), rows = Font(11);
    const struct {
      int id, x, y;
      const char* name;
    } boxes[] = {{kA, 400, 300, "CUSTOMER"}, {kB, 40, 40, "ORDERS"}, {kC, 900, 60, "ITEM"}};
    for (const auto& b : boxes) {
      ASSERT_EQ(DiagramAddBox(canvas, b.id, b.x, b.y, 0xFFFFE0), 1);
      const int t = DiagramAddBlock(canvas, b.id, BLOCK_LINES, 1, DT_CENTER, &title, 0);
      DiagramAddTextLine(canvas, b.id, t, b.name);
      const int r = DiagramAddBlock(canvas, b.id, BLOCK_ROWS, 3, 0, &rows, 0);
      DiagramAddIconRow(canvas, b.id, r, "ID: INTEGER", 0, ICON_KEY);
      DiagramAddIconRow(canvas, b.id, r, "NAME: VARCHAR (40)", 0xC00000, ICON_NOT_NULL);
      DiagramAddIconRow(canvas, b.id, r, "NOTE: TEXT", 0, ICON_NONE);
      DiagramFitBox(canvas, b.id);
    }
    ASSERT_EQ(DiagramAddRelationship(canvas, 1, -1, -1, kA, kB), 1);
    ASSERT_EQ(DiagramAddRelationship(canvas, 2, -1, -1, kA, kC), 1);
    DiagramSetSelected(canvas, kC, true);
  }

  // The first pixel where the screen differs from the canvas's composed picture; empty if none.
  static std::string Difference(const cWindowImage& screen, const cWindowImage& expected) {
    if (screen.width == 0 || screen.width != expected.width || screen.height != expected.height)
      return "no equal pictures";
    for (int y = 0; y < screen.height; ++y)
      for (int x = 0; x < screen.width; ++x)
        if (screen.At(x, y) != expected.At(x, y))
          return "at " + std::to_string(x) + "," + std::to_string(y);
    return "";
  }
};

TEST_F(ScreenTest, AtEveryZoomTheScreenShowsWhatAWidgetPerObjectShowed) {
  for (int zoom : {25, 50, 100, 200}) {
    SCOPED_TRACE(zoom);
    DiagramSetZoom(canvas, zoom, 0, 0);
    const cWindowImage composed = TestScreenPicture(canvas);
    ComposeChildWindows(canvas, FALSE);
    const cWindowImage widgets = TestScreenPicture(canvas);
    ComposeChildWindows(canvas, TRUE);
    EXPECT_EQ(Difference(composed, widgets), "");
    EXPECT_EQ(Difference(composed, GrabWindow(canvas)), "");
  }
}

TEST_F(ScreenTest, TheUsersDragAt25PercentMovesTheBoxAndLeavesNothingBehind) {
  DiagramSetZoom(canvas, 25, 0, 0);
  const RECT was = WindowRect(kA);  // (100, 75) on the screen
  ASSERT_EQ(was.left, 100);
  TestScreenPicture(canvas);
  TestScreenMouse(canvas, TEST_LEFT_DOWN, was.left + 5, was.top + 5);
  for (int step = 1; step <= 6; ++step)
    TestScreenMouse(canvas, TEST_MOVE, was.left + 5 + 10 * step, was.top + 5 + 5 * step);
  TestScreenMouse(canvas, TEST_LEFT_UP, was.left + 65, was.top + 35);
  const auto moved = NoticesOf(DGM_OBJECTMOVED);
  ASSERT_FALSE(moved.empty());
  EXPECT_EQ(moved.back().wParam, static_cast<WPARAM>(kA));
  EXPECT_EQ(moved.back().x, 400 + 60 * 4) << "screen pixels are four logical units";
  EXPECT_EQ(moved.back().y, 300 + 30 * 4);
  const cWindowImage screen = TestScreenPicture(canvas);
  EXPECT_EQ(Difference(screen, GrabWindow(canvas)), "");
  // The box's old top-left corner is bare canvas again on the screen.
  EXPECT_EQ(screen.At(was.left + 1, was.top + 1), RGB(255, 255, 255));
  ComposeChildWindows(canvas, FALSE);
  EXPECT_EQ(Difference(screen, TestScreenPicture(canvas)), "");
  ComposeChildWindows(canvas, TRUE);
}

TEST_F(ScreenTest, TheUsersBandAndCtrlClickAt25PercentSelectTheObjectsUnderThem) {
  DiagramSetZoom(canvas, 25, 0, 0);
  // A band over ORDERS (at 10, 10 on the screen) and nothing else.
  TestScreenMouse(canvas, TEST_LEFT_DOWN, 2, 2);
  TestScreenMouse(canvas, TEST_MOVE, 60, 60);
  TestScreenMouse(canvas, TEST_LEFT_UP, 60, 60);
  EXPECT_EQ(DiagramSelectedBoxes(canvas), std::vector<int>{kB});
  const RECT a = WindowRect(kA);
  TestScreenMouse(canvas, TEST_LEFT_DOWN, a.left + 3, a.top + 3, true);
  TestScreenMouse(canvas, TEST_LEFT_UP, a.left + 3, a.top + 3, true);
  EXPECT_EQ(DiagramSelectedBoxes(canvas), (std::vector<int>{kA, kB}));
  EXPECT_EQ(Difference(TestScreenPicture(canvas), GrabWindow(canvas)), "");
}

}  // namespace
