// Vector pictures of windows: each drawing call as its SVG shape on the same pixels, texts kept
// as text, only the open window recorded, and its own picture left as it was.
#include <gtest/gtest.h>

#include <string>

#include "platform/platform.h"
#include "platform/testing.h"

namespace {

// What the window's painting draws; set by each test.
void (*g_paint)(HDC dc) = nullptr;

LRESULT SvgPaintProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (g_paint) g_paint(dc);
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

class SvgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASS wc{};
    wc.lpfnWndProc = SvgPaintProc;
    wc.cbWndExtra = 4;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = "tSvg";
    RegisterClass(&wc);
    top = CreateWindowEx(0, "tSvg", "top", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                         nullptr, nullptr);
    ASSERT_NE(top, nullptr);
    child = CreateWindowEx(0, "tSvg", "", WS_CHILD | WS_VISIBLE, 30, 40, 50, 20, top, nullptr,
                           nullptr, nullptr);
    ASSERT_NE(child, nullptr);
    PumpMessages();
  }
  void TearDown() override {
    g_paint = nullptr;
    DestroyWindow(top);
    PumpMessages();
  }
  // The shapes the child's painting records, without the picture's fixed head and tail.
  std::string ChildShapes(void (*paint)(HDC), HWND window = nullptr) {
    if (!window) window = child;
    g_paint = paint;
    BeginSvgPicture(top, 300, 200);
    BeginSvgWindow(window, "<g>");
    InvalidateRect(window, nullptr, FALSE);
    UpdateWindow(window);
    EndSvgWindow("</g>");
    const std::string svg = EndSvgPicture();
    RECT r{};
    GetWindowRect(window, &r);
    const std::string open = "<g><svg x=\"" + std::to_string(r.left) + "\" y=\"" +
                             std::to_string(r.top) + "\" width=\"" +
                             std::to_string(r.right - r.left) + "\" height=\"" +
                             std::to_string(r.bottom - r.top) + "\">";
    const std::size_t start = svg.find(open);
    const std::size_t end = svg.rfind("</svg></g>");
    if (start == std::string::npos || end == std::string::npos) return "no window in: " + svg;
    return svg.substr(start + open.size(), end - start - open.size());
  }
  HWND top = nullptr, child = nullptr;
};

}  // namespace

TEST_F(SvgTest, EachDrawingCallIsOneShapeOnTheSamePixels) {
  const struct {
    const char* name;
    void (*paint)(HDC);
    std::string shapes;
  } cases[] = {
      {"framed rectangle: the stroke through the outer pixels' centres",
       [](HDC dc) { Rectangle(dc, 0, 0, 10, 5); },
       "<rect x=\"0.5\" y=\"0.5\" width=\"9\" height=\"4\" fill=\"#ffffff\" stroke=\"#000000\"/>"},
      {"no pen: whole pixels filled",
       [](HDC dc) {
         SelectObject(dc, GetStockObject(NULL_PEN));
         SelectObject(dc, GetStockObject(LTGRAY_BRUSH));
         Rectangle(dc, 2, 3, 6, 5);
       },
       "<rect x=\"2\" y=\"3\" width=\"4\" height=\"2\" fill=\"#c0c0c0\"/>"},
      {"no brush: a frame only",
       [](HDC dc) {
         SelectObject(dc, GetStockObject(NULL_BRUSH));
         Rectangle(dc, -1, -1, 3, 3);
       },
       "<rect x=\"-0.5\" y=\"-0.5\" width=\"3\" height=\"3\" fill=\"none\" stroke=\"#000000\"/>"},
      {"joined lines make one polyline, a move starts another",
       [](HDC dc) {
         HPEN grey = CreatePen(PS_SOLID, 1, RGB(0x80, 0x80, 0x80));
         HGDIOBJ old = SelectObject(dc, grey);
         MoveToEx(dc, 1, 8, nullptr);
         LineTo(dc, 1, 1);
         LineTo(dc, 9, 1);
         MoveToEx(dc, 9, 1, nullptr);
         LineTo(dc, 4, 4);
         SelectObject(dc, old);
         DeleteObject(grey);
       },
       "<polyline points=\"1.5,8.5 1.5,1.5 9.5,1.5\" fill=\"none\" stroke=\"#808080\"/>"
       "<polyline points=\"9.5,1.5 4.5,4.5\" fill=\"none\" stroke=\"#808080\"/>"},
      {"a pen change ends the line",
       [](HDC dc) {
         MoveToEx(dc, 0, 0, nullptr);
         LineTo(dc, 5, 0);
         SelectObject(dc, GetStockObject(WHITE_PEN));
         LineTo(dc, 5, 5);
       },
       "<polyline points=\"0.5,0.5 5.5,0.5\" fill=\"none\" stroke=\"#000000\"/>"
       "<polyline points=\"5.5,0.5 5.5,5.5\" fill=\"none\" stroke=\"#ffffff\"/>"},
      {"filled area",
       [](HDC dc) {
         RECT r{1, 2, 4, 6};
         FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
       },
       "<rect x=\"1\" y=\"2\" width=\"3\" height=\"4\" fill=\"#000000\"/>"},
  };
  for (const auto& c : cases) EXPECT_EQ(ChildShapes(c.paint), c.shapes) << c.name;
}

