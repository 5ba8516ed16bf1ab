// kdm diff OLD.ker NEW.ker [-o FILE.sql] [--destructive] [--rename-map FILE]:
// the differences of two models on stdout and, with -o, the script that takes
// a database made from OLD to NEW. Exit status 0 when they are equal, 3 when
// they differ, as diff(1) has it (but 1 for a file that cannot be read).
// kdm diff MODEL.ker --dsn NAME|--connect "STRING" [--user U] [--schema S]
// [-o FILE.sql] [--destructive]: the same with the live database, read
// through ODBC, as the old side; the script takes the database to the model.
#include <cstdio>

#include "cli/cli.h"
#include "cli/live_source.h"
#include "compare/migration.h"
#include "fileio/safe_write.h"
#include "live/live.h"
#include "model/model.h"
#include "modelfile/model_file.h"

namespace {

constexpr int EXIT_DIFFERENT = 3;

bool ReadText(const std::string& path, std::string& text, std::string& reason) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    reason = "cannot open the file";
    return false;
  }
  char buffer[65536];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
    text.append(buffer, n);
    if (text.size() > (16u << 20)) {
      std::fclose(f);
      reason = "the file is larger than 16 MB";
      return false;
    }
  }
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) reason = "cannot read the file";
  return !failed;
}

// The differences on stdout and, with -o, the script; the exit status.
int ReportDiff(const cArguments& a, const cSchema& oldSchema, const cSchema& newSchema,
               const cSchemaDiff& diff) {
  if (!WriteStdout(ToUtf8(DiffReport(diff)))) return IoError("standard output", "cannot write");
  if (a.Has("-o")) {
    const bool destructive = a.flags.count("--destructive") != 0;
    const std::string script = BuildMigrationScript(oldSchema, newSchema, diff, destructive);
    std::string reason;
    if (!WriteFileSafely(a.Value("-o"), script, &reason)) return IoError(a.Value("-o"), reason);
    if (!destructive) {
      int leftOut = 0;
      for (std::size_t at = script.find("-- left out, may lose data:"); at != std::string::npos;
           at = script.find("-- left out, may lose data:", at + 1))
        ++leftOut;
      if (leftOut > 0)
        std::fprintf(
            stderr,
            "kdm: %d change%s that may lose data left out of %s (--destructive writes them)\n",
            leftOut, leftOut == 1 ? "" : "s", a.Value("-o").c_str());
    }
  }
  return diff.Empty() ? EXIT_OK : EXIT_DIFFERENT;
}

bool ReadRenameMap(const cArguments& a, cRenameMap& renames, int& status) {
  if (!a.Has("--rename-map")) return true;
  std::string text, reason;
  if (!ReadText(a.Value("--rename-map"), text, reason) || !ParseRenameMap(text, renames, reason)) {
    status = IoError(a.Value("--rename-map"), reason);
    return false;
  }
  return true;
}

int DiffWithLiveSource(const cCommand& self, const std::vector<std::string>& args) {
  cArguments a;
  int status = EXIT_OK;
  if (!ParseArguments(self, args,
                      {"-o", "--rename-map", "--dsn", "--connect", "--user", "--schema"},
                      {"--destructive"}, 1, &a, &status))
    return status;
  const std::string& modelPath = a.positional[0];
  if (a.Has("-o") && IsOutputTheInput(modelPath, a.Value("-o"))) return EXIT_IO;
  cLiveSource source;
  std::string problem;
  if (!LiveSourceOf(a, &source, &problem)) return UsageError(self, problem);
  cRenameMap renames;
  if (!ReadRenameMap(a, renames, status)) return status;
  // The model first: its server maps the types of a DBMS the model does not know.
  if (!LoadModel(modelPath)) return EXIT_IO;
  const int32_t server = gModel.stamp.server;
  ClearModel();
  gModel.stamp.server = server;
  cReverseSummary summary;
  std::string error;
  if (!ReadLiveModel(source, summary, error)) {
    std::fprintf(stderr, "kdm: %s: %s\n", ShownSource(source).c_str(), error.c_str());
    return EXIT_IO;
  }
  cSchema oldSchema, newSchema;
  DescribeSchema(gModel, oldSchema);
  // The model stays loaded: the script is written from it.
  if (!LoadModel(modelPath)) return EXIT_IO;
  DescribeSchema(gModel, newSchema);
  if (oldSchema.server != newSchema.server)
    std::fprintf(stderr, "kdm: %s is a %s database, the model is for %s: types compare by name\n",
                 ShownSource(source).c_str(), ServerName(oldSchema.server),
                 ServerName(newSchema.server));
  // No script a live database is reached by writes the default mark (only
  // SQLBase's does), so a database never shows the model's marks.
  cSchemaDiff diff;
  CompareSchemas(oldSchema, newSchema, renames, diff, false);
  return ReportDiff(a, oldSchema, newSchema, diff);
}

}  // namespace

int RunDiffCommand(const cCommand& self, const std::vector<std::string>& args) {
  const std::string refused = PasswordOptionProblem(args);
  if (!refused.empty()) return UsageError(self, refused);
  if (NamesLiveSource(args)) return DiffWithLiveSource(self, args);
  cArguments a;
  int status = EXIT_OK;
  if (!ParseArguments(self, args, {"-o", "--rename-map"}, {"--destructive"}, 2, &a, &status))
    return status;
  const std::string& oldPath = a.positional[0];
  const std::string& newPath = a.positional[1];
  if (a.Has("-o") &&
      (IsOutputTheInput(oldPath, a.Value("-o")) || IsOutputTheInput(newPath, a.Value("-o"))))
    return EXIT_IO;
  cRenameMap renames;
  if (!ReadRenameMap(a, renames, status)) return status;
  cSchema oldSchema, newSchema;
  if (!LoadModel(oldPath)) return EXIT_IO;
  DescribeSchema(gModel, oldSchema);
  // The new model stays loaded: the script is written from it.
  if (!LoadModel(newPath)) return EXIT_IO;
  DescribeSchema(gModel, newSchema);
  cSchemaDiff diff;
  CompareSchemas(oldSchema, newSchema, renames, diff);
  return ReportDiff(a, oldSchema, newSchema, diff);
}
