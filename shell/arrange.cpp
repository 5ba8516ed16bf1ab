// Arranging the diagram with the layout of layout/, sized from the canvas.
#include "shell/arrange.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "diagram/diagram_object.h"
#include "diagram/diagram_panel.h"
#include "diagram/relationship_node.h"
#include "layout/arrange.h"
#include "model/model.h"
#include "shell/render.h"
#include "shell/shell.h"

bool ArrangeDiagram(HWND canvas, std::string* reason) {
  const cDiagramPanel* panel = DiagramPanel(canvas);
  if (!panel) {
    if (reason) *reason = "there is no diagram to arrange";
    return false;
  }
  std::unordered_map<int, cLayoutSize> boxes;  // by entity id, as drawn
  cLayoutSizes sizes;
  for (int i = 0; i < panel->count; ++i) {
    const cDiagramObject* o = panel->objects[i];
    if (o->kind != OBJECT_BOX) continue;
    if (o->id == STAMP_BOX_ID)
      sizes.stamp = {o->width, o->height};
    else
      boxes[o->id] = {o->width, o->height};
  }
  // An entity the canvas has no box for (a full canvas) is kept free as widely
  // as any box can be drawn.
  sizes.box = [&boxes](const cEntity& e) {
    const auto it = boxes.find(e.id);
    return it != boxes.end() ? it->second : cLayoutSize{OBJECT_MAX_WIDTH, OBJECT_MAX_WIDTH};
  };
  sizes.nodeSize = NODE_SIZE;
  if (!ArrangeModel(sizes, nullptr, reason)) return false;

  // Lines follow their boxes, but nodes only move with a drag: the canvas is built anew.
  for (const cEntity* e : gModel.entities) DiagramRemoveObject(canvas, e->id);
  for (const cRelationship* r : gModel.relationships) DiagramRemoveObject(canvas, r->id);
  DiagramRemoveObject(canvas, STAMP_BOX_ID);
  RefreshDiagram(canvas, FILL_BUILD);
  return true;
}

namespace {

// Whether two of the canvas's objects overlap: sorted by left edge, each is
// compared with those that begin before it ends.
bool ObjectsOverlap(const cDiagramPanel& panel) {
  std::vector<const cDiagramObject*> objects(panel.objects.begin(), panel.objects.end());
  std::sort(objects.begin(), objects.end(),
            [](const cDiagramObject* a, const cDiagramObject* b) { return a->x < b->x; });
  for (std::size_t i = 0; i < objects.size(); ++i)
    for (std::size_t j = i + 1;
         j < objects.size() && objects[j]->x < objects[i]->x + objects[i]->width; ++j)
      if (objects[i]->y < objects[j]->y + objects[j]->height &&
          objects[j]->y < objects[i]->y + objects[i]->height)
        return true;
  return false;
}

}  // namespace

bool ArrangeWhereBoxesOverlap(HWND canvas) {
  const cDiagramPanel* panel = DiagramPanel(canvas);
  if (!panel) return false;
  if (!ObjectsOverlap(*panel)) return true;
  if (gModel.relationships.Count() == 0) return false;  // the grid is the model's own
  return ArrangeDiagram(canvas, nullptr) && !ObjectsOverlap(*DiagramPanel(canvas));
}

namespace {

constexpr const char* MSG_ARRANGE_WHILE_DRAWING =
    "A relationship is being drawn -\nfinish or cancel it (right click)\nbefore arranging the "
    "diagram.";

}  // namespace

void RunArrangeCommand(HWND owner) {
  // A drawing under way holds the boxes it was started on.
  if (gShell.drawState != DRAW_IDLE) {
    MessageBox(owner, MSG_ARRANGE_WHILE_DRAWING, PRODUCT_NAME, MB_OK | MB_ICONERROR);
    return;
  }
  std::string reason;
  if (!ArrangeDiagram(gShell.canvas, &reason)) {
    const std::string text = "The diagram cannot be arranged:\n" + reason;
    MessageBox(owner, text.c_str(), PRODUCT_NAME, MB_OK | MB_ICONERROR);
    return;
  }
  SetModified(owner, 1, 0);
  ShowStatusMessage("Diagram arranged: " + FormatInt(gModel.entities.Count()) + " tables");
}

bool ArrangeModelOffscreen(std::string* reason) {
  bool arranged = false;
  const bool drawn =
      WithRenderCanvas(CMD_PHYSICAL_VIEW, CMD_ATTRIBUTE_LEVEL, false, reason,
                       [&](HWND canvas, int, int) { arranged = ArrangeDiagram(canvas, reason); });
  return drawn && arranged;
}
