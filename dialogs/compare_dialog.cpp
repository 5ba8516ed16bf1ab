// "DLG_Porovnani": the model compared with another model. The list shows the
// differences as a tree (each table, then its columns, keys and indexes, with
// their kind); below it the script that takes a database made from the other
// model to this one, in this model's dialect. "Destructive changes" writes the
// statements that may lose data into the script; "Save script..." writes it
// through the safe write. Against a live database "Apply" runs the script on
// it, after asking, and shows what the server refused. The model is not changed.
#include <string>

#include "compare/migration.h"
#include "dialogs/dialog_context.h"
#include "dialogs/dialog_support.h"
#include "dialogs/model_dialogs.h"
#include "fileio/safe_write.h"
#include "live/live.h"
#include "model/model.h"
#include "resources/control_ids.h"
#include "resources/resources.h"

namespace {

struct cCompareState {
  cDialogBrush brush;
  const cSchema* oldSchema = nullptr;
  const cSchema* newSchema = nullptr;
  std::string otherName;
  cChooseScript chooseScript = nullptr;
  const cLiveSource* database = nullptr;  // the other side, when it is a live database
  cSchemaDiff diff;
  std::string script;
} gCompareDlg;

const char* KindMark(eDiffKind kind) {
  return kind == DIFF_ADDED ? "+ " : kind == DIFF_REMOVED ? "- " : "~ ";
}

void FillDifferences(HWND dialog) {
  ListClear(dialog, IDC_CMP_DIFFERENCES);
  if (gCompareDlg.diff.Empty()) {
    ListAdd(dialog, IDC_CMP_DIFFERENCES, MSG_MODELS_EQUAL, 0);
    return;
  }
  for (const cTableDiff& t : gCompareDlg.diff.tables) {
    std::string line = std::string(KindMark(t.kind)) + t.name + " (table " + DiffKindText(t.kind);
    if (t.kind == DIFF_CHANGED && t.oldName != t.name) line += ", renamed from " + t.oldName;
    line += t.kind == DIFF_REMOVED ? ") - may lose data" : ")";
    ListAdd(dialog, IDC_CMP_DIFFERENCES, line, 0);
    for (const cDifference& d : t.items) {
      std::string item = std::string("      ") + KindMark(d.kind) + DiffItemText(d.item);
      if (!d.name.empty()) item += " " + d.name;
      item += std::string(" (") + DiffKindText(d.kind) + ")";
      if (!d.detail.empty()) item += ": " + d.detail;
      if (d.destructive) item += " - may lose data";
      ListAdd(dialog, IDC_CMP_DIFFERENCES, item, 0);
    }
  }
}

void FillScript(HWND dialog) {
  const bool destructive = IsDlgButtonChecked(dialog, IDC_CMP_DESTRUCTIVE) == BST_CHECKED;
  gCompareDlg.script = BuildMigrationScript(*gCompareDlg.oldSchema, *gCompareDlg.newSchema,
                                            gCompareDlg.diff, destructive);
  SetDlgItemText(dialog, IDC_CMP_SCRIPT, gCompareDlg.script.c_str());
}

void SaveScript(HWND dialog) {
  if (!gCompareDlg.chooseScript) return;
  char path[SHELL_PATH_LIMIT] = "";
  if (!gCompareDlg.chooseScript(dialog, path)) return;
  std::string reason;
  if (!WriteFileSafely(path, gCompareDlg.script, &reason)) {
    ShowError(dialog,
              (std::string("The script could not be written:\n") + path + "\n" + reason).c_str());
    return;
  }
  SetDlgItemText(dialog, IDC_CMP_SCRIPT_LABEL,
                 (std::string("Script (saved as ") + path + "):").c_str());
}

// The script run on the database. Once it ran, the differences shown are the
// database's past: Apply is disabled until the database is compared again.
void Apply(HWND dialog) {
  const cLiveSource* database = gCompareDlg.database;
  if (!database || gCompareDlg.diff.Empty()) return;
  const bool destructive = IsDlgButtonChecked(dialog, IDC_CMP_DESTRUCTIVE) == BST_CHECKED;
  const std::string question = "Run the script on " + ModelTextOfUtf8(ShownSource(*database)) +
                               "?\n\n" +
                               (destructive ? "It holds the changes that may lose data."
                                            : "The changes that may lose data are left out.");
  if (MessageBox(dialog, question.c_str(), PRODUCT_NAME, MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  cDeployReport report;
  std::string error;
  if (!RunLiveScript(*database, Utf8OfModelText(gCompareDlg.script), report, error)) {
    ShowError(dialog, DeployFailureText(report, error).c_str());
    return;
  }
  MessageBox(dialog, DeployDoneText(*database, report).c_str(), PRODUCT_NAME,
             MB_OK | MB_ICONINFORMATION);
  EnableWindow(GetDlgItem(dialog, IDC_CMP_APPLY), FALSE);
  SetDlgItemText(dialog, IDC_CMP_SCRIPT_LABEL,
                 ("Script (applied to " + ModelTextOfUtf8(ShownSource(*database)) + "):").c_str());
}

LRESULT CompareProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG:
      gCompareDlg.brush.Create();
      SetDlgItemText(dialog, IDC_CMP_OTHER, gCompareDlg.otherName.c_str());
      SetDlgItemText(dialog, IDC_CMP_SCRIPT_LABEL,
                     (std::string("Script for ") + ServerName(gCompareDlg.newSchema->server) +
                      (gCompareDlg.database ? ", from the database to this model:"
                                            : ", from the other model to this one:"))
                         .c_str());
      // A database shows no default marks: no script that reaches one writes them.
      CompareSchemas(*gCompareDlg.oldSchema, *gCompareDlg.newSchema, {}, gCompareDlg.diff,
                     gCompareDlg.database == nullptr);
      if (!gCompareDlg.database) {
        ShowWindow(GetDlgItem(dialog, IDC_CMP_APPLY), SW_HIDE);
      } else {
        SetWindowText(dialog, "Compare with database");
        EnableWindow(GetDlgItem(dialog, IDC_CMP_APPLY), !gCompareDlg.diff.Empty());
      }
      FillDifferences(dialog);
      FillScript(dialog);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDC_CMP_DESTRUCTIVE:
          if (HIWORD(wParam) == BN_CLICKED) FillScript(dialog);
          break;
        case IDC_CMP_SAVE:
          SaveScript(dialog);
          break;
        case IDC_CMP_APPLY:
          Apply(dialog);
          break;
        case IDOK:
        case IDCANCEL:
          EndModelDialog(dialog, 0, gCompareDlg.brush);
          break;
        default:
          break;
      }
      return TRUE;
    case WM_DESTROY:
      gCompareDlg.brush.Delete();
      return TRUE;
    default:
      return gCompareDlg.brush.Colour(msg, wParam);
  }
}

}  // namespace

LRESULT RunCompareDialog(HWND owner, const cSchema& oldSchema, const cSchema& newSchema,
                         const std::string& otherName, cChooseScript chooseScript,
                         const cLiveSource* database) {
  gCompareDlg.oldSchema = &oldSchema;
  gCompareDlg.newSchema = &newSchema;
  gCompareDlg.otherName = otherName;
  gCompareDlg.chooseScript = chooseScript;
  gCompareDlg.database = database;
  const LRESULT result = DialogBoxParam(ProgramInstance(), "DLG_Porovnani", owner, CompareProc, 0);
  gCompareDlg.oldSchema = gCompareDlg.newSchema = nullptr;
  gCompareDlg.database = nullptr;
  return result;
}
