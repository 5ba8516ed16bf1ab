// What the main window needs beyond the window layer: a menu bar built from a resource table,
// message boxes, the open and save file dialogs and the font dialog, each answerable from a test
// that sees what would have been shown. Our own declarations, implemented on Qt 6 Widgets in
// shell_support.cpp and common_dialogs.cpp; nothing here includes Qt.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/testing.h"

// ---- menu bar -----------------------------------------------------------------------------

constexpr UINT MF_END = 0x0080;  // in a menu template: the last item of its popup

// One entry of a menu template. A popup (MF_POPUP) opens a group that ends with the entry that
// carries MF_END; a separator is MF_SEPARATOR; other entries are commands (MF_GRAYED allowed).
struct cMenuTemplateItem {
  UINT flags;
  UINT id;
  const char* text;  // model code page; "&" marks the mnemonic
};
struct cMenuTemplate {
  const char* name;
  const cMenuTemplateItem* items;
  int count;
};

// Builds a menu from a template. The result is one menu that holds every command of every popup
// (so CheckMenuItem and EnableMenuItem by command reach them); the popups are kept beside it.
// None for a malformed template.
HMENU LoadMenuIndirect(const cMenuTemplate* menuTemplate);
// Shows the menu as the bar of a top-level window; its commands reach the window as posted
// WM_COMMAND (low word the id). The window keeps its client size: the bar lies above it.
BOOL SetMenu(HWND hwnd, HMENU menu);
HMENU GetMenu(HWND hwnd);
// Shows changed check marks and grey items (also done each time a popup opens).
BOOL DrawMenuBar(HWND hwnd);

// ---- message boxes ------------------------------------------------------------------------

constexpr UINT MB_OK = 0x00000000;
constexpr UINT MB_YESNOCANCEL = 0x00000003;
constexpr UINT MB_YESNO = 0x00000004;
constexpr UINT MB_ICONERROR = 0x00000010;
constexpr UINT MB_ICONQUESTION = 0x00000020;
constexpr UINT MB_ICONWARNING = 0x00000030;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Modal; texts in the model code page. Returns the button chosen (IDOK, IDYES, IDNO, IDCANCEL);
// closing the box counts as Cancel, or as No / OK where the box has no Cancel.
int MessageBox(HWND owner, const char* text, const char* caption, UINT type);

// ---- file dialogs -------------------------------------------------------------------------

constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;

struct OPENFILENAME {
  HWND hwndOwner;
  const char* lpstrFilter;  // pairs of name and pattern, each NUL-ended, the list ended by a NUL
  DWORD nFilterIndex;       // 1 = the first pair
  char* lpstrFile;          // in: the initial name; out: the chosen path
  DWORD nMaxFile;           // size of lpstrFile
  const char* lpstrInitialDir;
  const char* lpstrTitle;
  DWORD Flags;
  const char* lpstrDefExt;  // appended with a dot to a name that has no extension
};

// Return TRUE and the path in lpstrFile, FALSE when cancelled or the path does not fit. A pattern
// matches names in either letter case. Paths are native (UTF-8 bytes).
BOOL GetOpenFileName(OPENFILENAME* ofn);
BOOL GetSaveFileName(OPENFILENAME* ofn);

// ---- font dialog --------------------------------------------------------------------------

constexpr DWORD CF_SCREENFONTS = 0x00000001;
constexpr DWORD CF_INITTOLOGFONTSTRUCT = 0x00000040;
constexpr DWORD CF_EFFECTS = 0x00000100;
constexpr DWORD CF_NOSCRIPTSEL = 0x00800000;

struct CHOOSEFONT {
  HWND hwndOwner;
  LOGFONT* lpLogFont;  // in: the initial font with CF_INITTOLOGFONTSTRUCT; out: the chosen one
  DWORD Flags;
  COLORREF rgbColors;  // with CF_EFFECTS: in the initial colour, out the chosen one
};

// The font dialog, followed by a colour choice when CF_EFFECTS asks for effects. TRUE when the
// user confirmed; the font and colour are written back only then.
BOOL ChooseFont(CHOOSEFONT* cf);

// ---- test side ----------------------------------------------------------------------------

struct cTestMessageBox {
  HWND owner;
  std::string text;
  std::string caption;
  UINT type;
};
// While set, MessageBox shows nothing and returns what the answer returns.
void TestAnswerMessageBoxes(std::function<int(const cTestMessageBox&)> answer);

struct cTestFileDialog {
  bool save;
  std::string title;
  std::vector<std::pair<std::string, std::string>> filters;  // name, pattern
  std::string defaultExtension;
  DWORD flags;
};
// While set, the file dialogs show nothing: the answer gives the path typed (relative to the
// current directory) or none for Cancel. The dialog's own rules still apply: the default
// extension, the overwrite question (a message box) and the must-exist check (a message box,
// then the dialog asks again).
void TestAnswerFileDialogs(
    std::function<std::optional<std::string>(const cTestFileDialog&)> answer);

// While set, ChooseFont shows nothing; the answer may change the font and the colour and returns
// whether the user confirmed.
struct cTestFontDialog {
  DWORD flags;
  LOGFONT font;
  COLORREF colour;
};
void TestAnswerFontDialogs(std::function<bool(cTestFontDialog&)> answer);

// The main menu as the window shows it: each popup's text and its items.
struct cTestMenuBarPopup {
  std::string text;
  std::vector<cTestMenuItem> items;
};
std::vector<cTestMenuBarPopup> TestMenuBar(HWND hwnd);
// Chooses the command in the window's menu bar as a user would; false (and nothing happens) when
// the bar has no such item or it is grey. The WM_COMMAND is posted: PumpMessages delivers it.
bool TestChooseMenuItem(HWND hwnd, UINT command);
