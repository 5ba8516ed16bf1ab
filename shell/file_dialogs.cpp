// The open and save dialogs for the six kinds of file the program reads or writes.
#include <cstring>

#include "shell/shell.h"

namespace {

struct cFileKind {
  bool save;
  const char* title;
  // One name and one pattern, each NUL-ended, then the list's NUL. The pattern names both letter
  // cases, so that a case-sensitive file system lists "shop.ker" as well as "SHOP.KER".
  const char* filter;
  const char* extension;
  DWORD flags;
};

const cFileKind kKinds[] = {
    {true, "Save model as:", "KER files\0*.KER;*.ker\0", "ker",
     OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY},
    {false, "Open model:", "KER files\0*.KER;*.ker\0", "ker",
     OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST},
    {true, "Save script as:", "SQL files\0*.SQL;*.sql\0", "sql",
     OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY},
    {true, "Save HTML report as:", "HTM files\0*.HTM;*.htm\0", "htm",
     OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY},
    {false, "Open script:", "SQL files\0*.SQL;*.sql\0", "sql",
     OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST},
    {true, "Save documentation as:", "HTML files\0*.html;*.HTML;*.htm;*.HTM\0", "html",
     OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY},
    {true, "Export diagram as:", "Pictures (PNG, SVG)\0*.png;*.PNG;*.svg;*.SVG\0", "png",
     OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY},
};

}  // namespace

int ChooseFile(HWND owner, int kind, char* result) {
  if (!result || kind < 1 || kind > static_cast<int>(sizeof kKinds / sizeof kKinds[0])) return 0;
  const cFileKind& k = kKinds[kind - 1];
  char path[SHELL_PATH_LIMIT] = "";
  OPENFILENAME ofn{};
  ofn.hwndOwner = owner;
  ofn.lpstrFilter = k.filter;
  ofn.lpstrFile = path;
  ofn.nMaxFile = sizeof path;
  ofn.lpstrTitle = k.title;
  ofn.Flags = k.flags;
  ofn.lpstrDefExt = k.extension;
  const BOOL chosen = k.save ? GetSaveFileName(&ofn) : GetOpenFileName(&ofn);
  if (!chosen) return 0;
  std::memcpy(result, path, std::strlen(path) + 1);
  gShell.chosenFile = path;
  return 1;
}
