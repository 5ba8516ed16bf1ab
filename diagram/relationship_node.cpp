// Relationship nodes and lines: linking, choosing and spreading the sides of box line ends,
// routing after a move, automatic placement of nodes, and drawing or erasing the lines.
#include "diagram/relationship_node.h"

#include <cstdlib>

#include "diagram/diagram_panel.h"

namespace {

// Makes only the holder's half of a connection. The link enters the table before ChooseSide runs,
// because spreading looks for it there. A node's link keeps side 'X', as ChooseSide acts on boxes
// only.
cLink* AddLink(cDiagramObject* holder, cDiagramObject* other, int role) {
  if (holder->linkCount >= OBJECT_MAX_LINKS) return nullptr;
  auto* link = new cLink{other, role, 0, 0, 'X'};
  holder->links[holder->linkCount++] = link;
  ChooseSide(holder, link);
  return link;
}

// Removes exactly this link (the undoing of a failed linking).
void DropLink(cDiagramObject* holder, cLink* link) {
  for (int i = 0; i < holder->linkCount; ++i) {
    if (holder->links[i] != link) continue;
    delete link;
    // The last link fills the gap: removing the first of three moves the third to slot 0 and
    // clears slot 2. If the removed link was the last, nothing moves and no side is chosen.
    holder->links[i] = holder->links[--holder->linkCount];
    holder->links[holder->linkCount] = nullptr;
    if (i < holder->linkCount) ChooseSide(holder, holder->links[i]);
    return;
  }
}

// True when both links lead to the same object, as for a node whose parent and child are one box.
// Callers must then tell the two links apart by their order.
bool IsSelfJoinPair(const cDiagramObject* object) {
  return object->linkCount == 2 && object->links[0]->other == object->links[1]->other;
}

int CentreX(const cDiagramObject* o) {
  return o->x + o->width / 2;
}
int CentreY(const cDiagramObject* o) {
  return o->y + o->height / 2;
}

// Ends on a horizontal side are ordered by the other object's x, those on a vertical side by its
// y, so that neighbouring lines do not cross without need.
int Key(const cLink* link, char side) {
  return side == 'U' || side == 'D' ? CentreX(link->other) : CentreY(link->other);
}

// Changes only the coordinate along the side; the one across it stays as ChooseSide set it. The
// array is large enough because AddLink never exceeds OBJECT_MAX_LINKS.
void SpreadOne(cDiagramObject* object, char side) {
  int chosen[OBJECT_MAX_LINKS];
  int n = 0;
  for (int i = 0; i < object->linkCount; ++i)
    if (object->links[i]->side == side) chosen[n++] = i;
  if (n == 0) return;
  for (int p = 0; p + 1 < n; ++p) {
    for (int q = p + 1; q < n; ++q) {
      if (Key(object->links[chosen[q]], side) < Key(object->links[chosen[p]], side))
        std::swap(chosen[p], chosen[q]);
    }
  }
  const bool across = side == 'U' || side == 'D';
  // Three ends on a side 100 long get a spacing of 25 and sit at 25, 50 and 75.
  const int spacing = (across ? object->width : object->height) / (n + 1);
  for (int k = 0; k < n; ++k) {
    cLink* link = object->links[chosen[k]];
    (across ? link->attachX : link->attachY) = (k + 1) * spacing;
  }
}

}  // namespace

// Only matching links count down nth, so 1 finds the second link to the same object, whatever lies
// between.
cLink* FindLinkTo(cDiagramObject* holder, cDiagramObject* other, int nth) {
  for (int i = 0; i < holder->linkCount; ++i) {
    if (holder->links[i]->other != other) continue;
    if (nth-- == 0) return holder->links[i];
  }
  return nullptr;
}

// Each line needs a link at both ends, four in all. The box ends are made first, and the node's
// own links follow in the order parent, child. Any full table undoes the links made so far.
bool LinkNode(cRelationshipNode* node, cDiagramObject* parentBox, cDiagramObject* childBox) {
  if (!parentBox || !childBox) return false;
  cLink* parentLink = AddLink(parentBox, node, LINK_PARENT);
  if (!parentLink) return false;
  cLink* childLink = AddLink(childBox, node, LINK_CHILD);
  if (!childLink) {
    DropLink(parentBox, parentLink);
    return false;
  }
  cLink* toParent = AddLink(node, parentBox, LINK_NODE);
  if (!toParent) {
    DropLink(parentBox, parentLink);
    DropLink(childBox, childLink);
    return false;
  }
  cLink* toChild = AddLink(node, childBox, LINK_NODE);
  if (!toChild) {
    DropLink(parentBox, parentLink);
    DropLink(childBox, childLink);
    DropLink(node, toParent);
    return false;
  }
  // Both lines start at the node's centre, (5, 5) for a node of 10 x 10.
  toParent->attachX = toChild->attachX = node->width / 2;
  toParent->attachY = toChild->attachY = node->height / 2;
  SendMessage(node->canvas, DGM_REDRAWLINES, 1, 0);
  return true;
}

