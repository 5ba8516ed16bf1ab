// The attribute repository dialog "DLG_AtrRep".
#include "dialogs/attribute_repository.h"

#include "dialogs/attribute_editor.h"
#include "dialogs/dialog_context.h"
#include "dialogs/dialog_support.h"
#include "grid/grid.h"
#include "model/model.h"
#include "resources/resources.h"

namespace {

// Lists the model's attributes in a grid and lets the user manage them or pick one. InitRepository
// takes the opening filter from gEditContext, builds the grid and fills it; the commands then act
// on the id in the selected row. The attribute editor gets its orders through gEditContext, set
// just before each RunAttributeEditor call, and reports saves made while it stays open with
// WM_ATTRIBUTESAVED. The handlers share gRepository, so only one such dialog can run at a time.
struct cRepositoryDialog {
  int16_t filter = 0;  // the opening filter: an attribute id, 0 for all
  bool picking = false;
  bool familyMode = false;
  int16_t familyRoot = 0;
  cGrid* grid = nullptr;
  cDialogBrush brush;
};
cRepositoryDialog gRepository;

void FillRow(cGridRow* row, const cAttribute& a) {
  GridSetCellNumber(row, 0, a.id);
  GridSetCell(row, 1, a.logicalName);
  GridSetCell(row, 2, a.physicalName);
  GridSetCell(row, 3, a.typeText);
  if (a.parentId > 0) {
    GridSetCellNumber(row, 4, a.parentId);
    GridSetCell(row, 5, a.ParentLogicalName());
    GridSetCell(row, 6, a.ParentPhysicalName());
  } else {
    // The parent cells are emptied explicitly because EditSelected also uses this method on a row
    // that is already filled.
    GridSetCell(row, 4, "");
    GridSetCell(row, 5, "");
    GridSetCell(row, 6, "");
  }
}

void Fill(int16_t filter) {
  cGrid* grid = gRepository.grid;
  GridDeleteAllRows(grid);
  for (int i = 0; i < gModel.attributes.Count(); ++i) {
    const cAttribute* a = gModel.attributes.At(i);
    // A filter keeps the attribute itself and those directly derived from it: filter 7 shows id 7
    // and every attribute whose parent id is 7. Filter 0 shows all.
    if (filter != 0 && a->id != filter && a->parentId != filter) continue;
    cGridRow* row = GridAddRow(grid);
    if (!row) break;
    FillRow(row, *a);
  }
  GridSelectRow(grid, 0);
  InvalidateRect(GridWindow(grid), nullptr, TRUE);
}

void Refill() {
  // The family view takes precedence over the opening filter, so a refill after a change keeps
  // what the user is looking at.
  Fill(gRepository.familyMode ? gRepository.familyRoot : gRepository.filter);
}

// The selected row's id, or 0 without a valid selection.
int16_t SelectedId() {
  const int row = GridGetSelection(gRepository.grid);
  // The grid has at most one row per attribute, so a row number at or above the attribute count
  // cannot be valid.
  if (row < 0 || row >= gModel.attributes.Count()) return 0;
  return static_cast<int16_t>(GridGetCellNumber(gRepository.grid, 0));
}

void InitRepository(HWND dialog, LPARAM param) {
  gRepository = cRepositoryDialog{};
  gRepository.filter = gEditContext.attributeId;
  // Must follow the copy above. Clearing the context keeps this filter from reaching the next
  // dialog that reads it.
  gEditContext = cEditContext{};
  gRepository.picking = param == REPOSITORY_PICK;
  gRepository.brush.Create();

  RECT client{}, ok{};
  GetClientRect(dialog, &client);
  GetWindowRect(GetDlgItem(dialog, IDOK), &ok);  // in the dialog's client
  cGrid* grid = GridCreate(dialog, IDC_REP_GRID, 10, 10, client.right - 20, ok.top - 20);
  gRepository.grid = grid;
  if (!grid) return;
  static const struct {
    const char* title;
    int tenths;
  } kColumns[] = {
      {"Atr ID", 7}, {"Logical name", 28},        {"Physical name", 26},       {"Datatype", 17},
      {"Par.ID", 7}, {"Parent logical name", 28}, {"Parent physical name", 26}};
  const int ten = GridTenCharWidth(grid);
  for (const auto& c : kColumns)
    GridAddColumn(grid, -1, ten * c.tenths / 10, c.title, GRID_ROW_COLOUR, GRID_ROW_COLOUR);
  const uint32_t backgrounds[2] = {0xFFFFFF, gColourMode == COLOURS_TRUE ? 0xE0F8F0u : 0xFFFFFFu};
  const uint32_t texts[2] = {0, 0};
  GridSetRowColours(grid, 2, backgrounds, texts);
  Fill(gRepository.filter);
  SetFocus(GridWindow(grid));
}

void EditSelected(HWND dialog) {
  const int16_t id = SelectedId();
  if (id == 0) return;
  gEditContext.attributeId = id;
  // Mode 1 makes the editor change this attribute; with mode 0 the same id would derive a new one
  // from it.
  gEditContext.attributeEditorMode = 1;
  RunAttributeEditor(dialog);
  // Only the edited row is refilled; rows derived from it show their old type until a refill.
  const int row = GridGetSelection(gRepository.grid);
  if (const cAttribute* a = FindAttribute(id)) FillRow(GridGetRow(gRepository.grid, row), *a);
  GridRepaintRow(gRepository.grid, row);
  SetFocus(GridWindow(gRepository.grid));
}

// A parent id of 0 creates a root attribute, any other derives from that attribute. The refill and
// the move to the last row, where a new attribute appears, also happen after Cancel.
void CreateInFamily(HWND dialog, int16_t parentId) {
  gEditContext.attributeId = parentId;
  gEditContext.attributeEditorMode = 0;
  RunAttributeEditor(dialog);
  Refill();
  GridSelectRow(gRepository.grid, GridGetRowCount(gRepository.grid) - 1);
  SetFocus(GridWindow(gRepository.grid));
}

// Both refusals come before anything is destroyed, so no table representation or derived attribute
// is left pointing at a missing id. Removing just the one row spares a refill.
void DeleteSelected(HWND dialog) {
  const int16_t id = SelectedId();
  if (id == 0) return;
  if (AttributeInUse(id)) {
    ShowError(dialog,
              "Attribute is in use,\ncannot delete:\n\n- it has representation\nin some table.");
    return;
  }
  if (HasDerivedAttributes(id)) {
    ShowError(dialog, "Attribute is in use,\ncannot delete:\n\n- it has some derived attributes.");
    return;
  }
  cAttribute* a = FindAttribute(id);
  if (!a) return;
  DestroyAttribute(a);
  GridDeleteRow(gRepository.grid, GridGetSelection(gRepository.grid));
  InvalidateRect(GridWindow(gRepository.grid), nullptr, FALSE);
}

void ToggleFamily() {
  if (!gRepository.familyMode) {
    const int16_t id = SelectedId();
    const cAttribute* a = id != 0 ? FindAttribute(id) : nullptr;
    if (!a) return;
    // Starting from the root gives the same family whichever member is selected: with root 7 and
    // derived 9, choosing either shows both.
    gRepository.familyRoot = a->FamilyRootId();
    gRepository.familyMode = true;
    Fill(gRepository.familyRoot);
  } else {
    gRepository.familyRoot = 0;
    gRepository.familyMode = false;
    Fill(gRepository.filter);
  }
  GridSelectRow(gRepository.grid, 0);
}

LRESULT Command(HWND dialog, int id, UINT code) {
  switch (id) {
    case IDOK:
      // Without a valid selection OK does nothing and the dialog stays open.
      if (const int16_t selected = SelectedId(); selected != 0) EndDialog(dialog, selected);
      return TRUE;
    case IDCANCEL:
      EndDialog(dialog, -1);
      return TRUE;
    case IDC_REP_GRID:
      if (code != GRN_DBLCLK) return TRUE;
      if (SelectedId() == 0) return TRUE;
      if (gRepository.picking)
        EndDialog(dialog, SelectedId());
      else
        EditSelected(dialog);
      return TRUE;
    case IDC_REP_EDIT:
      EditSelected(dialog);
      return TRUE;
    case IDC_REP_NEW:
      // Uses the opening filter even in family view: a dialog opened for all attributes creates a
      // root one, a dialog opened on an attribute derives from it.
      CreateInFamily(dialog, gRepository.filter);
      return TRUE;
    case IDC_REP_DERIVE:
      if (const int16_t selected = SelectedId(); selected != 0)
        if (const cAttribute* a = FindAttribute(selected))
          CreateInFamily(dialog, a->FamilyRootId());
      return TRUE;
    case IDC_REP_DELETE:
      DeleteSelected(dialog);
      return TRUE;
    case IDC_REP_FAMILY:
      ToggleFamily();
      return TRUE;
    default:
      return FALSE;
  }
}

void FreeBrush() {
  gRepository.brush.Delete();
}

}  // namespace

LRESULT AttributeRepositoryProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      InitRepository(dialog, lParam);
      return FALSE;  // the focus is set: the grid has it
    case WM_COMMAND:
      return Command(dialog, LOWORD(wParam), HIWORD(wParam));
    // Arrives while the editor is still open on top; the new attribute is shown and selected
    // behind it.
    case WM_ATTRIBUTESAVED:
      Refill();
      GridSelectRow(gRepository.grid, GridGetRowCount(gRepository.grid) - 1);
      return TRUE;
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORDLG:
      return gRepository.brush.Colour(msg, wParam);
    case WM_DESTROY:
      FreeBrush();
      return TRUE;
    default:
      return FALSE;
  }
}

LRESULT RunAttributeRepository(HWND owner, LPARAM mode) {
  const LRESULT result =
      DialogBoxParam(ProgramInstance(), "DLG_AtrRep", owner, AttributeRepositoryProc, mode);
  FreeBrush();  // the dialog's procedure no longer hears WM_DESTROY once it has ended
  // Cleared so that RepositoryGrid returns null once the dialog has closed.
  gRepository.grid = nullptr;
  return result;
}

cGrid* RepositoryGrid() {
  return gRepository.grid;
}
