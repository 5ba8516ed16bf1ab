// Window class "cObjext" shared by entity boxes and relationship nodes: creation, press, drag
// with automatic scrolling, release, notifications, moving, recolouring and destruction.
#include "diagram/diagram_object.h"

#include <algorithm>
#include <vector>

#include "diagram/diagram_panel.h"
#include "diagram/entity_box.h"
#include "diagram/relationship_node.h"

namespace {

const char kObjectClass[] = "cObjext";

int g_liveObjects = 0;  // boxes and nodes on all canvases
int g_dragState = DRAG_NONE;
HICON g_keyIcon = nullptr;
HICON g_notNullIcon = nullptr;

cDiagramObject* ObjectOf(HWND window) {
  return reinterpret_cast<cDiagramObject*>(GetWindowLongPtr(window, 0));
}

int ClampPosition(int v) {
  return std::clamp(v, 0, MODEL_POSITION_MAX);
}

// The objects a drag moves: the selection when the pressed object is in it, else the object.
std::vector<cDiagramObject*> g_dragGroup;
bool g_dragMoved = false;  // the drag has moved its objects

// A press point in the object's window, in logical units relative to its top-left corner.
LPARAM LogicalPress(const cDiagramObject* object, LPARAM point) {
  const int zoom = object->panel ? object->panel->zoom : 100;
  if (zoom == 100) return point;
  return MAKELPARAM(GET_X_LPARAM(point) * 100 / zoom, GET_Y_LPARAM(point) * 100 / zoom);
}

void Press(cDiagramObject* object, WPARAM keys, LPARAM point) {
  HWND window = object->window;
  SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  const unsigned modals = ModalWindowsOpened();
  if (SendMessage(object->mainWindow, DGM_OBJECTCLICK, static_cast<WPARAM>(object->id),
                  LogicalPress(object, point)))
    return;
  // The main window may have removed the object while it handled the click, or shown a
  // message that took the button's release: then no drag follows.
  if (ObjectOf(window) != object || ModalWindowsOpened() != modals) return;
  cDiagramPanel* panel = DiagramPanel(object->canvas);
  g_dragGroup.clear();
  if (panel) {
    // Ctrl+click toggles; a plain click outside the selection lets go of it.
    if (keys & MK_CONTROL) {
      SetObjectSelected(object, !object->selected);
      if (!object->selected) return;
    } else if (!object->selected) {
      for (cDiagramObject* o : panel->objects) SetObjectSelected(o, false);
    }
    if (object->selected)
      for (cDiagramObject* o : panel->objects)
        if (o->selected) g_dragGroup.push_back(o);
  }
  if (g_dragGroup.empty()) g_dragGroup.push_back(object);
  g_dragMoved = false;
  object->dragStartX = GET_X_LPARAM(point);
  object->dragStartY = GET_Y_LPARAM(point);
  g_dragState = DRAG_MOVING;
  SetCapture(window);
  object->autoscrollCountdown = 0;
}

// One step of automatic scrolling when the pointer is outside the canvas, paced by the number of
// live objects so that few objects do not fly past.
void Autoscroll(cDiagramObject* object, int pointerX, int pointerY) {
  if (object->autoscrollCountdown > 0) {
    object->autoscrollCountdown--;
    return;
  }
  object->autoscrollCountdown = g_liveObjects > 40   ? 0
                                : g_liveObjects > 20 ? 2
                                : g_liveObjects >= 1 ? 4
                                                     : 0;
  const int cx = PanelToScreen(object->panel, object->x) + pointerX - object->offsetX;
  const int cy = PanelToScreen(object->panel, object->y) + pointerY - object->offsetY;
  RECT client;
  GetClientRect(object->canvas, &client);
  if (cx < 3) {
    SendMessage(object->canvas, WM_HSCROLL, SB_LINELEFT, 0);
  } else if (cx > client.right) {
    SendMessage(object->canvas, WM_HSCROLL, SB_LINERIGHT, 0);
  } else if (cy < 3) {
    SendMessage(object->canvas, WM_VSCROLL, SB_LINEUP, 0);
  } else if (cy > client.bottom) {
    SendMessage(object->canvas, WM_VSCROLL, SB_LINEDOWN, 0);
  } else {
    object->autoscrollCountdown = 0;
  }
}

void DragStep(cDiagramObject* object, WPARAM keys, LPARAM point) {
  // Only the object that holds the mouse is dragged.
  if (g_dragState != DRAG_MOVING || GetCapture() != object->window) return;
  const int px = GET_X_LPARAM(point), py = GET_Y_LPARAM(point);
  Autoscroll(object, px, py);
  SendMessage(object->canvas, DGM_REDRAWLINES, 2, 0);
  // The window follows the pointer in screen pixels; the position is that of the window's new
  // corner in logical units, so a drag moves by unscaled amounts at every zoom.
  const cDiagramPanel* panel = object->panel;
  int dx =
      PanelToLogical(panel, PanelToScreen(panel, object->x) + px - object->dragStartX) - object->x;
  int dy =
      PanelToLogical(panel, PanelToScreen(panel, object->y) + py - object->dragStartY) - object->y;
  // The group keeps its shape at the edges of the drawing area.
  for (const cDiagramObject* o : g_dragGroup) {
    dx = std::clamp(dx, -o->x, MODEL_POSITION_MAX - o->x);
    dy = std::clamp(dy, -o->y, MODEL_POSITION_MAX - o->y);
  }
  if (dx != 0 || dy != 0) g_dragMoved = true;
  for (cDiagramObject* o : g_dragGroup) {
    o->x = ClampPosition(o->x + dx);
    o->y = ClampPosition(o->y + dy);
    UpdateCentre(o);
  }
  for (cDiagramObject* o : g_dragGroup) {
    if ((keys & MK_CONTROL) && o->kind == OBJECT_BOX) {
      // Nodes that move with the group keep their place in it.
      for (int i = 0; i < o->linkCount; ++i)
        if (!o->links[i]->other->selected || g_dragGroup.size() == 1) PlaceNode(o->links[i]->other);
    }
    RouteLinks(o);
    PlaceObjectWindow(o, TRUE);
  }
  if (object->panel)
    PanelReach(object->panel, object->x + object->width, object->y + object->height);
  SendMessage(object->canvas, DGM_REDRAWLINES, 0, 0);
}

void EndDrag(cDiagramObject* object) {
  if (g_dragState == DRAG_NONE) return;
  g_dragState = DRAG_NONE;
  ReleaseCapture();
  SendMessage(object->canvas, DGM_REDRAWLINES, 0, 0);
  std::vector<cDiagramObject*> group;
  group.swap(g_dragGroup);
  if (group.size() <= 1) {
    SendMessage(object->mainWindow, DGM_OBJECTMOVED, static_cast<WPARAM>(object->id),
                MAKELPARAM(object->x, object->y));
    return;
  }
  // One notice for the whole move, so that it is one step for the main window; a click on the
  // selection that moved nothing changes nothing.
  if (!g_dragMoved) return;
  std::vector<cMovedObject> moved;
  moved.reserve(group.size());
  for (const cDiagramObject* o : group) {
    moved.push_back({o->id, o->x, o->y});
    if (o->panel) PanelReach(o->panel, o->x + o->width, o->y + o->height);
  }
  SendMessage(object->mainWindow, DGM_SELECTIONMOVED, moved.size(),
              reinterpret_cast<LPARAM>(moved.data()));
}

void DestroyObject(cDiagramObject* object) {
  if (object->kind == OBJECT_BOX) BoxClear(static_cast<cEntityBox*>(object));
  for (int i = 0; i < object->linkCount; ++i) {
    RemoveLinkTo(object->links[i]->other, object);
    delete object->links[i];
  }
  object->linkCount = 0;
  // A drag must not outlive its object, or nodes would never draw their lines again.
  if (GetCapture() == object->window) {
    ReleaseCapture();
    g_dragState = DRAG_NONE;
    g_dragGroup.clear();
  }
  g_dragGroup.erase(std::remove(g_dragGroup.begin(), g_dragGroup.end(), object), g_dragGroup.end());
  // While the canvas lives, its table lets go of the object; when the canvas itself is being
  // destroyed its record is already gone.
  if (DiagramPanel(object->canvas) == object->panel) PanelForgetObject(object->panel, object);
  g_liveObjects--;
  if (object->kind == OBJECT_BOX) {
    delete static_cast<cEntityBox*>(object);
  } else {
    delete static_cast<cRelationshipNode*>(object);
  }
}

LRESULT ObjectProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  cDiagramObject* object = ObjectOf(window);
  if (!object) return DefWindowProc(window, msg, wParam, lParam);
  switch (msg) {
    case WM_PAINT:
      object->Paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the paint covers the whole window
    case WM_LBUTTONDOWN:
      Press(object, wParam, lParam);
      return 0;
    case WM_MOUSEMOVE:
      DragStep(object, wParam, lParam);
      return 0;
    case WM_LBUTTONUP:
    case WM_CANCELMODE:
      EndDrag(object);
      return 0;
    case WM_KEYDOWN:
      // A box or node that has the focus after a click lets its canvas scroll by the keys.
      return SendMessage(object->canvas, msg, wParam, lParam);
    case WM_RBUTTONDOWN:
      SendMessage(object->mainWindow, DGM_OBJECTRCLICK, static_cast<WPARAM>(object->id),
                  LogicalPress(object, lParam));
      return 0;
    case WM_DESTROY:
      SetWindowLongPtr(window, 0, 0);
      DestroyObject(object);
      return 0;
    default:
      return DefWindowProc(window, msg, wParam, lParam);
  }
}

}  // namespace

