// Open, save, save as, repository import, SQL script and HTML report.
//
// A failed read leaves the model as the reader left it, without a file name; a failed write
// keeps the model modified and its file name, so nothing the user did is lost unnoticed.
#include "shell/file_commands.h"

#include "fileio/safe_write.h"
#include "generators/html_report.h"
#include "generators/sql_script.h"
#include "model/model.h"
#include "modelfile/model_file.h"
#include "shell/render.h"
#include "shell/shell.h"

namespace {

// Runs the file menu commands and tells the user how each one ended. RunFileCommand asks for a
// path, hands the work to the reader or a writer, then brings the shell's file name and modified
// flag in line with the result. Both save commands meet in SaveModelTo, and the script and report
// first pass IsTheModelFile so that they cannot replace the open model.
void FileError(HWND owner, const std::string& what, const std::string& path,
               const std::string& reason) {
  std::string text = what + "\n" + path;
  if (!reason.empty()) text += "\n" + reason;
  MessageBox(owner, text.c_str(), PRODUCT_NAME, MB_OK | MB_ICONERROR);
}

// Returns false before the file name, modified flag or recent list is touched when the write
// fails. `path` may be gShell.currentFile itself, in which case the assignment below changes
// nothing.
bool SaveModelTo(HWND hwnd, const std::string& path) {
  // Comes before the write so that the file holds the stamp as marked; the stamp's box is filled
  // again after it.
  gModel.stamp.MarkModified();
  if (!WriteWholeModel(hwnd, path)) return false;
  gShell.currentFile = path;
  SetModified(hwnd, 0, 1);
  BuildStampBox(gShell.canvas, FILL_REFRESH);
  NoteRecentFile(path);
  ShowStatusMessage("Model saved: " + path);
  return true;
}

// True (after telling the user) when writing `path` would replace the open
// model's own file.
bool IsTheModelFile(HWND owner, const std::string& what, const std::string& path) {
  // A model without a file name has no file to protect, so every path passes.
  if (gShell.currentFile.empty() || !IsSameFile(gShell.currentFile, path)) return false;
  FileError(owner, what, path, "It is the model file " + gShell.currentFile + ".");
  return true;
}

// "SQL script written: /path/file.sql (12 tables, 3 relationships)", or that it was not.
std::string WrittenText(const char* what, bool written, const std::string& path) {
  if (!written) return std::string(what) + " not written: " + path;
  // The counts come from the live model, not from the written file; one table and no relationships
  // give "(1 table, 0 relationships)".
  const int tables = gModel.entities.Count(), relationships = gModel.relationships.Count();
  return std::string(what) + " written: " + path + " (" + FormatInt(tables) +
         (tables == 1 ? " table, " : " tables, ") + FormatInt(relationships) +
         (relationships == 1 ? " relationship)" : " relationships)");
}

}  // namespace

bool ReadWholeModel(HWND owner, const std::string& path) {
  if (ReadModelFile(path, false)) return true;
  FileError(owner, "Cannot read the model file:", path, ModelFileError());
  return false;
}

bool WriteWholeModel(HWND owner, const std::string& path) {
  if (WriteModelFile(path)) return true;
  FileError(owner, "Error saving model:", path, ModelFileError());
  return false;
}

void RunFileCommand(HWND hwnd, unsigned command) {
  // Filled only when ChooseFile returns nonzero, so each use must follow that check.
  char chosen[SHELL_PATH_LIMIT];
  HWND canvas = gShell.canvas;
  switch (command) {
    case CMD_OPEN_MODEL:
      // Both questions come before anything is cleared: refusing either leaves the open model as
      // it was.
      if (!ConfirmSaveChanges(hwnd) || !ChooseFile(hwnd, FILE_OPEN_MODEL, chosen)) return;
      // Cleared before the read, so that after a failed one CMD_SAVE_MODEL asks for a path instead
      // of overwriting the previous file.
      gShell.currentFile.clear();
      ClearModelAndDiagram(canvas);
      if (ReadWholeModel(hwnd, chosen)) {
        gShell.currentFile = chosen;
        NoteRecentFile(chosen);
      }
      // Runs after a failed read too, so the diagram shows whatever the model now holds.
      RefreshDiagram(canvas, FILL_BUILD);
      SetModified(hwnd, 0, 1);
      return;
    case CMD_SAVE_MODEL:
      // An unmodified model is not written, even without a file name; CMD_SAVE_MODEL_AS has no
      // such test.
      if (!gShell.modified) return;
      if (!gShell.currentFile.empty()) {
        SaveModelTo(hwnd, gShell.currentFile);
      } else if (ChooseFile(hwnd, FILE_SAVE_MODEL, chosen)) {
        SaveModelTo(hwnd, chosen);
      }
      return;
    case CMD_SAVE_MODEL_AS:
      if (ChooseFile(hwnd, FILE_SAVE_MODEL, chosen)) SaveModelTo(hwnd, chosen);
      return;
    case CMD_IMPORT_REPOSITORY: {
      // A single attribute is enough to refuse the import.
      if (gModel.attributes.Count() > 0) {
        MessageBox(hwnd,
                   "This version limit -\nYou can import attribute repository\nonly into empty "
                   "model.",
                   PRODUCT_NAME, MB_OK | MB_ICONERROR);
        return;
      }
      if (!ChooseFile(hwnd, FILE_OPEN_MODEL, chosen)) return;
      std::string message;
      // A message from the reader replaces the general error box, so the user sees one box, not
      // two.
      if (!ReadModelFile(chosen, true, &message)) {
        if (!message.empty())
          MessageBox(hwnd, message.c_str(), PRODUCT_NAME, MB_OK | MB_ICONERROR);
        else
          FileError(hwnd, "Cannot import the attribute repository from:", chosen, ModelFileError());
      }
      // Reached after a failed import as well, because the model stays as the reader left it.
      SetModified(hwnd, 1, 0);
      return;
    }
    case CMD_SAVE_SQL: {
      if (!ChooseFile(hwnd, FILE_SAVE_SCRIPT, chosen)) return;
      if (IsTheModelFile(hwnd, "Error saving SQL script:", chosen)) return;
      std::string reason;
      const bool written = WriteSqlScript(chosen, &reason);
      if (!written) FileError(hwnd, "Error saving SQL script:", chosen, reason);
      // The status line follows in both cases; after a failure it says "not written".
      ShowStatusMessage(WrittenText("SQL script", written, chosen));
      return;
    }
    case CMD_SAVE_HTML: {
      if (!ChooseFile(hwnd, FILE_SAVE_REPORT, chosen)) return;
      // Tests every file of the report before the first is written, so a clash with the model file
      // leaves none half done.
      for (const std::string& file : HtmlReportFiles(chosen))
        if (IsTheModelFile(hwnd, "Error saving HTML report.", file)) return;
      std::string reason;
      const bool written =
          WriteHtmlReport(chosen, gShell.applicationDir, gShell.currentFile, &reason);
      if (!written) FileError(hwnd, "Error saving HTML report.", chosen, reason);
      ShowStatusMessage(WrittenText("HTML report", written, chosen));
      return;
    }
    case CMD_SAVE_DOC: {
      // The page's diagram is the one in the window: its view and level.
      if (!ChooseFile(hwnd, FILE_SAVE_DOC, chosen)) return;
      std::string reason;
      if (!SaveDocumentation(chosen, gShell.view, gShell.level, gShell.currentFile, &reason))
        FileError(hwnd, "Error saving documentation.", chosen, reason);
      return;
    }
    default:
      return;
  }
}
