// "DLG_Deploy": the model's script run on a live database.
#include "resources/control_ids.h"
#include "resources/dialog_templates.h"

namespace {

// Lays out the connection fields, the drop option and the two buttons. CBS_DROPDOWN lets the user
// type a source that is not in the list, and ES_PASSWORD masks the password. The source, user and
// password ids also serve "DLG_PorovnaniDB", so renumbering them affects both dialogs.
const cDialogItemResource kItems[] = {
    {"STATIC", "Data source", -1, 7, 10, 50, 8, SS_LEFT},
    {"COMBOBOX", "", IDC_DEPLOY_SOURCE, 60, 8, 180, 12, CBS_DROPDOWN | WS_TABSTOP},
    {"STATIC", "Username", -1, 7, 28, 50, 8, SS_LEFT},
    {"EDIT", "", IDC_DEPLOY_USER, 60, 26, 120, 12, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {"STATIC", "Password", -1, 7, 46, 50, 8, SS_LEFT},
    {"EDIT", "", IDC_DEPLOY_PASSWORD, 60, 44, 120, 12,
     WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | ES_PASSWORD},
    {"BUTTON", "Drop existing tables first", IDC_DEPLOY_DROP, 60, 62, 140, 10,
     BS_AUTOCHECKBOX | WS_TABSTOP},
    {"BUTTON", "Ok", IDOK, 130, 82, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "Cancel", IDCANCEL, 190, 82, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};

}  // namespace

// Cancel ends at 190 + 50 = 240, which leaves a margin of 8 in the width of 248.
const cDialogResource kDlgDeploy = {"DLG_Deploy",
                                    "Deploy to database",
                                    248,
                                    104,
                                    "MS Sans Serif",
                                    8,
                                    kItems,
                                    static_cast<int>(sizeof kItems / sizeof kItems[0])};
