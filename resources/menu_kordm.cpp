// The main menu "M_KORDM": four popups, the command numbers the main window dispatches on.
// "Print...", "Browse tables" and "Browse indexes" are greyed by the window at creation.
#include "resources/menu_kordm.h"

namespace {

const cMenuTemplateItem kItems[] = {
    {MF_POPUP, 0, "&Model"},
    {MF_STRING, 501, "Choose DB server..."},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, 502, "&New model..."},
    {MF_STRING, 503, "&Open model..."},
    {MF_STRING, 504, "&Save model"},
    {MF_STRING, 505, "Save model &as..."},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, 506, "New multidim. model..."},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, 507, "Reengineering..."},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, 508, "Print..."},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, 591, "&About..."},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING | MF_END, 592, "&Exit"},

    {MF_POPUP, 0, "&Repository"},
    {MF_STRING, 520, "Attribute &Repository..."},
    {MF_STRING, 521, "Import attribute repository from..."},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, 522, "Browse tables"},
    {MF_STRING, 523, "Browse indexes"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING | MF_END, 524, "Model statistics..."},

    {MF_POPUP, 0, "Report"},
    {MF_STRING, 540, "Save SQL script..."},
    {MF_STRING, 541, "User add-in text to script..."},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING | MF_END, 542, "Save HTML report..."},

    {MF_POPUP, 0, "&Settings"},
    {MF_STRING, 560, "Font of attributes..."},
    {MF_STRING, 561, "Font of titles..."},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, 570, "Basic colors (16/256 mode)"},
    {MF_STRING | MF_END, 571, "True colors"},
};

}  // namespace

const cMenuTemplate M_KORDM = {"M_KORDM", kItems,
                               static_cast<int>(sizeof kItems / sizeof kItems[0])};
