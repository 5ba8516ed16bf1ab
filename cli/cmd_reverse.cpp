// kdm reverse SCRIPT.sql -o MODEL.ker [--server CODE]: a model built from an
// SQL script; problems in the script go to kdmreeng.err beside it.
// kdm reverse --dsn NAME|--connect "STRING" [--user U] [--schema S] -o MODEL.ker:
// the same from the catalogue of a live database.
#include <cstdio>
#include <string>

#include "cli/cli.h"
#include "cli/live_source.h"
#include "live/live.h"
#include "model/model.h"
#include "modelfile/model_file.h"
#include "reverse/error_log.h"
#include "reverse/import.h"

namespace {

int ReverseLiveSource(const cCommand& self, const std::vector<std::string>& args) {
  cArguments a;
  int status = EXIT_OK;
  if (!ParseArguments(self, args, {"-o", "--dsn", "--connect", "--user", "--schema", "--server"},
                      {"--catalogue-functions"}, 0, &a, &status))
    return status;
  if (!a.Has("-o")) return UsageError(self, "option -o is required");
  int32_t server = 0;
  if (a.Has("--server")) {
    server = ParseServerCode(a.Value("--server"));
    if (server <= 0) return UsageError(self, ServerCodeProblem(a.Value("--server")));
  }
  cLiveSource source;
  std::string problem;
  if (!LiveSourceOf(a, &source, &problem)) return UsageError(self, problem);
  ClearModel();
  // The server of a DBMS the model does not know; a known one is taken from the source.
  if (server > 0) gModel.stamp.server = server;
  std::string error;
  cReverseSummary summary;
  cLiveReadOptions options;
  options.catalogueFunctionsOnly = a.flags.count("--catalogue-functions") != 0;
  if (!ReadLiveModel(source, summary, error, options)) {
    std::fprintf(stderr, "kdm: %s: %s\n", ShownSource(source).c_str(), error.c_str());
    return EXIT_IO;
  }
  std::fprintf(stderr, "%s — read from %s\n", ReverseSummaryText(summary).c_str(),
               ShownSource(source).c_str());
  gModel.stamp.MarkModified();
  if (!WriteModelFile(a.Value("-o"))) return IoError(a.Value("-o"), ModelFileError());
  return EXIT_OK;
}

}  // namespace

int RunReverseCommand(const cCommand& self, const std::vector<std::string>& args) {
  const std::string refused = PasswordOptionProblem(args);
  if (!refused.empty()) return UsageError(self, refused);
  if (NamesLiveSource(args)) return ReverseLiveSource(self, args);
  cArguments a;
  int status = EXIT_OK;
  if (!ParseArguments(self, args, {"-o", "--server"}, {"--grid"}, 1, &a, &status)) return status;
  if (!a.Has("-o")) return UsageError(self, "option -o is required");
  int32_t server = 0;
  if (a.Has("--server")) {
    server = ParseServerCode(a.Value("--server"));
    if (server <= 0) return UsageError(self, ServerCodeProblem(a.Value("--server")));
  }

  if (IsOutputTheInput(a.positional[0], a.Value("-o"))) return EXIT_IO;

  // As the reverse engineering dialog does: an empty model, then the chosen server.
  ClearModel();
  if (server > 0) gModel.stamp.server = server;
  const std::string& script = a.positional[0];
  std::string error;
  cReverseSummary summary;
  if (!ReverseEngineerScript(script, &error, &summary, a.flags.count("--grid") == 0)) {
    std::fprintf(stderr, "kdm: %s\n", error.c_str());  // names the file and the reason
    return EXIT_IO;
  }
  // What was read and what was lost, so that a script read only in part
  // does not pass for a complete one.
  std::fprintf(stderr, "%s — see %s\n", ReverseSummaryText(summary).c_str(),
               ErrorLogPath(script).c_str());
  gModel.stamp.MarkModified();  // as saving a new model does
  if (!WriteModelFile(a.Value("-o"))) return IoError(a.Value("-o"), ModelFileError());
  return EXIT_OK;
}
