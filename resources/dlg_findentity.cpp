// "DLG_FindEntity": a filter field over the list of tables, each shown by its logical and
// physical name.
#include "resources/control_ids.h"
#include "resources/dialog_templates.h"

namespace {

// Pairs a filter field with the list it narrows and a default button that accepts the choice. The
// label's mnemonic, Alt+N, moves to the next control that takes focus, so the filter must stay
// directly after its label. LBS_NOTIFY makes the list report selection changes and double clicks.
const cDialogItemResource kItems[] = {
    {"STATIC", "&Name contains:", -1, 7, 9, 56, 8, SS_LEFT},
    {"EDIT", "", IDC_FIND_FILTER, 65, 7, 148, 12, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {"LISTBOX", "", IDC_FIND_LIST, 7, 24, 206, 120, WS_BORDER | WS_TABSTOP | LBS_NOTIFY},
    {"BUTTON", "Show", IDOK, 105, 150, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "Cancel", IDCANCEL, 163, 150, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};

}  // namespace

// Filter, list and Cancel all end at 213, 7 short of the width.
const cDialogResource kDlgFindEntity = {"DLG_FindEntity",
                                        "Find entity",
                                        220,
                                        171,
                                        "MS Sans Serif",
                                        8,
                                        kItems,
                                        static_cast<int>(sizeof kItems / sizeof kItems[0])};
