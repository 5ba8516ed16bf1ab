// The window layer: classes and messages, the pixel rules of drawing, scroll bars, input,
// capture, popup menus, text and icons.
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/testing.h"

namespace {

// Checks the window layer from the outside: each test creates windows or graphic objects, draws or
// feeds input, then looks at grabbed pixels, return values or recorded messages. RecordingProc
// copies the messages listed in g_watch into g_seen before default handling, and PaintingProc adds
// a visible mark on WM_PAINT and passes other messages on to it. The fixture empties both lists
// and creates a fresh top-level window that serves as parent for the test's children. A test
// therefore fills g_watch before the action it wants to observe and reads the messages back,
// usually through Seen, afterwards.
struct cSeen {
  HWND hwnd;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};
std::vector<cSeen> g_seen;
// While this is empty nothing is recorded, so a test that does not care about messages can leave
// it alone.
std::vector<UINT> g_watch;  // messages to record

// Records first and then lets DefWindowProc act, so g_seen keeps the order in which the windows
// received their messages.
LRESULT RecordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  for (UINT m : g_watch)
    if (m == msg) g_seen.push_back({hwnd, msg, wParam, lParam});
  if (msg == WM_CREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
    // Puts the last argument of CreateWindowEx into the window's own slot 0, where
    // GetWindowLongPtr finds it later.
    SetWindowLongPtr(hwnd, 0, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

// Paints a red cross at (5, 5) so that a test can see when WM_PAINT ran.
LRESULT PaintingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // WM_PAINT is finished here and does not reach RecordingProc, so watching for it records nothing
  // on a tPaint window.
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    // BeginPaint also marks the area as painted. Without it the area would stay invalid and
    // WM_PAINT would come again and again.
    HDC dc = BeginPaint(hwnd, &ps);
    SetPixel(dc, 5, 5, RGB(255, 0, 0));
    EndPaint(hwnd, &ps);
    return 0;
  }
  return RecordingProc(hwnd, msg, wParam, lParam);
}

// The result of RegisterClass is deliberately not passed on: SetUp registers the same names for
// each test, and a name that is already taken gives 0 and keeps the first registration. Giving a
// known name new settings here thus has no effect within the same run.
void Register(const char* name, WNDPROC proc, HBRUSH background, UINT style = 0) {
  WNDCLASS wc{};
  wc.style = style;
  wc.lpfnWndProc = proc;
  wc.cbWndExtra = 4;
  wc.hbrBackground = background;
  wc.lpszClassName = name;
  RegisterClass(&wc);
}

class PlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_seen.clear();
    g_watch.clear();
    Register("tRecord", RecordingProc, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    Register("tDouble", RecordingProc, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)),
             CS_DBLCLKS);
    Register("tPaint", PaintingProc, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
    // Created without WS_VISIBLE, so a test that asks about visibility has to show it first.
    top = CreateWindowEx(0, "tRecord", "top", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr,
                         nullptr, nullptr);
    ASSERT_NE(top, nullptr);
  }
  // Destroying the top window takes its children with it, so tests need not destroy them one by
  // one. Pumping afterwards empties the queue for the next test.
  void TearDown() override {
    DestroyWindow(top);
    PumpMessages();
  }
  HWND Child(const char* cls, int x, int y, int w, int h, DWORD style = 0, void* param = nullptr) {
    return CreateWindowEx(0, cls, "", WS_CHILD | WS_VISIBLE | style, x, y, w, h, top, nullptr,
                          nullptr, param);
  }
  // Gives back copies, so the result stays usable after g_seen is cleared or grows.
  std::vector<cSeen> Seen(UINT msg) {
    std::vector<cSeen> r;
    for (const auto& s : g_seen)
      if (s.msg == msg) r.push_back(s);
    return r;
  }
  HWND top = nullptr;
};

