// kdm render MODEL.ker -o FILE.png [--view physical|logical] [--level entity|attribute|definition]:
// the diagram as the desktop program draws it, offscreen, into a picture of the used area.
//
// The drawing is done by kdm-render, a program beside kdm that links the desktop program's
// window code; kdm itself loads no window libraries, which would cost every other command more
// time than its own work. kdm checks the arguments and then becomes kdm-render.
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include "cli/cli.h"

namespace {

#ifdef KDM_WITH_UI
// kdm-render in the folder of the running kdm; empty when that folder cannot be told.
std::string RenderProgramPath() {
  char self[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return std::string();
  std::string path(self, static_cast<std::size_t>(n));
  return path.substr(0, path.rfind('/') + 1) + RENDER_PROGRAM;
}
#endif

}  // namespace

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
  if (IsOutputTheInput(a.positional[0], a.Value("-o"))) return EXIT_IO;
#ifdef KDM_WITH_UI
  const std::string program = RenderProgramPath();
  if (program.empty())
    return IoError(a.Value("-o"), std::string("cannot find ") + RENDER_PROGRAM +
                                      " beside kdm: " + std::strerror(errno));
  const std::string out = a.Value("-o");
  char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(a.positional[0].c_str()),
                  const_cast<char*>(out.c_str()),     const_cast<char*>(view.c_str()),
                  const_cast<char*>(level.c_str()),   nullptr};
  std::fflush(nullptr);
  execv(program.c_str(), argv);
  return IoError(out, "cannot run " + program + ": " + std::strerror(errno));
#else
  return IoError(a.Value("-o"), "this kdm was built without the desktop program's drawing");
#endif
}
