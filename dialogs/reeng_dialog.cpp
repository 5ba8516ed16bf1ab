// "DLG_Reeng": reverse engineering of an SQL script into the emptied model. Only scripts are
// read; the "Database" choice and its fields stay disabled. The script is the one the file name
// field shows, typed or chosen with "Browse..."; with the field empty, the last one of this run.
#include <cstdio>

#include "dialogs/dialog_context.h"
#include "dialogs/dialog_support.h"
#include "dialogs/model_dialogs.h"
#include "model/model.h"
#include "resources/control_ids.h"
#include "resources/resources.h"
#include "reverse/error_log.h"
#include "reverse/import.h"

namespace {

constexpr int kDatabaseControls[] = {IDC_REENG_DATABASE,      IDC_REENG_DATABASE_LABEL,
                                     IDC_REENG_USER_LABEL,    IDC_REENG_PASSWORD_LABEL,
                                     IDC_REENG_DATABASE_NAME, IDC_REENG_USER,
                                     IDC_REENG_PASSWORD};

cDialogBrush gReengBrush;
cChooseScript gChooseScript = nullptr;  // the opener's file chooser, for this opening

void InitReeng(HWND dialog) {
  gReengBrush.Create();
  CheckRadioButton(dialog, IDC_REENG_SCRIPT, IDC_REENG_DATABASE, IDC_REENG_SCRIPT);
  for (int id : kDatabaseControls) EnableItem(dialog, id, false);
  FillServerList(dialog, IDC_REENG_SERVERS, gModel.stamp.server);
}

void RunReverseEngineering(HWND dialog) {
  const int at = ComboSelection(dialog, IDC_REENG_SERVERS);
  if (at >= 0) gModel.stamp.server = static_cast<int32_t>(ComboData(dialog, IDC_REENG_SERVERS, at));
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
