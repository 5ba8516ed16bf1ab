// The template of the attribute repository dialog "DLG_AtrRep" (dialog units). The grid is not
// part of it: the dialog creates it above the row of buttons.
#include "resources/control_ids.h"
#include "resources/resources.h"

namespace {

constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP;

const cDialogItemResource kItems[] = {
    {"BUTTON", "Ok", IDOK, 10, 220, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "Cancel", IDCANCEL, 70, 220, 50, 14, kButton},
    {"BUTTON", "&New", IDC_REP_NEW, 130, 220, 50, 14, kButton},
    {"BUTTON", "De&rive", IDC_REP_DERIVE, 190, 220, 50, 14, kButton},
    {"BUTTON", "&Edit", IDC_REP_EDIT, 250, 220, 50, 14, kButton},
    {"BUTTON", "&Delete", IDC_REP_DELETE, 310, 220, 50, 14, kButton},
    {"BUTTON", "&Family", IDC_REP_FAMILY, 370, 220, 40, 14, kButton},
};

}  // namespace

extern const cDialogResource kDlgAtrRep = {"DLG_AtrRep",
                                           "Attribute repository",
                                           420,
                                           244,
                                           "MS Sans Serif",
                                           8,
                                           kItems,
                                           static_cast<int>(sizeof(kItems) / sizeof(kItems[0]))};
