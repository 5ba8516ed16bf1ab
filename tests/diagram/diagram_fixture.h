// A main window that records the diagram's notifications, with a canvas of 400 x 300 (client
// 384 x 284) over a 3600 x 4800 drawing area.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <vector>

#include "diagram/diagram.h"
#include "diagram/diagram_object.h"
#include "diagram/diagram_panel.h"
#include "diagram/entity_box.h"
#include "diagram/relationship_node.h"
#include "platform/platform.h"
#include "platform/testing.h"

struct cNotice {
  UINT msg;
  WPARAM wParam;
  int x, y;  // lParam as two signed words
};

class DiagramTest : public ::testing::Test {
 protected:
  static std::vector<cNotice>& Notices() {
    static std::vector<cNotice> notices;
    return notices;
  }
  static LRESULT& ClaimReply() {
    static LRESULT reply = 0;
    return reply;
  }
  // The lists of DGM_SELECTIONMOVED, one per notice.
  static std::vector<std::vector<cMovedObject>>& Moves() {
    static std::vector<std::vector<cMovedObject>> moves;
    return moves;
  }
  static LRESULT MainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == DGM_SELECTIONMOVED) {
      const auto* first = reinterpret_cast<const cMovedObject*>(lParam);
      Moves().emplace_back(first, first + wParam);
      return 0;
    }
    if (msg >= DGM_PANELCLICK && msg <= DGM_OBJECTMOVED) {
      Notices().push_back({msg, wParam, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      if (msg == DGM_OBJECTCLICK) return ClaimReply();
      return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
  }

  void SetUp() override {
    Notices().clear();
    Moves().clear();
    ClaimReply() = 0;
    WNDCLASS wc{};
    wc.lpfnWndProc = MainProc;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    wc.lpszClassName = "tDiagramMain";
    RegisterClass(&wc);
    gdiBefore = TestGdiObjectCount();
    windowsBefore = TestWindowCount();
    main = CreateWindowEx(0, "tDiagramMain", "main", WS_OVERLAPPEDWINDOW, 0, 0, 500, 400, nullptr,
                          nullptr, nullptr, nullptr);
    // Shown, as the program's window is: nothing is drawn on a window that is not.
    ShowWindow(main, SW_SHOW);
    canvas = DiagramCreate(main, 0, 0, 400, 300, 4800, 3600, 0xFFFFFF);
    ASSERT_NE(canvas, nullptr);
    panel = DiagramPanel(canvas);
    ASSERT_NE(panel, nullptr);
  }

  void TearDown() override {
    DestroyWindow(main);
    PumpMessages();
    EXPECT_EQ(DiagramLiveObjects(), 0);
    EXPECT_EQ(TestWindowCount(), windowsBefore);
    EXPECT_EQ(TestGdiObjectCount(), gdiBefore) << "a pen, brush or font was not deleted";
    EXPECT_EQ(GetCapture(), nullptr);
  }

  static LOGFONT Font(int pixels, bool bold = false) {
    LOGFONT lf{};
    lf.lfHeight = -pixels;
    lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    std::snprintf(lf.lfFaceName, LF_FACESIZE, "MS Sans Serif");
    return lf;
  }

  // Width and height of a text in a font, measured on the canvas.
  SIZE Measure(const char* text, const LOGFONT& lf) {
    HDC dc = GetDC(canvas);
    HFONT font = CreateFontIndirect(&lf);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint(dc, text, -1, &size);
    SelectObject(dc, old);
    DeleteObject(font);
    ReleaseDC(canvas, dc);
    return size;
  }

  // A box with a centred one-line title, fitted.
  void TitledBox(int id, int x, int y, const char* title = "Entity") {
    ASSERT_EQ(DiagramAddBox(canvas, id, x, y, 0xFFFFFF), 1);
    const LOGFONT lf = Font(12, true);
    const int b = DiagramAddBlock(canvas, id, BLOCK_LINES, 1, DT_CENTER, &lf, 0);
    DiagramAddTextLine(canvas, id, b, title);
    DiagramFitBox(canvas, id);
  }

  cDiagramObject* Obj(int id) { return DiagramFindObject(panel, id); }
  cEntityBox* Box(int id) { return static_cast<cEntityBox*>(Obj(id)); }

  RECT WindowRect(int id) {
    RECT r{};
    GetWindowRect(Obj(id)->window, &r);
    return r;
  }

  std::vector<cNotice> NoticesOf(UINT msg) {
    std::vector<cNotice> r;
    for (const auto& n : Notices())
      if (n.msg == msg) r.push_back(n);
    return r;
  }

  // Sets a box's rectangle directly, for the line-routing cases whose sizes no text gives.
  void Shape(int id, int x, int y, int width, int height) {
    cDiagramObject* o = Obj(id);
    o->x = x;
    o->y = y;
    o->width = width;
    o->height = height;
    UpdateCentre(o);
    MoveWindow(o->window, x - o->offsetX, y - o->offsetY, width, height, TRUE);
  }

  // The canvas point k pixels out from a box's line end, along the side's outward direction.
  POINT OutFromEnd(int boxId, int link, int k) {
    const cDiagramObject* o = Obj(boxId);
    const cLink* l = o->links[link];
    POINT p{o->x + l->attachX - o->offsetX, o->y + l->attachY - o->offsetY};
    if (l->side == 'U') p.y -= k;
    if (l->side == 'D') p.y += k;
    if (l->side == 'L') p.x -= k;
    if (l->side == 'R') p.x += k;
    return p;
  }

  HWND main = nullptr;
  HWND canvas = nullptr;
  cDiagramPanel* panel = nullptr;
  std::vector<std::vector<cMovedObject>>& moves = Moves();
  int gdiBefore = 0, windowsBefore = 0;
};
