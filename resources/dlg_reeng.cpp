// "DLG_Reeng": The reverse-engineering dialog: from an SQL script or from a live database.
#include "resources/control_ids.h"
#include "resources/dialog_templates.h"

namespace {

// Offers two sources, a script or a database, with the fields of each below. The database labels
// and fields start disabled while the file name and Browse are enabled, which is the state for a
// script. A template cannot check a radio button, so the dialog has to check one at the start and
// switch the fields when the choice changes. The four database labels have ids instead of -1 so
// that they can be enabled and greyed with their fields. No later WS_GROUP is needed, as there are
// no other radio buttons.
const cDialogItemResource kItems[] = {
    {"BUTTON", "Reengineer from", -1, 7, 4, 76, 42, BS_GROUPBOX},
    {"BUTTON", "SQL script", IDC_REENG_SCRIPT, 14, 16, 60, 10,
     BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP},
    {"BUTTON", "Database", IDC_REENG_DATABASE, 14, 30, 60, 10, BS_AUTORADIOBUTTON | WS_TABSTOP},
    {"STATIC", "Choose DB server", -1, 92, 8, 100, 8, SS_LEFT},
    {"COMBOBOX", "", IDC_REENG_SERVERS, 92, 18, 160, 12, CBS_DROPDOWNLIST | WS_TABSTOP},
    {"STATIC", "Filename", -1, 7, 52, 60, 8, SS_LEFT},
    {"EDIT", "", IDC_REENG_FILE_NAME, 7, 62, 188, 12, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {"BUTTON", "Browse...", IDC_REENG_BROWSE, 203, 61, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {"STATIC", "Data source", IDC_REENG_DATABASE_LABEL, 7, 84, 50, 8, SS_LEFT | WS_DISABLED},
    {"COMBOBOX", "", IDC_REENG_DATABASE_NAME, 60, 82, 130, 12,
     CBS_DROPDOWN | WS_TABSTOP | WS_DISABLED},
    {"STATIC", "Username", IDC_REENG_USER_LABEL, 7, 100, 50, 8, SS_LEFT | WS_DISABLED},
    {"EDIT", "", IDC_REENG_USER, 60, 98, 130, 12,
     WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | WS_DISABLED},
    {"STATIC", "Password", IDC_REENG_PASSWORD_LABEL, 7, 116, 50, 8, SS_LEFT | WS_DISABLED},
    {"EDIT", "", IDC_REENG_PASSWORD, 60, 114, 130, 12,
     WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | ES_PASSWORD | WS_DISABLED},
    {"STATIC", "Schema", IDC_REENG_SCHEMA_LABEL, 7, 132, 50, 8, SS_LEFT | WS_DISABLED},
    {"EDIT", "", IDC_REENG_SCHEMA, 60, 130, 130, 12,
     WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | WS_DISABLED},
    {"BUTTON", "Ok", IDOK, 203, 98, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "Cancel", IDCANCEL, 203, 118, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};

}  // namespace

// The count comes to 18, group box and labels included, since each is an item too.
const cDialogResource kDlgReeng = {"DLG_Reeng",
                                   "Reverse engineering",
                                   260,
                                   152,
                                   "MS Sans Serif",
                                   8,
                                   kItems,
                                   static_cast<int>(sizeof kItems / sizeof kItems[0])};
