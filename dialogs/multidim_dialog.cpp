// "DLG_Multidim": the dimensions of a star schema and the tables of each, in order; "Ok"
// generates the schema. The dialog's limits (8 dimensions of 8 valid, distinct table names) keep
// the generated model within every table capacity.
#include <vector>

#include "dialogs/dialog_support.h"
#include "dialogs/model_dialogs.h"
#include "layout/estimate.h"
#include "model/star_schema.h"
#include "resources/control_ids.h"
#include "resources/resources.h"

namespace {

// `dimensions` runs parallel to the dimension list box: the entry at position n belongs to
// dimensions[n], so each addition or deletion must change both. The table list likewise shows the
// selected dimension's tables in vector order.
struct cMultidimState {
  cDialogBrush brush;
  std::vector<cDimension> dimensions;
} gMultidim;

// Shows the tables of the selected dimension. The list is cleared before the test, so without a
// selection it ends up empty.
void FillTables(HWND dialog) {
  ListClear(dialog, IDC_MDIM_TABLES);
  const int at = ListSelection(dialog, IDC_MDIM_DIMENSIONS);
  if (at < 0 || at >= static_cast<int>(gMultidim.dimensions.size())) return;
  for (const std::string& t : gMultidim.dimensions[static_cast<std::size_t>(at)].tables)
    ListAdd(dialog, IDC_MDIM_TABLES, t, 0);
}

void ClearFields(HWND dialog) {
  SetDlgItemText(dialog, IDC_MDIM_DIMENSION_NAME, "");
  SetDlgItemText(dialog, IDC_MDIM_TABLE_NAME, "");
}

// Common end of adding and deleting a dimension. It must run after the selection is set, since
// FillTables shows whichever dimension is selected at that moment.
void AfterDimensionChange(HWND dialog) {
  FillTables(dialog);
  ClearFields(dialog);
  SetFocus(GetDlgItem(dialog, IDC_MDIM_DIMENSION_NAME));
}

// Adds a dimension without tables and selects it. The name goes to the list box only, not into the
// cDimension. An empty name or a dimension beyond MAX_DIMENSIONS adds nothing, but the fields are
// cleared all the same.
void AddDimension(HWND dialog) {
  const std::string name = GetDlgItemString(dialog, IDC_MDIM_DIMENSION_NAME);
  if (!name.empty() && gMultidim.dimensions.size() < MAX_DIMENSIONS) {
    gMultidim.dimensions.emplace_back();
    ListSelect(dialog, IDC_MDIM_DIMENSIONS,
               static_cast<int>(ListAdd(dialog, IDC_MDIM_DIMENSIONS, name, 0)));
  }
  AfterDimensionChange(dialog);
}

void DeleteDimension(HWND dialog) {
  const int at = ListSelection(dialog, IDC_MDIM_DIMENSIONS);
  if (at >= 0 && at < static_cast<int>(gMultidim.dimensions.size())) {
    gMultidim.dimensions.erase(gMultidim.dimensions.begin() + at);
    ListDelete(dialog, IDC_MDIM_DIMENSIONS, at);
    const int count = ListCount(dialog, IDC_MDIM_DIMENSIONS);
    // The next dimension takes over the position: of three, deleting position 1 selects 1 again,
    // while deleting position 2, the last, selects 1.
    if (count > 0) ListSelect(dialog, IDC_MDIM_DIMENSIONS, at < count ? at : count - 1);
  }
  AfterDimensionChange(dialog);
}

void AddTable(HWND dialog) {
  const std::string name = GetDlgItemString(dialog, IDC_MDIM_TABLE_NAME);
  // A null result means the name is accepted; otherwise it is the message to show. The check gets
  // all dimensions, not just the selected one, because table names must be distinct across the
  // schema. A refusal returns early and leaves the typed text to be corrected.
  if (const char* refusal = CheckDimensionTableName(gMultidim.dimensions, name)) {
    ShowError(dialog, refusal);
    return;
  }
  const int at = ListSelection(dialog, IDC_MDIM_DIMENSIONS);
  if (at >= 0 && at < static_cast<int>(gMultidim.dimensions.size())) {
    std::vector<std::string>& tables = gMultidim.dimensions[static_cast<std::size_t>(at)].tables;
    if (tables.size() < MAX_DIMENSION_TABLES) tables.push_back(name);
    FillTables(dialog);
  }
  SetDlgItemText(dialog, IDC_MDIM_TABLE_NAME, "");
  SetFocus(GetDlgItem(dialog, IDC_MDIM_TABLE_NAME));
}

void DeleteTable(HWND dialog) {
  const int dimension = ListSelection(dialog, IDC_MDIM_DIMENSIONS);
  // Both positions are read before FillTables runs, because that clears the table list and with it
  // the selection.
  const int at = ListSelection(dialog, IDC_MDIM_TABLES);
  if (dimension < 0 || dimension >= static_cast<int>(gMultidim.dimensions.size())) return;
  std::vector<std::string>& tables =
      gMultidim.dimensions[static_cast<std::size_t>(dimension)].tables;
  if (at < 0 || at >= static_cast<int>(tables.size())) return;
  tables.erase(tables.begin() + at);
  FillTables(dialog);
  ClearFields(dialog);
  const int count = ListCount(dialog, IDC_MDIM_TABLES);
  if (count > 0) ListSelect(dialog, IDC_MDIM_TABLES, at < count ? at : count - 1);
  SetFocus(GetDlgItem(dialog, IDC_MDIM_TABLE_NAME));
}

LRESULT MultidimProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG:
      gMultidim.brush.Create();
      // The list box of a newly created dialog is empty, so the vector has to start empty too for
      // the positions to match.
      gMultidim.dimensions.clear();
      SendDlgItemMessage(dialog, IDC_MDIM_DIMENSION_NAME, EM_LIMITTEXT, DIMENSION_NAME_LIMIT, 0);
      SendDlgItemMessage(dialog, IDC_MDIM_TABLE_NAME, EM_LIMITTEXT, DIMENSION_NAME_LIMIT, 0);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDC_MDIM_DIMENSIONS:
          if (HIWORD(wParam) == LBN_SELCHANGE) {
            FillTables(dialog);
            ClearFields(dialog);
            SetFocus(GetDlgItem(dialog, IDC_MDIM_TABLE_NAME));
          }
          break;
        case IDC_MDIM_ADD_DIMENSION:
          AddDimension(dialog);
          break;
        case IDC_MDIM_DELETE_DIMENSION:
          DeleteDimension(dialog);
          break;
        case IDC_MDIM_ADD_TABLE:
          AddTable(dialog);
          break;
        case IDC_MDIM_DELETE_TABLE:
          DeleteTable(dialog);
          break;
        case IDOK:
          // Generation has to come first: the placement works on the tables it puts into the
          // model.
          GenerateStarSchema(gMultidim.dimensions);
          PlaceNewModel();  // as kdm star does; the generator's columns stay if it cannot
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