// Removes one end only: the other object keeps its link until this is called for it too, and a
// pair of links to the same object takes two calls.
void RemoveLinkTo(cDiagramObject* holder, cDiagramObject* other) {
  cLink* link = FindLinkTo(holder, other, 0);
  if (link) DropLink(holder, link);
}

// The centres tell which corner of the box faces the other object; the larger distance from that
// corner picks the side. For a box at (0, 0) of 100 x 60 and a centre at (200, 100), the corner is
// (100, 60), the distances are 100 and 40, and the side is 'R'.
void ChooseSide(cDiagramObject* object, cLink* link) {
  if (!object || !link || object->kind != OBJECT_BOX) return;
  const int cx = CentreX(link->other), cy = CentreY(link->other);
  const int ox = CentreX(object), oy = CentreY(object);
  const int dx = cx - ox, dy = cy - oy;
  // A difference of zero counts as positive, so objects with the same centre fall in quadrant 1.
  const int quadrant = dx >= 0 ? (dy >= 0 ? 1 : 2) : (dy >= 0 ? 3 : 4);
  const int cornerX = dx >= 0 ? object->width : 0;
  const int cornerY = dy >= 0 ? object->height : 0;
  const int hx = cx - (object->x + cornerX), hy = cy - (object->y + cornerY);
  char side = std::abs(hx) >= std::abs(hy) ? (hx >= 0 ? 'R' : 'L') : (hy >= 0 ? 'D' : 'U');
  // Only the two sides that meet at the corner can be chosen.
  switch (quadrant) {
    case 1:
      // Example: for a box of 100 x 60 at (0, 0) and a centre at (55, 70), the distances from the
      // corner are -45 and 10. That gives 'L', which does not meet this corner, so it becomes 'D'.
      side = side == 'U' ? 'R' : side == 'L' ? 'D' : side;
      break;
    case 2:
      side = side == 'D' ? 'R' : side == 'L' ? 'U' : side;
      break;
    case 3:
      side = side == 'U' ? 'L' : side == 'R' ? 'D' : side;
      break;
    default:
      side = side == 'D' ? 'L' : side == 'R' ? 'U' : side;
      break;
  }
  link->side = side;
  // All four points lie just outside the box: -1 before the left or top edge, the full width or
  // height past the right or bottom one. The middle of the side is provisional, as the spreading
  // below replaces it.
  switch (side) {
    case 'U':
      link->attachX = object->width / 2;
      link->attachY = -1;
      break;
    case 'D':
      link->attachX = object->width / 2;
      link->attachY = object->height;
      break;
    case 'L':
      link->attachX = -1;
      link->attachY = object->height / 2;
      break;
    default:
      link->attachX = object->width;
      link->attachY = object->height / 2;
      break;
  }
  SpreadSide(object, side);
}

// A node's ends have side 'X', which no pass matches, so they stay at its centre.
void SpreadSide(cDiagramObject* object, char side) {
  if (side == 'A') {
    for (char s : {'U', 'D', 'L', 'R'}) SpreadOne(object, s);
  } else {
    SpreadOne(object, side);
  }
}

// To be called after an object moves or changes size. It chooses the sides of a box's own ends,
// then those at the far end of each link.
void RouteLinks(cDiagramObject* object) {
  if (object->kind == OBJECT_BOX) {
    for (int i = 0; i < object->linkCount; ++i) ChooseSide(object, object->links[i]);
  }
  // Both links lead to one object, where the loop below would find the first link twice and leave
  // the second as it was.
  if (IsSelfJoinPair(object)) {
    cDiagramObject* p = object->links[0]->other;
    ChooseSide(p, FindLinkTo(p, object, 0));
    SpreadSide(p, 'A');
    ChooseSide(p, FindLinkTo(p, object, 1));
    SpreadSide(p, 'A');
    return;
  }
  for (int i = 0; i < object->linkCount; ++i) {
    cDiagramObject* p = object->links[i]->other;
    ChooseSide(p, FindLinkTo(p, object, 0));
    SpreadSide(p, 'A');
  }
}

