// "DLG_Reeng": reverse engineering into the emptied model, of an SQL script or of a live
// database. The script is the one the file name field shows, typed or chosen with "Browse...";
// with the field empty, the last one of this run. A database is a data source unixODBC knows or
// a connection string typed in its place, with a user, a password and optionally a schema; the
// password lives in its field only while the dialog is open and is never stored.
#include <cstdio>

#include "dialogs/dialog_context.h"
#include "dialogs/dialog_support.h"
#include "dialogs/live_source_fields.h"
#include "dialogs/model_dialogs.h"
#include "live/live.h"
#include "model/model.h"
#include "resources/control_ids.h"
#include "resources/resources.h"
#include "reverse/error_log.h"
#include "reverse/import.h"

namespace {

// Enabled while "Database" is chosen; the script's two while "SQL script" is.
constexpr int kDatabaseControls[] = {IDC_REENG_DATABASE_LABEL, IDC_REENG_USER_LABEL,
                                     IDC_REENG_PASSWORD_LABEL, IDC_REENG_SCHEMA_LABEL,
                                     IDC_REENG_DATABASE_NAME,  IDC_REENG_USER,
                                     IDC_REENG_PASSWORD,       IDC_REENG_SCHEMA};
constexpr int kScriptControls[] = {IDC_REENG_FILE_NAME, IDC_REENG_BROWSE};

cDialogBrush gReengBrush;
cChooseScript gChooseScript = nullptr;  // the opener's file chooser, for this opening

void ShowChoice(HWND dialog, bool database) {
  for (int id : kDatabaseControls) EnableItem(dialog, id, database);
  for (int id : kScriptControls) EnableItem(dialog, id, !database);
}

void InitReeng(HWND dialog) {
  gReengBrush.Create();
  CheckRadioButton(dialog, IDC_REENG_SCRIPT, IDC_REENG_DATABASE, IDC_REENG_SCRIPT);
  ShowChoice(dialog, false);
  FillServerList(dialog, IDC_REENG_SERVERS, gModel.stamp.server);
  FillDataSources(dialog, IDC_REENG_DATABASE_NAME);
}

// The catalogue of the data source into the model; the server list stands for a DBMS the model
// does not know. A source that cannot be read keeps the dialog open with the driver's message.
void ReadDatabase(HWND dialog) {
  cLiveSource source = LiveSourceOfFields(dialog, IDC_REENG_DATABASE_NAME, IDC_REENG_USER,
                                          IDC_REENG_PASSWORD, IDC_REENG_SCHEMA);
  if (source.connection.empty()) {
    ShowError(dialog, MSG_NO_SOURCE_CHOSEN);
    return;
  }
  std::string error;
  cReverseSummary summary;
  if (!ReadLiveModel(source, summary, error)) {
    const std::string text = std::string(MSG_DATABASE_UNREADABLE) + ModelTextOfUtf8(error);
    ShowError(dialog, text.c_str());
    return;
  }
  const std::string said =
      ReverseSummaryText(summary) + " - read from " + ModelTextOfUtf8(ShownSource(source));
  MessageBox(dialog, said.c_str(), PRODUCT_NAME, MB_OK | MB_ICONINFORMATION);
  EndModelDialog(dialog, 1, gReengBrush);
}

void RunReverseEngineering(HWND dialog) {
  const int at = ComboSelection(dialog, IDC_REENG_SERVERS);
  if (at >= 0) gModel.stamp.server = static_cast<int32_t>(ComboData(dialog, IDC_REENG_SERVERS, at));
  if (IsDlgButtonChecked(dialog, IDC_REENG_DATABASE) == BST_CHECKED) {
    ReadDatabase(dialog);
    return;
  }
  // A path typed into the field counts as one chosen with "Browse...".
  const std::string typed = GetDlgItemString(dialog, IDC_REENG_FILE_NAME);
  if (!typed.empty()) ReengScriptPath() = typed;
  const std::string& path = ReengScriptPath();
  // Without a readable script there is nothing to build; the user may browse again or cancel.
  if (path.empty()) {
    ShowError(dialog, MSG_NO_SCRIPT_CHOSEN);
    return;
  }
  std::string error;
  cReverseSummary summary;
  if (!ReverseEngineerScript(path, &error, &summary)) {
    if (error.empty()) error = path;
    char text[SHELL_PATH_LIMIT + 200];
    std::snprintf(text, sizeof text, MSG_SCRIPT_UNREADABLE, error.c_str());
    ShowError(dialog, text);
    return;
  }
  // What was read and what was lost, so that a script read in part does not pass for whole.
  const std::string said = ReverseSummaryText(summary) + " - see " + ErrorLogPath(path);
  MessageBox(dialog, said.c_str(), PRODUCT_NAME, MB_OK | MB_ICONINFORMATION);
  EndModelDialog(dialog, 1, gReengBrush);
}

LRESULT ReengProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG:
      InitReeng(dialog);
      return TRUE;
    case WM_COMMAND:
      if (HIWORD(wParam) != 0) return FALSE;
      switch (LOWORD(wParam)) {
        case IDOK:
          RunReverseEngineering(dialog);
          return TRUE;
        case IDCANCEL:
          EndModelDialog(dialog, 0, gReengBrush);
          return TRUE;
        case IDC_REENG_SCRIPT:
        case IDC_REENG_DATABASE:
          ShowChoice(dialog, IsDlgButtonChecked(dialog, IDC_REENG_DATABASE) == BST_CHECKED);
          return TRUE;
        case IDC_REENG_BROWSE: {
          char chosen[SHELL_PATH_LIMIT] = {};
          if (gChooseScript && gChooseScript(dialog, chosen)) {
            ReengScriptPath() = chosen;
            SetDlgItemText(dialog, IDC_REENG_FILE_NAME, chosen);
          }
          return TRUE;
        }
        default:
          return FALSE;
      }
    case WM_DESTROY:
      gReengBrush.Delete();
      return TRUE;
    default:
      return gReengBrush.Colour(msg, wParam);
  }
}

}  // namespace

std::string& ReengScriptPath() {
  static std::string path;
  return path;
}

LRESULT RunReengDialog(HWND owner, cChooseScript chooseScript) {
  gChooseScript = chooseScript;
  return DialogBoxParam(ProgramInstance(), "DLG_Reeng", owner, ReengProc, 0);
}
