// The test side of the window layer: input synthesized at points of a window, and popup menus,
// message boxes, common dialogs and dialogs answered from a test.
// Runs under QT_QPA_PLATFORM=offscreen (the default here when no platform is set).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"

enum cTestMouse {
  TEST_LEFT_DOWN,
  TEST_LEFT_UP,
  TEST_RIGHT_DOWN,
  TEST_RIGHT_UP,
  TEST_MOVE,
  TEST_LEFT_DOUBLE
};
// Delivers a mouse event at the point (client coordinates of `window`) as the user would: to the
// mouse-capturing window if any, else to the topmost visible descendant window under the point.
// `ctrl` holds the Ctrl key. The cursor position follows the point.
void TestMouse(HWND window, cTestMouse what, int x, int y, bool ctrl = false);
// As TestMouse, but handed to the top-level window as the window system hands the user's input
// to Qt: Qt picks the widget under the point (and keeps the pressed one until the release).
void TestScreenMouse(HWND window, cTestMouse what, int x, int y, bool ctrl = false);
// What the screen shows of the window's client area after all pending paints: the pixels Qt last
// put there (under offscreen, its backing store), where GrabWindow composes the pictures anew. So
// a picture left behind on the screen shows here. Empty when the window is not shown.
cWindowImage TestScreenPicture(HWND window);
// A key press and release (WM_KEYDOWN, WM_KEYUP) with a virtual key, to the focused window or,
// when `window` is given, to that one; `ctrl` and `shift` hold those keys down (accelerators).
void TestKey(int virtualKey, HWND window = nullptr, bool ctrl = false, bool shift = false);
// The wheel turned over the point of `window` (client coordinates), as WHEEL_DELTA a notch: to
// the topmost window under the point. `shift` holds Shift, `ctrl` Ctrl; `horizontal` tilts the
// wheel.
void TestWheel(HWND window, int x, int y, int delta, bool shift = false, bool horizontal = false,
               bool ctrl = false);
// A scroll-bar action as the user makes it on the bar widget (arrow, page area, thumb drag to
// `position`, thumb release at `position`).
enum cTestScroll {
  TEST_SCROLL_LINE_UP,
  TEST_SCROLL_LINE_DOWN,
  TEST_SCROLL_PAGE_UP,
  TEST_SCROLL_PAGE_DOWN,
  TEST_SCROLL_DRAG,
  TEST_SCROLL_RELEASE
};
void TestScrollBar(HWND window, int bar, cTestScroll what, int position = 0);

// What a popup menu showed: its screen point and its items in order.
struct cTestMenuItem {
  uintptr_t id;  // 0 for a separator
  std::string text;
  bool checked;
  bool grayed;
  std::string keys;  // the accelerator keys shown beside it ("Ctrl+S"), empty for none
};
struct cTestMenuShown {
  int x, y;
  std::vector<cTestMenuItem> items;
};
// While set, TrackPopupMenu opens nothing: it calls the answer with what would be shown and
// takes the returned id as the user's choice (0 = cancelled). Pass none to restore.
void TestAnswerPopupMenus(std::function<uintptr_t(const cTestMenuShown&)> answer);

// A window's picture as the tests name it (GrabWindow and PumpMessages are in platform.h).
using cTestImage = cWindowImage;

// Live pens, brushes and fonts made by Create... and not yet deleted (stock objects excluded).
int TestGdiObjectCount();
// Number of live windows of all classes.
int TestWindowCount();

// While set, MessageBox shows nothing: the answer sees the box and returns the button pressed.
struct cTestMessageBox {
  std::string text, caption;  // in the model's code page
  UINT type;
};
void TestAnswerMessageBoxes(std::function<int(const cTestMessageBox&)> answer);

// While set, the file dialogs show nothing: the answer returns the chosen path, or "" to cancel.
struct cTestFileDialog {
  bool save;
  std::string title, initialFile, defaultExtension;
  std::vector<std::string> filter;  // the filter's texts in order
  DWORD flags;
};
void TestAnswerFileDialogs(std::function<std::string(const cTestFileDialog&)> answer);

// While set, ChooseFont shows nothing: the answer may change the font and the colour and returns
// whether the user pressed OK.
void TestAnswerFontDialogs(std::function<bool(LOGFONT& font, COLORREF& colour)> answer);

// While set, PrintPicture shows no dialog: the answer sees the document's name and returns the
// PDF file to print into, or "" to cancel.
void TestAnswerPrintDialogs(std::function<std::string(const std::string& documentName)> answer);

// Chooses a command of the window's menu bar as the user would: false when no such item exists
// or it, or a popup above it, is greyed.
bool TestChooseMenuItem(HWND window, UINT id);

// While set, DialogBoxParam shows nothing: after WM_INITDIALOG it calls the answer with the
// dialog and its template name; the answer acts on the dialog (the helpers below, messages,
// EndDialog). A dialog the answer leaves open is ended with IDCANCEL.
void TestAnswerDialogs(std::function<void(HWND dialog, const std::string& name)> answer);
// The user's actions on a dialog's controls, with the notifications they cause. Each returns
// false when the control does not exist, is disabled or is of another kind.
bool TestClickButton(HWND dialog, int id);
bool TestTypeText(HWND dialog, int id, const char* text);  // replaces the text as if typed
bool TestSelectListItem(HWND dialog, int id, int index);   // list box or drop-down list
bool TestDoubleClickListItem(HWND dialog, int id, int index);
// The colours a control shows (after WM_CTLCOLOR...): text and background.
bool TestControlColours(HWND dialog, int id, COLORREF* text, COLORREF* background);