TEST_F(PlatformTest, ClassesAreRegisteredOnceAndUnknownClassesGiveNoWindow) {
  WNDCLASS wc{};
  wc.lpfnWndProc = RecordingProc;
  wc.lpszClassName = "tRecord";
  // SetUp has already registered this name, so the second attempt is refused.
  EXPECT_EQ(RegisterClass(&wc), 0);
  EXPECT_EQ(
      CreateWindowEx(0, "tNoSuchClass", "", WS_CHILD, 0, 0, 1, 1, top, nullptr, nullptr, nullptr),
      nullptr);
  // A child needs a live parent.
  EXPECT_EQ(
      CreateWindowEx(0, "tRecord", "", WS_CHILD, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
      nullptr);
}

TEST_F(PlatformTest, SlotZeroHoldsAPointerFromCreation) {
  int record = 42;
  // The address travels through lpCreateParams to RecordingProc, which stores it during WM_CREATE,
  // before CreateWindowEx returns.
  HWND w = Child("tRecord", 0, 0, 10, 10, 0, &record);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(reinterpret_cast<int*>(GetWindowLongPtr(w, 0)), &record);
  EXPECT_EQ(GetParent(w), top);
}

TEST_F(PlatformTest, DestroySendsWmDestroyParentFirstAndLeavesDeadHandlesHarmless) {
  g_watch = {WM_DESTROY};
  HWND parent = Child("tRecord", 0, 0, 100, 100);
  HWND kid = CreateWindowEx(0, "tRecord", "", WS_CHILD | WS_VISIBLE, 1, 1, 5, 5, parent, nullptr,
                            nullptr, nullptr);
  // Counted with both windows alive, so losing parent and child must lower it by exactly 2.
  const int before = TestWindowCount();
  EXPECT_TRUE(DestroyWindow(parent));
  auto destroyed = Seen(WM_DESTROY);
  ASSERT_EQ(destroyed.size(), 2u);
  EXPECT_EQ(destroyed[0].hwnd, parent);
  EXPECT_EQ(destroyed[1].hwnd, kid);
  EXPECT_EQ(TestWindowCount(), before - 2);
  EXPECT_FALSE(IsWindow(kid));
  // The child died along with its parent; a message to its old handle is answered with 0 and
  // reaches no procedure.
  EXPECT_EQ(SendMessage(kid, WM_USER, 1, 2), 0);
  EXPECT_FALSE(DestroyWindow(parent));
}

TEST_F(PlatformTest, LineToLeavesOutItsEndPointAndRectangleFramesInsideItsCorners) {
  HWND w = Child("tRecord", 0, 0, 60, 60);
  // Lets the first erase and paint happen now. Left pending, they would run during GrabWindow and
  // wipe out what is drawn below.
  PumpMessages();
  HDC dc = GetDC(w);
  MoveToEx(dc, 10, 10, nullptr);
  LineTo(dc, 20, 10);  // horizontal: 10..19
  MoveToEx(dc, 30, 20, nullptr);
  LineTo(dc, 30, 10);  // vertical upwards: 20..11
  MoveToEx(dc, 40, 40, nullptr);
  LineTo(dc, 45, 45);  // diagonal: (40,40)..(44,44)
  HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  // The right and bottom edges are exclusive: 2 to 8 and 30 to 36 cover x 2..7 and y 30..35. The
  // frame uses the default black pen and the inside the selected brush.
  Rectangle(dc, 2, 30, 8, 36);
  // The brush must be out of the context before it is deleted.
  SelectObject(dc, oldBrush);
  DeleteObject(brush);
  ReleaseDC(w, dc);
  const cTestImage img = GrabWindow(w);
  const COLORREF black = RGB(0, 0, 0), white = RGB(255, 255, 255), blue = RGB(0, 0, 255);
  EXPECT_EQ(img.At(10, 10), black);
  EXPECT_EQ(img.At(19, 10), black);
  EXPECT_EQ(img.At(20, 10), white);
  EXPECT_EQ(img.At(30, 20), black);
  EXPECT_EQ(img.At(30, 11), black);
  EXPECT_EQ(img.At(30, 10), white);
  EXPECT_EQ(img.At(44, 44), black);
  EXPECT_EQ(img.At(45, 45), white);
  // Frame at x 2 and 7, y 30 and 35; the inside filled; nothing at x 8 or y 36.
  EXPECT_EQ(img.At(2, 30), black);
  EXPECT_EQ(img.At(7, 35), black);
  EXPECT_EQ(img.At(7, 32), black);
  EXPECT_EQ(img.At(3, 31), blue);
  EXPECT_EQ(img.At(6, 34), blue);
  EXPECT_EQ(img.At(8, 32), white);
  EXPECT_EQ(img.At(4, 36), white);
}

TEST_F(PlatformTest, AScaledMappingDrawsInItsOwnUnitsAndMmTextUndoesIt) {
  HWND w = Child("tRecord", 0, 0, 120, 120);
  PumpMessages();
  HDC dc = GetDC(w);
  // The call is tried before the mode is changed, since extents can be set in a scalable mode but
  // not in MM_TEXT.
  EXPECT_EQ(SetWindowExtEx(dc, 100, 100, nullptr), FALSE) << "no extents in MM_TEXT";
  // SetMapMode returns the previous mode, which also proves that a new context starts in MM_TEXT.
  EXPECT_EQ(SetMapMode(dc, MM_ANISOTROPIC), MM_TEXT);
  ASSERT_TRUE(SetWindowExtEx(dc, 100, 100, nullptr));
  ASSERT_TRUE(SetViewportExtEx(dc, 50, 50, nullptr));  // half size
  // The origin is given in pixels and is not scaled. A unit x lands at 10 + x * 50 / 100 and a
  // unit y at 20 + y * 50 / 100.
  SetViewportOrgEx(dc, 10, 20, nullptr);
  // Units (0, 0)..(40, 0) land at pixels (10, 20)..(29, 20), the end left out as ever.
  MoveToEx(dc, 0, 0, nullptr);
  LineTo(dc, 40, 0);
  // A rectangle of units (20, 40)..(60, 80): pixels (20, 40)..(39, 59), framed and filled.
  HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  Rectangle(dc, 20, 40, 60, 80);
  SelectObject(dc, oldBrush);
  DeleteObject(brush);
  // Back to pixels; the origin stays.
  EXPECT_EQ(SetMapMode(dc, MM_TEXT), MM_ANISOTROPIC);
  // The scale is gone but the origin still counts: 90 + 10 and 80 + 20 give pixel (100, 100).
  SetPixel(dc, 90, 80, RGB(255, 0, 0));
  ReleaseDC(w, dc);
  const cTestImage img = GrabWindow(w);
  const COLORREF black = RGB(0, 0, 0), white = RGB(255, 255, 255), blue = RGB(0, 0, 255);
  EXPECT_EQ(img.At(10, 20), black);
  EXPECT_EQ(img.At(29, 20), black);
  EXPECT_EQ(img.At(30, 20), white);
  EXPECT_EQ(img.At(20, 40), black);
  EXPECT_EQ(img.At(39, 59), black);
  EXPECT_EQ(img.At(30, 50), blue);
  // Unit 60 maps to pixel 40, which is the exclusive right edge, so the fill and frame have ended
  // by then.
  EXPECT_EQ(img.At(40, 50), white);
  EXPECT_EQ(img.At(100, 100), RGB(255, 0, 0));
}

TEST_F(PlatformTest, TextAtAScaleKeepsItsLayoutAndIsDrawnSmaller) {
  HWND w = Child("tRecord", 0, 0, 200, 60);
  PumpMessages();
  HDC dc = GetDC(w);
  SIZE unscaled{}, scaled{};
  GetTextExtentPoint(dc, "WWWWWWWW", 8, &unscaled);
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowExtEx(dc, 100, 100, nullptr);
  SetViewportExtEx(dc, 50, 50, nullptr);
  GetTextExtentPoint(dc, "WWWWWWWW", 8, &scaled);
  // Layout code can measure once and use the result at every zoom, because the scale changes the
  // pixels and not the reported extent.
  EXPECT_EQ(scaled.cx, unscaled.cx) << "measured in the context's units";
  SetBkMode(dc, TRANSPARENT);
  TextOut(dc, 0, 0, "WWWWWWWW", 8);
  ReleaseDC(w, dc);
  const cTestImage img = GrabWindow(w);
  // Stays at -1 if no dark pixel is found, which the ASSERT below turns into a clear failure.
  int right = -1, bottom = -1;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      if (GetRValue(img.At(x, y)) < 128) {
        right = std::max(right, x);
        bottom = std::max(bottom, y);
      }
  ASSERT_GE(right, 0) << "the text was drawn";
  // Half the measured width plus one pixel for rounding. The lower bound of a quarter catches text
  // that is cut off or shrunk twice.
  EXPECT_LE(right, unscaled.cx / 2 + 1);
  EXPECT_GT(right, unscaled.cx / 4);
  EXPECT_LE(bottom, unscaled.cy / 2 + 1);
}

// The keys of the main block and of the number pad send different codes, so their names must
// differ too. In "Ctrl++" the first plus joins the parts and the second is the key.
TEST_F(PlatformTest, ZoomKeysAreNamedBesideTheirMenuItems) {
  struct {
    ACCEL accel;
    const char* text;
  } rows[] = {{{FVIRTKEY | FCONTROL, VK_OEM_PLUS, 1}, "Ctrl++"},
              {{FVIRTKEY | FCONTROL, VK_OEM_MINUS, 1}, "Ctrl+-"},
              {{FVIRTKEY | FCONTROL, VK_ADD, 1}, "Ctrl+Num+"},
              {{FVIRTKEY | FCONTROL, VK_SUBTRACT, 1}, "Ctrl+Num-"},
              {{FVIRTKEY | FCONTROL, '0', 1}, "Ctrl+0"}};
  for (const auto& row : rows) EXPECT_EQ(AcceleratorText(row.accel), row.text);
}

TEST_F(PlatformTest, DrawingOutsidePaintingStaysUntilThatAreaIsErased) {
  HWND w = Child("tPaint", 0, 0, 50, 50);
  // The line has to be drawn after the first painting, or that painting would erase it.
  PumpMessages();
  HDC dc = GetDC(w);
  MoveToEx(dc, 0, 20, nullptr);
  LineTo(dc, 50, 20);
  ReleaseDC(w, dc);
  // Covers x 0..9 over the full height, so pixel (5, 20) of the line lies inside and (30, 20)
  // outside.
  RECT left{0, 0, 10, 50};
  InvalidateRect(w, &left, TRUE);
  // Grabbing carries out the pending painting first, which is why no PumpMessages is needed after
  // InvalidateRect.
  const cTestImage img = GrabWindow(w);
  EXPECT_EQ(img.At(5, 20), RGB(192, 192, 192)) << "erased with the class brush";
  EXPECT_EQ(img.At(30, 20), RGB(0, 0, 0)) << "outside the invalid area the line stays";
  EXPECT_EQ(img.At(5, 5), RGB(255, 0, 0)) << "WM_PAINT ran";
}

TEST_F(PlatformTest, ClassBackgroundCanBeChangedAndInvalidationWithoutEraseKeepsThePicture) {
  HWND w = Child("tRecord", 0, 0, 20, 20);
  PumpMessages();
  HBRUSH green = CreateSolidBrush(RGB(0, 128, 0));
  // This changes the class, not just this window. The pixels on screen stay as they are until an
  // erase uses the new brush.
  SetClassLong(w, GCL_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(green));
  InvalidateRect(w, nullptr, FALSE);
  EXPECT_EQ(GrabWindow(w).At(3, 3), RGB(255, 255, 255));
  InvalidateRect(w, nullptr, TRUE);
  EXPECT_EQ(GrabWindow(w).At(3, 3), RGB(0, 128, 0));
  // The class outlives this test, so the white brush has to be back before the green one is
  // deleted; later tRecord windows would otherwise erase with a dead handle.
  SetClassLong(w, GCL_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(GetStockObject(WHITE_BRUSH)));
  DeleteObject(green);
}

TEST_F(PlatformTest, AMovedChildUncoversItsParentErasedWithTheParentsBrush) {
  HWND parent = Child("tPaint", 0, 0, 100, 100);
  PumpMessages();
  HDC dc = GetDC(parent);
  HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  HGDIOBJ old = SelectObject(dc, red);
  // Drawn outside WM_PAINT, so nothing redraws the line once a part of it has been erased. That is
  // how the test tells an erased area from an untouched one.
  MoveToEx(dc, 0, 50, nullptr);
  LineTo(dc, 100, 50);
  SelectObject(dc, old);
  DeleteObject(red);
  ReleaseDC(parent, dc);
  // Covers pixels 40..59 both ways, so it hides the middle of the line at y 50.
  HWND kid = CreateWindowEx(0, "tRecord", "", WS_CHILD | WS_VISIBLE, 40, 40, 20, 20, parent,
                            nullptr, nullptr, nullptr);
  cTestImage img = GrabWindow(parent);
  EXPECT_EQ(img.At(50, 50), RGB(255, 255, 255)) << "the child covers the line";
  // The child now covers x 70..89 and y 0..19, clear of its old place.
  MoveWindow(kid, 70, 0, 20, 20, TRUE);
  img = GrabWindow(parent);
  EXPECT_EQ(img.At(50, 50), RGB(192, 192, 192)) << "where the child was is erased";
  EXPECT_EQ(img.At(20, 50), RGB(255, 0, 0)) << "the rest of the line stays";
  EXPECT_EQ(img.At(75, 5), RGB(255, 255, 255)) << "the child at its new place";
}

TEST_F(PlatformTest, AChildMovedOutOfItsParentAndBackIsStillShownAndHit) {
  g_watch = {WM_LBUTTONDOWN, WM_MOUSEMOVE};
  // A child counts as visible only if its ancestors are too, and the fixture creates the top
  // window hidden.
  ShowWindow(top, SW_SHOW);
  HWND parent = Child("tPaint", 0, 0, 100, 100);
  HWND kid = CreateWindowEx(0, "tPaint", "", WS_CHILD | WS_VISIBLE, 10, 10, 20, 20, parent, nullptr,
                            nullptr, nullptr);
  // Far outside the parent, which is 100 by 100.
  MoveWindow(kid, 500, 500, 20, 20, TRUE);
  EXPECT_TRUE(IsWindowVisible(kid)) << "off view is not hidden";
  RECT r;
  GetWindowRect(kid, &r);
  EXPECT_EQ(r.left, 500);
  MoveWindow(kid, 60, 60, 20, 20, TRUE);
  // With the child at (60, 60), pixel (65, 65) of the parent is the child's own (5, 5), where
  // PaintingProc puts its mark.
  EXPECT_EQ(GrabWindow(parent).At(65, 65), RGB(255, 0, 0)) << "its picture is back";
  TestMouse(parent, TEST_LEFT_DOWN, 62, 63);
  ASSERT_EQ(Seen(WM_LBUTTONDOWN).size(), 1u);
  EXPECT_EQ(Seen(WM_LBUTTONDOWN)[0].hwnd, kid);
  // The capturing window keeps getting input while it is dragged out of view.
  SetCapture(kid);
  // The child's left edge is now at -300, so the parent's x of 5 is 5 + 300 = 305 in the child's
  // coordinates.
  MoveWindow(kid, -300, 60, 20, 20, TRUE);
  TestMouse(parent, TEST_MOVE, 5, 5);
  ReleaseCapture();
  ASSERT_EQ(Seen(WM_MOUSEMOVE).size(), 1u);
  EXPECT_EQ(Seen(WM_MOUSEMOVE)[0].hwnd, kid);
  EXPECT_EQ(GET_X_LPARAM(Seen(WM_MOUSEMOVE)[0].lParam), 305);
  ShowWindow(kid, SW_HIDE);
  EXPECT_FALSE(IsWindowVisible(kid));
  // Moving must not show a hidden window; the parent's light grey remains at that pixel.
  MoveWindow(kid, 60, 60, 20, 20, TRUE);
  EXPECT_EQ(GrabWindow(parent).At(65, 65), RGB(192, 192, 192)) << "a hidden child stays hidden";
}

TEST_F(PlatformTest, ScrollBarsKeepTheirPositionInRangeAndReportTheUsersActions) {
  g_watch = {WM_VSCROLL, WM_HSCROLL};
  HWND w = Child("tRecord", 0, 0, 200, 150, WS_VSCROLL | WS_HSCROLL);
  RECT client;
  GetClientRect(w, &client);
  EXPECT_EQ(client.right, 200 - SCROLLBAR_SIZE);
  EXPECT_EQ(client.bottom, 150 - SCROLLBAR_SIZE);
  // The range is 0 to 240 inclusive, so the position 300 set next is cut to 240. SetScrollPos
  // returns the previous position, which is 0.
  SetScrollRange(w, SB_VERT, 0, 240, FALSE);
  EXPECT_EQ(SetScrollPos(w, SB_VERT, 300, TRUE), 0);
  EXPECT_EQ(GetScrollPos(w, SB_VERT), 240);
  // A starting position that none of the actions below would leave unchanged if the bar moved on
  // its own.
  SetScrollPos(w, SB_VERT, 10, TRUE);

  struct {
    cTestScroll what;
    // A reportedPosition of -1 means that the row makes no claim about the high word; only the
    // drag carries a position.
    int bar, position, code, reportedPosition;
  } rows[] = {
      {TEST_SCROLL_LINE_DOWN, SB_VERT, 0, SB_LINEDOWN, -1},
      {TEST_SCROLL_LINE_UP, SB_VERT, 0, SB_LINEUP, -1},
      {TEST_SCROLL_PAGE_DOWN, SB_VERT, 0, SB_PAGEDOWN, -1},
      {TEST_SCROLL_PAGE_UP, SB_VERT, 0, SB_PAGEUP, -1},
      {TEST_SCROLL_DRAG, SB_VERT, 77, SB_THUMBTRACK, 77},
  };
  for (const auto& row : rows) {
    g_seen.clear();
    TestScrollBar(w, row.bar, row.what, row.position);
    auto got = Seen(WM_VSCROLL);
    ASSERT_EQ(got.size(), 1u) << row.what;
    EXPECT_EQ(LOWORD(got[0].wParam), row.code);
    if (row.reportedPosition >= 0) {
      EXPECT_EQ(HIWORD(got[0].wParam), row.reportedPosition);
    }
    // The procedure did not answer with SetScrollPos, so the position stays where it was.
    EXPECT_EQ(GetScrollPos(w, SB_VERT), 10);
  }
  g_seen.clear();
  // Letting go may report more than two messages, so the last two are checked, counted from the
  // end. The size is asserted first because size() - 2 would wrap around on a shorter list.
  TestScrollBar(w, SB_VERT, TEST_SCROLL_RELEASE, 88);
  auto got = Seen(WM_VSCROLL);
  ASSERT_GE(got.size(), 2u);
  EXPECT_EQ(LOWORD(got[got.size() - 2].wParam), SB_THUMBPOSITION);
  EXPECT_EQ(HIWORD(got[got.size() - 2].wParam), 88);
  EXPECT_EQ(LOWORD(got.back().wParam), SB_ENDSCROLL);
}

TEST_F(PlatformTest, MouseInputGoesToTheTopmostWindowUnderThePointInItsClientCoordinates) {
  g_watch = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP};
  HWND under = Child("tRecord", 10, 10, 50, 50);
  // Overlaps the first child in 30..59 both ways. Point (40, 40) lies in the overlap, while (15,
  // 20) belongs to the first child alone.
  HWND over = Child("tRecord", 30, 30, 50, 50);
  TestMouse(top, TEST_LEFT_DOWN, 40, 40, true);
  TestMouse(top, TEST_LEFT_UP, 40, 40);
  TestMouse(top, TEST_RIGHT_DOWN, 15, 20);
  // With NOMOVE and NOSIZE the four zeros are ignored and just the stacking order changes, so the
  // next move at (40, 40) goes to the other child.
  SetWindowPos(under, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  TestMouse(top, TEST_MOVE, 40, 40);
  TestMouse(top, TEST_LEFT_DOWN, 200, 200);
  auto downs = Seen(WM_LBUTTONDOWN);
  ASSERT_EQ(downs.size(), 2u);
  EXPECT_EQ(downs[0].hwnd, over);
  // 40 in the top window minus the child's offset of 30.
  EXPECT_EQ(GET_X_LPARAM(downs[0].lParam), 10);
  EXPECT_EQ(GET_Y_LPARAM(downs[0].lParam), 10);
  EXPECT_TRUE(downs[0].wParam & MK_CONTROL);
  EXPECT_EQ(downs[1].hwnd, top);
  auto rights = Seen(WM_RBUTTONDOWN);
  ASSERT_EQ(rights.size(), 1u);
  EXPECT_EQ(rights[0].hwnd, under);
  EXPECT_EQ(GET_X_LPARAM(rights[0].lParam), 5);
  EXPECT_EQ(GET_Y_LPARAM(rights[0].lParam), 10);
  auto moves = Seen(WM_MOUSEMOVE);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].hwnd, under) << "raised to the top";
  EXPECT_FALSE(moves[0].wParam & MK_CONTROL);
  POINT cursor;
  GetCursorPos(&cursor);
  // The last input was at (200, 200) in client coordinates; the cursor is reported in screen
  // coordinates, hence the conversion before comparing.
  POINT expected{200, 200};
  ClientToScreen(top, &expected);
  EXPECT_EQ(cursor.x, expected.x);
  EXPECT_EQ(cursor.y, expected.y);
}

