// kdm deploy MODEL.ker --dsn NAME|--connect "STRING" [--user U] [--drop-existing]:
// the model's script run on a live database.
#include <cstdio>
#include <string>

#include "cli/cli.h"
#include "cli/live_source.h"
#include "live/live.h"

int RunDeployCommand(const cCommand& self, const std::vector<std::string>& args) {
  // Looks at the raw arguments before they are parsed, so this refusal is reported ahead of any
  // general usage error.
  const std::string refused = PasswordOptionProblem(args);
  if (!refused.empty()) return UsageError(self, refused);
  cArguments a;
  int status = EXIT_OK;
  if (!ParseArguments(self, args, {"--dsn", "--connect", "--user"}, {"--drop-existing"}, 1, &a,
                      &status))
    return status;
  cLiveSource source;
  std::string problem;
  // The source is settled before the model is read, so a mistake in the options ends as a usage
  // error without touching the file.
  if (!LiveSourceOf(a, &source, &problem)) return UsageError(self, problem);
  if (!LoadModel(a.positional[0])) return EXIT_IO;

  cDeployOptions options;
  options.dropExisting = a.flags.count("--drop-existing") != 0;
  cDeployReport report;
  std::string error;
  const bool deployed = DeployModel(source, options, report, error);
  // Printed before the outcome is examined, so refused statements are shown even when the
  // deployment as a whole succeeds.
  for (const cFailedStatement& failed : report.failed)
    std::fprintf(stderr, "kdm: the server refused:\n%s\n%s: %s\n", failed.statement.c_str(),
                 failed.sqlState.c_str(), failed.message.c_str());
  if (!deployed) {
    // With no refused statement, the failure lies elsewhere and only the error text explains it.
    // Otherwise the message depends on the transaction: with one nothing remains, without one the
    // statements already executed stay in effect.
    if (report.failed.empty())
      std::fprintf(stderr, "kdm: %s: %s\n", ShownSource(source).c_str(), error.c_str());
    else if (report.transactional)
      std::fprintf(stderr, "kdm: nothing was changed: the whole script was rolled back\n");
    else
      std::fprintf(stderr, "kdm: %d of %d statements ran before the failure\n", report.executed,
                   report.statements);
    return EXIT_IO;
  }
  std::fprintf(stderr, "%d statements run on %s%s\n", report.executed, ShownSource(source).c_str(),
               report.transactional ? " in one transaction" : "");
  return EXIT_OK;
}
