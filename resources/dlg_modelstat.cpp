// "DLG_ModelStat": The model statistics.
#include "resources/control_ids.h"
#include "resources/dialog_templates.h"

namespace {

// Shows five counts in read-only fields, whose text can still be selected and copied. None of the
// fields is a tab stop, so Close is the only one, and as the default button it also answers Enter,
// with its own id 3 rather than IDOK. Rows are 16 units apart, and each label sits 2 lower than
// its field to line up the texts.
const cDialogItemResource kItems[] = {
    {"STATIC", "Number of attributes in repository", -1, 8, 9, 134, 8, SS_LEFT},
    {"EDIT", "", IDC_STAT_ATTRIBUTES, 146, 7, 44, 12, WS_BORDER | ES_READONLY | ES_AUTOHSCROLL},
    {"STATIC", "Number of used attributes", -1, 8, 25, 134, 8, SS_LEFT},
    {"EDIT", "", IDC_STAT_USED, 146, 23, 44, 12, WS_BORDER | ES_READONLY | ES_AUTOHSCROLL},
    {"STATIC", "Number of tables", -1, 8, 41, 134, 8, SS_LEFT},
    {"EDIT", "", IDC_STAT_TABLES, 146, 39, 44, 12, WS_BORDER | ES_READONLY | ES_AUTOHSCROLL},
    {"STATIC", "Number of relationships", -1, 8, 57, 134, 8, SS_LEFT},
    {"EDIT", "", IDC_STAT_RELATIONSHIPS, 146, 55, 44, 12, WS_BORDER | ES_READONLY | ES_AUTOHSCROLL},
    {"STATIC", "Number of indexes", -1, 8, 73, 134, 8, SS_LEFT},
    {"EDIT", "", IDC_STAT_INDEXES, 146, 71, 44, 12, WS_BORDER | ES_READONLY | ES_AUTOHSCROLL},
    {"BUTTON", "&Close", IDC_STAT_CLOSE, 75, 94, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
};

}  // namespace

// One more row means moving Close down by 16 and raising the height from 116 to 132.
const cDialogResource kDlgModelStat = {"DLG_ModelStat",
                                       "Model statistics",
                                       200,
                                       116,
                                       "MS Sans Serif",
                                       8,
                                       kItems,
                                       static_cast<int>(sizeof kItems / sizeof kItems[0])};
