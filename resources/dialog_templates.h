// Dialog templates of the program's module, in dialog units.
// Drop-down lists are given the height of their closed field: the layer opens the list by itself.
#pragma once

#include "platform/platform.h"

extern const cDialogResource kDlgIndexy, kDlgNewIndex, kDlgDetailVazby, kDlgRazitko, kDlgVyberDB,
    kDlgModelStat, kDlgRucniVsuvky, kDlgAbout, kDlgReeng, kDlgMultidim, kDlgPrevod, kDlgPorovnani;
extern const cDialogResource kDlgFindEntity;
extern const cDialogResource kDlgDeploy, kDlgPorovnaniDB;
