// kdm arrange MODEL.ker -o OUT.ker: the diagram arranged in layers, parents above children, as
// the desktop program's "Arrange diagram" does. The boxes are measured as the program draws
// them, so the work is done by kdm-render (see cmd_render.cpp).
#include "cli/cli.h"

int RunArrangeCommand(const cCommand& self, const std::vector<std::string>& args) {
  cArguments a;
  int status = EXIT_OK;
  if (!ParseArguments(self, args, {"-o"}, {}, 1, &a, &status)) return status;
  if (!a.Has("-o")) return UsageError(self, "the option -o OUT.ker is required");
  return RunRenderProgram({"--arrange", a.positional[0], a.Value("-o")}, a.Value("-o"));
}
