// The menu commands that run the index, relationship, stamp, server, statistics, add-in text,
// About, reverse-engineering and star-schema dialogs.
#pragma once

#include "platform/platform.h"

// Runs the command's dialog with the refusal, refreshes and modified flag that go with it; false
// for a command that is not one of these.
bool RunModelDialogCommand(HWND hwnd, UINT command);
