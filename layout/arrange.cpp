// The diagram layout through Graphviz: one graph node per entity box and one
// per relationship node, edges parent -> node -> child, laid out by dot with
// sizes fixed to what the diagram draws (one point is one pixel).
#include "layout/arrange.h"

#include <graphviz/cgraph.h>
#include <graphviz/gvc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "model/model.h"

namespace {

constexpr double LAYOUT_POINTS_PER_INCH = 72.0;
constexpr int LAYOUT_MARGIN = 10;  // around the drawing and below the stamp box
constexpr int16_t LAYOUT_POSITION_LIMIT = INT16_MAX;

struct cGraphvizContext {
  GVC_t* gvc = gvContext();
  ~cGraphvizContext() {
    if (gvc) gvFreeContext(gvc);
  }
};

struct cGraph {
  Agraph_t* graph = nullptr;
  ~cGraph() {
    if (graph) agclose(graph);
  }
};

// Sets a graph, node or edge attribute; cgraph wants writable texts.
void Set(void* object, const char* name, const std::string& value) {
  agsafeset(object, const_cast<char*>(name), const_cast<char*>(value.c_str()),
            const_cast<char*>(""));
}

std::string Inches(int pixels) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", std::max(pixels, 1) / LAYOUT_POINTS_PER_INCH);
  return text;
}

Agnode_t* AddNode(Agraph_t* graph, const std::string& name, int width, int height) {
  Agnode_t* node = agnode(graph, const_cast<char*>(name.c_str()), 1);
  Set(node, "shape", "box");
  Set(node, "fixedsize", "true");
  Set(node, "label", "");
  Set(node, "width", Inches(width));
  Set(node, "height", Inches(height));
  return node;
}

struct cPlaced {
  Agnode_t* node;
  int width, height;
  int16_t* x;
  int16_t* y;
};

int16_t Clamp(long value) {
  return static_cast<int16_t>(std::clamp<long>(value, 0, LAYOUT_POSITION_LIMIT));
}

}  // namespace

bool ArrangeModel(const cLayoutSizes& sizes, cLayoutExtent* extent, std::string* reason) {
  cGraphvizContext context;
  if (!context.gvc) {
    if (reason) *reason = "the layout library cannot be started";
    return false;
  }
  cGraph graph;
  graph.graph = agopen(const_cast<char*>("diagram"), Agdirected, nullptr);
  Agraph_t* g = graph.graph;
  Set(g, "rankdir", "TB");
  Set(g, "nodesep", Inches(40));
  Set(g, "ranksep", Inches(30));
  // Components side by side in rows rather than one endless row of unrelated tables.
  Set(g, "pack", std::to_string(LAYOUT_MARGIN * 3));
  Set(g, "packmode", "array_u");

  std::vector<cPlaced> placed;
  placed.reserve(static_cast<std::size_t>(gModel.entities.Count() + gModel.relationships.Count()));
  for (cEntity* e : gModel.entities) {
    const cLayoutSize size = sizes.box(*e);
    Agnode_t* node = AddNode(g, "e" + std::to_string(e->id), size.width, size.height);
    placed.push_back({node, std::max(size.width, 1), std::max(size.height, 1), &e->x, &e->y});
  }
  std::unordered_set<int16_t> isParent;  // entities that are the parent of another
  for (const cRelationship* r : gModel.relationships)
    if (r->parentEntityId != r->childEntityId) isParent.insert(r->parentEntityId);
  std::unordered_map<int16_t, int> leaves;  // staggered leaf children so far, by parent
  for (cRelationship* r : gModel.relationships) {
    Agnode_t* parent =
        agnode(g, const_cast<char*>(("e" + std::to_string(r->parentEntityId)).c_str()), 0);
    Agnode_t* child =
        agnode(g, const_cast<char*>(("e" + std::to_string(r->childEntityId)).c_str()), 0);
    if (!parent || !child)
      continue;  // a relationship whose entities are missing is not drawn either
    Agnode_t* node = AddNode(g, "r" + std::to_string(r->id), sizes.nodeSize, sizes.nodeSize);
    Agedge_t* down = agedge(g, parent, node, nullptr, 1);
    agedge(g, node, child, nullptr, 1);
    // Children that are parents of nothing would all stand in one row under
    // their parent; staggered over three layers (as Graphviz's unflatten does)
    // the drawing grows down instead of far past the canvas's width.
    if (!isParent.count(r->childEntityId) && parent != child)
      Set(down, "minlen", std::to_string(1 + leaves[r->parentEntityId]++ % 3));
    placed.push_back({node, sizes.nodeSize, sizes.nodeSize, &r->x, &r->y});
  }
  if (placed.empty()) {
    if (extent) *extent = {};
    return true;
  }

  if (gvLayout(context.gvc, g, "dot") != 0) {
    if (reason) *reason = "the layout library could not arrange the diagram";
    return false;
  }
  const boxf bounds = GD_bb(g);
  // Graphviz's y axis points up; the canvas's points down. Everything goes
  // below the stamp box and right of the margin.
  const long top =
      sizes.stamp.height > 0 ? gModel.stamp.y + sizes.stamp.height + LAYOUT_MARGIN : LAYOUT_MARGIN;
  long right = 0, bottom = 0;
  for (const cPlaced& p : placed) {
    const pointf centre = ND_coord(p.node);
    const long left = std::lround(centre.x - bounds.LL.x) - p.width / 2 + LAYOUT_MARGIN;
    const long upper = std::lround(bounds.UR.y - centre.y) - p.height / 2 + top;
    *p.x = Clamp(left);
    *p.y = Clamp(upper);
    right = std::max(right, static_cast<long>(*p.x) + p.width);
    bottom = std::max(bottom, static_cast<long>(*p.y) + p.height);
  }
  gvFreeLayout(context.gvc, g);
  if (extent)
    *extent = {static_cast<int>(right + LAYOUT_MARGIN), static_cast<int>(bottom + LAYOUT_MARGIN)};
  return true;
}
