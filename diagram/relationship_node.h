// Relationship nodes and their lines: a 10 x 10 node with a line to the parent's box and one to
// the child's box, each entering a side of the box perpendicular over its last 10 pixels, with an
// arrowhead at the child. Sides are chosen from the nodes' positions and the line ends on one side
// are spread evenly along it.
#pragma once

#include "diagram/diagram_object.h"

constexpr int NODE_SIZE = 10;
constexpr uint32_t NODE_COLOUR = 0xC0C0C0;

constexpr int LINK_NODE = 0;    // a node's link to a box
constexpr int LINK_CHILD = 1;   // a box's link to a node of which it is the child (arrowhead)
constexpr int LINK_PARENT = 2;  // a box's link to a node of which it is the parent

// One line end held by an object. attachX/attachY are relative to the holder's top-left corner.
struct cLink {
  cDiagramObject* other;  // the object at the other end
  int role;               // LINK_NODE, LINK_CHILD, LINK_PARENT
  int attachX, attachY;
  char side;  // 'U', 'D', 'L', 'R' for a box's link; 'X' for a node's
};

struct cRelationshipNode final : cDiagramObject {
  void Paint() override;
};

// Links a new node to its boxes (either may be none). On failure every link added in the attempt
// is undone and false returned; on success all lines are redrawn.
bool LinkNode(cRelationshipNode* node, cDiagramObject* parentBox, cDiagramObject* childBox);
// Removes from `holder` the first link to `other`; the last link takes its slot and has its side
// chosen again.
void RemoveLinkTo(cDiagramObject* holder, cDiagramObject* other);
// The nth (0 = first) link of `holder` whose other end is `other`, or none.
cLink* FindLinkTo(cDiagramObject* holder, cDiagramObject* other, int nth);

void ChooseSide(cDiagramObject* object, cLink* link);
void SpreadSide(cDiagramObject* object, char side);  // 'U', 'D', 'L', 'R' or 'A' for all four
void RouteLinks(cDiagramObject* object);
void PlaceNode(cDiagramObject* node);
void DrawLines(cDiagramObject* node, bool erase);
