// "DLG_Prevod": The model converted to another server, with the list of what was lost.
#include "resources/control_ids.h"
#include "resources/dialog_templates.h"

namespace {

// Lets the user pick a target server and see the losses before converting. CBS_DROPDOWNLIST allows
// only a listed server, no typed text. The loss list has no LBS_NOTIFY, so it reports no selection
// changes; its tab stop lets the keyboard scroll it.
const cDialogItemResource kItems[] = {
    {"STATIC", "Convert to:", -1, 8, 10, 50, 8, SS_LEFT},
    {"COMBOBOX", "", IDC_CONV_SERVERS, 60, 8, 118, 12, CBS_DROPDOWNLIST | WS_TABSTOP},
    {"STATIC", "What the conversion loses:", -1, 8, 28, 200, 8, SS_LEFT},
    {"LISTBOX", "", IDC_CONV_LOSSES, 8, 40, 324, 100, WS_BORDER | WS_VSCROLL | WS_TABSTOP},
    {"BUTTON", "Convert", IDOK, 214, 148, 56, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "Close", IDCANCEL, 276, 148, 56, 14, BS_PUSHBUTTON | WS_TABSTOP},
};

}  // namespace

// The list and Close both end at 332, 8 short of the width.
const cDialogResource kDlgPrevod = {"DLG_Prevod",
                                    "Convert model to server",
                                    340,
                                    170,
                                    "MS Sans Serif",
                                    8,
                                    kItems,
                                    static_cast<int>(sizeof kItems / sizeof kItems[0])};
