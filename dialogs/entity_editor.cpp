// The entity editor "DLG_Entita": entry mode (the number field has the focus and the check boxes
// prepare the next column) and grid mode (a selected row and its column's options).
#include "dialogs/entity_editor.h"

#include <cstring>
#include <string>
#include <utility>

#include "dialogs/attribute_repository.h"
#include "dialogs/dialog_context.h"
#include "dialogs/dialog_support.h"
#include "grid/grid.h"
#include "model/model.h"
#include "resources/resources.h"

namespace {

// Edits one entity's columns in a grid and its names in text fields, working on the model object
// itself. RunEntityEditor runs the dialog; InitEditor takes the entity id from gEditContext and
// fills gEntityEditor, the state the functions here share. Grid row n shows column n of the
// entity, so a change to the columns must be followed by a matching grid update. With a row
// selected the check boxes change that column through ApplyFlags; without one they wait for
// InsertAttribute. Column changes take effect at once, whereas names and description are stored
// only by Close.
constexpr int NUMBER_LIMIT = 6;

// State of the one open editor. It owns the two brushes, while entity points to an object of the
// model. Between runs the pointers are null, which NumberFieldProc and EntityEditorGrid allow for.
struct cEntityEditor {
  cEntity* entity = nullptr;
  cGrid* grid = nullptr;
  HWND numberField = nullptr;
  WNDPROC numberFieldProc = nullptr;  // the field's procedure before the editor's
  cDialogBrush dialogBrush;
  HBRUSH highlightBrush = nullptr;
  HWND dialog = nullptr;
};
cEntityEditor gEntityEditor;

bool Checked(HWND dialog, int id) {
  return IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

// Reads at most limit bytes. The buffer has one more for the NUL, and strlen then drops the zero
// padding: with a limit of 6, "120" is read into 7 bytes and comes back as 3.
std::string ReadText(HWND dialog, int id, std::size_t limit) {
  std::string text(limit + 1, '\0');
  GetDlgItemText(dialog, id, text.data(), static_cast<int>(limit + 1));
  text.resize(std::strlen(text.c_str()));
  return text;
}

// The leading digits of the number field; 0 when it starts with none.
int TypedNumber(HWND dialog) {
  const std::string text = ReadText(dialog, IDC_ENT_ATTRIBUTE_NUMBER, NUMBER_LIMIT);
  int number = 0;
  // At most six characters reach this loop, so the number cannot pass 999999. "12x7" stops at the
  // x and gives 12.
  for (char c : text) {
    if (c < '0' || c > '9') break;
    number = number * 10 + (c - '0');
  }
  return number;
}

// Shows the flags and keeps two rules through the enabled states: a key column cannot give up NOT
// NULL, and a default needs NOT NULL. Flags of 0 therefore leave NOT NULL enabled and the default
// disabled.
void SetChecksFromFlags(HWND dialog, uint16_t flags) {
  CheckDlgButton(dialog, IDC_ENT_PRIMARY_KEY, flags & COL_PRIMARY_KEY ? BST_CHECKED : 0);
  CheckDlgButton(dialog, IDC_ENT_FOREIGN_KEY, flags & COL_FOREIGN_KEY ? BST_CHECKED : 0);
  CheckDlgButton(dialog, IDC_ENT_NOT_NULL, flags & COL_NOT_NULL ? BST_CHECKED : 0);
  CheckDlgButton(dialog, IDC_ENT_WITH_DEFAULT, flags & COL_WITH_DEFAULT ? BST_CHECKED : 0);
  EnableItem(dialog, IDC_ENT_NOT_NULL, !(flags & COL_PRIMARY_KEY));
  EnableItem(dialog, IDC_ENT_WITH_DEFAULT, (flags & COL_NOT_NULL) != 0);
}

// The foreign key box is disabled for the user but still read here, so ApplyFlags hands a foreign
// key column its own flag back instead of dropping it.
uint16_t FlagsFromChecks(HWND dialog) {
  uint16_t flags = 0;
  if (Checked(dialog, IDC_ENT_PRIMARY_KEY)) flags |= COL_PRIMARY_KEY;
  if (Checked(dialog, IDC_ENT_FOREIGN_KEY)) flags |= COL_FOREIGN_KEY;
  if (Checked(dialog, IDC_ENT_NOT_NULL)) flags |= COL_NOT_NULL;
  if (Checked(dialog, IDC_ENT_WITH_DEFAULT)) flags |= COL_WITH_DEFAULT;
  return flags;
}

// Accepts a null row, so callers pass on what GridAddRow and GridGetRow return without a test. A
// column whose attribute is missing still shows its id and flags.
void FillRow(cGridRow* row, const cColumn& column) {
  if (!row) return;
  const cAttribute* a = column.attribute;
  GridSetCellNumber(row, 0, column.attributeId);
  GridSetCell(row, 1, a ? a->logicalName.c_str() : nullptr);
  GridSetCell(row, 2, a ? a->physicalName.c_str() : nullptr);
  GridSetCell(row, 3, a ? a->typeText.c_str() : nullptr);
  GridSetCell(row, 4, column.flags & COL_PRIMARY_KEY ? "PK" : "");
  GridSetCell(row, 5, column.flags & COL_FOREIGN_KEY ? "FK" : "");
  GridSetCell(row, 6, column.flags & COL_NOT_NULL ? "NN" : "");
  if (a && a->parentId > 0) {
    GridSetCellNumber(row, 7, a->parentId);
    GridSetCell(row, 8, a->ParentLogicalName());
    GridSetCell(row, 9, a->ParentPhysicalName());
  } else {
    // Blanked explicitly because RefreshRow refills rows in use: after a change of role name the
    // parent of the previous attribute would otherwise stay visible.
    for (int c = 7; c <= 9; ++c) GridSetCell(row, c, "");
  }
}

// Rebuilds all rows, for changes that may shift positions. RefreshRow is enough when a column
// changes in place.
void FillGrid() {
  cGrid* grid = gEntityEditor.grid;
  GridDeleteAllRows(grid);
  for (const cColumn& column : gEntityEditor.entity->columns) FillRow(GridAddRow(grid), column);
  InvalidateRect(GridWindow(grid), nullptr, TRUE);
}

void RefreshRow(int position) {
  const cEntity* entity = gEntityEditor.entity;
  if (position < 0 || position >= entity->ColumnCount()) return;
  FillRow(GridGetRow(gEntityEditor.grid, position),
          entity->columns[static_cast<std::size_t>(position)]);
  InvalidateRect(GridWindow(gEntityEditor.grid), nullptr, FALSE);
}

// The selected column's position, or -1 when no row is selected or it is no column.
int SelectedPosition() {
  const int row = GridGetSelection(gEntityEditor.grid);
  return row >= 0 && row < gEntityEditor.entity->ColumnCount() ? row : -1;
}

// Takes the selection off so that SelectedPosition gives -1 and a clicked check box no longer
// alters an existing column. The buttons that need a selected row are disabled with it.
void EnterEntryMode(HWND dialog) {
  SetChecksFromFlags(dialog, 0);
  if (GridGetSelection(gEntityEditor.grid) >= 0) GridSelectRow(gEntityEditor.grid, -1);
  EnableItem(dialog, IDC_ENT_INSERT, true);
  EnableItem(dialog, IDC_ENT_DELETE, false);
  EnableItem(dialog, IDC_ENT_ROLENAME, false);
  EnableItem(dialog, IDC_ENT_UP, false);
  EnableItem(dialog, IDC_ENT_DOWN, false);
}

// SetFocus alone would not do: a field that already has the focus gets no WM_SETFOCUS, and
// NumberFieldProc would not switch the mode.
void FocusNumberField(HWND dialog) {
  SetFocus(gEntityEditor.numberField);
  EnterEntryMode(dialog);  // also when the focus was there already
}

// Switches the controls to the selected column. A foreign key column can get a role name but not
// be deleted; for other columns it is the reverse. Without a valid row only the check boxes are
// reset, and the buttons are left to EnterEntryMode.
void SelectionChanged(HWND dialog) {
  const int position = SelectedPosition();
  if (position < 0) {
    SetChecksFromFlags(dialog, 0);
    return;
  }
  const cColumn& column = gEntityEditor.entity->columns[static_cast<std::size_t>(position)];
  SetDlgItemText(dialog, IDC_ENT_ATTRIBUTE_NUMBER, "");
  SetDlgItemText(dialog, IDC_ENT_ATTRIBUTE_NAME, "");
  SetChecksFromFlags(dialog, column.flags);
  const bool foreign = (column.flags & COL_FOREIGN_KEY) != 0;
  EnableItem(dialog, IDC_ENT_DELETE, !foreign);
  EnableItem(dialog, IDC_ENT_ROLENAME, foreign);
  EnableItem(dialog, IDC_ENT_INSERT, false);
  EnableItem(dialog, IDC_ENT_UP, true);
  EnableItem(dialog, IDC_ENT_DOWN, true);
}

void ShowTypedAttribute(HWND dialog) {
  const cAttribute* a = FindAttribute(TypedNumber(dialog));
  SetDlgItemText(dialog, IDC_ENT_ATTRIBUTE_NAME, a ? a->logicalName.c_str() : "");
}

// A first character that is no digit opens the repository instead of a lookup. SendMessage returns
// only when Pick has finished, so ShowTypedAttribute afterwards reads the number Pick left in the
// field, not the text read above.
void NumberChanged(HWND dialog) {
  const std::string text = ReadText(dialog, IDC_ENT_ATTRIBUTE_NUMBER, NUMBER_LIMIT);
  if (text.empty()) {
    SetDlgItemText(dialog, IDC_ENT_ATTRIBUTE_NAME, "");
    return;
  }
  if (text[0] < '0' || text[0] > '9')
    SendMessage(dialog, WM_PICKATTRIBUTE, IDC_ENT_ATTRIBUTE_NUMBER,
                reinterpret_cast<LPARAM>(gEntityEditor.numberField));
  ShowTypedAttribute(dialog);
}

// The field is emptied before the repository opens, so a cancelled pick leaves no old number for
// Insert to use. NumberChanged returns early on an empty text, so the emptying cannot start a
// second pick.
void Pick(HWND dialog) {
  SetDlgItemText(dialog, IDC_ENT_ATTRIBUTE_NUMBER, "");
  SetDlgItemText(dialog, IDC_ENT_ATTRIBUTE_NAME, "");
  const LRESULT id = RunAttributeRepository(dialog, REPOSITORY_PICK);
  if (id <= 0) return;
  SetDlgItemInt(dialog, IDC_ENT_ATTRIBUTE_NUMBER, static_cast<UINT>(id), FALSE);
  const cAttribute* a = FindAttribute(static_cast<int>(id));
  SetDlgItemText(dialog, IDC_ENT_ATTRIBUTE_NAME, a ? a->logicalName.c_str() : "");
}

void ShowDuplicateAttribute(HWND dialog) {
  ShowError(dialog,
            "Duplicate attribute in table\n\n- this attribute has been already used in this "
            "table.");
}

// An unknown number is ignored without a message; only a duplicate is reported. The lookup has to
// come before the cast to int16_t, which would turn 70000 into 4464.
void InsertAttribute(HWND dialog) {
  cEntity* entity = gEntityEditor.entity;
  const int id = TypedNumber(dialog);
  const uint16_t flags = FlagsFromChecks(dialog);
  if (entity->HasColumn(id)) {
    ShowDuplicateAttribute(dialog);
    return;
  }
  // The field takes six digits; a number past the 16-bit ids would wrap onto another attribute.
  if (!FindAttribute(id) || !entity->AddColumn(static_cast<int16_t>(id), flags)) return;
  // All rows are rebuilt, so the code need not know at which position AddColumn placed the new
  // column.
  FillGrid();
  // The name field is not cleared here; that falls to NumberChanged when the emptied field reports
  // EN_CHANGE.
  SetDlgItemText(dialog, IDC_ENT_ATTRIBUTE_NUMBER, "");
  SetChecksFromFlags(dialog, 0);
  FocusNumberField(dialog);
}

// Does nothing in entry mode, where the boxes only prepare the next column. SetColumnFlags returns
// the column's position after the change, or a negative value when there is nothing to show. If a
// column at 3 comes back at 1, the rows between have shifted too, so the grid is refilled and the
// selection follows the column to 1.
void ApplyFlags(HWND dialog) {
  const int s = SelectedPosition();
  if (s < 0) return;
  cEntity* entity = gEntityEditor.entity;
  const int p = entity->SetColumnFlags(s, FlagsFromChecks(dialog));
  if (p < 0) return;
  if (p == s) {
    RefreshRow(s);
    // The boxes are set again from the stored flags, so they show what the entity holds rather
    // than what was clicked.
    SetChecksFromFlags(dialog, entity->columns[static_cast<std::size_t>(s)].flags);
  } else {
    FillGrid();
    GridSelectRow(gEntityEditor.grid, p);
  }
}

// Brings the dependent boxes in line before ApplyFlags reads them. Ticking the primary key forces
// and locks NOT NULL; unticking it only unlocks NOT NULL, which stays ticked. Unticking NOT NULL
// also removes the default, which cannot stand without it.
void CheckBoxClicked(HWND dialog, int id) {
  if (id == IDC_ENT_PRIMARY_KEY) {
    if (Checked(dialog, IDC_ENT_PRIMARY_KEY)) {
      CheckDlgButton(dialog, IDC_ENT_NOT_NULL, BST_CHECKED);
      EnableItem(dialog, IDC_ENT_NOT_NULL, false);
      EnableItem(dialog, IDC_ENT_WITH_DEFAULT, true);
    } else {
      EnableItem(dialog, IDC_ENT_NOT_NULL, true);
    }
  } else if (id == IDC_ENT_NOT_NULL) {
    if (Checked(dialog, IDC_ENT_NOT_NULL)) {
      EnableItem(dialog, IDC_ENT_WITH_DEFAULT, true);
    } else {
      CheckDlgButton(dialog, IDC_ENT_WITH_DEFAULT, BST_UNCHECKED);
      EnableItem(dialog, IDC_ENT_WITH_DEFAULT, false);
    }
  }
  ApplyFlags(dialog);
}

// Foreign key columns are refused here as well as by the disabled button. The grid row goes only
// after RemoveColumn has succeeded, so rows and columns stay matched.
void DeleteAttribute() {
  const int s = SelectedPosition();
  if (s < 0) return;
  cEntity* entity = gEntityEditor.entity;
  if (entity->columns[static_cast<std::size_t>(s)].flags & COL_FOREIGN_KEY) return;
  if (!entity->RemoveColumn(s)) return;
  GridDeleteRow(gEntityEditor.grid, s);
  InvalidateRect(GridWindow(gEntityEditor.grid), nullptr, TRUE);
}

// Swaps the selected column with its neighbour, -1 for up and 1 for down; a step past either end
// does nothing. With key columns at 0 and 1, moving 1 down to 2 is refused, while moving it up to
// 0 is allowed.
void MoveColumn(int step) {
  const int s = SelectedPosition();
  cEntity* entity = gEntityEditor.entity;
  if (s < 0) return;
  const int t = s + step;
  if (t < 0 || t >= entity->ColumnCount()) return;
  auto& columns = entity->columns;
  const bool movedKey = (columns[static_cast<std::size_t>(s)].flags & COL_PRIMARY_KEY) != 0;
  const bool otherKey = (columns[static_cast<std::size_t>(t)].flags & COL_PRIMARY_KEY) != 0;
  if (movedKey != otherKey) return;  // a move never crosses the end of the key group
  std::swap(columns[static_cast<std::size_t>(s)], columns[static_cast<std::size_t>(t)]);
  RefreshRow(s);
  RefreshRow(t);
  GridSelectRow(gEntityEditor.grid, t);
  // Both swapped columns belong to the key here, so the order of the key has changed and its index
  // must follow.
  if (movedKey) entity->RebuildPrimaryKeyIndex();
}

// Gives the foreign key column another attribute of its family and carries the new name of a
// key column to the children and to the entity's other indexes.
void ChangeRoleName(HWND dialog) {
  const int s = SelectedPosition();
  if (s < 0) return;
  cEntity* entity = gEntityEditor.entity;
  const cColumn& before = entity->columns[static_cast<std::size_t>(s)];
  if (!(before.flags & COL_FOREIGN_KEY)) return;
  // Copied now because before refers to the live column, whose attribute is replaced below, and
  // the old id is still needed to find it in children and indexes.
  const int16_t oldId = before.attributeId;
  const cAttribute* oldAttribute = FindAttribute(oldId);
  // The repository is given the root of the attribute's family through gEditContext, or the old id
  // itself when the attribute cannot be found.
  gEditContext.attributeId = oldAttribute ? oldAttribute->FamilyRootId() : oldId;
  const LRESULT chosen = RunAttributeRepository(dialog, REPOSITORY_PICK);
  if (chosen <= 0) return;  // cancelled
  const auto newId = static_cast<int16_t>(chosen);
  if (newId == oldId) {
    RefreshRow(s);
    return;
  }
  // Two columns of one attribute would make the table's column names clash.
  if (entity->HasColumn(newId)) {
    ShowDuplicateAttribute(dialog);
    return;
  }
  cColumn& column = entity->columns[static_cast<std::size_t>(s)];
  column.SetColumnAttribute(newId);
  // Only a key column is passed on to child tables, so other columns skip this step. Each child
  // gets the old and the new id together with the relationship they came through.
  if (column.flags & COL_PRIMARY_KEY) {
    entity->RebuildPrimaryKeyIndex();
    for (cRelationship* r : RelationshipsOfParent(entity->id))
      if (cEntity* child = FindEntity(r->childEntityId)) child->RenameKeySource(*r, oldId, newId);
  }
  // Runs for columns outside the key too, as other indexes may use them. The primary key index is
  // left out because RebuildPrimaryKeyIndex takes care of it. The search ends at the first match
  // in each index.
  for (cIndex* index : IndexesOfTable(entity->id)) {
    if (index == entity->primaryKeyIndex) continue;
    for (int i = 0; i < index->columnCount && i < MAX_INDEX_COLUMNS; ++i) {
      if (index->columns[i] == oldId) {
        index->columns[i] = newId;
        break;
      }
    }
  }
  RefreshRow(s);
}

// An empty logical or table name keeps the dialog open without a message. The names are stored
// only after the checks have passed, so a refusal leaves the entity's names and description as
// they were.
void Close(HWND dialog) {
  std::string logical = ReadText(dialog, IDC_ENT_LOGICAL, NAME_LIMIT);
  std::string table = ReadText(dialog, IDC_ENT_TABLE, NAME_LIMIT);
  std::string description = ReadText(dialog, IDC_ENT_DESCRIPTION, DESCRIPTION_LIMIT);
  if (logical.empty() || table.empty()) return;
  TrimRight(logical);
  TrimRight(table);
  TrimRight(description);
  if (!IsValidName(table)) {
    ShowError(dialog,
              "Incorrect physical name of table\n\n- name can contain only characters A-Z, 0-9 "
              "and _");
    return;
  }
  cEntity* entity = gEntityEditor.entity;
  switch (CheckEntityNames(logical, table, entity)) {
    case 1:
      ShowError(dialog, "Duplicate logical name of entity\n\n- entity with the same name exists.");
      return;
    case 2:
      ShowError(dialog, "Duplicate physical name of table\n\n- table with the same name exists.");
      return;
    default:
      break;
  }
  entity->SetLogicalName(logical);
  entity->SetTableName(table);
  entity->SetDescription(description);
  EndDialog(dialog, 1);
}

// Stands in front of the number field's own procedure to catch two things the dialog would not
// see: F3, which opens the repository on key release, and the arrival of the focus, which starts
// entry mode. Messages are still passed on afterwards, so normal typing keeps working.
LRESULT NumberFieldProc(HWND field, UINT msg, WPARAM wParam, LPARAM lParam) {
  const WNDPROC previous = gEntityEditor.numberFieldProc;
  HWND dialog = gEntityEditor.dialog;
  if (msg == WM_KEYUP && wParam == VK_F3)
    SendMessage(dialog, WM_PICKATTRIBUTE, static_cast<WPARAM>(GetDlgCtrlID(field)),
                reinterpret_cast<LPARAM>(field));
  else if (msg == WM_SETFOCUS && dialog)
    EnterEntryMode(dialog);
  // The saved procedure is null once the state has been cleared; a message arriving then gets the
  // default handling.
  return previous ? CallWindowProc(previous, field, msg, wParam, lParam)
                  : DefWindowProc(field, msg, wParam, lParam);
}

void CreateGrid(HWND dialog) {
  RECT client{}, insert{};
  GetClientRect(dialog, &client);
  GetWindowRect(GetDlgItem(dialog, IDC_ENT_INSERT), &insert);  // in the dialog's client
  const int y = insert.bottom + 6;
  // The grid starts at x 10 and is 20 narrower than the client area, leaving 10 on either side.
  // Its height leaves 6 free at the bottom.
  cGrid* grid = GridCreate(dialog, IDC_ENT_GRID, 10, y, client.right - 20, client.bottom - y - 6);
  gEntityEditor.grid = grid;
  if (!grid) return;
  static const struct {
    const char* title;
    int tenths;
  } kColumns[] = {{"Atr ID", 7},
                  {"Logical name", 25},
                  {"Physical name", 20},
                  {"Datatype", 16},
                  {"PK", 4},
                  {"FK", 4},
                  {"NN", 4},
                  {"Par.ID", 7},
                  {"Parent logical name", 25},
                  {"Parent physical name", 20}};
  const int ten = GridTenCharWidth(grid);
  // The widths are counted in characters, that is, tenths of a ten-character width. If ten is 70,
  // "Atr ID" gets 70 * 7 / 10 = 49 and "Logical name" 175. Multiplying first keeps the integer
  // division from losing more than a fraction.
  for (const auto& c : kColumns)
    GridAddColumn(grid, -1, ten * c.tenths / 10, c.title, GRID_ROW_COLOUR, GRID_ROW_COLOUR);
  // Outside true colour mode both row backgrounds are white, so the rows are not told apart by
  // tint.
  const uint32_t backgrounds[2] = {0xFFFFFF, gColourMode == COLOURS_TRUE ? 0xE0F8F0u : 0xFFFFFFu};
  const uint32_t texts[2] = {0, 0};
  GridSetRowColours(grid, 2, backgrounds, texts);
}

// Prepares the state, then the controls. The grid must exist before FocusNumberField, because
// EnterEntryMode asks it for the selection. A missing entity or a failed grid ends the dialog with
// 0.
bool InitEditor(HWND dialog) {
  gEntityEditor = cEntityEditor{};
  gEntityEditor.dialog = dialog;
  gEntityEditor.entity = FindEntity(gEditContext.entityId);
  // Zeroed once the id is read, so that no later dialog picks up this entity by mistake.
  gEditContext = cEditContext{};
  cEntity* entity = gEntityEditor.entity;
  if (!entity) {
    EndDialog(dialog, 0);
    return false;
  }
  HWND field = GetDlgItem(dialog, IDC_ENT_ATTRIBUTE_NUMBER);
  gEntityEditor.numberField = field;
  SendMessage(field, EM_LIMITTEXT, NUMBER_LIMIT, 0);
  SendDlgItemMessage(dialog, IDC_ENT_LOGICAL, EM_LIMITTEXT, NAME_LIMIT, 0);
  SendDlgItemMessage(dialog, IDC_ENT_TABLE, EM_LIMITTEXT, NAME_LIMIT, 0);
  EnableItem(dialog, IDC_ENT_ATTRIBUTE_NAME, false);
  gEntityEditor.numberFieldProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtr(field, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(NumberFieldProc)));

  gEntityEditor.dialogBrush.Create();
  gEntityEditor.highlightBrush = CreateSolidBrush(gColours.entryHighlight);
  CreateGrid(dialog);
  if (!gEntityEditor.grid) {
    EndDialog(dialog, 0);
    return false;
  }
  FillGrid();
  // This selection does not last: FocusNumberField below takes it off again, and the editor opens
  // in entry mode.
  GridSelectRow(gEntityEditor.grid, 0);

  SetDlgItemText(dialog, IDC_ENT_LOGICAL, entity->logicalName.c_str());
  SetDlgItemText(dialog, IDC_ENT_TABLE, entity->tableName.c_str());
  SetDlgItemText(dialog, IDC_ENT_DESCRIPTION, entity->description.c_str());
  EnableItem(dialog, IDC_ENT_FOREIGN_KEY, false);
  // The box is hidden, not cleared: FlagsFromChecks still reads it, so a default flag a column
  // already has survives other changes.
  if (gModel.stamp.server != SERVER_SQLBASE)
    ShowWindow(GetDlgItem(dialog, IDC_ENT_WITH_DEFAULT), SW_HIDE);
  SetChecksFromFlags(dialog, 0);
  FocusNumberField(dialog);
  return true;
}

LRESULT Command(HWND dialog, int id, UINT code) {
  switch (id) {
    case IDC_ENT_CLOSE:
      Close(dialog);
      return TRUE;
    case IDCANCEL:
      EndDialog(dialog, 0);
      return TRUE;
    case IDC_ENT_GRID:
      if (code == GRN_SELCHANGE) SelectionChanged(dialog);
      return TRUE;  // double-clicks are ignored
    case IDC_ENT_ATTRIBUTE_NUMBER:
      if (code == EN_CHANGE) NumberChanged(dialog);
      return TRUE;
    case IDC_ENT_PICK:
      SendMessage(dialog, WM_PICKATTRIBUTE, IDC_ENT_ATTRIBUTE_NUMBER,
                  reinterpret_cast<LPARAM>(gEntityEditor.numberField));
      // Returns to entry mode whether an attribute was picked or not, so Insert is ready to use.
      FocusNumberField(dialog);
      return TRUE;
    case IDC_ENT_INSERT:
      InsertAttribute(dialog);
      return TRUE;
    case IDC_ENT_PRIMARY_KEY:
    case IDC_ENT_NOT_NULL:
    case IDC_ENT_WITH_DEFAULT:
      if (code == BN_CLICKED) CheckBoxClicked(dialog, id);
      return TRUE;
    case IDC_ENT_DELETE:
      DeleteAttribute();
      return TRUE;
    case IDC_ENT_UP:
      MoveColumn(-1);
      return TRUE;
    case IDC_ENT_DOWN:
      MoveColumn(1);
      return TRUE;
    case IDC_ENT_ROLENAME:
      ChangeRoleName(dialog);
      return TRUE;
    default:
      return FALSE;
  }
}

// May run twice for one dialog, from WM_DESTROY and from RunEntityEditor. The nulled handles make
// the second call do nothing.
void FreeBrushes() {
  gEntityEditor.dialogBrush.Delete();
  if (gEntityEditor.highlightBrush) DeleteObject(gEntityEditor.highlightBrush);
  gEntityEditor.highlightBrush = nullptr;
}

}  // namespace