TEST_F(PlatformTest, CaptureTakesAllMouseInputWithPointsOutsideItsClientArea) {
  g_watch = {WM_MOUSEMOVE, WM_LBUTTONUP};
  HWND kid = Child("tRecord", 100, 100, 20, 20);
  // Lies under the point (10, 5) and would get both moves if there were no capture.
  Child("tRecord", 0, 0, 50, 50);
  SetCapture(kid);
  TestMouse(top, TEST_MOVE, 10, 5);
  ReleaseCapture();
  TestMouse(top, TEST_MOVE, 10, 5);
  auto moves = Seen(WM_MOUSEMOVE);
  ASSERT_EQ(moves.size(), 2u);
  EXPECT_EQ(moves[0].hwnd, kid);
  // 10 - 100 = -90 and 5 - 100 = -95. The macros keep the sign, whereas LOWORD would turn -90 into
  // 65446.
  EXPECT_EQ(GET_X_LPARAM(moves[0].lParam), -90);
  EXPECT_EQ(GET_Y_LPARAM(moves[0].lParam), -95);
  EXPECT_NE(moves[1].hwnd, kid);
}

TEST_F(PlatformTest, ADoubleClickIsASecondPressUnlessTheClassAsksForDoubleClicks) {
  g_watch = {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK};
  HWND plain = Child("tRecord", 0, 0, 20, 20);
  HWND dbl = Child("tDouble", 50, 0, 20, 20);
  // One double click on each child: x 5 hits the plain class, x 55 the class with CS_DBLCLKS. The
  // button releases are not watched, so two records are expected in all.
  TestMouse(top, TEST_LEFT_DOUBLE, 5, 5);
  TestMouse(top, TEST_LEFT_UP, 5, 5);
  TestMouse(top, TEST_LEFT_DOUBLE, 55, 5);
  TestMouse(top, TEST_LEFT_UP, 55, 5);
  ASSERT_EQ(g_seen.size(), 2u);
  EXPECT_EQ(g_seen[0].hwnd, plain);
  EXPECT_EQ(g_seen[0].msg, WM_LBUTTONDOWN);
  EXPECT_EQ(g_seen[1].hwnd, dbl);
  EXPECT_EQ(g_seen[1].msg, WM_LBUTTONDBLCLK);
}

