// The commands that read and write files: open, save, save as, repository import, SQL script
// and HTML report. Every failure is told to the user in a message box naming the file.
#pragma once

#include <string>

#include "platform/platform.h"

// Reads the whole model from `path` into the emptied model; false (after telling the user) when
// the file cannot be read or is incomplete.
bool ReadWholeModel(HWND owner, const std::string& path);
// Writes the model to `path`; false (after telling the user) when it could not be written.
bool WriteWholeModel(HWND owner, const std::string& path);
// Commands 503, 504, 505, 521, 540, 542 and 543.
void RunFileCommand(HWND hwnd, unsigned command);
