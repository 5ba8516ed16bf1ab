// "DLG_Multidim": The star-schema dialog: dimensions and their tables.
#include "resources/dialog_templates.h"

namespace {

const cDialogItemResource kItems[] = {
    {"STATIC", "Dimension list", -1, 8, 6, 120, 8, SS_LEFT},
    {"LISTBOX", "", 240, 8, 16, 120, 90, WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY},
    {"EDIT", "", 246, 8, 110, 120, 12, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {"BUTTON", "Add dimension", 241, 8, 126, 59, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "Delete dimension", 242, 69, 126, 59, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {"STATIC", "Table list", -1, 138, 6, 120, 8, SS_LEFT},
    {"LISTBOX", "", 243, 138, 16, 120, 90, WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY},
    {"EDIT", "", 102, 138, 110, 120, 12, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {"BUTTON", "Add table", 244, 138, 126, 59, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "Delete table", 245, 199, 126, 59, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "Ok", 1, 72, 152, 59, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "Cancel", 2, 136, 152, 59, 14, BS_PUSHBUTTON | WS_TABSTOP},
};

}  // namespace

const cDialogResource kDlgMultidim = {
    "DLG_Multidim",  "Multidim", 266,    174,
    "MS Sans Serif", 8,          kItems, static_cast<int>(sizeof kItems / sizeof kItems[0])};