TEST_F(PlatformTest, KeysArriveAsVirtualKeys) {
  g_watch = {WM_KEYDOWN, WM_KEYUP};
  HWND w = Child("tRecord", 0, 0, 20, 20);
  const int keys[] = {VK_PRIOR, VK_NEXT, VK_END,   VK_HOME, VK_UP,
                      VK_DOWN,  VK_LEFT, VK_RIGHT, VK_F3,   'A'};
  // Each call presses and releases the key, so there are as many WM_KEYUP as WM_KEYDOWN messages.
  for (int vk : keys) TestKey(vk, w);
  auto downs = Seen(WM_KEYDOWN);
  ASSERT_EQ(downs.size(), std::size(keys));
  for (size_t i = 0; i < downs.size(); ++i) EXPECT_EQ(static_cast<int>(downs[i].wParam), keys[i]);
  EXPECT_EQ(Seen(WM_KEYUP).size(), std::size(keys));
}

TEST_F(PlatformTest, PopupMenuShowsItsItemsAndPostsTheChosenCommand) {
  g_watch = {WM_COMMAND};
  HMENU menu = CreatePopupMenu();
  AppendMenu(menu, MF_STRING, 401, "New entity");
  AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenu(menu, MF_STRING, 410, "Logical");
  AppendMenu(menu, MF_STRING | MF_GRAYED, 411, "Print...");
  // CheckMenuItem returns the state before the change, or -1 if the menu has no such item.
  EXPECT_EQ(CheckMenuItem(menu, 410, MF_CHECKED), MF_UNCHECKED);
  EXPECT_EQ(CheckMenuItem(menu, 999, MF_CHECKED), static_cast<DWORD>(-1));

  cTestMenuShown shown{};
  // Captured by reference, so the loop below can change the choice without installing a new
  // handler.
  uintptr_t answer = 410;
  TestAnswerPopupMenus([&](const cTestMenuShown& s) {
    shown = s;
    return answer;
  });
  SetCursorPos(123, 45);
  POINT at;
  GetCursorPos(&at);
  TrackPopupMenu(menu, TPM_RIGHTBUTTON, at.x, at.y, 0, top, nullptr);
  // The command waits in the queue until PumpMessages delivers it, so the caller of TrackPopupMenu
  // finishes first.
  EXPECT_TRUE(Seen(WM_COMMAND).empty()) << "posted, not sent";
  PumpMessages();
  auto commands = Seen(WM_COMMAND);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(LOWORD(commands[0].wParam), 410);
  EXPECT_EQ(shown.x, 123);
  EXPECT_EQ(shown.y, 45);
  ASSERT_EQ(shown.items.size(), 4u);
  EXPECT_EQ(shown.items[0].text, "New entity");
  EXPECT_EQ(shown.items[1].id, 0u);
  EXPECT_TRUE(shown.items[2].checked);
  EXPECT_TRUE(shown.items[3].grayed);

  // Three answers that must choose nothing: 0 stands for a menu closed without a choice, 411 is
  // grayed and 999 is not in the menu.
  for (uintptr_t refused : {uintptr_t{0}, uintptr_t{411}, uintptr_t{999}}) {
    g_seen.clear();
    answer = refused;
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RIGHTBUTTON, 0, 0, 0, top, nullptr), 0);
    PumpMessages();
    EXPECT_TRUE(Seen(WM_COMMAND).empty()) << refused;
  }
  // The handler refers to locals of this test and must not stay installed after they are gone.
  TestAnswerPopupMenus(nullptr);
  EXPECT_TRUE(DestroyMenu(menu));
  EXPECT_FALSE(DestroyMenu(menu));
}

