// The main window title with the modified mark, and the modified flag behind it.
#include "shell/shell.h"

void UpdateTitle(HWND mainWindow) {
  const std::string name = gShell.currentFile.empty() ? "Untitled" : gShell.currentFile;
  const std::string title =
      std::string(PRODUCT_NAME) + " - [" + name + (gShell.modified ? " *]" : "]");
  SetWindowText(mainWindow, title.c_str());
}

void SetModified(HWND mainWindow, int modified, int forceTitle) {
  const int16_t old = gShell.modified;
  gShell.modified = modified ? 1 : 0;
  if (forceTitle || old != gShell.modified) UpdateTitle(mainWindow);
}