LRESULT EntityEditorProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      InitEditor(dialog);
      return FALSE;  // the focus stays in the number field
    case WM_COMMAND:
      return Command(dialog, LOWORD(wParam), HIWORD(wParam));
    case WM_PICKATTRIBUTE:
      if (wParam == IDC_ENT_ATTRIBUTE_NUMBER) Pick(dialog);
      return TRUE;
    case WM_CTLCOLOREDIT:
      // Other edit fields get 0 and keep their normal colours; only the number field is
      // highlighted.
      if (reinterpret_cast<HWND>(lParam) != gEntityEditor.numberField) return 0;
      SetTextColor(reinterpret_cast<HDC>(wParam), RGB(0, 0, 0));
      SetBkColor(reinterpret_cast<HDC>(wParam), gColours.entryHighlight);
      return reinterpret_cast<LRESULT>(gEntityEditor.highlightBrush);
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORDLG:
      return gEntityEditor.dialogBrush.Colour(msg, wParam);
    case WM_DESTROY:
      FreeBrushes();
      return TRUE;
    default:
      return FALSE;
  }
}

LRESULT RunEntityEditor(HWND owner) {
  const LRESULT result =
      DialogBoxParam(ProgramInstance(), "DLG_Entita", owner, EntityEditorProc, 0);
  FreeBrushes();  // the dialog's procedure no longer hears WM_DESTROY once it has ended
  // Drops the pointers to the closed dialog, its grid and the entity, so nothing can reach them
  // between runs.
  gEntityEditor = cEntityEditor{};
  return result;
}

// Null while no editor is open, so callers must test the result.
cGrid* EntityEditorGrid() {
  return gEntityEditor.grid;
}
