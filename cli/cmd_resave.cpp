// kdm resave MODEL.ker -o OUT.ker: reads a model and writes it back, the stamp untouched.
#include "cli/cli.h"
#include "modelfile/model_file.h"

int RunResaveCommand(const cCommand& self, const std::vector<std::string>& args) {
  cArguments a;
  int status = EXIT_OK;
  if (!ParseArguments(self, args, {"-o"}, {}, 1, &a, &status)) return status;
  if (!a.Has("-o")) return UsageError(self, "option -o is required");
  if (IsOutputTheInput(a.positional[0], a.Value("-o"))) return EXIT_IO;
  if (!LoadModel(a.positional[0])) return EXIT_IO;
  if (!WriteModelFile(a.Value("-o"))) return IoError(a.Value("-o"), ModelFileError());
  return EXIT_OK;
}
