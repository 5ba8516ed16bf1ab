// kdm render MODEL.ker -o FILE.png [--view physical|logical] [--level entity|attribute|definition]:
// the diagram as the desktop program draws it, offscreen, into a picture of the used area.
#include <cstdlib>

#include "cli/cli.h"

#ifdef KDM_WITH_UI
#include "shell/render.h"
#include "shell/shell.h"
#endif

int RunRenderCommand(const cCommand& self, const std::vector<std::string>& args) {
  cArguments a;
  int status = EXIT_OK;
  if (!ParseArguments(self, args, {"-o", "--view", "--level"}, {}, 1, &a, &status)) return status;
  if (!a.Has("-o")) return UsageError(self, "the option -o FILE.png is required");
  const std::string view = a.Has("--view") ? a.Value("--view") : "physical";
  const std::string level = a.Has("--level") ? a.Value("--level") : "attribute";
  if (view != "physical" && view != "logical")
    return UsageError(self, "--view must be physical or logical");
  if (level != "entity" && level != "attribute" && level != "definition")
    return UsageError(self, "--level must be entity, attribute or definition");
#ifdef KDM_WITH_UI
  // Batch use draws offscreen, also where a display is at hand.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  if (!LoadModel(a.positional[0])) return EXIT_IO;
  const UINT viewCommand = view == "logical" ? CMD_LOGICAL_VIEW : CMD_PHYSICAL_VIEW;
  const UINT levelCommand = level == "entity"       ? CMD_ENTITY_LEVEL
                            : level == "definition" ? CMD_DEFINITION_LEVEL
                                                    : CMD_ATTRIBUTE_LEVEL;
  std::string reason;
  if (!RenderDiagram(a.Value("-o"), viewCommand, levelCommand, &reason))
    return IoError(a.Value("-o"), reason);
  return EXIT_OK;
#else
  return IoError(a.Value("-o"), "this kdm was built without the desktop program's drawing");
#endif
}
