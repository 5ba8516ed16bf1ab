// The dialog templates the program's module holds.
#include "resources/dialog_templates.h"

// Gathers ten dialog templates into one array, copied by value; a template that is only declared
// in the header is not in it.
const cDialogResource kProgramDialogs[] = {kDlgIndexy,  kDlgNewIndex,  kDlgDetailVazby, kDlgRazitko,
                                           kDlgVyberDB, kDlgModelStat, kDlgRucniVsuvky, kDlgAbout,
                                           kDlgReeng,   kDlgMultidim};
// Derived from the array, so adding or removing an entry needs no second edit.
const int kProgramDialogCount =
    static_cast<int>(sizeof kProgramDialogs / sizeof kProgramDialogs[0]);
