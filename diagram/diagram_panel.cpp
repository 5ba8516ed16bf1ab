// Window class "cPanxl": the canvas record, scrolling in 20-pixel steps, click notifications,
// the object table, and the redrawing of the relationship lines.
#include "diagram/diagram_panel.h"

#include <algorithm>

#include "diagram/entity_box.h"
#include "diagram/relationship_node.h"
#include "resources/resources.h"

namespace {

const char kPanelClass[] = "cPanxl";

COLORREF g_background = RGB(255, 255, 255);
int g_liveCanvases = 0;

void RedrawLines(cDiagramPanel* panel, WPARAM mode) {
  // Drawing on a window that is not shown leaves no picture: the window is painted and its
  // lines drawn again when it shows. Building a whole model into a hidden canvas then costs no
  // canvas-wide clearing per box.
  if (!IsWindowVisible(panel->window)) return;
  if (mode == 1) {
    HDC dc = GetDC(panel->window);
    HGDIOBJ old = SelectObject(dc, panel->backgroundBrush);
    RECT client;
    GetClientRect(panel->window, &client);
    // The outline falls outside the client area; only the fill shows.
    Rectangle(dc, -1, -1, client.right + 1, client.bottom + 1);
    SelectObject(dc, old);
    ReleaseDC(panel->window, dc);
  }
  for (int i = 0; i < panel->count; ++i) {
    if (panel->objects[i]->kind == OBJECT_NODE) DrawLines(panel->objects[i], mode == 2);
  }
}

void MoveAllObjects(cDiagramPanel* panel) {
  for (int i = 0; i < panel->count; ++i)
    MoveObjectWithOffsets(panel->objects[i], panel->offsetX, panel->offsetY);
}

void Scroll(cDiagramPanel* panel, bool vertical, WPARAM wParam) {
  int& position = vertical ? panel->verticalPosition : panel->horizontalPosition;
  const int maximum = vertical ? panel->verticalMaximum : panel->horizontalMaximum;
  int next = position;
  switch (LOWORD(wParam)) {
    case SB_LINEUP:
      if (position <= 0) return;  // nothing at all, not even a repaint
      next = position - 1;
      break;
    case SB_LINEDOWN:
      if (position >= maximum) return;
      next = position + 1;
      break;
    case SB_PAGEUP:
      next = std::max(position - DIAGRAM_PAGE, 0);
      break;
    case SB_PAGEDOWN:
      next = std::min(position + DIAGRAM_PAGE, maximum);
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      // Kept within the bar's range so that the offset never leaves the drawing area.
      next = std::clamp(static_cast<int>(HIWORD(wParam)), 0, maximum);
      break;
    default:
      return;
  }
  position = next;
  SetScrollPos(panel->window, vertical ? SB_VERT : SB_HORZ, position, TRUE);
  (vertical ? panel->offsetY : panel->offsetX) = position * DIAGRAM_SCROLL_STEP;
  MoveAllObjects(panel);
  RedrawLines(panel, 1);
}

// The keys that scroll: arrows by a step, Page Up/Down by a page, Home and End to the top and
// the bottom. False for another key.
bool ScrollByKey(cDiagramPanel* panel, int key) {
  switch (key) {
    case VK_UP:
      Scroll(panel, true, SB_LINEUP);
      return true;
    case VK_DOWN:
      Scroll(panel, true, SB_LINEDOWN);
      return true;
    case VK_LEFT:
      Scroll(panel, false, SB_LINELEFT);
      return true;
    case VK_RIGHT:
      Scroll(panel, false, SB_LINERIGHT);
      return true;
    case VK_PRIOR:
      Scroll(panel, true, SB_PAGEUP);
      return true;
    case VK_NEXT:
      Scroll(panel, true, SB_PAGEDOWN);
      return true;
    case VK_HOME:
      Scroll(panel, true, MAKEWPARAM(SB_THUMBPOSITION, 0));
      return true;
    case VK_END:
      Scroll(panel, true, MAKEWPARAM(SB_THUMBPOSITION, panel->verticalMaximum));
      return true;
    default:
      return false;
  }
}

// Scrolls by the wheel's turn; what is left of a step waits for the next turn, so that a
// touchpad's small turns scroll as much as a wheel's notches.
void ScrollByWheel(cDiagramPanel* panel, bool vertical, int turn) {
  int& left = panel->wheelLeft[vertical ? 1 : 0];
  // A turn the other way drops what was left of the last one.
  if ((left > 0 && turn < 0) || (left < 0 && turn > 0)) left = 0;
  left += turn;
  // The wheel turned away from the user (positive) scrolls up; a tilt to the right scrolls right.
  const bool back = vertical ? left > 0 : left < 0;
  const WPARAM code = back ? SB_LINEUP : SB_LINEDOWN;
  while (left >= DIAGRAM_WHEEL_STEP || left <= -DIAGRAM_WHEEL_STEP) {
    Scroll(panel, vertical, code);
    left += left > 0 ? -DIAGRAM_WHEEL_STEP : DIAGRAM_WHEEL_STEP;
  }
}

LPARAM LogicalPoint(const cDiagramPanel* panel, LPARAM point) {
  return MAKELPARAM(GET_X_LPARAM(point) + panel->offsetX, GET_Y_LPARAM(point) + panel->offsetY);
}

LRESULT PanelProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  cDiagramPanel* panel = reinterpret_cast<cDiagramPanel*>(GetWindowLongPtr(window, 0));
  if (!panel) return DefWindowProc(window, msg, wParam, lParam);
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(window, &ps);
      EndPaint(window, &ps);
      return 0;
    }
    case WM_VSCROLL:
    case WM_HSCROLL:
      Scroll(panel, msg == WM_VSCROLL, wParam);
      return 0;
    case WM_KEYDOWN:
      if (!ScrollByKey(panel, static_cast<int>(wParam)))
        return DefWindowProc(window, msg, wParam, lParam);
      return 0;
    case WM_MOUSEWHEEL: {
      // Shift turns the wheel sideways, as desktops do.
      const bool sideways = LOWORD(wParam) & MK_SHIFT;
      const int turn = static_cast<int16_t>(HIWORD(wParam));
      ScrollByWheel(panel, !sideways, sideways ? -turn : turn);
      return 0;
    }
    case WM_MOUSEHWHEEL:
      ScrollByWheel(panel, false, static_cast<int16_t>(HIWORD(wParam)));
      return 0;
    case WM_LBUTTONDOWN:
      SetFocus(window);  // for the keys that scroll
      SendMessage(panel->parent, DGM_PANELCLICK, reinterpret_cast<WPARAM>(window),
                  LogicalPoint(panel, lParam));
      return 0;
    case WM_RBUTTONDOWN:
      SendMessage(panel->parent, DGM_PANELRCLICK, reinterpret_cast<WPARAM>(window),
                  LogicalPoint(panel, lParam));
      return 0;
    case DGM_REDRAWLINES:
      RedrawLines(panel, wParam);
      return 0;
    case WM_DESTROY:
      SetWindowLongPtr(window, 0, 0);
      DeleteObject(panel->backgroundBrush);
      g_liveCanvases--;
      delete panel;
      return 0;
    default:
      return DefWindowProc(window, msg, wParam, lParam);
  }
}

}  // namespace

