// "DLG_RucniVsuvky": the user's texts written before and after the SQL script, stored whole as
// the edits return them (line breaks as CR LF).
#include "dialogs/dialog_support.h"
#include "dialogs/model_dialogs.h"
#include "model/stamp.h"
#include "resources/control_ids.h"
#include "resources/resources.h"

namespace {

// Lets the user edit a caller's pair of texts in a modal dialog. RunAddInDialog passes the address
// of its argument as the creation parameter, and AddInProc keeps it in the shared state when the
// dialog opens, fills both edits from it and writes back on OK only. The texts must therefore
// outlive the modal call, and the single state record serves one dialog at a time.
struct cAddInState {
  cDialogBrush brush;
  cAddInText* texts = nullptr;
} gAddInDlg;

LRESULT AddInProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      gAddInDlg.brush.Create();
      gAddInDlg.texts = reinterpret_cast<cAddInText*>(lParam);
      SetDlgItemText(dialog, IDC_ADDIN_BEGIN, gAddInDlg.texts->beginText.c_str());
      SetDlgItemText(dialog, IDC_ADDIN_END, gAddInDlg.texts->endText.c_str());
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        gAddInDlg.texts->SetAddInText(ADDIN_BEGIN, GetDlgItemString(dialog, IDC_ADDIN_BEGIN));
        gAddInDlg.texts->SetAddInText(ADDIN_END, GetDlgItemString(dialog, IDC_ADDIN_END));
        EndModelDialog(dialog, 1, gAddInDlg.brush);
      } else if (LOWORD(wParam) == IDCANCEL) {
        EndModelDialog(dialog, 0, gAddInDlg.brush);
      }
      return TRUE;
    case WM_DESTROY:
      gAddInDlg.brush.Delete();
      return TRUE;
    default:
      return gAddInDlg.brush.Colour(msg, wParam);
  }
}

}  // namespace

// Returns 1 after OK and 0 after Cancel, which leaves the texts untouched.
LRESULT RunAddInDialog(HWND owner, cAddInText& texts) {
  return DialogBoxParam(ProgramInstance(), "DLG_RucniVsuvky", owner, AddInProc,
                        reinterpret_cast<LPARAM>(&texts));
}
