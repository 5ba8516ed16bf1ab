// A window that shows its children itself (ComposeChildWindows): what the screen shows and where
// the user's input goes must be as with a widget per child.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/testing.h"

namespace {

// Puts the same children into two parents side by side, where parents[0] composes its children and
// parents[1] does not, and requires both to show the same picture and to send mouse input to the
// matching child. The window procedures append the mouse messages they get to the shared g_heard,
// which a test clears just before the input it wants to look at. Picture tests change both parents
// alike before they compare, since a change to one alone would count as a difference.
struct cHeard {
  HWND hwnd;
  UINT msg;
  int x, y;
};
std::vector<cHeard> g_heard;

LRESULT HearingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONUP || msg == WM_LBUTTONDBLCLK ||
      msg == WM_MOUSEMOVE || msg == WM_RBUTTONDOWN)
    g_heard.push_back({hwnd, msg, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
  // The lParam of a wheel message holds screen coordinates, unlike that of the other messages
  // here, so no point is recorded.
  if (msg == WM_MOUSEWHEEL) g_heard.push_back({hwnd, msg, 0, 0});
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

// Erased with its class brush; a black frame and a dark cross at (4, 4) show where it is.
LRESULT MarkedProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT r;
    GetClientRect(hwnd, &r);
    // Rectangle fills with the selected brush; the null brush leaves the class background visible
    // inside the frame.
    HGDIOBJ old = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, 0, 0, r.right, r.bottom);
    SelectObject(dc, old);
    // Runs from 2 to 6, five pixels each way with the centre at 4. The cross and the frame make a
    // shifted or wrongly clipped child show up in a pixel comparison.
    for (int i = 2; i < 7; ++i) {
      SetPixel(dc, i, 4, RGB(0, 0, 90));
      SetPixel(dc, 4, i, RGB(0, 0, 90));
    }
    EndPaint(hwnd, &ps);
    return 0;
  }
  return HearingProc(hwnd, msg, wParam, lParam);
}

class ComposeTest : public ::testing::Test {
 protected:
  static void Register(const char* name, WNDPROC proc, COLORREF colour, UINT style = 0) {
    WNDCLASS wc{};
    wc.style = style;
    wc.lpfnWndProc = proc;
    wc.hbrBackground = CreateSolidBrush(colour);  // the classes live as long as the program
    wc.lpszClassName = name;
    // Every test registers the classes again. When the name is already taken the call fails and
    // the new brush has no owner, so it is deleted here; on success the class keeps it.
    if (!RegisterClass(&wc)) DeleteObject(wc.hbrBackground);
  }
  void SetUp() override {
    g_heard.clear();
    Register("tcTop", HearingProc, RGB(200, 200, 200));
    Register("tcParent", HearingProc, RGB(255, 255, 255));
    Register("tcChild", MarkedProc, RGB(250, 220, 120));
    // The one class with CS_DBLCLKS: it hears WM_LBUTTONDBLCLK, while a plain class hears a second
    // WM_LBUTTONDOWN.
    Register("tcOther", MarkedProc, RGB(120, 200, 250), CS_DBLCLKS);
    // Counted before the first window is made, so that TearDown can tell whether destroying top
    // removed all its descendants.
    windowsBefore = TestWindowCount();
    top = CreateWindowEx(0, "tcTop", "top", WS_OVERLAPPEDWINDOW, 0, 0, 600, 300, nullptr, nullptr,
                         nullptr, nullptr);
    ASSERT_NE(top, nullptr);
    ShowWindow(top, SW_SHOW);
    // Side by side: the same children in a parent that composes them and in one that does not.
    for (int i = 0; i < 2; ++i) {
      // The parents start at x = 10 and x = 300; with a width of 260 they leave a gap of 30 and do
      // not cover each other.
      parents[i] = CreateWindowEx(0, "tcParent", "", WS_CHILD | WS_VISIBLE, 10 + 290 * i, 10, 260,
                                  200, top, nullptr, nullptr, nullptr);
      ASSERT_NE(parents[i], nullptr);
    }
    ComposeChildWindows(parents[0], TRUE);
  }
  void TearDown() override {
    DestroyWindow(top);
    PumpMessages();
    EXPECT_EQ(TestWindowCount(), windowsBefore);
    EXPECT_EQ(GetCapture(), nullptr);
  }
  // A child made in both parents; [0] is the composed one.
  struct cPair {
    HWND w[2];
  };
  // A child created later lies above the earlier ones; the tests rely on this for their overlaps.
  cPair Child(const char* cls, int x, int y, int width, int height, DWORD style = 0) {
    cPair p{};
    for (int i = 0; i < 2; ++i)
      p.w[i] = CreateWindowEx(0, cls, "", WS_CHILD | WS_VISIBLE | style, x, y, width, height,
                              parents[i], nullptr, nullptr, nullptr);
    return p;
  }
  // The first pixel where the two parents' screen pictures differ, as text; empty when equal.
  std::string ScreenDifference() {
    const cWindowImage a = TestScreenPicture(parents[0]), b = TestScreenPicture(parents[1]);
    // Without the check for zero width, two empty pictures would pass as equal.
    if (a.width == 0 || a.width != b.width || a.height != b.height) return "no equal pictures";
    for (int y = 0; y < a.height; ++y)
      for (int x = 0; x < a.width; ++x)
        if (a.At(x, y) != b.At(x, y))
          return "at " + std::to_string(x) + "," + std::to_string(y) + ": " +
                 std::to_string(a.At(x, y)) + " instead of " + std::to_string(b.At(x, y));
    // Equal pictures are not enough: what GrabWindow gives for the composing parent must match its
    // test picture too.
    const cWindowImage composed = GrabWindow(parents[0]);
    if (composed.pixels != a.pixels) return "the screen is not the windows' picture";
    return "";
  }

