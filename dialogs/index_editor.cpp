// "DLG_NewIndex": a new index of a table, or an existing one, with its name, unique flag and up
// to 10 columns each ascending or descending. The primary-key index may be renamed and its
// columns reordered and switched between ascending and descending, nothing more.
//
// The left list holds the table's columns that are not in the index (data: the attribute id);
// the right list the index's columns in order (data: the attribute id in the low 16 bits, the
// descending flag in the high 16 bits).
#include "dialogs/dialog_context.h"
#include "dialogs/dialog_support.h"
#include "dialogs/model_dialogs.h"
#include "model/model.h"
#include "resources/control_ids.h"
#include "resources/resources.h"

namespace {

// State of the open editor, filled by InitEditor and reset on WM_DESTROY. The handlers read the
// table and the index from here, since gEditContext is emptied once the dialog has started.
struct cIndexEditorState {
  cDialogBrush brush;
  cEntity* table = nullptr;
  cIndex* index = nullptr;  // none for a new index
} gEditor;

// Packs a right-list entry. The id passes through uint16_t so that a negative one cannot
// sign-extend over the flag: id 5 descending gives 0x10005, id -1 ascending gives 0xFFFF.
LPARAM RightData(int16_t attributeId, int descending) {
  return static_cast<LPARAM>(static_cast<uint16_t>(attributeId)) |
         (static_cast<LPARAM>(descending ? 1 : 0) << 16);
}
// Works for the entries of both lists, since the left list's data is the bare 16-bit id. The cast
// to int16_t restores a negative id, so 0xFFFF reads as -1.
int16_t AttributeOf(LPARAM data) {
  return static_cast<int16_t>(data & 0xFFFF);
}
int DescendingOf(LPARAM data) {
  return static_cast<int>((data >> 16) & 0xFFFF);
}

bool EditingPrimary() {
  return gEditor.index && (gEditor.index->flags & IDX_PRIMARY);
}

// An id with no attribute gives an empty text, so such a column still gets its list entry.
std::string PhysicalNameOf(int16_t attributeId) {
  const cAttribute* a = FindAttribute(attributeId);
  return a ? a->physicalName : std::string();
}

void ShowOrder(HWND dialog, int descending) {
  CheckRadioButton(dialog, IDC_IDX_ASC, IDC_IDX_DESC, descending ? IDC_IDX_DESC : IDC_IDX_ASC);
}

void ShowSelectedOrder(HWND dialog) {
  const int at = ListSelection(dialog, IDC_IDX_RIGHT);
  if (at >= 0) ShowOrder(dialog, DescendingOf(ListData(dialog, IDC_IDX_RIGHT, at)));
}

// Puts every column of the table into the left list first, then takes the index's own columns over
// to the right one.
void InitEditor(HWND dialog) {
  gEditor.brush.Create();
  gEditor.table = gModel.entities.Find(gEditContext.entityId);
  gEditor.index = gEditContext.indexId ? FindIndex(gEditContext.indexId) : nullptr;
  // The context is used up here, after both ids are read, so a later opening does not inherit this
  // index id.
  gEditContext = cEditContext{};
  SendDlgItemMessage(dialog, IDC_IDX_NAME, EM_LIMITTEXT, NAME_LIMIT, 0);
  const std::string tableName = gEditor.table ? gEditor.table->tableName : std::string();
  if (gEditor.table)
    for (const cColumn& c : gEditor.table->columns)
      ListAdd(dialog, IDC_IDX_LEFT, PhysicalNameOf(c.attributeId),
              static_cast<uint16_t>(c.attributeId));
  if (cIndex* index = gEditor.index) {
    SetWindowText(dialog, ("Edit index on table:  " + tableName).c_str());
    CheckDlgButton(dialog, IDC_IDX_UNIQUE,
                   (index->flags & IDX_UNIQUE) ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemText(dialog, IDC_IDX_NAME, index->name.c_str());
    const bool leftWasEmpty = ListCount(dialog, IDC_IDX_LEFT) == 0;
    // Walks the columns in index order, which is the order they are added to the right list. Each
    // is taken out of the left list by its id, not its name, so a column already in the index is
    // not offered again.
    for (int i = 0; i < index->columnCount; ++i) {
      const int16_t attributeId = index->columns[i];
      for (int at = 0; at < ListCount(dialog, IDC_IDX_LEFT); ++at) {
        if (AttributeOf(ListData(dialog, IDC_IDX_LEFT, at)) != attributeId) continue;
        ListDelete(dialog, IDC_IDX_LEFT, at);
        break;
      }
      ListAdd(dialog, IDC_IDX_RIGHT, PhysicalNameOf(attributeId),
              RightData(attributeId, index->descending[i]));
    }
    ListSelect(dialog, IDC_IDX_RIGHT, 0);
    ShowSelectedOrder(dialog);
    if (leftWasEmpty) return;
  } else {
    SetWindowText(dialog, ("New index on table:  " + tableName).c_str());
    CheckDlgButton(dialog, IDC_IDX_UNIQUE, BST_UNCHECKED);
    ShowOrder(dialog, 0);
    // With no column chosen there is nothing the order could apply to; AddColumn enables the two
    // buttons.
    EnableItem(dialog, IDC_IDX_ASC, false);
    EnableItem(dialog, IDC_IDX_DESC, false);
  }
  // The name, the right list and the order buttons stay usable for the primary-key index.
  if (EditingPrimary()) {
    for (int id : {IDC_IDX_ADD, IDC_IDX_REMOVE, IDC_IDX_UNIQUE, IDC_IDX_LEFT})
      EnableItem(dialog, id, false);
    ListSelect(dialog, IDC_IDX_LEFT, -1);
  } else {
    ListSelect(dialog, IDC_IDX_LEFT, 0);
  }
}

void AddColumn(HWND dialog) {
  if (ListCount(dialog, IDC_IDX_RIGHT) >= MAX_INDEX_COLUMNS) return;
  EnableItem(dialog, IDC_IDX_ASC, true);
  EnableItem(dialog, IDC_IDX_DESC, true);
  ShowOrder(dialog, 0);
  const int at = ListSelection(dialog, IDC_IDX_LEFT);
  if (at < 0) return;
  const int16_t attributeId = AttributeOf(ListData(dialog, IDC_IDX_LEFT, at));
  if (!AttributeExists(attributeId)) return;
  const LRESULT added =
      ListAdd(dialog, IDC_IDX_RIGHT, ListText(dialog, IDC_IDX_LEFT, at), RightData(attributeId, 0));
  ListDelete(dialog, IDC_IDX_LEFT, at);
  const int left = ListCount(dialog, IDC_IDX_LEFT);
  // The selection stays at the same position, so repeated adding walks down the list. Past the end
  // it falls back to the last entry: taking position 2 of 3 entries leaves 2 and selects 1.
  if (left > 0) ListSelect(dialog, IDC_IDX_LEFT, at < left ? at : left - 1);
  ListSelect(dialog, IDC_IDX_RIGHT, static_cast<int>(added));
}

// Gives the column back to the left list with its id alone. The descending flag is dropped, so
// adding the column again starts it as ascending.
void RemoveColumn(HWND dialog) {
  const int at = ListSelection(dialog, IDC_IDX_RIGHT);
  if (at < 0) return;
  const LPARAM data = ListData(dialog, IDC_IDX_RIGHT, at);
  ListAdd(dialog, IDC_IDX_LEFT, ListText(dialog, IDC_IDX_RIGHT, at),
          static_cast<uint16_t>(AttributeOf(data)));
  ListDelete(dialog, IDC_IDX_RIGHT, at);
  const int right = ListCount(dialog, IDC_IDX_RIGHT);
  // An empty right list has no order to show, so the buttons go back to their state in a new
  // index.
  if (right == 0) {
    ShowOrder(dialog, 0);
    EnableItem(dialog, IDC_IDX_ASC, false);
    EnableItem(dialog, IDC_IDX_DESC, false);
    return;
  }
  ListSelect(dialog, IDC_IDX_RIGHT, at < right ? at : right - 1);
  ShowSelectedOrder(dialog);
}

void SetOrder(HWND dialog, int descending) {
  const int at = ListSelection(dialog, IDC_IDX_RIGHT);
  if (at < 0) return;
  const LPARAM data = ListData(dialog, IDC_IDX_RIGHT, at);
  SendDlgItemMessage(dialog, IDC_IDX_RIGHT, LB_SETITEMDATA, static_cast<WPARAM>(at),
                     RightData(AttributeOf(data), descending));
}

// Moves the selected column by `step`, -1 up or 1 down; at either end nothing happens. Text and
// data are read before the deletion loses them. `to` needs no adjusting: moving 1 down to 2
// deletes 1, the old entry 2 slides to 1, and inserting at 2 lands behind it.
void MoveColumn(HWND dialog, int step) {
  const int at = ListSelection(dialog, IDC_IDX_RIGHT);
  const int to = at + step;
  if (at < 0 || to < 0 || to >= ListCount(dialog, IDC_IDX_RIGHT)) return;
  const std::string text = ListText(dialog, IDC_IDX_RIGHT, at);
  const LPARAM data = ListData(dialog, IDC_IDX_RIGHT, at);
  ListDelete(dialog, IDC_IDX_RIGHT, at);
  ListInsert(dialog, IDC_IDX_RIGHT, to, text, data);
  ListSelect(dialog, IDC_IDX_RIGHT, to);
}

// True when the index was stored and the dialog may end.
bool StoreIndex(HWND dialog) {
  // The checks of name and columns come before the first change, so a refusal leaves the model as
  // it was. An empty name or an empty column list is refused without a message.
  std::string name = CutText(GetDlgItemString(dialog, IDC_IDX_NAME), NAME_LIMIT);
  if (name.empty()) return false;
  TrimRight(name);
  if (!IsValidName(name)) {
    ShowError(dialog, MSG_INCORRECT_INDEX_NAME);
    return false;
  }
  if (CheckIndexName(name, gEditor.index)) {
    ShowError(dialog, MSG_DUPLICATE_INDEX_NAME);
    return false;
  }
  const int count = ListCount(dialog, IDC_IDX_RIGHT);
  if (count <= 0 || !gEditor.table) return false;
  int16_t flags = IsDlgButtonChecked(dialog, IDC_IDX_UNIQUE) == BST_CHECKED ? IDX_UNIQUE : 0;
  cIndex* index = gEditor.index;
  if (index) {
    index->SetIndexName(name);
    // The dialog has no control for IDX_PRIMARY, so the flag is carried over from the index before
    // SetIndexFlags gets the new value.
    if (index->flags & IDX_PRIMARY) flags |= IDX_PRIMARY;
    index->SetIndexFlags(flags);
    index->ClearIndexColumns();
  } else {
    // A full index table refuses the new index; nothing is kept.
    index = CreateIndex(gModel.nextIndexId, name, gEditor.table->id, flags);
    if (!index) return true;
  }
  for (int i = 0; i < count; ++i) {
    const LPARAM data = ListData(dialog, IDC_IDX_RIGHT, i);
    index->AddIndexColumn(AttributeOf(data), static_cast<int16_t>(DescendingOf(data)));
  }
  return true;
}

LRESULT EditorProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG:
      InitEditor(dialog);
      return TRUE;
    case WM_COMMAND: {
      const UINT code = HIWORD(wParam);
      switch (LOWORD(wParam)) {
        case IDC_IDX_LEFT:
          if (code == LBN_DBLCLK) AddColumn(dialog);
          break;
        case IDC_IDX_RIGHT:
          if (code == LBN_SELCHANGE) ShowSelectedOrder(dialog);
          // The right list stays enabled for the primary-key index because its columns may be
          // reordered, so a double-click has to be stopped here.
          if (code == LBN_DBLCLK && !EditingPrimary()) RemoveColumn(dialog);
          break;
        case IDC_IDX_ADD:
          AddColumn(dialog);
          break;
        case IDC_IDX_REMOVE:
          if (!EditingPrimary()) RemoveColumn(dialog);
          break;
        case IDC_IDX_ASC:
          SetOrder(dialog, 0);
          break;
        case IDC_IDX_DESC:
          SetOrder(dialog, 1);
          break;
        case IDC_IDX_UP:
          MoveColumn(dialog, -1);
          break;
        case IDC_IDX_DOWN:
          MoveColumn(dialog, 1);
          break;
        case IDOK:
          if (StoreIndex(dialog)) EndModelDialog(dialog, 1, gEditor.brush);
          break;
        case IDCANCEL:
          EndModelDialog(dialog, 0, gEditor.brush);
          break;
        default:
          return FALSE;
      }
      return TRUE;
    }
    case WM_DESTROY:
      gEditor.brush.Delete();
      gEditor = cIndexEditorState{};
      return TRUE;
    default:
      return gEditor.brush.Colour(msg, wParam);
  }
}

}  // namespace

LRESULT RunIndexEditor(HWND owner) {
  return DialogBoxParam(ProgramInstance(), "DLG_NewIndex", owner, EditorProc, 0);
}
