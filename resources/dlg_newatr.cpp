// The template of the attribute editor "DLG_NewAtr" (dialog units).
#include "resources/control_ids.h"
#include "resources/resources.h"

namespace {

// Shared by the four edit fields; ES_AUTOHSCROLL lets them take text longer than their visible
// width.
constexpr DWORD kEdit = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;

// Places names at the top, type, length and decimals below, and the buttons at the right. In "Ok
// && &New" the doubled ampersand shows as one, while the single one makes N the mnemonic. No
// button is marked as the default. The height of 104 for the type covers, by Win32 convention, the
// field and its opened list.
const cDialogItemResource kItems[] = {
    {"STATIC", "&Logical name of attribute", -1, 10, 10, 140, 8, SS_LEFT},
    {"EDIT", "", IDC_ATR_LOGICAL, 10, 20, 140, 14, kEdit},
    {"STATIC", "Physical name of attribute", -1, 160, 10, 90, 8, SS_LEFT},
    {"EDIT", "", IDC_ATR_PHYSICAL, 160, 20, 90, 14, kEdit},
    {"STATIC", "&Data type", -1, 10, 50, 60, 8, SS_LEFT},
    {"COMBOBOX", "", IDC_ATR_TYPE, 70, 50, 80, 104, CBS_DROPDOWNLIST | WS_TABSTOP},
    {"STATIC", "Max. length", -1, 10, 70, 50, 8, SS_LEFT},
    {"EDIT", "", IDC_ATR_LENGTH, 70, 70, 40, 14, kEdit},
    {"STATIC", "Dec. places", -1, 10, 90, 50, 8, SS_LEFT},
    {"EDIT", "", IDC_ATR_DECIMALS, 70, 90, 40, 14, kEdit},
    {"BUTTON", "Ok", IDOK, 200, 50, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "Ok && &New", IDC_ATR_OK_NEW, 200, 70, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "Cancel", IDCANCEL, 200, 90, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};

}  // namespace

// The extern gives this const external linkage even where no earlier declaration does.
extern const cDialogResource kDlgNewAtr = {"DLG_NewAtr",
                                           "Insert new attribute into repository",
                                           260,
                                           120,
                                           "MS Sans Serif",
                                           8,
                                           kItems,
                                           static_cast<int>(sizeof(kItems) / sizeof(kItems[0]))};
