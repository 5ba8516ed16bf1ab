// The canvas "cPanxl": a child window that shows a logical drawing area through two scroll bars
// moving in steps of 20 pixels, at a zoom of 25 % to 200 %; keeps the table of boxes and nodes
// on it and their selection, draws the relationship lines straight onto its surface, and lets
// a rubber band drawn on empty canvas select what it encloses.
#pragma once

#include <vector>

#include "diagram/diagram.h"
#include "model/position.h"
#include "platform/platform.h"

constexpr int DIAGRAM_SCROLL_STEP = 20;  // pixels per scroll position
constexpr int DIAGRAM_PAGE = 20;         // scroll positions per page
// The drawing area grows to hold every object (with this margin beyond the farthest) up to the
// farthest position the model keeps plus the largest box; it never shrinks below its size at
// creation. No object is placed past MODEL_POSITION_MAX.
constexpr int DIAGRAM_EXTENT_MARGIN = 200;
constexpr int DIAGRAM_MAX_EXTENT = MODEL_POSITION_MAX + 300;

constexpr int BAND_NONE = 0;
constexpr int BAND_DRAWING = 1;  // the left button is down on empty canvas

// One record per canvas window, in slot 0 of its window data. Screen pixels are logical units
// times zoom / 100. Invariants: offsetX == horizontalPosition * 20 and offsetY ==
// verticalPosition * 20 (screen pixels); count == objects.size(), objects in the order of adding
// except that a removal moves the last entry into the freed slot.
struct cDiagramPanel {
  int x, y;                                   // window position in the parent at creation
  int width, height;                          // window size at creation
  int logicalHeight;                          // drawing area height in logical units (4800)
  int logicalWidth;                           // drawing area width in logical units (3600)
  int initialHeight, initialWidth;            // the size given at creation: the least
  int offsetX, offsetY;                       // scroll offset in screen pixels
  HWND window;                                // the canvas
  HWND parent;                                // receives the canvas and object notifications
  HINSTANCE instance;                         // for child windows and icons
  int verticalPosition, verticalMaximum;      // in scroll steps; maximum = height * zoom / 2000
  int horizontalPosition, horizontalMaximum;  // maximum = logicalWidth * zoom / 100 / 20
  std::vector<cDiagramObject*> objects;
  int count;               // live objects
  HBRUSH backgroundBrush;  // owned
  int wheelLeft[2];        // wheel turn not yet scrolled, vertical [1] and horizontal [0]
  int zoom;                // percent, DIAGRAM_ZOOM_MIN..DIAGRAM_ZOOM_MAX
  int zoomWheelLeft;       // Ctrl+wheel turn not yet zoomed
  int band;                // BAND_NONE, BAND_DRAWING
  bool bandAdds;           // Ctrl held at the press: the band adds to the selection
  bool bandShown;          // the band's frame is on the surface (drawn inverted)
  int bandStartX, bandStartY, bandEndX, bandEndY;  // logical corners
};

// Wheel turn that scrolls one step: a notch (WHEEL_DELTA) scrolls three, as desktops do.
constexpr int DIAGRAM_WHEEL_STEP = 40;

// The shared background colour of all canvases (platform colour value; white at first).
COLORREF DiagramBackgroundColour();

// Logical units to screen pixels and back at the canvas's zoom (none: 100 %), rounded down.
int PanelToScreen(const cDiagramPanel* panel, int logical);
int PanelToLogical(const cDiagramPanel* panel, int screen);

// Appends a new box (kind 1) or node (kind 2) made with the canvas's offsets; none when the
// window could not be made.
cDiagramObject* PanelAddObject(cDiagramPanel* panel, int kind, int id, int x, int y, int width,
                               int height, uint32_t colour);
// Takes a destroyed object out of the table: the last entry moves into its slot.
void PanelForgetObject(cDiagramPanel* panel, cDiagramObject* object);
// Grows the drawing area (and the scroll ranges) so that it reaches past (right, bottom).
void PanelReach(cDiagramPanel* panel, int right, int bottom);
