// Arranging a diagram: the entities in layers, parents above children, each
// relationship's node between its two boxes and the stamp box apart, computed
// by Graphviz's dot. The layout knows positions and sizes only; what a box
// measures is the caller's (the diagram draws the boxes and knows their fonts).
#pragma once

#include <functional>
#include <string>

struct cEntity;

// The drawing area of a diagram, in pixels.
constexpr int CANVAS_WIDTH = 3600;
constexpr int CANVAS_HEIGHT = 4800;

struct cLayoutSize {
  int width = 0, height = 0;  // pixels
};

// What the layout must keep apart: each box as the diagram draws it, the stamp
// box at its place and the side of a relationship node.
struct cLayoutSizes {
  std::function<cLayoutSize(const cEntity&)> box;
  cLayoutSize stamp;
  int nodeSize = 10;
};

// Where an arrangement left the diagram: the extent of every box and node.
struct cLayoutExtent {
  int width = 0, height = 0;
};

// Gives every entity and relationship node of the current model a new
// position within 0..MODEL_POSITION_MAX: layers top down along the
// relationships (parents above children), each node just above its child's box
// (below the parent's), separate parts packed in rows, everything below the
// stamp box, which stays where it is. Boxes and nodes never overlap (the lines,
// drawn straight, may cross boxes). A part drawn wider than the positions reach
// has its wide layers staggered over more layers. In a model whose
// relationships together reach across very many layers, the longest reaches
// are not ranked: their nodes stand just above the child, and the parent may
// stand anywhere. A drawing that still reaches past the positions is cut into
// bands laid one below the other or side by side, so that only at a cut does a
// child stand elsewhere than below its parent. `extent` (if given) says how far
// the drawing reaches (its far boxes' edges), which may be past the canvas for
// a large model. Returns false and leaves every position as it was
// when the layout cannot be computed or no cut makes it fit; `reason` (if
// given) then says why.
bool ArrangeModel(const cLayoutSizes& sizes, cLayoutExtent* extent = nullptr,
                  std::string* reason = nullptr);
