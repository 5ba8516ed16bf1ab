// The template of the entity editor "DLG_Entita" (dialog units): the three texts of the entity
// at the top, the attribute number with its picker and name, the column options and the buttons
// in a row. The grid is not part of it: the editor creates it below the buttons.
#include "resources/resources.h"

namespace {

constexpr DWORD kEdit = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP;
constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_TABSTOP;

const cDialogItemResource kItems[] = {
    {"STATIC", "&Logical name of entity", -1, 10, 6, 120, 8, SS_LEFT},
    {"EDIT", "", 101, 10, 16, 120, 13, kEdit},
    {"STATIC", "Physical name of table", -1, 140, 6, 110, 8, SS_LEFT},
    {"EDIT", "", 102, 140, 16, 110, 13, kEdit},
    {"STATIC", "Entity description", -1, 260, 6, 110, 8, SS_LEFT},
    {"EDIT", "", 103, 260, 16, 110, 44,
     WS_BORDER | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN},
    {"STATIC", "Attribute (F3)", -1, 10, 34, 60, 8, SS_LEFT},
    {"EDIT", "", 140, 10, 44, 40, 13, kEdit},
    {"BUTTON", "?", 104, 52, 44, 14, 13, kButton},
    {"EDIT", "", 114, 70, 44, 180, 13, WS_BORDER | ES_AUTOHSCROLL | WS_DISABLED},
    {"BUTTON", "&Primary key", 130, 10, 64, 60, 10, kCheck},
    {"BUTTON", "&Foreign key", 131, 75, 64, 60, 10, kCheck | WS_DISABLED},
    {"BUTTON", "&Not NULL", 132, 140, 64, 55, 10, kCheck},
    {"BUTTON", "Not NULL with &default", 133, 200, 64, 100, 10, kCheck},
    {"BUTTON", "&Insert attribute", 141, 10, 78, 70, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "Delete attribute", 142, 84, 78, 66, 14, kButton},
    {"BUTTON", "Change rolename", 146, 154, 78, 66, 14, kButton},
    {"BUTTON", "Up", 150, 224, 78, 32, 14, kButton},
    {"BUTTON", "Down", 151, 260, 78, 32, 14, kButton},
    {"BUTTON", "&Close", 3, 320, 78, 50, 14, kButton},
};

}  // namespace

extern const cDialogResource kDlgEntita = {"DLG_Entita",
                                           "Edit entity",
                                           380,
                                           250,
                                           "MS Sans Serif",
                                           8,
                                           kItems,
                                           static_cast<int>(sizeof(kItems) / sizeof(kItems[0]))};
