// kdm convert MODEL.ker --server CODE -o OUT.ker: the model moved to another
// server; every change that loses something is one line on stderr.
#include <cstdio>

#include "cli/cli.h"
#include "model/convert.h"
#include "model/datatype.h"
#include "modelfile/model_file.h"

int RunConvertCommand(const cCommand& self, const std::vector<std::string>& args) {
  cArguments a;
  int status = EXIT_OK;
  if (!ParseArguments(self, args, {"-o", "--server"}, {}, 1, &a, &status)) return status;
  if (!a.Has("-o")) return UsageError(self, "option -o is required");
  if (!a.Has("--server")) return UsageError(self, "option --server is required");
  const int32_t server = ParseServerCode(a.Value("--server"));
  if (!IsServerCode(server)) return UsageError(self, "not a server code: " + a.Value("--server"));
  if (!LoadModel(a.positional[0])) return EXIT_IO;
  std::vector<std::string> losses;
  ConvertModel(server, &losses);
  for (const std::string& line : losses) std::fprintf(stderr, "loss: %s\n", ToUtf8(line).c_str());
  if (!WriteModelFile(a.Value("-o"))) return IoError(a.Value("-o"), ModelFileError());
  return EXIT_OK;
}
