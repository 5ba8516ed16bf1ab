// "DLG_VyberDB": The server choice.
#include "resources/dialog_templates.h"

namespace {

const cDialogItemResource kItems[] = {
    {"STATIC", "DB server:", -1, 8, 10, 50, 8, SS_LEFT},
    {"COMBOBOX", "", 6, 60, 8, 118, 12, CBS_DROPDOWNLIST | WS_TABSTOP},
    {"BUTTON", "Set as default", 7, 60, 26, 90, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
    {"BUTTON", "Ok", 1, 36, 48, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "Cancel", 2, 100, 48, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};

}  // namespace

const cDialogResource kDlgVyberDB = {"DLG_VyberDB",
                                     "Change database server",
                                     186,
                                     70,
                                     "MS Sans Serif",
                                     8,
                                     kItems,
                                     static_cast<int>(sizeof kItems / sizeof kItems[0])};
