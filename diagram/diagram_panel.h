// The canvas "cPanxl": a child window that shows a fixed logical drawing area through two scroll
// bars moving in steps of 20 pixels, keeps the table of boxes and nodes on it, and draws the
// relationship lines straight onto its surface.
#pragma once

#include "diagram/diagram.h"
#include "platform/platform.h"

constexpr int DIAGRAM_MAX_OBJECTS = 3001;
constexpr int DIAGRAM_SCROLL_STEP = 20;  // pixels per scroll position
constexpr int DIAGRAM_PAGE = 20;         // scroll positions per page

// One record per canvas window, in slot 0 of its window data. Invariants: offsetX ==
// horizontalPosition * 20 and offsetY == verticalPosition * 20; objects[0..count) are live, in
// the order of adding except that a removal moves the last entry into the freed slot.
struct cDiagramPanel {
  int x, y;                                   // window position in the parent at creation
  int width, height;                          // window size at creation
  int logicalHeight;                          // drawing area height in pixels (4800)
  int logicalWidth;                           // drawing area width in pixels (3600)
  int offsetX, offsetY;                       // scroll offset in pixels
  HWND window;                                // the canvas
  HWND parent;                                // receives the canvas and object notifications
  HINSTANCE instance;                         // for child windows and icons
  int verticalPosition, verticalMaximum;      // in scroll steps; maximum = logicalHeight / 20
  int horizontalPosition, horizontalMaximum;  // maximum = logicalWidth / 20
  cDiagramObject* objects[DIAGRAM_MAX_OBJECTS];
  int count;               // 0..1000
  HBRUSH backgroundBrush;  // owned
  int wheelLeft[2];        // wheel turn not yet scrolled, vertical [1] and horizontal [0]
};

// Wheel turn that scrolls one step: a notch (WHEEL_DELTA) scrolls three, as desktops do.
constexpr int DIAGRAM_WHEEL_STEP = 40;

// The shared background colour of all canvases (platform colour value; white at first).
COLORREF DiagramBackgroundColour();

// Appends a new box (kind 1) or node (kind 2) made with the canvas's offsets; none when the table
// is full or the window could not be made.
cDiagramObject* PanelAddObject(cDiagramPanel* panel, int kind, int id, int x, int y, int width,
                               int height, uint32_t colour);
// Takes a destroyed object out of the table: the last entry moves into its slot.
void PanelForgetObject(cDiagramPanel* panel, cDiagramObject* object);
