// "DLG_Razitko": the stamp's four texts; the times and the server are shown only.
#include "dialogs/dialog_support.h"
#include "dialogs/model_dialogs.h"
#include "model/datatype.h"
#include "model/stamp.h"
#include "resources/resources.h"

namespace {

constexpr int ID_PROJECT = 180, ID_VERSION = 181, ID_AUTHOR = 182, ID_COMPANY = 183;
constexpr int ID_CREATED = 184, ID_MODIFIED = 185, ID_SERVER = 186;

struct cStampState {
  cDialogBrush brush;
  cStamp* stamp = nullptr;
} gStampDlg;

LRESULT StampProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  cStamp*& s = gStampDlg.stamp;
  switch (msg) {
    case WM_INITDIALOG: {
      gStampDlg.brush.Create();
      s = reinterpret_cast<cStamp*>(lParam);
      SetDlgItemText(dialog, ID_PROJECT, s->project);
      SetDlgItemText(dialog, ID_VERSION, s->version);
      SetDlgItemText(dialog, ID_AUTHOR, s->author);
      SetDlgItemText(dialog, ID_COMPANY, s->company);
      SetDlgItemText(dialog, ID_CREATED, s->created);
      SetDlgItemText(dialog, ID_MODIFIED, s->modified);
      SetDlgItemText(dialog, ID_SERVER, ServerName(s->server));
      for (int id : {ID_CREATED, ID_MODIFIED, ID_SERVER}) EnableItem(dialog, id, false);
      for (int id : {ID_PROJECT, ID_VERSION, ID_AUTHOR, ID_COMPANY})
        SendDlgItemMessage(dialog, id, EM_LIMITTEXT, STAMP_TEXT_LIMIT, 0);
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        s->SetStampText(s->project, GetDlgItemString(dialog, ID_PROJECT));
        s->SetStampText(s->version, GetDlgItemString(dialog, ID_VERSION));
        s->SetStampText(s->author, GetDlgItemString(dialog, ID_AUTHOR));
        s->SetStampText(s->company, GetDlgItemString(dialog, ID_COMPANY));
        EndModelDialog(dialog, 1, gStampDlg.brush);
      } else if (LOWORD(wParam) == IDCANCEL) {
        EndModelDialog(dialog, 0, gStampDlg.brush);
      }
      return TRUE;
    case WM_DESTROY:
      gStampDlg.brush.Delete();
      return TRUE;
    default:
      return gStampDlg.brush.Colour(msg, wParam);
  }
}

}  // namespace

LRESULT RunStampDialog(HWND owner, cStamp& stamp) {
  return DialogBoxParam(ProgramInstance(), "DLG_Razitko", owner, StampProc,
                        reinterpret_cast<LPARAM>(&stamp));
}
