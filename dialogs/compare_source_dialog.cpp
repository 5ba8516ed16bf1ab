// "DLG_PorovnaniDB": the live database the open model is compared with. The data source is one
// unixODBC knows or a connection string typed in its place; the password lives in its field and
// in the caller's source only while the comparison is open. The database is read when
// "Compare" is pressed; a failure shows the driver's diagnostic and the dialog stays open.
#include <string>

#include "compare/schema.h"
#include "dialogs/dialog_support.h"
#include "dialogs/live_source_fields.h"
#include "dialogs/model_dialogs.h"
#include "live/live.h"
#include "resources/control_ids.h"
#include "resources/resources.h"

namespace {

struct cCompareSourceState {
  cDialogBrush brush;
  cReadDatabase read = nullptr;
  cLiveSource* source = nullptr;
  cSchema* schema = nullptr;
} gSourceDlg;

void InitSource(HWND dialog) {
  gSourceDlg.brush.Create();
  FillDataSources(dialog, IDC_DEPLOY_SOURCE);  // then the last source chosen
  const cLiveSource& last = *gSourceDlg.source;
  SetDlgItemText(dialog, IDC_DEPLOY_SOURCE, ModelTextOfUtf8(last.connection).c_str());
  SetDlgItemText(dialog, IDC_DEPLOY_USER, ModelTextOfUtf8(last.user).c_str());
  SetDlgItemText(dialog, IDC_CMP_SCHEMA, ModelTextOfUtf8(last.schema).c_str());
}

void ReadSource(HWND dialog) {
  cLiveSource source = LiveSourceOfFields(dialog, IDC_DEPLOY_SOURCE, IDC_DEPLOY_USER,
                                          IDC_DEPLOY_PASSWORD, IDC_CMP_SCHEMA);
  if (source.connection.empty()) {
    ShowError(dialog, MSG_NO_SOURCE_CHOSEN);
    return;
  }
  std::string error;
  cSchema schema;
  if (!gSourceDlg.read || !gSourceDlg.read(source, schema, error)) {
    ShowError(dialog, ModelTextOfUtf8(std::string(MSG_DATABASE_UNREADABLE) + error).c_str());
    return;
  }
  *gSourceDlg.source = std::move(source);
  *gSourceDlg.schema = std::move(schema);
  EndModelDialog(dialog, 1, gSourceDlg.brush);
}

LRESULT SourceProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG:
      InitSource(dialog);
      return TRUE;
    case WM_COMMAND:
      if (HIWORD(wParam) != 0) return FALSE;
      switch (LOWORD(wParam)) {
        case IDOK:
          ReadSource(dialog);
          return TRUE;
        case IDCANCEL:
          EndModelDialog(dialog, 0, gSourceDlg.brush);
          return TRUE;
        default:
          return FALSE;
      }
    case WM_DESTROY:
      gSourceDlg.brush.Delete();
      return TRUE;
    default:
      return gSourceDlg.brush.Colour(msg, wParam);
  }
}

}  // namespace

LRESULT RunCompareSourceDialog(HWND owner, cReadDatabase read, cLiveSource& source,
                               cSchema& schema) {
  gSourceDlg.read = read;
  gSourceDlg.source = &source;
  gSourceDlg.schema = &schema;
  const LRESULT result = DialogBoxParam(ProgramInstance(), "DLG_PorovnaniDB", owner, SourceProc, 0);
  gSourceDlg.source = nullptr;
  gSourceDlg.schema = nullptr;
  return result;
}