TEST_F(PlatformTest, TextIsMeasuredWithTheSelectedFontAndWrappedByWords) {
  HWND w = Child("tRecord", 0, 0, 300, 100);
  HDC dc = GetDC(w);
  LOGFONT lf{};
  // A negative height asks for the size of the characters without the extra leading, so the
  // measured line is somewhat taller than 12. The limits 11 and 20 leave room for different fonts.
  lf.lfHeight = -12;
  std::snprintf(lf.lfFaceName, LF_FACESIZE, "MS Sans Serif");
  HFONT small = CreateFontIndirect(&lf);
  lf.lfHeight = -24;
  HFONT big = CreateFontIndirect(&lf);
  HGDIOBJ old = SelectObject(dc, small);
  SIZE rp, word, words;
  GetTextExtentPoint(dc, "Rp", 2, &rp);
  GetTextExtentPoint(dc, "alpha", 5, &word);
  // A length of -1 means that the text runs up to its terminating zero.
  GetTextExtentPoint(dc, "alpha alpha", -1, &words);
  EXPECT_GT(rp.cy, 11);
  EXPECT_LT(rp.cy, 20);
  // The space between the words makes the line wider than two words.
  EXPECT_GT(words.cx, 2 * word.cx);

  // Room for one word and two more pixels, so each of the three words gets its own line.
  // DT_CALCRECT draws nothing and writes the needed height into bottom.
  RECT r{0, 0, word.cx + 2, 0};
  EXPECT_EQ(DrawText(dc, "alpha alpha alpha", -1, &r, DT_CALCRECT | DT_WORDBREAK), 3 * rp.cy);
  EXPECT_EQ(r.bottom, 3 * rp.cy);
  RECT wide{0, 0, 1000, 0};
  EXPECT_EQ(DrawText(dc, "alpha alpha", -1, &wide, DT_CALCRECT | DT_WORDBREAK), rp.cy);
  RECT lines{0, 0, 1000, 0};
  // The width is ample, so the second line comes from the line break in the text and "\r\n" counts
  // as one break, not two.
  EXPECT_EQ(DrawText(dc, "a\r\nb", -1, &lines, DT_CALCRECT | DT_WORDBREAK), 2 * rp.cy);

  SelectObject(dc, big);
  SIZE bigRp;
  GetTextExtentPoint(dc, "Rp", 2, &bigRp);
  EXPECT_GT(bigRp.cy, rp.cy + 8);
  // Deleting a font that is still selected leaves the context usable.
  EXPECT_TRUE(DeleteObject(big));
  SIZE fallback;
  EXPECT_TRUE(GetTextExtentPoint(dc, "Rp", 2, &fallback));
  SelectObject(dc, old);
  DeleteObject(small);
  ReleaseDC(w, dc);
}

