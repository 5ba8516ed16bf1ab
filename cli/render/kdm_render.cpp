// kdm-render MODEL.ker FILE.png VIEW LEVEL: the drawing of `kdm render`, which checks the
// arguments and runs this program from its own folder. VIEW is physical or logical, LEVEL
// entity, attribute or definition.
// kdm-render --arrange MODEL.ker OUT.ker: the layout of `kdm arrange`, with the boxes measured
// as the program draws them. Messages and exit statuses are those of kdm.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "cli/cli.h"
#include "modelfile/model_file.h"
#include "shell/arrange.h"
#include "shell/render.h"
#include "shell/shell.h"

namespace {

int Arrange(const std::string& model, const std::string& out) {
  if (!LoadModel(model)) return EXIT_IO;
  std::string reason;
  if (!ArrangeModelOffscreen(&reason)) return IoError(model, reason);
  if (!WriteModelFile(out)) return IoError(out, ModelFileError());
  return EXIT_OK;
}

}  // namespace

int main(int argc, char** argv) {
  // Batch use draws offscreen, also where a display is at hand.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  if (argc == 4 && std::string(argv[1]) == "--arrange") return Arrange(argv[2], argv[3]);
  const std::string view = argc == 5 ? argv[3] : "", level = argc == 5 ? argv[4] : "";
  if ((view != "physical" && view != "logical") ||
      (level != "entity" && level != "attribute" && level != "definition")) {
    std::fprintf(stderr,
                 "usage: %s MODEL.ker FILE.png physical|logical entity|attribute|definition\n"
                 "       %s --arrange MODEL.ker OUT.ker\n"
                 "  (run by 'kdm render' and 'kdm arrange', which describe the arguments)\n",
                 RENDER_PROGRAM, RENDER_PROGRAM);
    return EXIT_USAGE;
  }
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