  HWND top = nullptr;
  HWND parents[2] = {};
  int windowsBefore = 0;
};

TEST_F(ComposeTest, TheScreenShowsTheSamePictureAsAWidgetPerChildAfterEachChange) {
  // a covers x 20 to 99 and y 20 to 79, b starts at (60, 50), so they overlap from there to (99,
  // 79). c stands apart from both.
  const cPair a = Child("tcChild", 20, 20, 80, 60);
  const cPair b = Child("tcOther", 60, 50, 80, 60, WS_BORDER);
  const cPair c = Child("tcChild", 150, 120, 60, 40);
  ASSERT_EQ(ScreenDifference(), "");
  // Each step is done to both parents' children alike.
  struct {
    const char* name;
    std::function<void(int)> step;
  } steps[] = {
      {"move over another", [&](int i) { MoveWindow(a.w[i], 90, 70, 80, 60, TRUE); }},
      {"raise the lower one",
       [&](int i) { SetWindowPos(a.w[i], HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }},
      {"move partly out of view", [&](int i) { MoveWindow(c.w[i], 220, 170, 60, 40, TRUE); }},
      {"move wholly out and back",
       [&](int i) {
         // x = 400 lies beyond the parent's width of 260, so nothing of the child remains in view.
         // Pumping messages here lets that state be handled before the child returns.
         MoveWindow(c.w[i], 400, 20, 60, 40, TRUE);
         PumpMessages();
         MoveWindow(c.w[i], 10, 130, 60, 40, TRUE);
       }},
      {"resize", [&](int i) { MoveWindow(b.w[i], 60, 50, 120, 30, TRUE); }},
      {"draw outside painting",
       [&](int i) {
         // Drawn through GetDC without any WM_PAINT, so composition has to pick up such drawing as
         // well.
         HDC dc = GetDC(a.w[i]);
         RECT r{10, 10, 40, 30};
         FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
         ReleaseDC(a.w[i], dc);
       }},
      {"draw on the parent under a child",
       [&](int i) {
         HDC dc = GetDC(parents[i]);
         // At this step a covers x 90 to 169 and y 70 to 129, so the line at y = 100 runs across
         // its area.
         MoveToEx(dc, 0, 100, nullptr);
         LineTo(dc, 260, 100);
         ReleaseDC(parents[i], dc);
       }},
      {"hide", [&](int i) { ShowWindow(a.w[i], SW_HIDE); }},
      {"show", [&](int i) { ShowWindow(a.w[i], SW_SHOW); }},
      {"invalidate", [&](int i) { InvalidateRect(b.w[i], nullptr, TRUE); }},
      {"destroy", [&](int i) { DestroyWindow(b.w[i]); }},
  };
  // The steps build on each other: each starts from the windows as the previous one left them, and
  // b is destroyed last because its handles are of no use afterwards.
  for (const auto& s : steps) {
    SCOPED_TRACE(s.name);
    s.step(0);
    s.step(1);
    EXPECT_EQ(ScreenDifference(), "");
  }
}

TEST_F(ComposeTest, TurningCompositionOnOrOffKeepsThePicture) {
  Child("tcChild", 20, 20, 80, 60);
  Child("tcOther", 60, 50, 80, 60, WS_BORDER);
  ASSERT_EQ(ScreenDifference(), "");
  // The two parents swap roles while their children already exist, so both directions of the
  // switch are covered.
  ComposeChildWindows(parents[0], FALSE);
  ComposeChildWindows(parents[1], TRUE);
  const cWindowImage a = TestScreenPicture(parents[0]), b = TestScreenPicture(parents[1]);
  EXPECT_EQ(a.pixels, b.pixels);
  EXPECT_EQ(a.pixels, GrabWindow(parents[0]).pixels);
}

TEST_F(ComposeTest, UserInputGoesToTheWindowUnderThePointerAsWithAWidgetPerChild) {
  const cPair low = Child("tcChild", 20, 20, 80, 60);
  const cPair high = Child("tcOther", 60, 50, 80, 60, WS_BORDER);
  const cPair side = Child("tcChild", 170, 20, 60, 60);
  struct {
    const char* name;
    cTestMouse what;
    int x, y;    // in the parent
    int target;  // 0 parent, 1 low, 2 high, 3 side, -1 nobody
    UINT msg;    // heard
    // The parent's point less the child's origin, and less the border if it has one: (70, 60) on
    // the child at (60, 50) with a one-pixel border gives (9, 9). The point (60, 70) falls on that
    // border's left column and has no client point.
    int hx, hy;  // the point heard, in the target's client coordinates
  } rows[] = {
      {"on the lower child", TEST_LEFT_DOWN, 30, 25, 1, WM_LBUTTONDOWN, 10, 5},
      {"where they overlap the upper one", TEST_LEFT_DOWN, 70, 60, 2, WM_LBUTTONDOWN, 9, 9},
      {"on the upper one's border", TEST_LEFT_DOWN, 60, 70, -1, 0, 0, 0},
      {"on empty parent", TEST_LEFT_DOWN, 150, 150, 0, WM_LBUTTONDOWN, 150, 150},
      {"right button", TEST_RIGHT_DOWN, 175, 30, 3, WM_RBUTTONDOWN, 5, 10},
      {"moving", TEST_MOVE, 200, 70, 3, WM_MOUSEMOVE, 30, 50},
      {"double click of a plain class", TEST_LEFT_DOUBLE, 30, 25, 1, WM_LBUTTONDOWN, 10, 5},
      {"double click of a CS_DBLCLKS class", TEST_LEFT_DOUBLE, 70, 60, 2, WM_LBUTTONDBLCLK, 9, 9},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(i == 0 ? "composed" : "widgets");
      const HWND targets[] = {parents[i], low.w[i], high.w[i], side.w[i]};
      g_heard.clear();
      TestScreenMouse(parents[i], row.what, row.x, row.y);
      // The release completes the click, so that no pressed button carries over into the next row.
      if (row.what == TEST_LEFT_DOWN || row.what == TEST_LEFT_DOUBLE)
        TestScreenMouse(parents[i], TEST_LEFT_UP, row.x, row.y);
      if (row.what == TEST_RIGHT_DOWN) TestScreenMouse(parents[i], TEST_RIGHT_UP, row.x, row.y);
      // Only the expected message counts; releases and other messages of the same gesture are also
      // in g_heard.
      std::vector<cHeard> presses;
      for (const cHeard& h : g_heard)
        if (h.msg == row.msg) presses.push_back(h);
      if (row.target < 0) {
        // A widget per child passes the press on its border to the parent; composed, nobody
        // takes it, as nobody has a client point there.
        if (i == 0) {
          for (const cHeard& h : g_heard) EXPECT_NE(h.msg, WM_LBUTTONDOWN) << "nobody takes it";
        }
        continue;
      }
      // Exactly one, so a press that reached both a child and the window beneath it would fail.
      // ASSERT also guards the indexing below.
      ASSERT_EQ(presses.size(), 1u);
      EXPECT_EQ(presses[0].hwnd, targets[row.target]);
      EXPECT_EQ(presses[0].x, row.hx);
      EXPECT_EQ(presses[0].y, row.hy);
    }
  }
}

