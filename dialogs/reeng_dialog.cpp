// "DLG_Reeng": reverse engineering of an SQL script into the emptied model. Only scripts are
// read; the "Database" choice and its fields stay disabled. The script is the one last chosen
// with "Browse..." in this run, not what the file name field shows.
#include <cstdio>

#include "dialogs/dialog_context.h"
#include "dialogs/dialog_support.h"
#include "dialogs/model_dialogs.h"
#include "model/model.h"
#include "resources/resources.h"
#include "reverse/import.h"

namespace {

constexpr int ID_SERVERS = 6, ID_SCRIPT = 260, ID_DATABASE = 261, ID_FILE_NAME = 262,
              ID_BROWSE = 263;
constexpr int kDatabaseControls[] = {ID_DATABASE, 12, 13, 14, 264, 265, 266};

cDialogBrush gReengBrush;
cChooseScript gChooseScript = nullptr;  // the opener's file chooser, for this opening

void InitReeng(HWND dialog) {
  gReengBrush.Create();
  CheckRadioButton(dialog, ID_SCRIPT, ID_DATABASE, ID_SCRIPT);
  for (int id : kDatabaseControls) EnableItem(dialog, id, false);
  FillServerList(dialog, ID_SERVERS, gModel.stamp.server);
}

void RunReverseEngineering(HWND dialog) {
  const int at = ComboSelection(dialog, ID_SERVERS);
  if (at >= 0) gModel.stamp.server = static_cast<int32_t>(ComboData(dialog, ID_SERVERS, at));
  const std::string& path = ReengScriptPath();
  // Without a readable script there is nothing to build; the user may browse again or cancel.
  if (path.empty()) {
    ShowError(dialog, MSG_NO_SCRIPT_CHOSEN);
    return;
  }
  std::string error;
  if (!ReverseEngineerScript(path, &error)) {
    if (error.empty()) error = path;
    char text[SHELL_PATH_LIMIT + 200];
    std::snprintf(text, sizeof text, MSG_SCRIPT_UNREADABLE, error.c_str());
    ShowError(dialog, text);
    return;
  }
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
        case ID_BROWSE: {
          char chosen[SHELL_PATH_LIMIT] = {};
          if (gChooseScript && gChooseScript(dialog, chosen)) {
            ReengScriptPath() = chosen;
            SetDlgItemText(dialog, ID_FILE_NAME, chosen);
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
