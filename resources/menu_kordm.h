// The main menu "M_KORDM" of the program.
#pragma once

#include "platform/shell_support.h"

extern const cMenuTemplate M_KORDM;