COLORREF DiagramBackgroundColour() {
  return g_background;
}

cDiagramPanel* DiagramPanel(HWND canvas) {
  // Slot 0 of another class holds another record: only a canvas window is read.
  if (GetWindowLongPtr(canvas, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(&PanelProc))
    return nullptr;
  return reinterpret_cast<cDiagramPanel*>(GetWindowLongPtr(canvas, 0));
}

HWND DiagramCreate(HWND parent, int x, int y, int width, int height, int logicalHeight,
                   int logicalWidth, uint32_t colour) {
  auto* panel = new cDiagramPanel{};
  panel->x = x;
  panel->y = y;
  panel->width = width;
  panel->height = height;
  panel->logicalHeight = logicalHeight;
  panel->logicalWidth = logicalWidth;
  panel->parent = parent;
  panel->instance = ProgramInstance();
  g_background = ColourFromRgb(colour);
  panel->backgroundBrush = CreateSolidBrush(g_background);
  bool registered = false;
  if (g_liveCanvases == 0) {
    WNDCLASS wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = PanelProc;
    wc.cbWndExtra = 4;
    wc.hInstance = panel->instance;
    wc.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = panel->backgroundBrush;
    wc.lpszClassName = kPanelClass;
    registered = RegisterClass(&wc) != 0;
  }
  HWND window = CreateWindowEx(0, kPanelClass, "",
                               WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL, x,
                               y, width, height, parent, nullptr, panel->instance, nullptr);
  if (!window) {
    DeleteObject(panel->backgroundBrush);
    delete panel;
    return nullptr;
  }
  g_liveCanvases++;
  panel->window = window;
  SetWindowLongPtr(window, 0, reinterpret_cast<LONG_PTR>(panel));
  // The class outlives its first canvas; a later canvas must not erase with a freed brush.
  if (!registered)
    SetClassLong(window, GCL_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(panel->backgroundBrush));
  panel->verticalMaximum = logicalHeight / DIAGRAM_SCROLL_STEP;
  panel->horizontalMaximum = logicalWidth / DIAGRAM_SCROLL_STEP;
  SetScrollRange(window, SB_VERT, 0, panel->verticalMaximum, FALSE);
  SetScrollRange(window, SB_HORZ, 0, panel->horizontalMaximum, FALSE);
  ResetScroll(window);
  return window;
}

void ResetScroll(HWND canvas) {
  cDiagramPanel* panel = DiagramPanel(canvas);
  if (!panel) return;
  panel->offsetX = panel->offsetY = 0;
  panel->verticalPosition = panel->horizontalPosition = 0;
  SetScrollPos(canvas, SB_HORZ, 0, TRUE);
  SetScrollPos(canvas, SB_VERT, 0, TRUE);
  MoveAllObjects(panel);
}

void SetBackground(HWND canvas, uint32_t colour) {
  cDiagramPanel* panel = DiagramPanel(canvas);
  if (!panel) return;
  DeleteObject(panel->backgroundBrush);
  g_background = ColourFromRgb(colour);
  panel->backgroundBrush = CreateSolidBrush(g_background);
  SetClassLong(canvas, GCL_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(panel->backgroundBrush));
  RedrawLines(panel, 1);
}

cDiagramObject* PanelAddObject(cDiagramPanel* panel, int kind, int id, int x, int y, int width,
                               int height, uint32_t colour) {
  if (panel->count >= DIAGRAM_MAX_OBJECTS) return nullptr;
  cDiagramObject* object = nullptr;
  if (kind == OBJECT_BOX) {
    object = new cEntityBox();
  } else {
    object = new cRelationshipNode();
  }
  object->kind = kind;
  if (!CreateObjectWindow(object, id, panel->window, panel->parent, panel->instance, x, y, width,
                          height, panel->offsetX, panel->offsetY, colour)) {
    if (kind == OBJECT_BOX) {
      delete static_cast<cEntityBox*>(object);
    } else {
      delete static_cast<cRelationshipNode*>(object);
    }
    return nullptr;
  }
  panel->objects[panel->count++] = object;
  return object;
}

void PanelForgetObject(cDiagramPanel* panel, cDiagramObject* object) {
  for (int i = 0; i < panel->count; ++i) {
    if (panel->objects[i] != object) continue;
    panel->objects[i] = panel->objects[--panel->count];
    panel->objects[panel->count] = nullptr;
    return;
  }
}

cDiagramObject* DiagramFindObject(cDiagramPanel* panel, int id) {
  if (!panel) return nullptr;
  for (int i = 0; i < panel->count; ++i)
    if (panel->objects[i]->id == static_cast<int16_t>(id)) return panel->objects[i];
  return nullptr;
}
