// "DLG_DetailVazby": The relationship detail.
#include "resources/dialog_templates.h"

namespace {

const cDialogItemResource kItems[] = {
    {"STATIC", "Name", -1, 8, 8, 58, 8, SS_LEFT},
    {"EDIT", "", 201, 68, 6, 134, 12, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {"STATIC", "Parent", -1, 8, 24, 58, 8, SS_LEFT},
    {"EDIT", "", 211, 68, 22, 134, 12, WS_BORDER | ES_READONLY | ES_AUTOHSCROLL},
    {"STATIC", "Child", -1, 8, 40, 58, 8, SS_LEFT},
    {"EDIT", "", 212, 68, 38, 134, 12, WS_BORDER | ES_READONLY | ES_AUTOHSCROLL},
    {"STATIC", "Attributes", -1, 8, 56, 120, 8, SS_LEFT},
    {"LISTBOX", "", 4, 8, 66, 194, 50, WS_BORDER | WS_VSCROLL},
    {"STATIC", "Description", -1, 8, 122, 120, 8, SS_LEFT},
    {"EDIT", "", 203, 8, 132, 194, 42,
     WS_BORDER | WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_WANTRETURN |
         ES_AUTOVSCROLL | ES_AUTOHSCROLL},
    {"BUTTON", "Relationship type", -1, 210, 4, 112, 42, BS_GROUPBOX},
    {"BUTTON", "PK - identifying", 204, 218, 16, 100, 10,
     BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP},
    {"BUTTON", "FK - non-identifying", 205, 218, 30, 100, 10, BS_AUTORADIOBUTTON | WS_TABSTOP},
    {"BUTTON", "NULLs", -1, 210, 50, 112, 42, BS_GROUPBOX},
    {"BUTTON", "no NULLs", 206, 218, 62, 100, 10, BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP},
    {"BUTTON", "NULLs allowed", 207, 218, 76, 100, 10, BS_AUTORADIOBUTTON | WS_TABSTOP},
    {"BUTTON", "On DELETE", -1, 210, 96, 112, 56, BS_GROUPBOX},
    {"BUTTON", "Restrict", 208, 218, 108, 100, 10, BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP},
    {"BUTTON", "Set null", 209, 218, 122, 100, 10, BS_AUTORADIOBUTTON | WS_TABSTOP},
    {"BUTTON", "Cascade", 210, 218, 136, 100, 10, BS_AUTORADIOBUTTON | WS_TABSTOP},
    {"BUTTON", "Ok", 1, 210, 160, 52, 14, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP},
    {"BUTTON", "Cancel", 2, 270, 160, 52, 14, BS_PUSHBUTTON | WS_TABSTOP},
};

}  // namespace

const cDialogResource kDlgDetailVazby = {"DLG_DetailVazby",
                                         "Relationship detail",
                                         330,
                                         182,
                                         "MS Sans Serif",
                                         8,
                                         kItems,
                                         static_cast<int>(sizeof kItems / sizeof kItems[0])};
