// "DLG_ModelStat": The model statistics.
#include "resources/dialog_templates.h"

namespace {

const cDialogItemResource kItems[] = {
    {"STATIC", "Number of attributes in repository", -1, 8, 9, 134, 8, SS_LEFT},
    {"EDIT", "", 230, 146, 7, 44, 12, WS_BORDER | ES_READONLY | ES_AUTOHSCROLL},
    {"STATIC", "Number of used attributes", -1, 8, 25, 134, 8, SS_LEFT},
    {"EDIT", "", 231, 146, 23, 44, 12, WS_BORDER | ES_READONLY | ES_AUTOHSCROLL},
    {"STATIC", "Number of tables", -1, 8, 41, 134, 8, SS_LEFT},
    {"EDIT", "", 232, 146, 39, 44, 12, WS_BORDER | ES_READONLY | ES_AUTOHSCROLL},
    {"STATIC", "Number of relationships", -1, 8, 57, 134, 8, SS_LEFT},
    {"EDIT", "", 233, 146, 55, 44, 12, WS_BORDER | ES_READONLY | ES_AUTOHSCROLL},
    {"STATIC", "Number of indexes", -1, 8, 73, 134, 8, SS_LEFT},
    {"EDIT", "", 234, 146, 71, 44, 12, WS_BORDER | ES_READONLY | ES_AUTOHSCROLL},
    {"BUTTON", "&Close", 3, 75, 94, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
};

}  // namespace

const cDialogResource kDlgModelStat = {"DLG_ModelStat",
                                       "Model statistics",
                                       200,
                                       116,
                                       "MS Sans Serif",
                                       8,
                                       kItems,
                                       static_cast<int>(sizeof kItems / sizeof kItems[0])};
