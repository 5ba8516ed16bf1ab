// "DLG_Deploy": the model's script run on a live database. The data source is one unixODBC knows
// or a connection string typed in its place; the password lives in its field only while the
// dialog is open. Tables are dropped first only when "Drop existing tables first" is ticked. A
// refused statement is shown with the server's SQLSTATE and message, and the dialog stays open.
#include <string>

#include "dialogs/dialog_support.h"
#include "dialogs/live_source_fields.h"
#include "dialogs/model_dialogs.h"
#include "live/live.h"
#include "resources/control_ids.h"
#include "resources/resources.h"

namespace {

cDialogBrush gDeployBrush;

void InitDeploy(HWND dialog) {
  gDeployBrush.Create();
  FillDataSources(dialog, IDC_DEPLOY_SOURCE);
}

void Deploy(HWND dialog) {
  cLiveSource source =
      LiveSourceOfFields(dialog, IDC_DEPLOY_SOURCE, IDC_DEPLOY_USER, IDC_DEPLOY_PASSWORD);
  if (source.connection.empty()) {
    ShowError(dialog, MSG_NO_SOURCE_CHOSEN);
    return;
  }
  cDeployOptions options;
  options.dropExisting = IsDlgButtonChecked(dialog, IDC_DEPLOY_DROP) == BST_CHECKED;
  cDeployReport report;
  std::string error;
  if (!DeployModel(source, options, report, error)) {
    ShowError(dialog, DeployFailureText(report, error).c_str());
    return;
  }
  MessageBox(dialog, DeployDoneText(source, report).c_str(), PRODUCT_NAME,
             MB_OK | MB_ICONINFORMATION);
  EndModelDialog(dialog, 1, gDeployBrush);
}

LRESULT DeployProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG:
      InitDeploy(dialog);
      return TRUE;
    case WM_COMMAND:
      if (HIWORD(wParam) != 0) return FALSE;
      switch (LOWORD(wParam)) {
        case IDOK:
          Deploy(dialog);
          return TRUE;
        case IDCANCEL:
          EndModelDialog(dialog, 0, gDeployBrush);
          return TRUE;
        default:
          return FALSE;
      }
    case WM_DESTROY:
      gDeployBrush.Delete();
      return TRUE;
    default:
      return gDeployBrush.Colour(msg, wParam);
  }
}

}  // namespace

std::string DeployFailureText(const cDeployReport& report, const std::string& error) {
  std::string text;
  if (report.failed.empty()) {
    text = std::string(MSG_DATABASE_UNREACHABLE) + error;
  } else {
    const cFailedStatement& failed = report.failed.front();
    text = std::string(MSG_STATEMENT_REFUSED) + failed.statement + "\n\n" +
           (failed.sqlState.empty() ? "" : failed.sqlState + ": ") + failed.message + "\n\n" +
           (report.transactional
                ? "Nothing was changed: the whole script was rolled back."
                : std::to_string(report.executed) + " of " + std::to_string(report.statements) +
                      " statements ran before it.");
  }
  return ModelTextOfUtf8(text);  // the driver's texts are UTF-8
}

std::string DeployDoneText(const cLiveSource& source, const cDeployReport& report) {
  return ModelTextOfUtf8(std::to_string(report.executed) + " statements run on " +
                         ShownSource(source) + (report.transactional ? " in one transaction" : ""));
}

LRESULT RunDeployDialog(HWND owner) {
  return DialogBoxParam(ProgramInstance(), "DLG_Deploy", owner, DeployProc, 0);
}