int DiagramLiveObjects() {
  return g_liveObjects;
}
int DiagramDragState() {
  return g_dragState;
}

HICON DiagramIcon(int iconKind) {
  return iconKind == ICON_KEY ? g_keyIcon : iconKind == ICON_NOT_NULL ? g_notNullIcon : nullptr;
}

void UpdateCentre(cDiagramObject* object) {
  object->centreX = object->x + object->width / 2;
  object->centreY = object->y + object->height / 2;
}

bool CreateObjectWindow(cDiagramObject* object, int id, HWND canvas, HWND mainWindow,
                        HINSTANCE instance, int x, int y, int width, int height, int offsetX,
                        int offsetY, uint32_t colour) {
  object->id = static_cast<int16_t>(id);
  object->x = x;
  object->y = y;
  object->width = width;
  object->height = height;
  object->offsetX = offsetX;
  object->offsetY = offsetY;
  object->canvas = canvas;
  object->mainWindow = mainWindow;
  object->instance = instance;
  object->fillColour = ColourFromRgb(colour);
  UpdateCentre(object);
  object->panel = DiagramPanel(canvas);
  object->linkCount = 0;
  object->minimumWidth = OBJECT_MIN_SIZE;
  object->minimumHeight = OBJECT_MIN_SIZE;
  object->maximumWidth = OBJECT_MAX_WIDTH;
  object->maximumHeight = OBJECT_MAX_HEIGHT;
  object->autoscrollCountdown = 0;
  if (g_liveObjects == 0) {
    WNDCLASS wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = ObjectProc;
    wc.cbWndExtra = 4;
    wc.hInstance = instance;
    wc.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = kObjectClass;
    RegisterClass(&wc);  // already there from an earlier run of objects: nothing to change
  }
  const cDiagramPanel* panel = object->panel;
  const int left = PanelToScreen(panel, x), top = PanelToScreen(panel, y);
  HWND window = CreateWindowEx(
      0, kObjectClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, left - offsetX, top - offsetY,
      std::max(1, PanelToScreen(panel, x + width) - left),
      std::max(1, PanelToScreen(panel, y + height) - top), canvas, nullptr, instance, nullptr);
  if (!window) return false;
  g_liveObjects++;
  object->window = window;
  SetWindowLongPtr(window, 0, reinterpret_cast<LONG_PTR>(object));
  if (!g_keyIcon) g_keyIcon = LoadIcon(instance, "ICO_KEY");
  if (!g_notNullIcon) g_notNullIcon = LoadIcon(instance, "ICO_NN");
  return true;
}