void PlaceNode(cDiagramObject* node) {
  if (!node || node->kind != OBJECT_NODE) return;
  int x, y;
  if (IsSelfJoinPair(node)) {
    const cDiagramObject* box = node->links[0]->other;
    // A box at (100, 100) of 80 x 60 puts the node at (190, 130), just right of its middle.
    x = box->x + box->width + 10;
    y = box->y + box->height / 2;
  } else {
    if (node->linkCount == 2) {
      const cDiagramObject* parent = node->links[0]->other;
      const cDiagramObject* child = node->links[1]->other;
      // Midway between the centres: 100 and 300 with a node 10 wide give x = 195.
      x = (CentreX(parent) + CentreX(child)) / 2 - node->width / 2;
      y = (CentreY(parent) + CentreY(child)) / 2 - node->height / 2;
    } else {
      // An unlinked node has no boxes to sit between: it stays where it is.
      x = node->x;
      y = node->y;
    }
    x = std::max(0, x);
    y = std::max(0, y);
    // Out of every object that covers it; x and y only grow, so this ends.
    cDiagramPanel* panel = DiagramPanel(node->canvas);
    for (bool moved = panel != nullptr; moved;) {
      moved = false;
      for (int i = 0; i < panel->count; ++i) {
        const cDiagramObject* o = panel->objects[i];
        if (o == node) continue;
        // Only an object that holds the whole node counts as covering it. A node at (50, 40) in a
        // box of 100 x 60 at (0, 0) goes to its lower right corner, (100, 60). The scan then
        // repeats, since an object checked earlier may cover the new place.
        if (x >= o->x && y >= o->y && x + node->width <= o->x + o->width &&
            y + node->height <= o->y + o->height) {
          x = o->x + o->width;
          y = o->y + o->height;
          moved = true;
        }
      }
    }
  }
  // The limit is applied after the search, so that moving out of objects cannot carry the node
  // beyond it.
  node->x = std::min(x, MODEL_POSITION_MAX);
  node->y = std::min(y, MODEL_POSITION_MAX);
  UpdateCentre(node);
  RouteLinks(node);
  PlaceObjectWindow(node, TRUE);
  if (node->panel) PanelReach(node->panel, node->x + node->width, node->y + node->height);
  SendMessage(node->mainWindow, DGM_OBJECTMOVED, static_cast<WPARAM>(node->id),
              MAKELPARAM(node->x, node->y));
}

// Erasing draws the same strokes in the background colour, so it must run while positions and line
// ends are still those last drawn.
void DrawLines(cDiagramObject* node, bool erase) {
  if (!node || node->linkCount == 0) return;
  const COLORREF background = DiagramBackgroundColour();
  HDC dc = GetDC(node->canvas);
  // Drawn in logical units: the context maps them through the zoom and the scroll offsets.
  const int zoom = node->panel ? node->panel->zoom : 100;
  if (zoom != 100) {
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, 100, 100, nullptr);
    SetViewportExtEx(dc, zoom, zoom, nullptr);
  }
  // The offsets are already in screen pixels and are not zoomed: x = 200 at 50 % with an offset of
  // 40 lands on pixel 60.
  SetViewportOrgEx(dc, -node->offsetX, -node->offsetY, nullptr);
  SetROP2(dc, R2_COPYPEN);
  SetBkColor(dc, background);
  HPEN pen = CreatePen(PS_SOLID, 1, erase ? background : RGB(0, 0, 0));
  HGDIOBJ old = SelectObject(dc, pen);
  const bool selfJoin = IsSelfJoinPair(node);
  for (int i = 0; i < node->linkCount; ++i) {
    const cLink* link = node->links[i];
    cDiagramObject* box = link->other;
    // With both links on one box, the node's link i belongs to the box's i-th link to it;
    // otherwise both lines would run to the same end.
    const cLink* end = FindLinkTo(box, node, selfJoin ? i : 0);
    if (!end) continue;
    MoveToEx(dc, node->x + link->attachX, node->y + link->attachY, nullptr);
    const int ex = box->x + end->attachX;
    const int ey = box->y + end->attachY;
    // The line bends 10 units outside the box, so its last stretch meets the side at a right
    // angle: an 'R' end at (100, 30) is reached through (110, 30).
    const int outX = ex + (end->side == 'L' ? -10 : end->side == 'R' ? 10 : 0);
    const int outY = ey + (end->side == 'U' ? -10 : end->side == 'D' ? 10 : 0);
    LineTo(dc, outX, outY);
    LineTo(dc, ex, ey);
    if (end->role == LINK_CHILD) {
      // Two strokes opening away from the box.
      const int ax = end->side == 'L' ? -5 : end->side == 'R' ? 5 : -5;
      // On side 'R' the strokes go to (+5, -5) and (+5, +5) from the end, on side 'D' to (-5, +5)
      // and (+5, +5).
      const int ay = end->side == 'U' ? -5 : end->side == 'D' ? 5 : -5;
      const int bx = end->side == 'L' ? -5 : end->side == 'R' ? 5 : 5;
      const int by = end->side == 'U' ? -5 : end->side == 'D' ? 5 : 5;
      MoveToEx(dc, ex, ey, nullptr);
      LineTo(dc, ex + ax, ey + ay);
      MoveToEx(dc, ex, ey, nullptr);
      LineTo(dc, ex + bx, ey + by);
    }
  }
  SelectObject(dc, old);
  ReleaseDC(node->canvas, dc);
  DeleteObject(pen);
}

void cRelationshipNode::Paint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  SetMapMode(dc, MM_TEXT);
  HPEN grey = CreatePen(PS_SOLID, 1, RGB(0x80, 0x80, 0x80));
  RECT client;
  GetClientRect(window, &client);
  PaintFrame(dc, client.right, client.bottom, fillColour, grey);
  DeleteObject(grey);
  if (selected) PaintSelectionFrame(dc, this);
  // The lines lie outside this small window, so DrawLines takes the canvas's context and not the
  // one being painted here. While objects are being dragged, a repaint of the node leaves them
  // out.
  if (DiagramDragState() != DRAG_MOVING) DrawLines(this, false);
  EndPaint(window, &ps);
}
