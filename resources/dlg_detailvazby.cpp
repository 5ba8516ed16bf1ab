// "DLG_DetailVazby": The relationship detail.
#include "resources/control_ids.h"
#include "resources/dialog_templates.h"

namespace {

// Describes one relationship: names, attributes and description on the left, three sets of radio
// buttons on the right. An automatic radio button clears the others of its group, and a group runs
// from one WS_GROUP to the next. The first button of each set therefore carries WS_GROUP, and Ok
// carries it to end the last set. Choosing Cascade clears Restrict and Set null but leaves the
// NULLs choice alone. ES_WANTRETURN makes Enter start a new line in the description instead of
// pressing Ok. Parent and Child are read-only and have no tab stop, so tabbing passes over them.
const cDialogItemResource kItems[] = {
    {"STATIC", "Name", -1, 8, 8, 58, 8, SS_LEFT},
    {"EDIT", "", IDC_REL_NAME, 68, 6, 134, 12, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {"STATIC", "Parent", -1, 8, 24, 58, 8, SS_LEFT},
    {"EDIT", "", IDC_REL_PARENT, 68, 22, 134, 12, WS_BORDER | ES_READONLY | ES_AUTOHSCROLL},
    {"STATIC", "Child", -1, 8, 40, 58, 8, SS_LEFT},
    {"EDIT", "", IDC_REL_CHILD, 68, 38, 134, 12, WS_BORDER | ES_READONLY | ES_AUTOHSCROLL},
    {"STATIC", "Attributes", -1, 8, 56, 120, 8, SS_LEFT},
    {"LISTBOX", "", IDC_REL_ATTRIBUTES, 8, 66, 194, 50, WS_BORDER | WS_VSCROLL},
    {"STATIC", "Description", -1, 8, 122, 120, 8, SS_LEFT},
    {"EDIT", "", IDC_REL_DESCRIPTION, 8, 132, 194, 42,
     WS_BORDER | WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_WANTRETURN |
         ES_AUTOVSCROLL | ES_AUTOHSCROLL},
    {"BUTTON", "Relationship type", -1, 210, 4, 112, 42, BS_GROUPBOX},
    {"BUTTON", "PK - identifying", IDC_REL_IDENTIFYING, 218, 16, 100, 10,
     BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP},
    {"BUTTON", "FK - non-identifying", IDC_REL_NON_IDENTIFYING, 218, 30, 100, 10,
     BS_AUTORADIOBUTTON | WS_TABSTOP},
    {"BUTTON", "NULLs", -1, 210, 50, 112, 42, BS_GROUPBOX},
    {"BUTTON", "no NULLs", IDC_REL_NO_NULLS, 218, 62, 100, 10,
     BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP},
    {"BUTTON", "NULLs allowed", IDC_REL_NULLS_ALLOWED, 218, 76, 100, 10,
     BS_AUTORADIOBUTTON | WS_TABSTOP},
    {"BUTTON", "On DELETE", -1, 210, 96, 112, 56, BS_GROUPBOX},
    {"BUTTON", "Restrict", IDC_REL_RESTRICT, 218, 108, 100, 10,
     BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP},
    {"BUTTON", "Set null", IDC_REL_SET_NULL, 218, 122, 100, 10, BS_AUTORADIOBUTTON | WS_TABSTOP},
    {"BUTTON", "Cascade", IDC_REL_CASCADE, 218, 136, 100, 10, BS_AUTORADIOBUTTON | WS_TABSTOP},
    {"BUTTON", "Ok", IDOK, 210, 160, 52, 14, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP},
    {"BUTTON", "Cancel", IDCANCEL, 270, 160, 52, 14, BS_PUSHBUTTON | WS_TABSTOP},
};

}  // namespace

// A const at namespace scope is local to its file by default; the extern declaration in
// dialog_templates.h is what lets dialog_table.cpp link to it.
const cDialogResource kDlgDetailVazby = {"DLG_DetailVazby",
                                         "Relationship detail",
                                         330,
                                         182,
                                         "MS Sans Serif",
                                         8,
                                         kItems,
                                         static_cast<int>(sizeof kItems / sizeof kItems[0])};
