// "DLG_NewIndex": The index editor.
#include "resources/control_ids.h"
#include "resources/dialog_templates.h"

namespace {

// Puts the table's remaining attributes on the left and the index's columns on the right, with
// buttons between them and the order controls at the far right. Neither list has LBS_SORT: the
// right one must keep its rows as inserted, since their order is the order of the index. WS_GROUP
// on Asc opens the radio pair and WS_GROUP on Up closes it, so Asc and Desc clear only each other.
const cDialogItemResource kItems[] = {
    {"STATIC", "Index name", -1, 8, 8, 50, 8, SS_LEFT},
    {"EDIT", "", IDC_IDX_NAME, 60, 6, 124, 12, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {"BUTTON", "Unique", IDC_IDX_UNIQUE, 194, 8, 60, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
    {"STATIC", "List of attributes", -1, 8, 26, 100, 8, SS_LEFT},
    {"LISTBOX", "", IDC_IDX_LEFT, 8, 36, 100, 102,
     WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY},
    {"BUTTON", ">>", IDC_IDX_ADD, 114, 58, 30, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "<<", IDC_IDX_REMOVE, 114, 78, 30, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {"STATIC", "Attributes in index", -1, 150, 26, 100, 8, SS_LEFT},
    {"LISTBOX", "", IDC_IDX_RIGHT, 150, 36, 100, 102,
     WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY},
    {"BUTTON", "Asc", IDC_IDX_ASC, 258, 40, 40, 10, BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP},
    {"BUTTON", "Desc", IDC_IDX_DESC, 258, 54, 40, 10, BS_AUTORADIOBUTTON | WS_TABSTOP},
    {"BUTTON", "Up", IDC_IDX_UP, 258, 82, 40, 14, BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP},
    {"BUTTON", "Down", IDC_IDX_DOWN, 258, 100, 40, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "Ok", IDOK, 90, 148, 52, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "Cancel", IDCANCEL, 156, 148, 52, 14, BS_PUSHBUTTON | WS_TABSTOP},
};

}  // namespace

// Asc to Down end at 298, 8 short of the width.
const cDialogResource kDlgNewIndex = {
    "DLG_NewIndex",  "New index", 306,    170,
    "MS Sans Serif", 8,           kItems, static_cast<int>(sizeof kItems / sizeof kItems[0])};
