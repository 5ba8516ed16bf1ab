// The diagram layout through Graphviz: one graph node per entity box and one
// per relationship node, edges parent -> node -> child, laid out by dot with
// sizes fixed to what the diagram draws (one point is one pixel).
#include "layout/arrange.h"

#include <graphviz/cgraph.h>
#include <graphviz/gvc.h>
#include <pthread.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "model/model.h"

namespace {

constexpr double LAYOUT_POINTS_PER_INCH = 72.0;
constexpr int LAYOUT_MARGIN = 10;        // around the drawing and below the stamp box
constexpr int LAYOUT_NODE_GAP = 40;      // between neighbours in a layer
constexpr int LAYOUT_RANK_GAP = 30;      // between layers
constexpr int LAYOUT_LARGE_GRAPH = 400;  // boxes and nodes past which dot's effort is limited
constexpr long LAYOUT_POSITION_LIMIT = INT16_MAX;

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
  long left = 0, top = 0;  // the computed place, before it is taken into the model
};

// Graphviz's ranking and positioning recurse as deep as the graph is; on the
// default thread stack a large model would end the process. The layout runs
// on a thread of its own with room for any graph the model can hold.
constexpr std::size_t LAYOUT_STACK_BYTES = 512u << 20;

bool RunWithLargeStack(const std::function<void()>& work) {
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) return false;
  pthread_attr_setstacksize(&attributes, LAYOUT_STACK_BYTES);
  pthread_t thread;
  auto* call = new std::function<void()>(work);
  const int made = pthread_create(
      &thread, &attributes,
      [](void* p) -> void* {
        std::unique_ptr<std::function<void()>> f(static_cast<std::function<void()>*>(p));
        (*f)();
        return nullptr;
      },
      call);
  pthread_attr_destroy(&attributes);
  if (made != 0) {
    delete call;
    return false;
  }
  pthread_join(thread, nullptr);
  return true;
}

// The number of entity layers a layout needs: the longest chain of parent ->
// child along relationships that are not self-joins (a cycle, possible only in
// a damaged file, counts once round).
int LayerCount() {
  std::unordered_map<int16_t, std::vector<int16_t>> children;
  for (const cRelationship* r : gModel.relationships)
    if (r->parentEntityId != r->childEntityId)
      children[r->parentEntityId].push_back(r->childEntityId);
  std::unordered_map<int16_t, int> depth;  // 0 while being visited
  int deepest = 0;
  for (const cEntity* e : gModel.entities) {
    // Depth-first without recursion: a chain may be as long as the entity table.
    std::vector<std::pair<int16_t, std::size_t>> stack{{e->id, 0}};
    if (depth.count(e->id)) continue;
    depth[e->id] = 0;
    while (!stack.empty()) {
      auto& [id, next] = stack.back();
      const std::vector<int16_t>& kids = children[id];
      if (next < kids.size()) {
        const int16_t kid = kids[next++];
        if (!depth.count(kid)) {
          depth[kid] = 0;
          stack.push_back({kid, 0});
        }
        continue;
      }
      int d = 1;
      for (int16_t kid : kids) d = std::max(d, depth[kid] + 1);
      depth[id] = d;
      deepest = std::max(deepest, d);
      stack.pop_back();
    }
  }
  return deepest;
}

}  // namespace

bool ArrangeModel(const cLayoutSizes& sizes, cLayoutExtent* extent, std::string* reason) {
  auto fail = [reason](const std::string& why) {
    if (reason) *reason = why;
    return false;
  };
  // Each layer of boxes takes at least the smallest box, a layer of nodes and
  // two gaps; a model deeper than the positions can reach is refused before
  // any work, as is the width a layout reaches after it.
  const int layers = LayerCount();
  const long layerHeight = 16 + sizes.nodeSize + 2 * LAYOUT_RANK_GAP;
  if (layers * layerHeight > LAYOUT_POSITION_LIMIT)
    return fail("the relationships form a chain of " + std::to_string(layers) +
                " tables, too deep to lay out in layers on the diagram");

  cGraphvizContext context;
  if (!context.gvc) return fail("the layout library cannot be started");
  cGraph graph;
  graph.graph = agopen(const_cast<char*>("diagram"), Agdirected, nullptr);
  Agraph_t* g = graph.graph;
  Set(g, "rankdir", "TB");
  Set(g, "nodesep", Inches(LAYOUT_NODE_GAP));
  Set(g, "ranksep", Inches(LAYOUT_RANK_GAP));
  // Lines are the diagram's own: no edge routes to compute.
  Set(g, "splines", "none");
  // Components side by side in rows rather than one endless row of unrelated tables.
  Set(g, "pack", std::to_string(LAYOUT_MARGIN * 3));
  Set(g, "packmode", "array_u");
  // Past a few hundred tables, dot's crossing reduction and network simplex
  // run for minutes at their default limits; fewer rounds keep it to seconds
  // and change only how many lines cross, never whether boxes overlap.
  if (gModel.entities.Count() + gModel.relationships.Count() > LAYOUT_LARGE_GRAPH) {
    Set(g, "searchsize", "5");
    Set(g, "nslimit", "0.5");
    Set(g, "nslimit1", "0.5");
    Set(g, "mclimit", "0.01");
  }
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

  int laidOut = -1;
  if (!RunWithLargeStack([&] { laidOut = gvLayout(context.gvc, g, "dot"); }) || laidOut != 0)
    return fail("the layout library could not arrange the diagram");
  const boxf bounds = GD_bb(g);
  // Graphviz's y axis points up; the canvas's points down. Everything goes
  // below the stamp box and right of the margin.
  const long top =
      sizes.stamp.height > 0 ? gModel.stamp.y + sizes.stamp.height + LAYOUT_MARGIN : LAYOUT_MARGIN;
  long right = 0, bottom = 0;
  for (cPlaced& p : placed) {
    const pointf centre = ND_coord(p.node);
    p.left = std::lround(centre.x - bounds.LL.x) - p.width / 2 + LAYOUT_MARGIN;
    p.top = std::lround(bounds.UR.y - centre.y) - p.height / 2 + top;
    right = std::max(right, p.left + p.width);
    bottom = std::max(bottom, p.top + p.height);
  }
  gvFreeLayout(context.gvc, g);
  if (right > LAYOUT_POSITION_LIMIT || bottom > LAYOUT_POSITION_LIMIT)
    return fail("the arranged diagram would be " + std::to_string(right) + " x " +
                std::to_string(bottom) + " pixels, more than the diagram's positions reach");
  for (const cPlaced& p : placed) {
    *p.x = static_cast<int16_t>(std::max(0L, p.left));
    *p.y = static_cast<int16_t>(std::max(0L, p.top));
  }
  if (extent)
    *extent = {static_cast<int>(right + LAYOUT_MARGIN), static_cast<int>(bottom + LAYOUT_MARGIN)};
  return true;
}
