// The menus the program's module holds: the main menu "M_KORDM".
#pragma once

#include "platform/platform.h"

extern const cMenuResource kProgramMenus[];
extern const int kProgramMenuCount;
