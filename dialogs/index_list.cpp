// "DLG_Indexy": the indexes of one table at a time, with the commands that create, edit and
// delete them. Changes are in the model as soon as they succeed; closing undoes nothing.
#include "dialogs/dialog_context.h"
#include "dialogs/dialog_support.h"
#include "dialogs/model_dialogs.h"
#include "model/model.h"
#include "resources/control_ids.h"
#include "resources/resources.h"

namespace {

constexpr int LAST_POSITION = 999;  // a wanted position past any list: the last entry

// tableId is the table on show, taken first from gEditContext and then from the combo box. The
// refills and both calls of the index editor go by it.
struct cIndexListState {
  cDialogBrush brush;
  int16_t tableId = 0;
} gIndexList;

// Selects the wanted position (the last entry when the list is shorter) and offers "&Delete
// index" for any index but the primary-key one. An empty list leaves the button as it was.
void SelectIndex(HWND dialog, int position) {
  const int count = ListCount(dialog, IDC_IDXLIST_INDEXES);
  if (count <= 0) return;
  ListSelect(dialog, IDC_IDXLIST_INDEXES, position < count ? position : count - 1);
  const int at = ListSelection(dialog, IDC_IDXLIST_INDEXES);
  if (at < 0) return;
  const cIndex* index = FindIndex(static_cast<int>(ListData(dialog, IDC_IDXLIST_INDEXES, at)));
  EnableItem(dialog, IDC_IDXLIST_DELETE, index && !(index->flags & IDX_PRIMARY));
}

// Rebuilds the list from the model and then selects `position`. An index without columns is not
// listed. Each entry carries the index id as its data, which is how the commands find the index
// again.
void FillIndexes(HWND dialog, int position) {
  ListClear(dialog, IDC_IDXLIST_INDEXES);
  for (const cIndex* index : IndexesOfTable(gIndexList.tableId)) {
    if (index->columnCount < 1) continue;
    ListAdd(dialog, IDC_IDXLIST_INDEXES, index->name + "   (" + index->IndexColumnText() + ")",
            index->id);
  }
  SelectIndex(dialog, position);
}

void ShowTable(HWND dialog) {
  const cEntity* e = gModel.entities.Find(gIndexList.tableId);
  SetDlgItemText(dialog, IDC_IDXLIST_LOGICAL_NAME, e ? e->logicalName.c_str() : "");
  FillIndexes(dialog, 0);
}

void InitIndexList(HWND dialog) {
  gIndexList.brush.Create();
  // Taken over before the context is emptied. The index editor opened from here uses the same
  // context, and its index id must be 0 when a new index is wanted.
  gIndexList.tableId = gEditContext.entityId;
  gEditContext = cEditContext{};
  for (int i = 0; i < gModel.entities.Count(); ++i) {
    const cEntity* e = gModel.entities.At(i);
    ComboAdd(dialog, IDC_IDXLIST_TABLES, e->tableName, e->id);
  }
  for (int i = 0; i < ComboCount(dialog, IDC_IDXLIST_TABLES); ++i)
    if (ComboData(dialog, IDC_IDXLIST_TABLES, i) == gIndexList.tableId)
      ComboSelect(dialog, IDC_IDXLIST_TABLES, i);
  ShowTable(dialog);
}

// Hands the table and the index to the editor through gEditContext, set on each call because the
// editor empties it at its start. The list is refilled whatever the editor returned, at the same
// position, so that a changed name or column text shows.
void EditSelected(HWND dialog) {
  const int at = ListSelection(dialog, IDC_IDXLIST_INDEXES);
  if (at < 0) return;
  gEditContext.entityId = gIndexList.tableId;
  gEditContext.indexId = static_cast<int16_t>(ListData(dialog, IDC_IDXLIST_INDEXES, at));
  RunIndexEditor(dialog);
  FillIndexes(dialog, at);
}

LRESULT IndexListProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG:
      InitIndexList(dialog);
      return TRUE;
    case WM_COMMAND: {
      const UINT code = HIWORD(wParam);
      switch (LOWORD(wParam)) {
        case IDC_IDXLIST_TABLES:
          if (code == CBN_SELCHANGE) {
            const int at = ComboSelection(dialog, IDC_IDXLIST_TABLES);
            if (at >= 0) {
              gIndexList.tableId = static_cast<int16_t>(ComboData(dialog, IDC_IDXLIST_TABLES, at));
              ShowTable(dialog);
            }
          }
          break;
        case IDC_IDXLIST_INDEXES:
          // Selecting the same entry again brings the delete button in line with the index now
          // chosen.
          if (code == LBN_SELCHANGE)
            SelectIndex(dialog, ListSelection(dialog, IDC_IDXLIST_INDEXES));
          if (code == LBN_DBLCLK) EditSelected(dialog);
          break;
        case IDC_IDXLIST_EDIT:
          EditSelected(dialog);
          break;
        case IDC_IDXLIST_NEW:
          // indexId is left at 0, which the editor takes as a new index. The last entry is
          // selected afterwards, also after Cancel.
          gEditContext.entityId = gIndexList.tableId;
          RunIndexEditor(dialog);
          FillIndexes(dialog, LAST_POSITION);
          break;
        case IDC_IDXLIST_DELETE: {
          const int at = ListSelection(dialog, IDC_IDXLIST_INDEXES);
          if (at < 0) break;
          cIndex* index = FindIndex(static_cast<int>(ListData(dialog, IDC_IDXLIST_INDEXES, at)));
          // The primary-key index is refused here as well, whatever state the button is in.
          if (!index || (index->flags & IDX_PRIMARY)) break;
          DestroyIndex(index);
          // The entry that followed takes over the deleted one's position. After deleting the last
          // of 3, position 2, SelectIndex falls back to 1.
          FillIndexes(dialog, at);
          break;
        }
        case IDC_IDXLIST_CLOSE:
          EndModelDialog(dialog, 1, gIndexList.brush);
          break;
        case IDCANCEL:
          EndModelDialog(dialog, 0, gIndexList.brush);
          break;
        default:
          return FALSE;
      }
      return TRUE;
    }
    case WM_DESTROY:
      // tableId is left as it is; InitIndexList sets it anew at the next opening.
      gIndexList.brush.Delete();
      return TRUE;
    default:
      return gIndexList.brush.Colour(msg, wParam);
  }
}

}  // namespace

LRESULT RunIndexList(HWND owner) {
  return DialogBoxParam(ProgramInstance(), "DLG_Indexy", owner, IndexListProc, 0);
}
