// kdm-render [doc] MODEL.ker OUT VIEW LEVEL: the drawing of `kdm render` and `kdm doc`, which
// check the arguments and run this program from its own folder. Without "doc", OUT is the
// picture (FILE.png, or FILE.svg for a vector picture); with it, the documentation page. VIEW is
// physical or logical, LEVEL entity, attribute or definition.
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
  const bool doc = argc == 6 && std::string(argv[1]) == "doc";
  char** a = doc ? argv + 1 : argv;
  const bool counted = argc == (doc ? 6 : 5);
  const std::string view = counted ? a[3] : "", level = counted ? a[4] : "";
  if ((view != "physical" && view != "logical") ||
      (level != "entity" && level != "attribute" && level != "definition")) {
    std::fprintf(stderr,
                 "usage: %s [doc] MODEL.ker OUT physical|logical entity|attribute|definition\n"
                 "       %s --arrange MODEL.ker OUT.ker\n"
                 "  (run by 'kdm render', 'kdm doc' and 'kdm arrange', which describe the "
                 "arguments)\n",
                 RENDER_PROGRAM, RENDER_PROGRAM);
    return EXIT_USAGE;
  }
  const std::string model = a[1], out = a[2];
  if (!LoadModel(model)) return EXIT_IO;
  const UINT viewCommand = view == "logical" ? CMD_LOGICAL_VIEW : CMD_PHYSICAL_VIEW;
  const UINT levelCommand = level == "entity"       ? CMD_ENTITY_LEVEL
                            : level == "definition" ? CMD_DEFINITION_LEVEL
                                                    : CMD_ATTRIBUTE_LEVEL;
  std::string reason;
  const bool done = doc ? SaveDocumentation(out, viewCommand, levelCommand, model, &reason)
                        : RenderDiagram(out, viewCommand, levelCommand, &reason);
  if (!done) return IoError(out, reason);
  return EXIT_OK;
}