TEST_F(PlatformTest, TextOfTheModelCodePageSurvivesTheWindowText) {
  // A hex escape goes on for as long as hex digits follow. It ends here because s and t are not
  // hex digits; a following letter from a to f would be swallowed and need a split literal.
  const std::string czech = "\xC8\xEDslo \xFA\xE8tu";  // "Číslo účtu" in Windows-1250
  SetWindowText(top, czech.c_str());
  EXPECT_EQ(GetWindowTextString(top), czech);
  char small[4];
  // Four bytes hold three characters and the terminating zero, and the returned length leaves the
  // zero out.
  EXPECT_EQ(GetWindowText(top, small, sizeof small), 3);
  EXPECT_EQ(std::string(small), czech.substr(0, 3));
}

TEST_F(PlatformTest, PensBrushesAndFontsAreCountedUntilDeletedAndStockObjectsNever) {
  // The count is taken relative to what already exists, since the process may hold other objects.
  const int base = TestGdiObjectCount();
  HPEN pen = CreatePen(PS_SOLID, 1, 0);
  HBRUSH brush = CreateSolidBrush(0);
  EXPECT_EQ(TestGdiObjectCount(), base + 2);
  EXPECT_FALSE(DeleteObject(GetStockObject(BLACK_PEN)));
  EXPECT_TRUE(DeleteObject(pen));
  // A second delete is refused and must not lower the count again, which the final comparison
  // confirms.
  EXPECT_FALSE(DeleteObject(pen));
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_EQ(TestGdiObjectCount(), base);
}

