// kdm render MODEL.ker -o FILE.png|FILE.svg [--view physical|logical]
//   [--level entity|attribute|definition]: the diagram as the desktop program draws it,
// offscreen, into a picture of the used area (SVG when the file name ends in ".svg").
//
// The drawing is done by kdm-render, a program beside kdm that links the desktop program's
// window code; kdm itself loads no window libraries, which would cost every other command more
// time than its own work. kdm checks the arguments and then becomes kdm-render.
#include "cli/cli.h"

// Checks the arguments and runs kdm-render (for the documentation page when `doc`).
int RunDrawingProgram(const cCommand& self, const std::vector<std::string>& args, bool doc) {
  cArguments a;
  int status = EXIT_OK;
  if (!ParseArguments(self, args, {"-o", "--view", "--level"}, {}, 1, &a, &status)) return status;
  if (!a.Has("-o"))
    return UsageError(
        self, doc ? "the option -o FILE.html is required" : "the option -o FILE.png is required");
  const std::string view = a.Has("--view") ? a.Value("--view") : "physical";
  const std::string level = a.Has("--level") ? a.Value("--level") : "attribute";
  if (view != "physical" && view != "logical")
    return UsageError(self, "--view must be physical or logical");
  if (level != "entity" && level != "attribute" && level != "definition")
    return UsageError(self, "--level must be entity, attribute or definition");
  if (IsOutputTheInput(a.positional[0], a.Value("-o"))) return EXIT_IO;
  std::vector<std::string> words{a.positional[0], a.Value("-o"), view, level};
  if (doc) words.insert(words.begin(), "doc");
  return RunRenderProgram(words, a.Value("-o"));
}

int RunRenderCommand(const cCommand& self, const std::vector<std::string>& args) {
  return RunDrawingProgram(self, args, false);
}
