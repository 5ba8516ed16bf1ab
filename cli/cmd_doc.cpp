// kdm doc MODEL.ker -o FILE.html [--view physical|logical] [--level entity|attribute|definition]:
// the documentation page. Its diagram is drawn by the desktop program's code, so like
// `kdm render` the command checks the arguments and becomes kdm-render.
#include "cli/cli.h"

// In cmd_render.cpp: checks the arguments and runs kdm-render (for the page when `doc`).
int RunDrawingProgram(const cCommand& self, const std::vector<std::string>& args, bool doc);

int RunDocCommand(const cCommand& self, const std::vector<std::string>& args) {
  return RunDrawingProgram(self, args, true);
}
