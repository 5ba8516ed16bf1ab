// "DLG_FindEntity": the tables whose logical or physical name holds the typed text (letter case
// aside), listed as "Logical name (TABLE)" in table order and filtered as one types.
#include <algorithm>
#include <cctype>
#include <string>

#include "dialogs/dialog_support.h"
#include "dialogs/model_dialogs.h"
#include "model/model.h"
#include "resources/control_ids.h"
#include "resources/resources.h"

namespace {

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

void FillList(HWND dialog) {
  const std::string filter = Lower(GetDlgItemString(dialog, IDC_FIND_FILTER));
  ListClear(dialog, IDC_FIND_LIST);
  for (const cEntity* e : gModel.entities) {
    if (!filter.empty() && Lower(e->logicalName).find(filter) == std::string::npos &&
        Lower(e->tableName).find(filter) == std::string::npos)
      continue;
    ListAdd(dialog, IDC_FIND_LIST, e->logicalName + " (" + e->tableName + ")", e->id);
  }
  if (ListCount(dialog, IDC_FIND_LIST) > 0) ListSelect(dialog, IDC_FIND_LIST, 0);
}

void Choose(HWND dialog) {
  const int at = ListSelection(dialog, IDC_FIND_LIST);
  if (at < 0) return;  // nothing matches: the user may type again or cancel
  EndDialog(dialog, ListData(dialog, IDC_FIND_LIST, at));
}

LRESULT FindProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG:
      FillList(dialog);
      SetFocus(GetDlgItem(dialog, IDC_FIND_FILTER));
      return FALSE;  // the focus is set
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDC_FIND_FILTER:
          if (HIWORD(wParam) == EN_CHANGE) FillList(dialog);
          return TRUE;
        case IDC_FIND_LIST:
          if (HIWORD(wParam) == LBN_DBLCLK) Choose(dialog);
          return TRUE;
        case IDOK:
          Choose(dialog);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, 0);
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}

}  // namespace

LRESULT RunFindEntityDialog(HWND owner) {
  return DialogBoxParam(ProgramInstance(), "DLG_FindEntity", owner, FindProc, 0);
}
