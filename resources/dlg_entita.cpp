// The template of the entity editor "DLG_Entita" (dialog units): the three texts of the entity
// at the top, the attribute number with its picker and name, the column options and the buttons
// in a row. The grid is not part of it: the editor creates it below the buttons.
#include "resources/control_ids.h"
#include "resources/resources.h"

namespace {

constexpr DWORD kEdit = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP;
constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_TABSTOP;

const cDialogItemResource kItems[] = {
    {"STATIC", "&Logical name of entity", -1, 10, 6, 120, 8, SS_LEFT},
    {"EDIT", "", IDC_ENT_LOGICAL, 10, 16, 120, 13, kEdit},
    {"STATIC", "Physical name of table", -1, 140, 6, 110, 8, SS_LEFT},
    {"EDIT", "", IDC_ENT_TABLE, 140, 16, 110, 13, kEdit},
    {"STATIC", "Entity description", -1, 260, 6, 110, 8, SS_LEFT},
    {"EDIT", "", IDC_ENT_DESCRIPTION, 260, 16, 110, 44,
     WS_BORDER | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN},
    {"STATIC", "Attribute (F3)", -1, 10, 34, 60, 8, SS_LEFT},
    {"EDIT", "", IDC_ENT_ATTRIBUTE_NUMBER, 10, 44, 40, 13, kEdit},
    {"BUTTON", "?", IDC_ENT_PICK, 52, 44, 14, 13, kButton},
    {"EDIT", "", IDC_ENT_ATTRIBUTE_NAME, 70, 44, 180, 13, WS_BORDER | ES_AUTOHSCROLL | WS_DISABLED},
    {"BUTTON", "&Primary key", IDC_ENT_PRIMARY_KEY, 10, 64, 60, 10, kCheck},
    {"BUTTON", "&Foreign key", IDC_ENT_FOREIGN_KEY, 75, 64, 60, 10, kCheck | WS_DISABLED},
    {"BUTTON", "&Not NULL", IDC_ENT_NOT_NULL, 140, 64, 55, 10, kCheck},
    {"BUTTON", "Not NULL with &default", IDC_ENT_WITH_DEFAULT, 200, 64, 100, 10, kCheck},
    {"BUTTON", "&Insert attribute", IDC_ENT_INSERT, 10, 78, 70, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "Delete attribute", IDC_ENT_DELETE, 84, 78, 66, 14, kButton},
    {"BUTTON", "Change rolename", IDC_ENT_ROLENAME, 154, 78, 66, 14, kButton},
    {"BUTTON", "Up", IDC_ENT_UP, 224, 78, 32, 14, kButton},
    {"BUTTON", "Down", IDC_ENT_DOWN, 260, 78, 32, 14, kButton},
    {"BUTTON", "&Close", IDC_ENT_CLOSE, 320, 78, 50, 14, kButton},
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