void MoveObjectWithOffsets(cDiagramObject* object, int offsetX, int offsetY) {
  object->offsetX = offsetX;
  object->offsetY = offsetY;
  PlaceObjectWindow(object, TRUE);
}

void PlaceObjectWindow(cDiagramObject* object, BOOL repaint) {
  const cDiagramPanel* panel = object->panel;
  const int left = PanelToScreen(panel, object->x), top = PanelToScreen(panel, object->y);
  // Both edges are scaled, so that neighbouring objects and line ends meet as they do unscaled.
  MoveWindow(object->window, left - object->offsetX, top - object->offsetY,
             std::max(1, PanelToScreen(panel, object->x + object->width) - left),
             std::max(1, PanelToScreen(panel, object->y + object->height) - top), repaint);
}

void ApplyObjectZoom(HDC dc, const cDiagramObject* object) {
  const int zoom = object->panel ? object->panel->zoom : 100;
  if (zoom == 100) return;
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowExtEx(dc, 100, 100, nullptr);
  SetViewportExtEx(dc, zoom, zoom, nullptr);
}

void SetObjectSelected(cDiagramObject* object, bool selected) {
  if (!object || object->selected == selected) return;
  object->selected = selected;
  InvalidateRect(object->window, nullptr, FALSE);
}

void SetFillColour(cDiagramObject* object, uint32_t colour) {
  if (!object) return;
  object->fillColour = ColourFromRgb(colour);
  InvalidateRect(object->window, nullptr, FALSE);
}

void PaintFrame(HDC dc, int width, int height, COLORREF fill, HPEN greyPen) {
  HBRUSH brush = CreateSolidBrush(fill);
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
  Rectangle(dc, 0, 0, width, height);
  SelectObject(dc, GetStockObject(WHITE_PEN));
  MoveToEx(dc, 1, height - 2, nullptr);
  LineTo(dc, 1, 1);
  LineTo(dc, width - 1, 1);
  SelectObject(dc, greyPen);
  MoveToEx(dc, 2, height - 2, nullptr);
  LineTo(dc, width - 2, height - 2);
  LineTo(dc, width - 2, 1);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(brush);
}

void PaintSelectionFrame(HDC dc, const cDiagramObject* object) {
  RECT client;
  GetClientRect(object->window, &client);
  // In pixels, whatever the zoom: the frame must stay visible when the box is drawn small.
  const int mode = SetMapMode(dc, MM_TEXT);
  HBRUSH brush = CreateSolidBrush(SELECTION_COLOUR);
  const int w = client.right, h = client.bottom, t = std::min({2, w, h});
  const RECT edges[] = {{0, 0, w, t}, {0, h - t, w, h}, {0, 0, t, h}, {w - t, 0, w, h}};
  for (const RECT& r : edges) FillRect(dc, &r, brush);
  DeleteObject(brush);
  if (mode == MM_ANISOTROPIC) ApplyObjectZoom(dc, object);
}
