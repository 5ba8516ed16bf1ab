// "DLG_Prevod": the model moved to another server (ConvertModel). "Convert"
// converts to the chosen server and lists what that lost; the dialog stays
// open to show the list until "Close".
#include <string>
#include <vector>

#include "dialogs/dialog_support.h"
#include "dialogs/model_dialogs.h"
#include "model/convert.h"
#include "model/model.h"
#include "resources/control_ids.h"
#include "resources/resources.h"

namespace {

// Runs one modal dialog from RunConvertDialog and keeps its state in gConvertDlg, which
// WM_INITDIALOG resets for each run. IDOK takes the code stored with the chosen combo entry, hands
// it to ConvertModel and refills the loss list. IDCANCEL ends the dialog and turns the converted
// flag into its result.
struct cConvertState {
  cDialogBrush brush;
  bool converted = false;
} gConvertDlg;

LRESULT ConvertProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG:
      gConvertDlg.brush.Create();
      gConvertDlg.converted = false;
      FillServerList(dialog, IDC_CONV_SERVERS, gModel.stamp.server);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        const int at = ComboSelection(dialog, IDC_CONV_SERVERS);
        if (at < 0) return TRUE;
        const auto code = static_cast<int32_t>(ComboData(dialog, IDC_CONV_SERVERS, at));
        std::vector<std::string> losses;
        // A false return leaves the list and the flag as the last successful conversion left them.
        if (!ConvertModel(code, &losses)) return TRUE;
        gConvertDlg.converted = true;
        ListClear(dialog, IDC_CONV_LOSSES);
        if (losses.empty()) losses.push_back(MSG_CONVERSION_LOST_NOTHING);
        for (const std::string& line : losses) ListAdd(dialog, IDC_CONV_LOSSES, line, 0);
      } else if (LOWORD(wParam) == IDCANCEL) {
        // The result is 1 as soon as one conversion in this run has succeeded, even if a later one
        // failed.
        EndModelDialog(dialog, gConvertDlg.converted ? 1 : 0, gConvertDlg.brush);
      }
      return TRUE;
    case WM_DESTROY:
      gConvertDlg.brush.Delete();
      return TRUE;
    default:
      return gConvertDlg.brush.Colour(msg, wParam);
  }
}

}  // namespace

LRESULT RunConvertDialog(HWND owner) {
  return DialogBoxParam(ProgramInstance(), "DLG_Prevod", owner, ConvertProc, 0);
}
