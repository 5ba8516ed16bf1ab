// "DLG_Multidim": the dimensions of a star schema and the tables of each, in order; "Ok"
// generates the schema. The dialog's limits (8 dimensions of 8 valid, distinct table names) keep
// the generated model within every table capacity.
#include <vector>

#include "dialogs/dialog_support.h"
#include "dialogs/model_dialogs.h"
#include "model/star_schema.h"
#include "resources/resources.h"

namespace {

constexpr int ID_DIMENSIONS = 240, ID_ADD_DIMENSION = 241, ID_DELETE_DIMENSION = 242,
              ID_TABLES = 243, ID_ADD_TABLE = 244, ID_DELETE_TABLE = 245, ID_DIMENSION_NAME = 246,
              ID_TABLE_NAME = 102;

struct cMultidimState {
  cDialogBrush brush;
  std::vector<cDimension> dimensions;
} gMultidim;

void FillTables(HWND dialog) {
  ListClear(dialog, ID_TABLES);
  const int at = ListSelection(dialog, ID_DIMENSIONS);
  if (at < 0 || at >= static_cast<int>(gMultidim.dimensions.size())) return;
  for (const std::string& t : gMultidim.dimensions[static_cast<std::size_t>(at)].tables)
    ListAdd(dialog, ID_TABLES, t, 0);
}

void ClearFields(HWND dialog) {
  SetDlgItemText(dialog, ID_DIMENSION_NAME, "");
  SetDlgItemText(dialog, ID_TABLE_NAME, "");
}

void AfterDimensionChange(HWND dialog) {
  FillTables(dialog);
  ClearFields(dialog);
  SetFocus(GetDlgItem(dialog, ID_DIMENSION_NAME));
}

void AddDimension(HWND dialog) {
  const std::string name = GetDlgItemString(dialog, ID_DIMENSION_NAME);
  if (!name.empty() && gMultidim.dimensions.size() < MAX_DIMENSIONS) {
    gMultidim.dimensions.emplace_back();
    ListSelect(dialog, ID_DIMENSIONS, static_cast<int>(ListAdd(dialog, ID_DIMENSIONS, name, 0)));
  }
  AfterDimensionChange(dialog);
}

void DeleteDimension(HWND dialog) {
  const int at = ListSelection(dialog, ID_DIMENSIONS);
  if (at >= 0 && at < static_cast<int>(gMultidim.dimensions.size())) {
    gMultidim.dimensions.erase(gMultidim.dimensions.begin() + at);
    ListDelete(dialog, ID_DIMENSIONS, at);
    const int count = ListCount(dialog, ID_DIMENSIONS);
    if (count > 0) ListSelect(dialog, ID_DIMENSIONS, at < count ? at : count - 1);
  }
  AfterDimensionChange(dialog);
}

void AddTable(HWND dialog) {
  const std::string name = GetDlgItemString(dialog, ID_TABLE_NAME);
  if (const char* refusal = CheckDimensionTableName(gMultidim.dimensions, name)) {
    ShowError(dialog, refusal);
    return;
  }
  const int at = ListSelection(dialog, ID_DIMENSIONS);
  if (at >= 0 && at < static_cast<int>(gMultidim.dimensions.size())) {
    std::vector<std::string>& tables = gMultidim.dimensions[static_cast<std::size_t>(at)].tables;
    if (tables.size() < MAX_DIMENSION_TABLES) tables.push_back(name);
    FillTables(dialog);
  }
  SetDlgItemText(dialog, ID_TABLE_NAME, "");
  SetFocus(GetDlgItem(dialog, ID_TABLE_NAME));
}

void DeleteTable(HWND dialog) {
  const int dimension = ListSelection(dialog, ID_DIMENSIONS);
  const int at = ListSelection(dialog, ID_TABLES);
  if (dimension < 0 || dimension >= static_cast<int>(gMultidim.dimensions.size())) return;
  std::vector<std::string>& tables =
      gMultidim.dimensions[static_cast<std::size_t>(dimension)].tables;
  if (at < 0 || at >= static_cast<int>(tables.size())) return;
  tables.erase(tables.begin() + at);
  FillTables(dialog);
  ClearFields(dialog);
  const int count = ListCount(dialog, ID_TABLES);
  if (count > 0) ListSelect(dialog, ID_TABLES, at < count ? at : count - 1);
  SetFocus(GetDlgItem(dialog, ID_TABLE_NAME));
}

LRESULT MultidimProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG:
      gMultidim.brush.Create();
      gMultidim.dimensions.clear();
      SendDlgItemMessage(dialog, ID_DIMENSION_NAME, EM_LIMITTEXT, DIMENSION_NAME_LIMIT, 0);
      SendDlgItemMessage(dialog, ID_TABLE_NAME, EM_LIMITTEXT, DIMENSION_NAME_LIMIT, 0);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case ID_DIMENSIONS:
          if (HIWORD(wParam) == LBN_SELCHANGE) {
            FillTables(dialog);
            ClearFields(dialog);
            SetFocus(GetDlgItem(dialog, ID_TABLE_NAME));
          }
          break;
        case ID_ADD_DIMENSION:
          AddDimension(dialog);
          break;
        case ID_DELETE_DIMENSION:
          DeleteDimension(dialog);
          break;
        case ID_ADD_TABLE:
          AddTable(dialog);
          break;
        case ID_DELETE_TABLE:
          DeleteTable(dialog);
          break;
        case IDOK:
          GenerateStarSchema(gMultidim.dimensions);
          EndModelDialog(dialog, 1, gMultidim.brush);
          break;
        case IDCANCEL:
          EndModelDialog(dialog, 0, gMultidim.brush);
          break;
        default:
          return FALSE;
      }
      return TRUE;
    case WM_DESTROY:
      gMultidim.brush.Delete();
      gMultidim.dimensions.clear();
      return TRUE;
    default:
      return gMultidim.brush.Colour(msg, wParam);
  }
}

}  // namespace

LRESULT RunMultidimDialog(HWND owner) {
  return DialogBoxParam(ProgramInstance(), "DLG_Multidim", owner, MultidimProc, 0);
}