TEST_F(ComposeTest, TheCapturingChildHearsMovesOutsideItAndTheWheelGoesToTheChildUnderIt) {
  const cPair a = Child("tcChild", 20, 20, 80, 60);
  Child("tcChild", 170, 20, 60, 60);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i == 0 ? "composed" : "widgets");
    // The button goes down before the capture is taken, as in a drag, and that press is then
    // cleared from the record.
    TestScreenMouse(parents[i], TEST_LEFT_DOWN, 30, 30);
    SetCapture(a.w[i]);
    g_heard.clear();
    TestScreenMouse(parents[i], TEST_MOVE, 190, 40);  // over the other child
    TestScreenMouse(parents[i], TEST_LEFT_UP, 190, 40);
    ReleaseCapture();
    // Just the move and the release: the child under the pointer must hear neither. The point
    // (190, 40) less a's origin (20, 20) gives (170, 20), far outside its width of 80.
    ASSERT_EQ(g_heard.size(), 2u);
    EXPECT_EQ(g_heard[0].hwnd, a.w[i]);
    EXPECT_EQ(g_heard[0].x, 170);
    EXPECT_EQ(g_heard[0].y, 20);
    EXPECT_EQ(g_heard[1].msg, static_cast<UINT>(WM_LBUTTONUP));
    g_heard.clear();
    // The capture is released by now, so the pointer decides: (40, 40) lies inside a.
    TestWheel(parents[i], 40, 40, WHEEL_DELTA);
    ASSERT_FALSE(g_heard.empty());
    EXPECT_EQ(g_heard[0].hwnd, a.w[i]) << "the child first, which hands it to its parent";
  }
}

}  // namespace
