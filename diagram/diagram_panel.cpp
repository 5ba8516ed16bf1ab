// Window class "cPanxl": the canvas record, scrolling in 20-pixel steps, click notifications,
// the object table, and the redrawing of the relationship lines.
#include "diagram/diagram_panel.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <iterator>

#include "diagram/entity_box.h"
#include "diagram/relationship_node.h"
#include "resources/resources.h"

namespace {

const char kPanelClass[] = "cPanxl";

COLORREF g_background = RGB(255, 255, 255);
int g_liveCanvases = 0;

void ToggleBandFrame(cDiagramPanel* panel);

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
    // The clearing took the band's frame with it.
    if (panel->bandShown) {
      panel->bandShown = false;
      ToggleBandFrame(panel);
    }
  }
  for (int i = 0; i < panel->count; ++i) {
    if (panel->objects[i]->kind == OBJECT_NODE) DrawLines(panel->objects[i], mode == 2);
  }
}

void MoveAllObjects(cDiagramPanel* panel) {
  for (int i = 0; i < panel->count; ++i)
    MoveObjectWithOffsets(panel->objects[i], panel->offsetX, panel->offsetY);
}

// The band's frame, drawn inverted so that drawing it again takes it away.
void ToggleBandFrame(cDiagramPanel* panel) {
  const int left =
      PanelToScreen(panel, std::min(panel->bandStartX, panel->bandEndX)) - panel->offsetX;
  const int right =
      PanelToScreen(panel, std::max(panel->bandStartX, panel->bandEndX)) - panel->offsetX;
  const int top =
      PanelToScreen(panel, std::min(panel->bandStartY, panel->bandEndY)) - panel->offsetY;
  const int bottom =
      PanelToScreen(panel, std::max(panel->bandStartY, panel->bandEndY)) - panel->offsetY;
  HDC dc = GetDC(panel->window);
  SetROP2(dc, R2_NOT);
  MoveToEx(dc, left, top, nullptr);
  if (left == right || top == bottom) {
    // A flat band: one line, each pixel once.
    LineTo(dc, right + (top == bottom ? 1 : 0), bottom + (top == bottom ? 0 : 1));
  } else {
    LineTo(dc, right, top);
    LineTo(dc, right, bottom);
    LineTo(dc, left, bottom);
    LineTo(dc, left, top);
  }
  ReleaseDC(panel->window, dc);
  panel->bandShown = !panel->bandShown;
}

// Everything wholly inside the band is selected, with what was selected before a Ctrl band.
void SelectInBand(cDiagramPanel* panel) {
  const int left = std::min(panel->bandStartX, panel->bandEndX);
  const int right = std::max(panel->bandStartX, panel->bandEndX);
  const int top = std::min(panel->bandStartY, panel->bandEndY);
  const int bottom = std::max(panel->bandStartY, panel->bandEndY);
  for (cDiagramObject* o : panel->objects) {
    const bool inside =
        o->x >= left && o->y >= top && o->x + o->width <= right && o->y + o->height <= bottom;
    SetObjectSelected(o, o->bandBase || inside);
  }
}

void BeginBand(cDiagramPanel* panel, bool adds, int x, int y) {
  panel->band = BAND_DRAWING;
  panel->bandAdds = adds;
  panel->bandStartX = panel->bandEndX = x;
  panel->bandStartY = panel->bandEndY = y;
  for (cDiagramObject* o : panel->objects) {
    if (!adds) SetObjectSelected(o, false);
    o->bandBase = o->selected;
  }
  SetCapture(panel->window);
}

void MoveBand(cDiagramPanel* panel, int x, int y) {
  if (panel->band != BAND_DRAWING) return;
  if (panel->bandShown) ToggleBandFrame(panel);
  panel->bandEndX = x;
  panel->bandEndY = y;
  SelectInBand(panel);
  ToggleBandFrame(panel);
}

void EndBand(cDiagramPanel* panel) {
  if (panel->band != BAND_DRAWING) return;
  if (panel->bandShown) ToggleBandFrame(panel);
  panel->band = BAND_NONE;
  if (GetCapture() == panel->window) ReleaseCapture();
}

