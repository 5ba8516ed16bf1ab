// The main menu "M_KORDM": four popups, the command numbers the main window dispatches on.
// "Print...", "Browse tables" and "Browse indexes" are greyed by the window at creation.
#include "resources/menu_kordm.h"

namespace {

const cMenuItemResource kMainMenu[] = {
    {0, "&Model", 0, MF_POPUP},
    {1, "Choose DB server...", 501, MF_STRING},
    {1, nullptr, 0, MF_SEPARATOR},
    {1, "&New model...", 502, MF_STRING},
    {1, "&Open model...", 503, MF_STRING},
    {1, "&Save model", 504, MF_STRING},
    {1, "Save model &as...", 505, MF_STRING},
    {1, nullptr, 0, MF_SEPARATOR},
    {1, "New multidim. model...", 506, MF_STRING},
    {1, nullptr, 0, MF_SEPARATOR},
    {1, "Reengineering...", 507, MF_STRING},
    {1, nullptr, 0, MF_SEPARATOR},
    {1, "Print...", 508, MF_STRING},
    {1, nullptr, 0, MF_SEPARATOR},
    {1, "&About...", 591, MF_STRING},
    {1, nullptr, 0, MF_SEPARATOR},
    {1, "&Exit", 592, MF_STRING},

    {0, "&Repository", 0, MF_POPUP},
    {1, "Attribute &Repository...", 520, MF_STRING},
    {1, "Import attribute repository from...", 521, MF_STRING},
    {1, nullptr, 0, MF_SEPARATOR},
    {1, "Browse tables", 522, MF_STRING},
    {1, "Browse indexes", 523, MF_STRING},
    {1, nullptr, 0, MF_SEPARATOR},
    {1, "Model statistics...", 524, MF_STRING},

    {0, "Report", 0, MF_POPUP},
    {1, "Save SQL script...", 540, MF_STRING},
    {1, "User add-in text to script...", 541, MF_STRING},
    {1, nullptr, 0, MF_SEPARATOR},
    {1, "Save HTML report...", 542, MF_STRING},

    {0, "&Settings", 0, MF_POPUP},
    {1, "Font of attributes...", 560, MF_STRING},
    {1, "Font of titles...", 561, MF_STRING},
    {1, nullptr, 0, MF_SEPARATOR},
    {1, "Basic colors (16/256 mode)", 570, MF_STRING},
    {1, "True colors", 571, MF_STRING},
};

}  // namespace

const cMenuResource kProgramMenus[] = {
    {"M_KORDM", kMainMenu, static_cast<int>(sizeof kMainMenu / sizeof kMainMenu[0])},
};
const int kProgramMenuCount = 1;
