// "DLG_PorovnaniDB": the live database the model is compared with: the data source (one unixODBC
// knows, or a connection string), user, password and the schema to read.
#include "resources/control_ids.h"
#include "resources/dialog_templates.h"

namespace {

// Asks for the connection and the schema to read. The first six items match those of "DLG_Deploy"
// in id, place and style, so code that fills or reads the source, user and password by id fits
// both dialogs. CBS_DROPDOWN is needed here: with a list-only style a connection string could not
// be typed. The schema field stands where the other dialog has its check box.
const cDialogItemResource kItems[] = {
    {"STATIC", "Data source", -1, 7, 10, 50, 8, SS_LEFT},
    {"COMBOBOX", "", IDC_DEPLOY_SOURCE, 60, 8, 180, 12, CBS_DROPDOWN | WS_TABSTOP},
    {"STATIC", "Username", -1, 7, 28, 50, 8, SS_LEFT},
    {"EDIT", "", IDC_DEPLOY_USER, 60, 26, 120, 12, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {"STATIC", "Password", -1, 7, 46, 50, 8, SS_LEFT},
    {"EDIT", "", IDC_DEPLOY_PASSWORD, 60, 44, 120, 12,
     WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | ES_PASSWORD},
    {"STATIC", "Schema", -1, 7, 64, 50, 8, SS_LEFT},
    {"EDIT", "", IDC_CMP_SCHEMA, 60, 62, 120, 12, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {"BUTTON", "Compare", IDOK, 130, 82, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "Cancel", IDCANCEL, 190, 82, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};

}  // namespace

// The size equals that of "DLG_Deploy"; change both together to keep them alike.
const cDialogResource kDlgPorovnaniDB = {"DLG_PorovnaniDB",
                                         "Compare with database",
                                         248,
                                         104,
                                         "MS Sans Serif",
                                         8,
                                         kItems,
                                         static_cast<int>(sizeof kItems / sizeof kItems[0])};
