// The main window's status bar: what is being drawn or was last written (part 0), the model's
// counts (part 1), and the view and level (part 2).
#include <string>

#include "model/model.h"
#include "shell/shell.h"

namespace {

// Only exactly 1 takes the singular, so an empty model reads "0 tables" and a single one "1
// table".
std::string Counted(int n, const char* one, const char* many) {
  return FormatInt(n) + " " + (n == 1 ? one : many);
}

// Null when nothing is being drawn, which tells UpdateStatus to fall back to the last message.
const char* DrawingHint() {
  switch (gShell.drawState) {
    case DRAW_WAIT_PARENT:
      return "Click the parent entity. Right-click to cancel.";
    case DRAW_WAIT_CHILD:
      return "Click the child entity. Right-click to cancel.";
    case DRAW_WAIT_SELFJOIN:
      return "Click the entity. Right-click to cancel.";
    case DRAW_IDLE:
      break;
  }
  return nullptr;
}

}  // namespace

std::string ModelCountsText() {
  return Counted(gModel.entities.Count(), "table", "tables") + ", " +
         Counted(gModel.attributes.Count(), "attribute", "attributes") + ", " +
         Counted(gModel.relationships.Count(), "relationship", "relationships") + ", " +
         Counted(gModel.indexes.Count(), "index", "indexes");
}

void UpdateStatus() {
  HWND window = gShell.mainWindow;
  // Without a main window nothing is shown, but a message already stored stays for the next
  // update.
  if (!IsWindow(window)) return;
  const char* hint = DrawingHint();
  // The hint covers the stored message without erasing it, so the message returns at the first
  // update after drawing ends.
  SetStatusText(window, 0, hint ? hint : gShell.statusMessage.c_str());
  SetStatusText(window, 1, ModelCountsText().c_str());
  // Any view or level not tested for here reads as physical view or attribute level.
  const std::string view =
      std::string(gShell.view == CMD_LOGICAL_VIEW ? "Logical view" : "Physical view") + ", " +
      (gShell.level == CMD_ENTITY_LEVEL       ? "entity level"
       : gShell.level == CMD_DEFINITION_LEVEL ? "definition level"
                                              : "attribute level");
  SetStatusText(window, 2, view.c_str());
}

void ShowStatusMessage(const std::string& text) {
  // Stored first, because UpdateStatus takes the text from this field.
  gShell.statusMessage = text;
  UpdateStatus();
}
