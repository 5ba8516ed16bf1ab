// The operations the shell calls, each given the canvas window, and the popup-menu object.
#include <algorithm>

#include "diagram/diagram.h"
#include "diagram/diagram_panel.h"
#include "diagram/entity_box.h"
#include "diagram/relationship_node.h"

namespace {

// The first entity box with the id; block operations ignore relationship nodes.
cEntityBox* FindBox(HWND canvas, int id) {
  // The search stops at the first object of either kind with the id, so a node standing earlier in
  // the table under the same id gives null here. A window that is no canvas gives null too.
  cDiagramObject* object = DiagramFindObject(DiagramPanel(canvas), id);
  return object && object->kind == OBJECT_BOX ? static_cast<cEntityBox*>(object) : nullptr;
}

// The first object with the id, if it is an entity box: a node never ends a line.
cDiagramObject* FindLinkableBox(cDiagramPanel* panel, int id) {
  cDiagramObject* object = DiagramFindObject(panel, id);
  return object && object->kind == OBJECT_BOX ? object : nullptr;
}

}  // namespace

int DiagramAddBox(HWND canvas, int id, int x, int y, uint32_t colour) {
  cDiagramPanel* panel = DiagramPanel(canvas);
  if (!panel) return 0;
  // The 50 by 50 start size also counts towards the drawing area: a box at x 100 makes it reach at
  // least 150 plus the margin, up to the largest extent.
  return PanelAddObject(panel, OBJECT_BOX, id, x, y, 50, 50, colour) ? 1 : 0;
}

int DiagramAddRelationship(HWND canvas, int id, int x, int y, int parentId, int childId) {
  cDiagramPanel* panel = DiagramPanel(canvas);
  if (!panel) return 0;
  cDiagramObject* node =
      PanelAddObject(panel, OBJECT_NODE, id, x, y, NODE_SIZE, NODE_SIZE, NODE_COLOUR);
  if (!node) return 0;
  // An id that names no box on this canvas is passed on as a null end, and the call still returns
  // 1.
  LinkNode(static_cast<cRelationshipNode*>(node), FindLinkableBox(panel, parentId),
           FindLinkableBox(panel, childId));
  // Only the pair asks for automatic placement: -1, -1 does, while -1, 40 is kept as given.
  if (x == -1 && y == -1) PlaceNode(node);
  return 1;
}

int DiagramAddBlock(HWND canvas, int boxId, int kind, int capacity, int format, const LOGFONT* font,
                    COLORREF colour) {
  cEntityBox* box = FindBox(canvas, boxId);
  if (!box) return DIAGRAM_BLOCK_NONE;
  // Without a font the block gets an all-zero LOGFONT, which GDI reads as its default height and
  // face.
  LOGFONT copy{};
  if (font) copy = *font;
  return BoxAddBlock(box, kind, capacity, format, copy, colour);
}

int DiagramAddTextLine(HWND canvas, int boxId, int block, const char* text) {
  cEntityBox* box = FindBox(canvas, boxId);
  if (!box) return 0;
  BoxAddLine(box, block, text);
  // The 1 says only that the box was found; what became of the block number or the text is not
  // reported.
  return 1;
}

int DiagramAddIconRow(HWND canvas, int boxId, int block, const char* text, uint32_t colour,
                      int iconKind) {
  cEntityBox* box = FindBox(canvas, boxId);
  if (!box) return 0;
  BoxAddRow(box, block, text, colour, DiagramIcon(iconKind));
  return 1;
}

int DiagramSetBlockText(HWND canvas, int boxId, int block, const char* text) {
  cEntityBox* box = FindBox(canvas, boxId);
  if (!box) return 0;
  BoxSetText(box, block, text);
  return 1;
}

int DiagramFitBox(HWND canvas, int boxId) {
  cEntityBox* box = FindBox(canvas, boxId);
  if (!box) return 0;
  BoxFit(box);
  return 1;
}

int DiagramClearBox(HWND canvas, int boxId) {
  cEntityBox* box = FindBox(canvas, boxId);
  if (!box) return 0;
  BoxClear(box);
  return 1;
}

int DiagramRemoveObject(HWND canvas, int id) {
  cDiagramPanel* panel = DiagramPanel(canvas);
  cDiagramObject* object = DiagramFindObject(panel, id);
  if (!object) return 0;
  // The object frees itself with its window and leaves the table (the last entry takes its slot).
  DestroyWindow(object->window);
  // Mode 1 clears the canvas before drawing, which takes away the removed object's lines. It has
  // to follow DestroyWindow, or the object would still be in the table and be drawn again.
  SendMessage(canvas, DGM_REDRAWLINES, 1, 0);
  return 1;
}

bool cPopupMenu::Create() {
  // Frees the menu of an earlier Create, so the object owns at most one.
  Destroy();
  menu = CreatePopupMenu();
  return menu != nullptr;
}

void cPopupMenu::Destroy() {
  if (menu) DestroyMenu(menu);
  menu = nullptr;
}

void cPopupMenu::AppendItem(int command, const char* text) {
  if (!menu) return;
  // Command 0 stands for a separator, so no selectable item can carry it.
  if (command == 0) {
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  } else {
    AppendMenu(menu, MF_STRING, static_cast<uintptr_t>(command), text);
  }
}

void cPopupMenu::CheckItem(int command, bool checked) {
  if (menu)
    CheckMenuItem(menu, static_cast<UINT>(command),
                  MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

void cPopupMenu::Show(HWND owner) {
  if (!menu) return;
  POINT at{0, 0};
  GetCursorPos(&at);
  // GetCursorPos gives the screen coordinates this call expects. Without TPM_RETURNCMD the choice
  // reaches the owner as WM_COMMAND.
  TrackPopupMenu(menu, TPM_RIGHTBUTTON, at.x, at.y, 0, owner, nullptr);
}
