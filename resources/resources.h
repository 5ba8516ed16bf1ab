// The program's module: the resources it holds (icons now; menus and dialog templates beside
// them), reached through the module handle the windows are made with.
#pragma once

#include "platform/platform.h"

constexpr const char* PRODUCT_NAME = "Kor Data Modeller";  // the title of the program's boxes

HINSTANCE ProgramInstance();

// The icon pictures, defined in icons.cpp.
extern const cIconResource kProgramIcons[];
extern const int kProgramIconCount;

// Dialog templates, one file each (dlg_*.cpp), gathered into the module in resources.cpp.
extern const cDialogResource kDlgNewAtr;
extern const cDialogResource kDlgAtrRep;
extern const cDialogResource kDlgEntita;
