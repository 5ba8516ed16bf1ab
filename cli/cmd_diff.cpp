// kdm diff OLD.ker NEW.ker [-o FILE.sql] [--destructive] [--rename-map FILE]:
// the differences of two models on stdout and, with -o, the script that takes
// a database made from OLD to NEW. Exit status 0 when they are equal, 3 when
// they differ, as diff(1) has it (but 1 for a file that cannot be read).
#include <cstdio>

#include "cli/cli.h"
#include "compare/migration.h"
#include "fileio/safe_write.h"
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

}  // namespace

int RunDiffCommand(const cCommand& self, const std::vector<std::string>& args) {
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
  if (a.Has("--rename-map")) {
    std::string text, reason;
    if (!ReadText(a.Value("--rename-map"), text, reason))
      return IoError(a.Value("--rename-map"), reason);
    if (!ParseRenameMap(text, renames, reason)) return IoError(a.Value("--rename-map"), reason);
  }
  cSchema oldSchema, newSchema;
  if (!LoadModel(oldPath)) return EXIT_IO;
  DescribeSchema(gModel, oldSchema);
  // The new model stays loaded: the script is written from it.
  if (!LoadModel(newPath)) return EXIT_IO;
  DescribeSchema(gModel, newSchema);
  cSchemaDiff diff;
  CompareSchemas(oldSchema, newSchema, renames, diff);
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
