// "DLG_Porovnani": the model compared with another model file: the differences table by table,
// the script that takes a database of the other model to this one, and saving it.
#include "resources/control_ids.h"
#include "resources/dialog_templates.h"

namespace {

// Stacks the differences above the script, with the actions in the bottom row. The other side's
// name starts empty and has an id so that the dialog can fill it; the script label has an id and
// the full width, so its text can be replaced too. ES_AUTOHSCROLL keeps long script lines
// unwrapped. Nothing in the template hides Apply; that is left to the dialog. Close uses IDCANCEL
// and is the default button, so Enter and Escape both lead there.
const cDialogItemResource kItems[] = {
    {"STATIC", "Compared with:", -1, 8, 8, 56, 8, SS_LEFT},
    {"STATIC", "", IDC_CMP_OTHER, 66, 8, 326, 8, SS_LEFT},
    {"STATIC", "Differences (table, then its columns, keys and indexes):", -1, 8, 22, 220, 8,
     SS_LEFT},
    {"LISTBOX", "", IDC_CMP_DIFFERENCES, 8, 32, 384, 96, WS_BORDER | WS_VSCROLL | WS_TABSTOP},
    {"STATIC", "Script:", IDC_CMP_SCRIPT_LABEL, 8, 134, 384, 8, SS_LEFT},
    {"EDIT", "", IDC_CMP_SCRIPT, 8, 144, 384, 110,
     WS_BORDER | WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_READONLY |
         ES_AUTOVSCROLL | ES_AUTOHSCROLL},
    {"BUTTON", "Destructive changes", IDC_CMP_DESTRUCTIVE, 8, 262, 120, 12,
     BS_AUTOCHECKBOX | WS_TABSTOP},
    {"BUTTON", "Apply", IDC_CMP_APPLY, 212, 262, 56, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "Save script...", IDC_CMP_SAVE, 274, 262, 56, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "Close", IDCANCEL, 336, 262, 56, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
};

}  // namespace

// Apply is the leftmost button, so hiding it leaves no gap between the others.
const cDialogResource kDlgPorovnani = {"DLG_Porovnani",
                                       "Compare with model",
                                       400,
                                       284,
                                       "MS Sans Serif",
                                       8,
                                       kItems,
                                       static_cast<int>(sizeof kItems / sizeof kItems[0])};
