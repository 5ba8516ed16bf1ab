// kdm-render MODEL.ker FILE.png VIEW LEVEL: the drawing of `kdm render`, which checks the
// arguments and runs this program from its own folder. VIEW is physical or logical, LEVEL
// entity, attribute or definition. Messages and exit statuses are those of kdm.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "cli/cli.h"
#include "shell/render.h"
#include "shell/shell.h"

int main(int argc, char** argv) {
  const std::string view = argc == 5 ? argv[3] : "", level = argc == 5 ? argv[4] : "";
  if ((view != "physical" && view != "logical") ||
      (level != "entity" && level != "attribute" && level != "definition")) {
    std::fprintf(stderr,
                 "usage: %s MODEL.ker FILE.png physical|logical entity|attribute|definition\n"
                 "  (run by 'kdm render', which describes the arguments)\n",
                 RENDER_PROGRAM);
    return EXIT_USAGE;
  }
  // Batch use draws offscreen, also where a display is at hand.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const std::string model = argv[1], out = argv[2];
  if (!LoadModel(model)) return EXIT_IO;
  const UINT viewCommand = view == "logical" ? CMD_LOGICAL_VIEW : CMD_PHYSICAL_VIEW;
  const UINT levelCommand = level == "entity"       ? CMD_ENTITY_LEVEL
                            : level == "definition" ? CMD_DEFINITION_LEVEL
                                                    : CMD_ATTRIBUTE_LEVEL;
  std::string reason;
  if (!RenderDiagram(out, viewCommand, levelCommand, &reason)) return IoError(out, reason);
  return EXIT_OK;
}