TEST_F(PlatformTest, IconsComeFromTheModuleAndDrawOnlyTheirOpaquePixels) {
  // Each character is one pixel, looked up in the palette; the dot has no entry there and stays
  // transparent.
  static const char* const rows[] = {"k.", ".y"};
  static const cIconPaletteEntry palette[] = {{'k', RGB(0, 0, 0)}, {'y', RGB(255, 255, 0)}};
  static const cIconResource icons[] = {{"ICO_TEST", 2, 2, rows, palette, 2}};
  static const cModule module{icons, 1};
  EXPECT_EQ(LoadIcon(&module, "ICO_NONE"), nullptr);
  HICON icon = LoadIcon(&module, "ICO_TEST");
  ASSERT_NE(icon, nullptr);
  // Loading the same icon twice gives the same handle.
  EXPECT_EQ(LoadIcon(&module, "ICO_TEST"), icon);
  EXPECT_NE(LoadIcon(nullptr, IDI_APPLICATION), nullptr);
  HWND w = Child("tPaint", 0, 0, 20, 20);
  PumpMessages();
  HDC dc = GetDC(w);
  DrawIcon(dc, 10, 10, icon);
  ReleaseDC(w, dc);
  const cTestImage img = GrabWindow(w);
  EXPECT_EQ(img.At(10, 10), RGB(0, 0, 0));
  EXPECT_EQ(img.At(11, 11), RGB(255, 255, 0));
  // Row 0, column 1 of the icon is a dot, so the window's light grey shows through.
  EXPECT_EQ(img.At(11, 10), RGB(192, 192, 192));
}

}  // namespace

