// Window class "cObjext" shared by entity boxes and relationship nodes: creation, press, drag
// with automatic scrolling, release, notifications, moving, recolouring and destruction.
#include "diagram/diagram_object.h"

#include <algorithm>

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

int Clamp16(int v) {
  return std::clamp(v, 0, 32767);
}

void Press(cDiagramObject* object, LPARAM point) {
  HWND window = object->window;
  SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  const unsigned modals = ModalWindowsOpened();
  if (SendMessage(object->mainWindow, DGM_OBJECTCLICK, static_cast<WPARAM>(object->id), point))
    return;
  // The main window may have removed the object while it handled the click, or shown a
  // message that took the button's release: then no drag follows.
  if (ObjectOf(window) != object || ModalWindowsOpened() != modals) return;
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
  const int cx = object->x + pointerX - object->offsetX;
  const int cy = object->y + pointerY - object->offsetY;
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
  object->x = Clamp16(object->x + px - object->dragStartX);
  object->y = Clamp16(object->y + py - object->dragStartY);
  UpdateCentre(object);
  if ((keys & MK_CONTROL) && object->kind == OBJECT_BOX) {
    for (int i = 0; i < object->linkCount; ++i) PlaceNode(object->links[i]->other);
  }
  RouteLinks(object);
  MoveWindow(object->window, object->x - object->offsetX, object->y - object->offsetY,
             object->width, object->height, TRUE);
  SendMessage(object->canvas, DGM_REDRAWLINES, 0, 0);
}

void EndDrag(cDiagramObject* object) {
  if (g_dragState == DRAG_NONE) return;
  g_dragState = DRAG_NONE;
  ReleaseCapture();
  SendMessage(object->canvas, DGM_REDRAWLINES, 0, 0);
  SendMessage(object->mainWindow, DGM_OBJECTMOVED, static_cast<WPARAM>(object->id),
              MAKELPARAM(object->x, object->y));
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
  }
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
      Press(object, lParam);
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
      SendMessage(object->mainWindow, DGM_OBJECTRCLICK, static_cast<WPARAM>(object->id), lParam);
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
  HWND window =
      CreateWindowEx(0, kObjectClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, x - offsetX,
                     y - offsetY, width, height, canvas, nullptr, instance, nullptr);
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
  MoveWindow(object->window, object->x - offsetX, object->y - offsetY, object->width,
             object->height, TRUE);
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
