// The menus the program's module holds: the main menu "M_KORDM", and the keys of the main
// window.
#pragma once

#include "platform/platform.h"

extern const cMenuResource kProgramMenus[];
extern const int kProgramMenuCount;

extern const ACCEL kMainAccelerators[];
extern const int kMainAcceleratorCount;
