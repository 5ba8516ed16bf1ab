// kdm render MODEL.ker -o FILE.png|FILE.svg [--view physical|logical]
//   [--level entity|attribute|definition]: the diagram as the desktop program draws it,
// offscreen, into a picture of the used area (SVG when the file name ends in ".svg").
//
// The drawing is done by kdm-render, a program beside kdm that links the desktop program's
// window code; kdm itself loads no window libraries, which would cost every other command more
// time than its own work. kdm checks the arguments and then becomes kdm-render.
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <initializer_list>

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
#ifdef KDM_WITH_UI
  const std::string program = RenderProgramPath();
  if (program.empty())
    return IoError(a.Value("-o"), std::string("cannot find ") + RENDER_PROGRAM +
                                      " beside kdm: " + std::strerror(errno));
  const std::string out = a.Value("-o");
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  if (doc) argv.push_back(const_cast<char*>("doc"));
  for (const std::string* word :
       std::initializer_list<const std::string*>{&a.positional[0], &out, &view, &level})
    argv.push_back(const_cast<char*>(word->c_str()));
  argv.push_back(nullptr);
  std::fflush(nullptr);
  execv(program.c_str(), argv.data());
  return IoError(out, "cannot run " + program + ": " + std::strerror(errno));
#else
  return IoError(a.Value("-o"), "this kdm was built without the desktop program's drawing");
#endif
}

int RunRenderCommand(const cCommand& self, const std::vector<std::string>& args) {
  return RunDrawingProgram(self, args, false);
}
