// "DLG_About": The About box: the program icon (drawn by the dialog) left of the product name and
// version.
#include "resources/control_ids.h"
#include "resources/dialog_templates.h"

namespace {

const cDialogItemResource kItems[] = {
    {"STATIC", "Kor Data Modeller", IDC_ABOUT_PRODUCT, 15, 14, 120, 8, SS_LEFT},
    {"STATIC", "Version 2.1", IDC_ABOUT_VERSION, 15, 26, 120, 8, SS_LEFT},
    {"BUTTON", "OK", IDOK, 65, 50, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
};

}  // namespace

const cDialogResource kDlgAbout = {"DLG_About",
                                   "Kor Data Modeller",
                                   180,
                                   72,
                                   "MS Sans Serif",
                                   8,
                                   kItems,
                                   static_cast<int>(sizeof kItems / sizeof kItems[0])};