void UpdateScrollRanges(cDiagramPanel* panel) {
  panel->verticalMaximum = PanelToScreen(panel, panel->logicalHeight) / DIAGRAM_SCROLL_STEP;
  panel->horizontalMaximum = PanelToScreen(panel, panel->logicalWidth) / DIAGRAM_SCROLL_STEP;
  SetScrollRange(panel->window, SB_VERT, 0, panel->verticalMaximum, FALSE);
  SetScrollRange(panel->window, SB_HORZ, 0, panel->horizontalMaximum, FALSE);
  panel->verticalPosition = std::min(panel->verticalPosition, panel->verticalMaximum);
  panel->horizontalPosition = std::min(panel->horizontalPosition, panel->horizontalMaximum);
  SetScrollPos(panel->window, SB_VERT, panel->verticalPosition, TRUE);
  SetScrollPos(panel->window, SB_HORZ, panel->horizontalPosition, TRUE);
  panel->offsetX = panel->horizontalPosition * DIAGRAM_SCROLL_STEP;
  panel->offsetY = panel->verticalPosition * DIAGRAM_SCROLL_STEP;
}

// Zoom by the Ctrl+wheel: a notch is a step, the point under the pointer stays.
void ZoomByWheel(cDiagramPanel* panel, int turn, LPARAM screenPoint) {
  int& left = panel->zoomWheelLeft;
  if ((left > 0 && turn < 0) || (left < 0 && turn > 0)) left = 0;
  left += turn;
  POINT origin{0, 0};
  ClientToScreen(panel->window, &origin);
  const int ax = GET_X_LPARAM(screenPoint) - origin.x, ay = GET_Y_LPARAM(screenPoint) - origin.y;
  while (left >= WHEEL_DELTA || left <= -WHEEL_DELTA) {
    const int direction = left > 0 ? 1 : -1;
    DiagramSetZoom(panel->window, DiagramZoomStep(panel->zoom, direction), ax, ay);
    left -= direction * WHEEL_DELTA;
  }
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

POINT LogicalOf(const cDiagramPanel* panel, LPARAM point) {
  return POINT{std::clamp(PanelToLogical(panel, GET_X_LPARAM(point) + panel->offsetX), 0,
                          MODEL_POSITION_MAX),
               std::clamp(PanelToLogical(panel, GET_Y_LPARAM(point) + panel->offsetY), 0,
                          MODEL_POSITION_MAX)};
}

LPARAM LogicalPoint(const cDiagramPanel* panel, LPARAM point) {
  const POINT p = LogicalOf(panel, point);
  return MAKELPARAM(p.x, p.y);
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
      const int turn = static_cast<int16_t>(HIWORD(wParam));
      if (LOWORD(wParam) & MK_CONTROL) {
        ZoomByWheel(panel, turn, lParam);
        return 0;
      }
      // Shift turns the wheel sideways, as desktops do.
      const bool sideways = LOWORD(wParam) & MK_SHIFT;
      ScrollByWheel(panel, !sideways, sideways ? -turn : turn);
      return 0;
    }
    case WM_MOUSEHWHEEL:
      ScrollByWheel(panel, false, static_cast<int16_t>(HIWORD(wParam)));
      return 0;
    case WM_LBUTTONDOWN: {
      SetFocus(window);  // for the keys that scroll
      const unsigned modals = ModalWindowsOpened();
      const POINT at = LogicalOf(panel, lParam);
      // A click the main window does not take begins a rubber band.
      if (SendMessage(panel->parent, DGM_PANELCLICK, reinterpret_cast<WPARAM>(window),
                      MAKELPARAM(at.x, at.y)) == 0 &&
          DiagramPanel(window) == panel && ModalWindowsOpened() == modals)
        BeginBand(panel, wParam & MK_CONTROL, at.x, at.y);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (panel->band == BAND_DRAWING && GetCapture() == window) {
        const POINT at = LogicalOf(panel, lParam);
        MoveBand(panel, at.x, at.y);
      }
      return 0;
    case WM_LBUTTONUP:
    case WM_CANCELMODE:
      EndBand(panel);
      return 0;
    case WM_RBUTTONDOWN:
      SendMessage(panel->parent, DGM_PANELRCLICK, reinterpret_cast<WPARAM>(window),
                  LogicalPoint(panel, lParam));
      return 0;
    case DGM_REDRAWLINES:
      RedrawLines(panel, wParam);
      return 0;
    case WM_DESTROY:
      if (GetCapture() == window) ReleaseCapture();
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
  panel->logicalHeight = panel->initialHeight = logicalHeight;
  panel->logicalWidth = panel->initialWidth = logicalWidth;
  panel->zoom = 100;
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
  // A full model puts thousands of boxes and nodes on the canvas; shown by the canvas itself,
  // they cost Qt one widget to repaint instead of one each.
  ComposeChildWindows(window, TRUE);
  SetWindowLongPtr(window, 0, reinterpret_cast<LONG_PTR>(panel));
  // The class outlives its first canvas; a later canvas must not erase with a freed brush.
  if (!registered)
    SetClassLong(window, GCL_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(panel->backgroundBrush));
  UpdateScrollRanges(panel);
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
  panel->objects.push_back(object);
  panel->count = static_cast<int>(panel->objects.size());
  PanelReach(panel, x + width, y + height);
  return object;
}

void PanelForgetObject(cDiagramPanel* panel, cDiagramObject* object) {
  for (int i = 0; i < panel->count; ++i) {
    if (panel->objects[i] != object) continue;
    panel->objects[i] = panel->objects.back();
    panel->objects.pop_back();
    panel->count = static_cast<int>(panel->objects.size());
    break;
  }
  // An emptied canvas (a new model, or one about to be read) starts again at its first size.
  if (panel->count == 0 && (panel->logicalWidth != panel->initialWidth ||
                            panel->logicalHeight != panel->initialHeight)) {
    panel->logicalWidth = panel->initialWidth;
    panel->logicalHeight = panel->initialHeight;
    UpdateScrollRanges(panel);
  }
}

void PanelReach(cDiagramPanel* panel, int right, int bottom) {
  // Grown in whole scroll pages, so that growing while a box is dragged along is rare.
  constexpr int kGrain = DIAGRAM_SCROLL_STEP * DIAGRAM_PAGE;
  auto grown = [](int have, int reach) {
    if (reach + DIAGRAM_EXTENT_MARGIN <= have) return have;
    const int want = (reach + DIAGRAM_EXTENT_MARGIN + kGrain - 1) / kGrain * kGrain;
    return std::min(std::max(have, want), DIAGRAM_MAX_EXTENT);
  };
  const int width = grown(panel->logicalWidth, right);
  const int height = grown(panel->logicalHeight, bottom);
  if (width == panel->logicalWidth && height == panel->logicalHeight) return;
  panel->logicalWidth = width;
  panel->logicalHeight = height;
  UpdateScrollRanges(panel);
}

int PanelToScreen(const cDiagramPanel* panel, int logical) {
  const int zoom = panel ? panel->zoom : 100;
  if (zoom == 100) return logical;
  const long long v = static_cast<long long>(logical) * zoom;
  return static_cast<int>(v >= 0 ? v / 100 : -((-v + 99) / 100));
}

int PanelToLogical(const cDiagramPanel* panel, int screen) {
  const int zoom = panel ? panel->zoom : 100;
  if (zoom == 100) return screen;
  const long long v = static_cast<long long>(screen) * 100;
  return static_cast<int>(v >= 0 ? v / zoom : -((-v + zoom - 1) / zoom));
}

int DiagramZoom(HWND canvas) {
  const cDiagramPanel* panel = DiagramPanel(canvas);
  return panel ? panel->zoom : 100;
}

int DiagramZoomStep(int percent, int direction) {
  static const int kSteps[] = {25, 33, 50, 67, 75, 100, 125, 150, 200};
  if (direction > 0) {
    for (int step : kSteps)
      if (step > percent) return step;
    return DIAGRAM_ZOOM_MAX;
  }
  for (int i = static_cast<int>(std::size(kSteps)) - 1; i >= 0; --i)
    if (kSteps[i] < percent) return kSteps[i];
  return DIAGRAM_ZOOM_MIN;
}

void DiagramSetZoom(HWND canvas, int percent, int anchorX, int anchorY) {
  cDiagramPanel* panel = DiagramPanel(canvas);
  if (!panel) return;
  percent = std::clamp(percent, DIAGRAM_ZOOM_MIN, DIAGRAM_ZOOM_MAX);
  if (percent == panel->zoom) return;
  RECT client;
  GetClientRect(canvas, &client);
  if (anchorX < 0 || anchorY < 0) {
    anchorX = client.right / 2;
    anchorY = client.bottom / 2;
  }
  const int lx = PanelToLogical(panel, anchorX + panel->offsetX);
  const int ly = PanelToLogical(panel, anchorY + panel->offsetY);
  EndBand(panel);
  panel->zoom = percent;
  // The scroll positions that put the anchor's logical point back under it, to a step.
  const int wantX = PanelToScreen(panel, lx) - anchorX, wantY = PanelToScreen(panel, ly) - anchorY;
  panel->horizontalPosition = std::max(0, (wantX + DIAGRAM_SCROLL_STEP / 2) / DIAGRAM_SCROLL_STEP);
  panel->verticalPosition = std::max(0, (wantY + DIAGRAM_SCROLL_STEP / 2) / DIAGRAM_SCROLL_STEP);
  UpdateScrollRanges(panel);
  MoveAllObjects(panel);
  RedrawLines(panel, 1);
}

void DiagramZoomToFit(HWND canvas) {
  cDiagramPanel* panel = DiagramPanel(canvas);
  if (!panel) return;
  if (panel->count == 0) {
    DiagramSetZoom(canvas, 100, 0, 0);
    ResetScroll(canvas);
    return;
  }
  int left = INT32_MAX, top = INT32_MAX, right = 0, bottom = 0;
  for (const cDiagramObject* o : panel->objects) {
    left = std::min(left, o->x);
    top = std::min(top, o->y);
    right = std::max(right, o->x + o->width);
    bottom = std::max(bottom, o->y + o->height);
  }
  RECT client;
  GetClientRect(canvas, &client);
  // A scroll step of slack on each axis: the view starts on a step, not at the first object.
  const int roomX = std::max(1, static_cast<int>(client.right) - DIAGRAM_SCROLL_STEP - 1);
  const int roomY = std::max(1, static_cast<int>(client.bottom) - DIAGRAM_SCROLL_STEP - 1);
  const int spanX = std::max(1, right - left), spanY = std::max(1, bottom - top);
  const int percent =
      std::clamp(static_cast<int>(std::min(roomX * 100LL / spanX, roomY * 100LL / spanY)),
                 DIAGRAM_ZOOM_MIN, DIAGRAM_ZOOM_MAX);
  EndBand(panel);
  panel->zoom = percent;
  panel->horizontalPosition = PanelToScreen(panel, left) / DIAGRAM_SCROLL_STEP;
  panel->verticalPosition = PanelToScreen(panel, top) / DIAGRAM_SCROLL_STEP;
  UpdateScrollRanges(panel);
  MoveAllObjects(panel);
  RedrawLines(panel, 1);
}

void DiagramSelectAll(HWND canvas) {
  if (cDiagramPanel* panel = DiagramPanel(canvas))
    for (cDiagramObject* o : panel->objects) SetObjectSelected(o, true);
}

void DiagramClearSelection(HWND canvas) {
  if (cDiagramPanel* panel = DiagramPanel(canvas))
    for (cDiagramObject* o : panel->objects) SetObjectSelected(o, false);
}

int DiagramSetSelected(HWND canvas, int id, bool selected) {
  cDiagramObject* object = DiagramFindObject(DiagramPanel(canvas), id);
  if (!object) return 0;
  SetObjectSelected(object, selected);
  return 1;
}

std::vector<int> DiagramSelectedBoxes(HWND canvas) {
  std::vector<int> ids;
  if (const cDiagramPanel* panel = DiagramPanel(canvas))
    for (const cDiagramObject* o : panel->objects)
      if (o->selected && o->kind == OBJECT_BOX) ids.push_back(o->id);
  return ids;
}

int DiagramSelectionCount(HWND canvas) {
  int n = 0;
  if (const cDiagramPanel* panel = DiagramPanel(canvas))
    for (const cDiagramObject* o : panel->objects) n += o->selected ? 1 : 0;
  return n;
}

cDiagramObject* DiagramFindObject(cDiagramPanel* panel, int id) {
  if (!panel) return nullptr;
  for (int i = 0; i < panel->count; ++i)
    if (panel->objects[i]->id == static_cast<int16_t>(id)) return panel->objects[i];
  return nullptr;
}
