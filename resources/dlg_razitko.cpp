// "DLG_Razitko": The stamp editor.
#include "resources/control_ids.h"
#include "resources/dialog_templates.h"

namespace {

// Edits the seven stamp texts, one per row. Rows are 16 units apart, with fields at 7, 23 and so
// on to 103, and labels 2 lower. All the fields are plain edits, the dates and the server
// included, so the template enforces no format and the code reading them must expect free or empty
// text. ES_AUTOHSCROLL accepts texts wider than the field.
const cDialogItemResource kItems[] = {
    {"STATIC", "PROJECT:", -1, 8, 9, 52, 8, SS_LEFT},
    {"EDIT", "", IDC_STAMP_PROJECT, 62, 7, 146, 12, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {"STATIC", "VERSION:", -1, 8, 25, 52, 8, SS_LEFT},
    {"EDIT", "", IDC_STAMP_VERSION, 62, 23, 146, 12, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {"STATIC", "AUTHOR:", -1, 8, 41, 52, 8, SS_LEFT},
    {"EDIT", "", IDC_STAMP_AUTHOR, 62, 39, 146, 12, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {"STATIC", "COMPANY:", -1, 8, 57, 52, 8, SS_LEFT},
    {"EDIT", "", IDC_STAMP_COMPANY, 62, 55, 146, 12, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {"STATIC", "CREATED:", -1, 8, 73, 52, 8, SS_LEFT},
    {"EDIT", "", IDC_STAMP_CREATED, 62, 71, 146, 12, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {"STATIC", "MODIFIED:", -1, 8, 89, 52, 8, SS_LEFT},
    {"EDIT", "", IDC_STAMP_MODIFIED, 62, 87, 146, 12, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {"STATIC", "DB SERVER:", -1, 8, 105, 52, 8, SS_LEFT},
    {"EDIT", "", IDC_STAMP_SERVER, 62, 103, 146, 12, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {"BUTTON", "Ok", IDOK, 50, 128, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "Cancel", IDCANCEL, 116, 128, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};

}  // namespace

// The buttons span 50 to 166, centred at 108, half the width; an eighth row would move them down
// by 16 and raise the height as much.
const cDialogResource kDlgRazitko = {"DLG_Razitko",
                                     "Edit stamp",
                                     216,
                                     150,
                                     "MS Sans Serif",
                                     8,
                                     kItems,
                                     static_cast<int>(sizeof kItems / sizeof kItems[0])};