TEST_F(SvgTest, TextsStayTextInOneElementEscapedWithTheirSpaces) {
  const std::string shapes = ChildShapes([](HDC dc) {
    SetBkMode(dc, TRANSPARENT);
    TextOut(dc, 2, 0, "<b>&\"x\"", 8);
    SetTextColor(dc, RGB(0, 0, 255));
    TextOut(dc, 2, 12, "A  B", 4);
    TextOut(dc, 2, 24, "\x8A\x01", 2);  // Windows-1250 "Š" and a control character
  });
  // One text element; each line at its baseline; only what differs from the picture's font.
  ASSERT_EQ(shapes.rfind("<text><tspan x=\"2\" y=\"", 0), 0u) << shapes;
  EXPECT_EQ(shapes.find("<text>", 1), std::string::npos) << shapes;
  EXPECT_EQ(shapes.find("font-family"), std::string::npos) << shapes;
  EXPECT_NE(shapes.find(">&lt;b&gt;&amp;&quot;x&quot;</tspan>"), std::string::npos) << shapes;
  EXPECT_NE(shapes.find(" fill=\"#0000ff\">A \xC2\xA0"
                        "B</tspan>"),
            std::string::npos)
      << shapes;
  EXPECT_NE(shapes.find(">\xC5\xA0\xEF\xBF\xBD</tspan>"), std::string::npos) << shapes;
  EXPECT_EQ(shapes.substr(shapes.size() - 7), "</text>");
}

TEST_F(SvgTest, OnlyTheOpenWindowIsRecordedAndNoWindowsPictureChanges) {
  g_paint = nullptr;
  const cWindowImage before = GrabWindow(top);
  BeginSvgPicture(top, 300, 200);
  // Drawing in the parent while the child is recorded stays out of the picture.
  BeginSvgWindow(child, "");
  HDC parentDc = GetDC(top);
  Rectangle(parentDc, 0, 0, 20, 20);
  ReleaseDC(top, parentDc);
  HDC childDc = GetDC(child);
  Rectangle(childDc, 0, 0, 50, 20);
  ReleaseDC(child, childDc);
  EndSvgWindow("");
  // A context made before the window was opened does not record either.
  HDC early = GetDC(child);
  BeginSvgWindow(child, "");
  MoveToEx(early, 0, 0, nullptr);
  LineTo(early, 10, 10);
  ReleaseDC(child, early);
  EndSvgWindow("");
  const std::string svg = EndSvgPicture();
  EXPECT_EQ(svg,
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"200\" viewBox=\"0 0 "
            "300 200\" font-family=\"DejaVu Sans\" font-size=\"11\">"
            "<svg x=\"30\" y=\"40\" width=\"50\" height=\"20\"><rect x=\"0.5\" y=\"0.5\" "
            "width=\"49\" height=\"19\" fill=\"#ffffff\" stroke=\"#000000\"/></svg>"
            "<svg x=\"30\" y=\"40\" width=\"50\" height=\"20\"></svg></svg>");
  // The recorded rectangle went into the picture only; the parent's one and the early
  // context's line into the windows.
  const cWindowImage after = GrabWindow(top);
  EXPECT_EQ(after.At(0, 0), RGB(0, 0, 0));
  EXPECT_EQ(before.At(30 + 49, 40 + 19), after.At(30 + 49, 40 + 19));
  EXPECT_EQ(after.At(30 + 5, 40 + 5), RGB(0, 0, 0));
  EXPECT_EQ(EndSvgPicture(), "");  // none begun
}

