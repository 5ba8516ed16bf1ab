// "DLG_Indexy": The index list of a table.
#include "resources/dialog_templates.h"

namespace {

const cDialogItemResource kItems[] = {
    {"STATIC", "Table", -1, 8, 8, 40, 8, SS_LEFT},
    {"COMBOBOX", "", 6, 50, 6, 124, 12, CBS_DROPDOWNLIST | CBS_SORT | WS_TABSTOP},
    {"EDIT", "", 101, 50, 22, 180, 12, WS_BORDER | ES_READONLY | ES_AUTOHSCROLL},
    {"STATIC", "Indexes", -1, 8, 40, 60, 8, SS_LEFT},
    {"LISTBOX", "", 4, 8, 50, 222, 92, WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY},
    {"BUTTON", "&Edit index", 163, 240, 6, 62, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "&New index", 162, 240, 24, 62, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "&Delete index", 164, 240, 42, 62, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "&Close", 3, 240, 128, 62, 14, BS_PUSHBUTTON | WS_TABSTOP},
};

}  // namespace

const cDialogResource kDlgIndexy = {
    "DLG_Indexy",    "Indexes", 310,    150,
    "MS Sans Serif", 8,         kItems, static_cast<int>(sizeof kItems / sizeof kItems[0])};
