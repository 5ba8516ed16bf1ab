// "DLG_Indexy": The index list of a table.
#include "resources/control_ids.h"
#include "resources/dialog_templates.h"

namespace {

// Offers a table to choose, its logical name, its indexes and the commands on them. CBS_SORT
// orders the tables by text, so a position in the list need not match the order of insertion.
// Close sends its own id 3, not the IDCANCEL that Escape conventionally sends.
const cDialogItemResource kItems[] = {
    {"STATIC", "Table", -1, 8, 8, 40, 8, SS_LEFT},
    {"COMBOBOX", "", IDC_IDXLIST_TABLES, 50, 6, 124, 12, CBS_DROPDOWNLIST | CBS_SORT | WS_TABSTOP},
    {"EDIT", "", IDC_IDXLIST_LOGICAL_NAME, 50, 22, 180, 12,
     WS_BORDER | ES_READONLY | ES_AUTOHSCROLL},
    {"STATIC", "Indexes", -1, 8, 40, 60, 8, SS_LEFT},
    {"LISTBOX", "", IDC_IDXLIST_INDEXES, 8, 50, 222, 92,
     WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY},
    {"BUTTON", "&Edit index", IDC_IDXLIST_EDIT, 240, 6, 62, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "&New index", IDC_IDXLIST_NEW, 240, 24, 62, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "&Delete index", IDC_IDXLIST_DELETE, 240, 42, 62, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "&Close", IDC_IDXLIST_CLOSE, 240, 128, 62, 14, BS_PUSHBUTTON | WS_TABSTOP},
};

}  // namespace

// The list and Close both end at 142, 8 above the bottom edge.
const cDialogResource kDlgIndexy = {
    "DLG_Indexy",    "Indexes", 310,    150,
    "MS Sans Serif", 8,         kItems, static_cast<int>(sizeof kItems / sizeof kItems[0])};
