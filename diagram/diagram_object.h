// The part common to entity boxes and relationship nodes: their window of class "cObjext",
// position, the press, drag (with automatic scrolling of the canvas) and release, the
// notifications to the main window, and the raised frame both kinds paint.
#pragma once

#include "diagram/diagram.h"
#include "platform/platform.h"

constexpr int OBJECT_BOX = 1;
constexpr int OBJECT_NODE = 2;
constexpr int OBJECT_MAX_LINKS = 20;

// The size limits every object starts with; a box measured from its text is clamped to them.
constexpr int OBJECT_MIN_SIZE = 16;  // width and height
constexpr int OBJECT_MAX_WIDTH = 300;
constexpr int OBJECT_MAX_HEIGHT = 1600;

constexpr int DRAG_NONE = 0;
constexpr int DRAG_MOVING = 1;

struct cLink;

// Coordinates are logical (on the drawing area) unless said otherwise. Invariant: centreX ==
// x + width / 2 and centreY == y + height / 2 for the current rectangle; x and y never negative
// after a drag.
struct cDiagramObject {
  virtual void Paint() = 0;  // the kind's picture, inside WM_PAINT

  int id;                           // given by the shell; the notifications carry it
  int x, y;                         // top-left corner on the drawing area
  int width, height;                // window size
  int minimumWidth, minimumHeight;  // OBJECT_MIN_SIZE
  int maximumWidth, maximumHeight;  // OBJECT_MAX_WIDTH, OBJECT_MAX_HEIGHT
  int offsetX, offsetY;             // canvas scroll offsets this object was last placed with
  int dragStartX, dragStartY;       // pointer inside the object when the drag began
  int centreX, centreY;
  int kind;                        // OBJECT_BOX or OBJECT_NODE
  int linkCount;                   // 0..20
  cLink* links[OBJECT_MAX_LINKS];  // owned
  HWND window;                     // the object's own window
  HWND canvas;                     // parent of the window
  HWND mainWindow;                 // receives the notifications
  cDiagramPanel* panel;            // the canvas record, valid while the canvas lives
  HINSTANCE instance;
  COLORREF fillColour;      // platform colour value
  int autoscrollCountdown;  // mouse moves to skip before the next automatic scroll
  bool selected = false;    // shown with the selection frame; a drag moves all selected
  bool bandBase = false;    // selected before the rubber band now drawn began

 protected:
  cDiagramObject() = default;
  ~cDiagramObject() = default;
};

// Live boxes and nodes on all canvases; sets the autoscroll pace.
int DiagramLiveObjects();
int DiagramDragState();
HICON DiagramIcon(int iconKind);

// Stores the values, makes the window at (x - offsetX, y - offsetY) and puts the object in its
// slot 0. False (and the object untouched otherwise) when the window could not be made.
bool CreateObjectWindow(cDiagramObject* object, int id, HWND canvas, HWND mainWindow,
                        HINSTANCE instance, int x, int y, int width, int height, int offsetX,
                        int offsetY, uint32_t colour);
// Records the offsets and moves the window to the object's place at the canvas's zoom, repainting.
void MoveObjectWithOffsets(cDiagramObject* object, int offsetX, int offsetY);
// Puts the window at the object's logical rectangle scaled by the zoom, less the offsets.
void PlaceObjectWindow(cDiagramObject* object, BOOL repaint);
// Makes a context of the object's window draw in logical units at the canvas's zoom.
void ApplyObjectZoom(HDC dc, const cDiagramObject* object);
// Selects or deselects the object, repainting it when that changes.
void SetObjectSelected(cDiagramObject* object, bool selected);
constexpr COLORREF SELECTION_COLOUR = RGB(0x00, 0x5A, 0xD2);
// The selection's frame: two screen pixels wide along the window's edges at every zoom.
void PaintSelectionFrame(HDC dc, const cDiagramObject* object);
void UpdateCentre(cDiagramObject* object);
// The raised frame: fill colour and black outline over (0, 0, width, height), a white bevel on the
// top and left, a grey one on the bottom and right.
void PaintFrame(HDC dc, int width, int height, COLORREF fill, HPEN greyPen);