TEST_F(SvgTest, AWindowWithoutAPictureIsDrawnOnlyIntoTheRecording) {
  KeepWindowPicture(top, FALSE);
  HWND later = CreateWindowEx(0, "tSvg", "", WS_CHILD | WS_VISIBLE, 100, 10, 40, 30, top, nullptr,
                              nullptr, nullptr);
  ASSERT_NE(later, nullptr);
  // Drawing outside a recording goes nowhere, and nothing fails: lines, areas, text, icons.
  g_paint = [](HDC dc) {
    Rectangle(dc, 0, 0, 10, 5);
    MoveToEx(dc, 0, 0, nullptr);
    LineTo(dc, 9, 9);
    SetPixel(dc, 1, 1, RGB(255, 0, 0));
    TextOut(dc, 2, 2, "Row", 3);
    RECT r{0, 0, 40, 20};
    DrawText(dc, "Title", -1, &r, DT_CENTER);
    DrawIcon(dc, 0, 0, LoadIcon(nullptr, IDI_APPLICATION));
  };
  for (HWND w : {top, child, later}) {
    InvalidateRect(w, nullptr, TRUE);
    UpdateWindow(w);
  }
  PumpMessages();
  // Recorded, a window made later in it (without a picture too) and the one made before
  // draw the same shapes as a window with its picture.
  const std::string without = ChildShapes(g_paint);
  EXPECT_NE(without.find("<rect x=\"0.5\" y=\"0.5\" width=\"9\" height=\"4\""), std::string::npos)
      << without;
  EXPECT_NE(without.find(">Row</tspan>"), std::string::npos) << without;
  EXPECT_NE(without.find(">Title</tspan>"), std::string::npos) << without;
  EXPECT_EQ(ChildShapes(g_paint, later), without);
  // Kept again, the window has its picture back, white and then painted.
  KeepWindowPicture(top, TRUE);
  g_paint = [](HDC dc) { Rectangle(dc, 0, 0, 10, 5); };
  KeepWindowPicture(child, TRUE);
  UpdateWindow(top);
  UpdateWindow(child);
  const cWindowImage kept = GrabWindow(top);
  RECT client{};
  GetClientRect(top, &client);
  ASSERT_EQ(kept.width, client.right) << "the picture has the client's size";
  EXPECT_EQ(kept.At(30, 40), RGB(0, 0, 0));  // the child's frame
  EXPECT_EQ(kept.At(30 + 4, 40 + 2), RGB(255, 255, 255));
  KeepWindowPicture(child, FALSE);
  const std::string withPicture = ChildShapes([](HDC dc) {
    Rectangle(dc, 0, 0, 10, 5);
    TextOut(dc, 2, 2, "Row", 3);
  });
  KeepWindowPicture(child, TRUE);
  EXPECT_EQ(withPicture, ChildShapes([](HDC dc) {
              Rectangle(dc, 0, 0, 10, 5);
              TextOut(dc, 2, 2, "Row", 3);
            }));
}
