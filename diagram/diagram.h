// The diagram's face towards the shell: creating the canvas, putting entity boxes and
// relationship nodes on it, filling boxes with text, fitting and removing them; the messages the
// diagram sends; and the popup-menu object for the diagram's context menus.
//
// Calling order: add every box, then every relationship, then the stamp box; fill each box block
// by block (DiagramAddBlock, then its lines, rows or text with the index it returned); end each
// box with DiagramFitBox. A refresh empties boxes with DiagramClearBox and refills them.
// Colours are 0xRRGGBB values unless said otherwise; results are 1 for success, 0 for failure.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/platform.h"

// Sent with SendMessage; lParam points are low word x, high word y (16-bit words).
constexpr UINT DGM_PANELCLICK = 0x4001;   // canvas -> parent; wParam canvas, lParam logical point
constexpr UINT DGM_PANELRCLICK = 0x4002;  // canvas -> parent; wParam canvas, lParam logical point
// box or node -> main window; wParam id, lParam press point in the object's client coordinates.
// A non-zero reply takes the click: no drag starts.
constexpr UINT DGM_OBJECTCLICK = 0x4021;
constexpr UINT DGM_OBJECTRCLICK = 0x4022;  // as DGM_OBJECTCLICK; the reply is not used
// box or node -> main window; wParam id, lParam the new logical top-left corner.
constexpr UINT DGM_OBJECTMOVED = 0x4023;
// canvas -> main window at the end of a drag of several selected objects, once for all of them:
// wParam the number of objects, lParam a `const cMovedObject*` to their new logical top-left
// corners (valid during the call). A drag of one object ends with DGM_OBJECTMOVED instead.
constexpr UINT DGM_SELECTIONMOVED = 0x4024;
// diagram -> canvas; wParam 1 = clear and draw all lines, 2 = erase all lines, else draw all lines.
constexpr UINT DGM_REDRAWLINES = 0x4050;

struct cMovedObject {
  int id;
  int x, y;
};

// The zoom of a canvas in percent; positions stay in logical (unscaled) units at every zoom.
constexpr int DIAGRAM_ZOOM_MIN = 25;
constexpr int DIAGRAM_ZOOM_MAX = 200;

constexpr int BLOCK_LINES = 1;  // lines of text drawn with the block's DrawText format
constexpr int BLOCK_ROWS = 2;   // rows with an optional icon and their own colour
constexpr int BLOCK_TEXT = 3;   // one word-wrapped text, at least 100 pixels wide

constexpr int ICON_NONE = 0;
constexpr int ICON_KEY = 1;       // "ICO_KEY"
constexpr int ICON_NOT_NULL = 2;  // "ICO_NN"

constexpr int DIAGRAM_BLOCK_NONE = 255;  // DiagramAddBlock's failure

struct cDiagramPanel;
struct cDiagramObject;

// Creates the canvas as a child of `parent` (which receives its notifications) with the
// program's module; none if the window could not be made.
HWND DiagramCreate(HWND parent, int x, int y, int width, int height, int logicalHeight,
                   int logicalWidth, uint32_t colour);
// The canvas record of a canvas window, none for any other window.
cDiagramPanel* DiagramPanel(HWND canvas);
// Scrolls back to the origin and puts every object at its logical position.
void ResetScroll(HWND canvas);
// New background colour for all canvases; clears the canvas in it and draws all lines.
void SetBackground(HWND canvas, uint32_t colour);

int DiagramAddBox(HWND canvas, int id, int x, int y, uint32_t colour);
// Node at (x, y) linked to the boxes with the parent and child ids; with (-1, -1) placed
// automatically, reported with DGM_OBJECTMOVED before this returns. 1 also when linking failed.
int DiagramAddRelationship(HWND canvas, int id, int x, int y, int parentId, int childId);
// `colour` is a platform colour value (from the font chooser), taken as given. Returns the block
// index 0..9, or DIAGRAM_BLOCK_NONE.
int DiagramAddBlock(HWND canvas, int boxId, int kind, int capacity, int format, const LOGFONT* font,
                    COLORREF colour);
// The next three return 0 only when no entity box has the id; lines beyond the capacity, blocks
// of another kind and indexes out of range are ignored.
int DiagramAddTextLine(HWND canvas, int boxId, int block, const char* text);
int DiagramAddIconRow(HWND canvas, int boxId, int block, const char* text, uint32_t colour,
                      int iconKind);
int DiagramSetBlockText(HWND canvas, int boxId, int block, const char* text);
int DiagramFitBox(HWND canvas, int boxId);
int DiagramClearBox(HWND canvas, int boxId);
int DiagramRemoveObject(HWND canvas, int id);
cDiagramObject* DiagramFindObject(cDiagramPanel* panel, int id);
// Recolours a box or node (0xRRGGBB) and repaints it.
void SetFillColour(cDiagramObject* object, uint32_t colour);

// The canvas's zoom in percent (100 for a window that is no canvas).
int DiagramZoom(HWND canvas);
// Sets the zoom (clamped to 25..200) keeping the logical point under the client point (anchorX,
// anchorY) in its place; (-1, -1) anchors at the middle of the view. Boxes, texts, lines and
// nodes are drawn at that scale, clicks and drags are mapped back, the scroll range follows.
void DiagramSetZoom(HWND canvas, int percent, int anchorX = -1, int anchorY = -1);
// The next zoom of the steps 25, 33, 50, 67, 75, 100, 125, 150, 200 above (direction > 0) or
// below the given one, within the limits.
int DiagramZoomStep(int percent, int direction);
// The largest zoom (within the limits) at which every object shows in the view, scrolled so that
// the farthest up and left object is at the top left. Nothing on the canvas: 100 %.
void DiagramZoomToFit(HWND canvas);

// The selection: boxes and nodes chosen by a rubber band on empty canvas, Ctrl+click (which
// toggles) or DiagramSelectAll; shown with a blue frame. Dragging one selected object moves all.
void DiagramSelectAll(HWND canvas);
void DiagramClearSelection(HWND canvas);
// 0 when no object has the id.
int DiagramSetSelected(HWND canvas, int id, bool selected);
// Ids of the selected boxes (entity boxes and the stamp box), in table order.
std::vector<int> DiagramSelectedBoxes(HWND canvas);
int DiagramSelectionCount(HWND canvas);

// 0xRRGGBB to the platform's colour value: the lowest and the third byte exchanged.
constexpr COLORREF ColourFromRgb(uint32_t rgb) {
  return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

// One context menu. A menu the platform could not create is empty: appending, checking and
// showing then do nothing.
struct cPopupMenu {
  HMENU menu = nullptr;  // owned

  bool Create();  // destroys an earlier menu first
  void Destroy();
  void AppendItem(int command, const char* text);  // command 0 appends a separator
  void CheckItem(int command, bool checked);
  // Opens at the mouse cursor; the chosen command reaches `owner` as WM_COMMAND.
  void Show(HWND owner);
};
