// "DLG_Multidim": The star-schema dialog: dimensions and their tables.
#include "resources/control_ids.h"
#include "resources/dialog_templates.h"

namespace {

// Builds two matching columns, dimensions on the left and tables on the right, each with a list, a
// name field and an add and a delete button. The right column is the left one moved by 130: 8
// becomes 138 and 69 becomes 199. Ok is the default button, so by default Enter in a name field
// presses Ok, not the add button beside it.
const cDialogItemResource kItems[] = {
    {"STATIC", "Dimension list", -1, 8, 6, 120, 8, SS_LEFT},
    {"LISTBOX", "", IDC_MDIM_DIMENSIONS, 8, 16, 120, 90,
     WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY},
    {"EDIT", "", IDC_MDIM_DIMENSION_NAME, 8, 110, 120, 12, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {"BUTTON", "Add dimension", IDC_MDIM_ADD_DIMENSION, 8, 126, 59, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "Delete dimension", IDC_MDIM_DELETE_DIMENSION, 69, 126, 59, 14,
     BS_PUSHBUTTON | WS_TABSTOP},
    {"STATIC", "Table list", -1, 138, 6, 120, 8, SS_LEFT},
    {"LISTBOX", "", IDC_MDIM_TABLES, 138, 16, 120, 90,
     WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY},
    {"EDIT", "", IDC_MDIM_TABLE_NAME, 138, 110, 120, 12, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {"BUTTON", "Add table", IDC_MDIM_ADD_TABLE, 138, 126, 59, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "Delete table", IDC_MDIM_DELETE_TABLE, 199, 126, 59, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "Ok", IDOK, 72, 152, 59, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "Cancel", IDCANCEL, 136, 152, 59, 14, BS_PUSHBUTTON | WS_TABSTOP},
};

}  // namespace

// The right column ends at 138 + 120 = 258, 8 short of the width.
const cDialogResource kDlgMultidim = {
    "DLG_Multidim",  "Multidim", 266,    174,
    "MS Sans Serif", 8,          kItems, static_cast<int>(sizeof kItems / sizeof kItems[0])};
