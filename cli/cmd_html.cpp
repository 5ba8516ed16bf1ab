// kdm html MODEL.ker -o FILE.htm: the HTML report into FILE's folder.
#include "cli/cli.h"
#include "generators/html_report.h"

int RunHtmlCommand(const cCommand& self, const std::vector<std::string>& args) {
  cArguments a;
  int status = EXIT_OK;
  if (!ParseArguments(self, args, {"-o"}, {}, 1, &a, &status)) return status;
  if (!a.Has("-o")) return UsageError(self, "option -o is required");
  std::string out = a.Value("-o");
  if (!LoadModel(a.positional[0])) return EXIT_IO;
  // The report's pages go beside the frameset page, so its folder must be named.
  std::string path = out.find('/') == std::string::npos ? "./" + out : out;
  // No page of the report may be the model read.
  for (const std::string& file : HtmlReportFiles(path))
    if (IsOutputTheInput(a.positional[0], file)) return EXIT_IO;
  std::string reason;
  if (!WriteHtmlReport(path, CurrentDirectory(), a.positional[0], &reason))
    return IoError(out, reason);
  return EXIT_OK;
}
