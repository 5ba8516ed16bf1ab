// The template of the attribute repository dialog "DLG_AtrRep" (dialog units). The grid is not
// part of it: the dialog creates it above the row of buttons.
#include "resources/resources.h"

namespace {

constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP;

const cDialogItemResource kItems[] = {
    {"BUTTON", "Ok", 1, 10, 220, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "Cancel", 2, 70, 220, 50, 14, kButton},
    {"BUTTON", "&New", 144, 130, 220, 50, 14, kButton},
    {"BUTTON", "De&rive", 145, 190, 220, 50, 14, kButton},
    {"BUTTON", "&Edit", 147, 250, 220, 50, 14, kButton},
    {"BUTTON", "&Delete", 142, 310, 220, 50, 14, kButton},
    {"BUTTON", "&Family", 148, 370, 220, 40, 14, kButton},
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