namespace {

// The first number is the depth, and an item belongs to the nearest popup above it with a smaller
// depth. "Save SQL script..." at depth 2 is thus inside Export, and "E&xit" at depth 1 goes back
// to File.
const cMenuItemResource kMenuItems[] = {
    {0, "&File", 0, MF_POPUP},
    {1, "&New model...", 501, 0},
    {1, "", 0, MF_SEPARATOR},
    {1, "Print...", 520, MF_GRAYED},
    {1, "&Export", 0, MF_POPUP},
    {2, "Save SQL script...", 540, 0},
    {1, "E&xit", 599, 0},
    {0, "&View", 0, MF_POPUP | MF_GRAYED},
    {1, "Logical", 410, MF_CHECKED},
};
// 9 is the number of rows above and has to change with them.
const cMenuResource kMenus[] = {{"M_TEST", kMenuItems, 9}};
const cModule kMenuModule{nullptr, 0, kMenus, 1};

TEST_F(PlatformTest, AMenuBarFromAModuleTableSendsItsCommandsAndKeepsItsStates) {
  EXPECT_EQ(LoadMenu(&kMenuModule, "M_NONE"), nullptr);
  WNDCLASS wc{};
  wc.lpfnWndProc = RecordingProc;
  wc.hInstance = &kMenuModule;
  // The class names the menu and hInstance the module to find it in, so CreateWindowEx builds the
  // bar although it is given no menu handle.
  wc.lpszMenuName = "M_TEST";
  wc.lpszClassName = "tWithMenu";
  RegisterClass(&wc);
  HWND w = CreateWindowEx(0, "tWithMenu", "menu", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr,
                          nullptr, nullptr, nullptr);
  HMENU bar = GetMenu(w);
  ASSERT_NE(bar, nullptr);
  RECT client;
  GetClientRect(w, &client);
  EXPECT_LT(client.bottom, 200) << "the menu bar takes its height from the client";
  EXPECT_EQ(GetMenuState(bar, 410, MF_BYCOMMAND), MF_CHECKED);
  EXPECT_EQ(GetMenuState(bar, 520, MF_BYCOMMAND), MF_GRAYED);
  // Position 1 is the View popup, which is grayed as well, so the popup flag is masked out before
  // comparing.
  EXPECT_EQ(GetMenuState(bar, 1, MF_BYPOSITION) & MF_POPUP, MF_POPUP);
  EXPECT_EQ(GetMenuState(bar, 777, MF_BYCOMMAND), static_cast<UINT>(-1));
  HMENU file = GetSubMenu(bar, 0);
  ASSERT_NE(file, nullptr);
  // Separators count as positions: New model is 0, the separator 1, Print 2 and Export 3.
  EXPECT_NE(GetSubMenu(file, 3), nullptr) << "the nested Export popup";

  g_watch = {WM_COMMAND};
  struct {
    UINT id;
    bool chosen;
  } rows[] = {{501, true}, {540, true}, {520, false}, {410, false}, {777, false}};
  for (const auto& row : rows) {
    g_seen.clear();
    EXPECT_EQ(TestChooseMenuItem(w, row.id), row.chosen) << row.id;
    ASSERT_EQ(g_seen.size(), row.chosen ? 1u : 0u) << row.id;
    if (row.chosen) {
      EXPECT_EQ(LOWORD(g_seen[0].wParam), row.id);
    }
  }
  // The item lies inside File, yet the call is made on the bar: by command, the search goes down
  // into the popups.
  EnableMenuItem(bar, 520, MF_BYCOMMAND | MF_ENABLED);
  EXPECT_TRUE(TestChooseMenuItem(w, 520));
  CheckMenuItem(bar, 410, MF_BYCOMMAND | MF_UNCHECKED);
  EXPECT_EQ(GetMenuState(bar, 410, MF_BYCOMMAND), 0u);
  DestroyWindow(w);
  // The window owned the bar, so destroying the window has already freed it and the handle is
  // refused.
  EXPECT_FALSE(DestroyMenu(bar)) << "destroyed with its window";
}

}  // namespace

namespace {

LRESULT QuittingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The exit code travels in wParam, so the test can give each loop a different result.
  if (msg == WM_USER + 1) PostQuitMessage(static_cast<int>(wParam));
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

TEST_F(PlatformTest, TheMessageLoopRunsPostedMessagesUntilAQuitAndCanRunAgain) {
  Register("tQuit", QuittingProc, nullptr);
  HWND w = Child("tQuit", 0, 0, 10, 10);
  PostMessage(w, WM_USER + 1, 3, 0);
  EXPECT_EQ(RunMessageLoop(), 3);
  PostMessage(w, WM_USER + 1, 4, 0);
  // If the first quit were still pending, this loop would end at once and return 3 again.
  EXPECT_EQ(RunMessageLoop(), 4) << "the first quit was used up";
  PostQuitMessage(5);
  // The quit stays in the queue until a loop picks it up, so RunMessageLoop returns without any
  // window having to act.
  EXPECT_EQ(RunMessageLoop(), 5) << "a quit posted before the loop";
}

std::vector<std::string> g_subclassed;
WNDPROC g_editProc = nullptr;
LRESULT SubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Copied into a string at once, because the pointer belongs to the sender of the message.
  if (msg == WM_SETTEXT) g_subclassed.push_back(reinterpret_cast<const char*>(lParam));
  // Passing the message on keeps the window working: the replaced procedure still stores the text
  // and handles destruction, which happens in TearDown while the window is still subclassed.
  return CallWindowProc(g_editProc, hwnd, msg, wParam, lParam);
}

TEST_F(PlatformTest, ASubclassedWindowSeesItsMessagesFirst) {
  HWND w = Child("tRecord", 0, 0, 10, 10);
  // SetWindowLongPtr returns the procedure that was there before, and SubclassProc needs it for
  // each message it forwards.
  g_editProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtr(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SubclassProc)));
  ASSERT_EQ(g_editProc, RecordingProc);
  SetWindowText(w, "hello");
  ASSERT_EQ(g_subclassed.size(), 1u);
  EXPECT_EQ(g_subclassed[0], "hello");
  EXPECT_EQ(GetWindowTextString(w), "hello") << "and the old procedure still keeps it";
}

}  // namespace
