// The window layer the diagram, shell, dialog and grid code is written against: window classes
// with one procedure each, messages, painting through device contexts, pens, brushes, fonts,
// icons, scroll bars, mouse capture and popup menus. Our own declarations, implemented on Qt 6
// Widgets in the .cpp files beside this header; nothing here includes Qt.
//
// Coordinates are client coordinates unless a function says otherwise. Message numbers and codes
// keep the values the rest of the system expects. Colours are platform colour values (COLORREF):
// red in the lowest byte, blue in the third.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using BOOL = int;
using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using LONG = int32_t;
using UINT = unsigned int;
using ATOM = uint16_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using LONG_PTR = intptr_t;
using COLORREF = uint32_t;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

struct cPlatformWindow;
struct cGdiObject;
struct cDeviceContext;
struct cIconImage;
struct cPlatformMenu;
struct cModule;

using HWND = cPlatformWindow*;
using HGDIOBJ = cGdiObject*;
using HPEN = cGdiObject*;
using HBRUSH = cGdiObject*;
using HFONT = cGdiObject*;
using HDC = cDeviceContext*;
using HICON = cIconImage*;
using HCURSOR = cIconImage*;
using HMENU = cPlatformMenu*;
using HINSTANCE = const cModule*;

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

struct POINT {
  LONG x, y;
};
struct SIZE {
  LONG cx, cy;
};
struct RECT {
  LONG left, top, right, bottom;
};

constexpr WORD LOWORD(uintptr_t v) {
  return static_cast<WORD>(v & 0xFFFF);
}
constexpr WORD HIWORD(uintptr_t v) {
  return static_cast<WORD>((v >> 16) & 0xFFFF);
}
constexpr LPARAM MAKELPARAM(int low, int high) {
  return static_cast<LPARAM>(static_cast<uint32_t>(static_cast<WORD>(low)) |
                             (static_cast<uint32_t>(static_cast<WORD>(high)) << 16));
}
constexpr WPARAM MAKEWPARAM(int low, int high) {
  return static_cast<WPARAM>(MAKELPARAM(low, high));
}
// Signed 16-bit coordinates packed into a message parameter.
constexpr int GET_X_LPARAM(LPARAM v) {
  return static_cast<int16_t>(LOWORD(v));
}
constexpr int GET_Y_LPARAM(LPARAM v) {
  return static_cast<int16_t>(HIWORD(v));
}
constexpr COLORREF RGB(int r, int g, int b) {
  return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GetRValue(COLORREF c) {
  return c & 0xFF;
}
constexpr int GetGValue(COLORREF c) {
  return (c >> 8) & 0xFF;
}
constexpr int GetBValue(COLORREF c) {
  return (c >> 16) & 0xFF;
}

// ---- window classes and windows ----------------------------------------------------------

constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
constexpr UINT CS_DBLCLKS = 0x0008;

constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_HSCROLL = 0x00100000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000u);

// Width of a scroll bar and of a WS_BORDER frame, in pixels; part of the window, not the client.
constexpr int SCROLLBAR_SIZE = 16;

struct WNDCLASS {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;  // bytes of window extra data; each 4 bytes give one pointer-wide slot
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;  // not owned by the class; the registering code keeps it alive
  const char* lpszMenuName;
  const char* lpszClassName;
};

struct CREATESTRUCT {
  void* lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  int cy, cx, y, x;
  LONG style;
  const char* lpszName;
  const char* lpszClass;
  DWORD dwExStyle;
};

// Returns 0 when the name is empty or already registered.
ATOM RegisterClass(const WNDCLASS* wc);

// Creates a window of a registered class. For a child (WS_CHILD) `menu` carries the child id
// (see ChildId). Sends WM_CREATE (a result of -1 destroys the window and gives none) and then
// WM_SIZE. Returns none for an unknown class or a child without a live parent.
HWND CreateWindowEx(DWORD exStyle, const char* className, const char* title, DWORD style, int x,
                    int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                    void* param);
inline HMENU ChildId(int id) {
  return reinterpret_cast<HMENU>(static_cast<intptr_t>(id));
}
// Sends WM_DESTROY to the window and then to its children (parent first), then frees them.
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
HWND GetParent(HWND hwnd);
int GetDlgCtrlID(HWND hwnd);

LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Calls the window's procedure at once. 0 for a window that is gone.
LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Queues the message; it is dispatched by the message loop (or PumpMessages).
BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
// Runs the message loop until PostQuitMessage; returns its exit code.
int RunMessageLoop();
// Without a loop: dispatches every posted message, paint and deferred deletion until nothing is
// left (drawing offscreen, and tests).
void PumpMessages();
// Whether the window (and each child made in it later) keeps the pixels of its client area. One
// that does not is only drawn into a vector picture being recorded (BeginSvgPicture): what is
// drawn outside the recording is lost, and it costs no memory.
void KeepWindowPicture(HWND hwnd, BOOL keep);
// Whether the window shows its children itself: their pictures are painted over its own and
// its mouse input goes to the child under the pointer, as with children of their own, but Qt
// keeps one widget instead of one per child, whose cost grows with the square of their number
// when many move or paint at once. For a window with very many plain children (a canvas of
// boxes); children with scroll bars or controls keep their own widgets. Off at creation.
void ComposeChildWindows(HWND hwnd, BOOL compose);

// Window extra data: slot 0 is pointer-wide (LONG_PTR), so it holds a record's address.
LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value);
LONG_PTR GetWindowLongPtr(HWND hwnd, int index);
constexpr int GWLP_WNDPROC = -4;  // subclassing: SetWindowLongPtr returns the previous procedure
LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

constexpr int GCL_HBRBACKGROUND = -10;
// Changes a value of the window's class; for GCL_HBRBACKGROUND the brush (an HBRUSH as LONG_PTR).
// Returns the previous value.
LONG_PTR SetClassLong(HWND hwnd, int index, LONG_PTR value);

// Position and size of the whole window (scroll bars and border included) in the parent's
// client coordinates (screen coordinates for a top-level window).
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
BOOL GetWindowRect(HWND hwnd, RECT* rect);
constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOREDRAW = 0x0008;
inline const HWND HWND_TOP = nullptr;
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_SHOW = 5;
BOOL ShowWindow(HWND hwnd, int command);
BOOL IsWindowVisible(HWND hwnd);
BOOL GetClientRect(HWND hwnd, RECT* rect);
BOOL ClientToScreen(HWND hwnd, POINT* point);
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL IsWindowEnabled(HWND hwnd);
BOOL SetWindowText(HWND hwnd, const char* text);  // text in the model's 8-bit code page
int GetWindowText(HWND hwnd, char* buffer, int size);
std::string GetWindowTextString(HWND hwnd);

// Adds the rectangle (whole client area when none) to the window's invalid region; WM_PAINT
// follows from the message loop, or at once from UpdateWindow.
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
BOOL UpdateWindow(HWND hwnd);

HWND SetCapture(HWND hwnd);
BOOL ReleaseCapture();
HWND GetCapture();
// How many message boxes, dialogs, file dialogs and popup menus have opened in this run. Such a
// window takes the rest of a click (the release goes to it), so each one lets go of the mouse
// capture as it opens, telling the holder with WM_CANCELMODE; a caller that handles a press
// compares the count to learn whether the click was taken.
unsigned ModalWindowsOpened();
BOOL GetCursorPos(POINT* point);  // screen coordinates
BOOL SetCursorPos(int x, int y);
HWND SetFocus(HWND hwnd);
HWND GetFocus();

// ---- messages -----------------------------------------------------------------------------

constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_SETTEXT = 0x000C;  // lParam: the text (model code page)
constexpr UINT WM_GETTEXT = 0x000D;  // wParam: buffer size, lParam: buffer; returns the length
constexpr UINT WM_GETTEXTLENGTH = 0x000E;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_CANCELMODE = 0x001F;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_GETDLGCODE = 0x0087;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_HSCROLL = 0x0114;
constexpr UINT WM_VSCROLL = 0x0115;
constexpr UINT WM_CTLCOLOREDIT = 0x0133;
constexpr UINT WM_CTLCOLORBTN = 0x0135;
constexpr UINT WM_CTLCOLORDLG = 0x0136;
constexpr UINT WM_CTLCOLORSTATIC = 0x0138;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
// The wheel: wParam's high word the signed turn (WHEEL_DELTA a notch; a touchpad gives less at a
// time), its low word the MK_ flags; lParam the pointer in screen coordinates. Sent to the window
// under the pointer; DefWindowProc hands it on to the parent.
constexpr UINT WM_MOUSEWHEEL = 0x020A;
constexpr UINT WM_MOUSEHWHEEL = 0x020E;  // positive: to the right
constexpr int WHEEL_DELTA = 120;
constexpr UINT WM_USER = 0x0400;

constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;

constexpr LRESULT DLGC_WANTARROWS = 0x0001;

constexpr int VK_BACK = 0x08;
constexpr int VK_TAB = 0x09;
constexpr int VK_RETURN = 0x0D;
constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_SPACE = 0x20;
constexpr int VK_PRIOR = 0x21;
constexpr int VK_NEXT = 0x22;
constexpr int VK_END = 0x23;
constexpr int VK_HOME = 0x24;
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;
constexpr int VK_DELETE = 0x2E;
constexpr int VK_ADD = 0x6B;       // the keypad's +
constexpr int VK_SUBTRACT = 0x6D;  // the keypad's -
constexpr int VK_OEM_PLUS = 0xBB;  // the main keyboard's + (or =) key
constexpr int VK_OEM_MINUS = 0xBD;
constexpr int VK_F1 = 0x70;
constexpr int VK_F2 = 0x71;
constexpr int VK_F3 = 0x72;

// ---- scroll bars --------------------------------------------------------------------------

constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;
constexpr int SB_LINEUP = 0;
constexpr int SB_LINELEFT = 0;
constexpr int SB_LINEDOWN = 1;
constexpr int SB_LINERIGHT = 1;
constexpr int SB_PAGEUP = 2;
constexpr int SB_PAGELEFT = 2;
constexpr int SB_PAGEDOWN = 3;
constexpr int SB_PAGERIGHT = 3;
constexpr int SB_THUMBPOSITION = 4;
constexpr int SB_THUMBTRACK = 5;
constexpr int SB_TOP = 6;
constexpr int SB_BOTTOM = 7;
constexpr int SB_ENDSCROLL = 8;

// The bars of a window made with WS_VSCROLL / WS_HSCROLL. The position is kept within the range.
BOOL SetScrollRange(HWND hwnd, int bar, int minimum, int maximum, BOOL redraw);
BOOL GetScrollRange(HWND hwnd, int bar, int* minimum, int* maximum);
int SetScrollPos(HWND hwnd, int bar, int position, BOOL redraw);  // returns the previous one
int GetScrollPos(HWND hwnd, int bar);

// ---- drawing ------------------------------------------------------------------------------

struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase;  // TRUE when WM_ERASEBKGND left the background to the painter
  RECT rcPaint;
};
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps);
// A context for drawing outside painting; the drawing stays until the area is painted again.
HDC GetDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC hdc);

constexpr int MM_TEXT = 1;
constexpr int MM_ANISOTROPIC = 8;
// MM_TEXT: one unit a pixel. MM_ANISOTROPIC: a point (x, y) is drawn at
// viewportOrigin + (x - windowOrigin) * viewportExtent / windowExtent, so a picture drawn in its
// own units shows scaled; fonts scale with it, text is measured in the unscaled units, and a pen
// stays one pixel wide. Returns the previous mode.
int SetMapMode(HDC hdc, int mode);
BOOL SetWindowExtEx(HDC hdc, int x, int y, SIZE* previous);
BOOL SetViewportExtEx(HDC hdc, int x, int y, SIZE* previous);
BOOL SetViewportOrgEx(HDC hdc, int x, int y, POINT* previous);
constexpr int R2_BLACK = 1;
constexpr int R2_NOT = 6;
constexpr int R2_COPYPEN = 13;
constexpr int R2_WHITE = 16;
int SetROP2(HDC hdc, int mode);
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;
int SetBkMode(HDC hdc, int mode);
COLORREF SetBkColor(HDC hdc, COLORREF colour);
COLORREF SetTextColor(HDC hdc, COLORREF colour);

constexpr int PS_SOLID = 0;
constexpr int PS_NULL = 5;
HPEN CreatePen(int style, int width, COLORREF colour);
HBRUSH CreateSolidBrush(COLORREF colour);

constexpr int LF_FACESIZE = 32;
constexpr LONG FW_NORMAL = 400;
constexpr LONG FW_BOLD = 700;
struct LOGFONT {
  LONG lfHeight;  // < 0: character height in pixels; > 0: cell height; 0: the default size
  LONG lfWidth;
  LONG lfEscapement;
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  char lfFaceName[LF_FACESIZE];
};
// Face names this system lacks ("MS Sans Serif") fall back to the system's sans font.
HFONT CreateFontIndirect(const LOGFONT* font);

constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int SYSTEM_FONT = 13;
constexpr int DEFAULT_GUI_FONT = 17;
// Stock objects are never freed; DeleteObject on them does nothing.
HGDIOBJ GetStockObject(int which);
// Returns the object of the same kind that was selected before.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);
BOOL DeleteObject(HGDIOBJ object);

// Pixel rules: LineTo draws from the current position up to, not including, the end point;
// Rectangle frames with the pen inside the corners (right and bottom exclusive) and fills the
// inside with the brush.
BOOL MoveToEx(HDC hdc, int x, int y, POINT* previous);
BOOL LineTo(HDC hdc, int x, int y);
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
int FillRect(HDC hdc, const RECT* rect, HBRUSH brush);
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF colour);

constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
constexpr UINT DT_VCENTER = 0x0004;
constexpr UINT DT_BOTTOM = 0x0008;
constexpr UINT DT_WORDBREAK = 0x0010;
constexpr UINT DT_SINGLELINE = 0x0020;
constexpr UINT DT_CALCRECT = 0x0400;
constexpr UINT DT_NOPREFIX = 0x0800;
// Texts are in the model's 8-bit code page. count -1: up to the terminating NUL. Returns the
// height of the text drawn; with DT_CALCRECT draws nothing and sets the rectangle's right and
// bottom to the text's extent.
int DrawText(HDC hdc, const char* text, int count, RECT* rect, UINT format);
BOOL TextOut(HDC hdc, int x, int y, const char* text, int count);
BOOL GetTextExtentPoint(HDC hdc, const char* text, int count, SIZE* size);

constexpr int BITSPIXEL = 12;
int GetDeviceCaps(HDC hdc, int index);

// ---- icons, cursors, modules --------------------------------------------------------------

// An icon picture held by a module: rows of characters, one per pixel, each looked up in the
// palette ('.' or ' ' is transparent).
struct cIconPaletteEntry {
  char key;
  COLORREF colour;
};
struct cIconResource {
  const char* name;
  int width, height;
  const char* const* rows;
  const cIconPaletteEntry* palette;
  int paletteSize;
};
// A menu held by a module, as a list: an item of level n belongs to the last MF_POPUP item of
// level n - 1 before it (level 0 items make the menu bar). flags: MF_POPUP, MF_SEPARATOR,
// MF_GRAYED, MF_CHECKED.
struct cMenuItemResource {
  int level;
  const char* text;
  UINT id;
  UINT flags;
};
struct cMenuResource {
  const char* name;
  const cMenuItemResource* items;
  int count;
};
// A dialog template held by a module. Positions and sizes are in dialog units: a quarter of the
// dialog font's average character width across, an eighth of its height down.
struct cDialogItemResource {
  const char* className;  // "BUTTON", "EDIT", "STATIC", "LISTBOX", "COMBOBOX"
  const char* text;
  int id;
  int x, y, cx, cy;
  DWORD style;  // WS_TABSTOP, WS_GROUP, WS_DISABLED and the class's own styles below
};
struct cDialogResource {
  const char* name;
  const char* caption;
  int cx, cy;  // client size
  const char* fontFace;
  int fontPoints;
  const cDialogItemResource* items;
  int count;
};
// What a program module holds; HINSTANCE points to one.
struct cModule {
  const cIconResource* icons;
  int iconCount;
  const cMenuResource* menus;
  int menuCount;
  const cDialogResource* dialogs;
  int dialogCount;
};
inline const char* const IDI_APPLICATION = "IDI_APPLICATION";
inline const char* const IDC_ARROW = "IDC_ARROW";
// The named icon of the module, or the platform's own for IDI_APPLICATION (module none). Icons
// stay loaded for the run; the same handle is returned for the same name. None when unknown.
HICON LoadIcon(HINSTANCE instance, const char* name);
HCURSOR LoadCursor(HINSTANCE instance, const char* name);
// Draws the icon with its top-left corner at (x, y); transparent pixels leave the picture.
BOOL DrawIcon(HDC hdc, int x, int y, HICON icon);

// ---- menus --------------------------------------------------------------------------------

constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
constexpr UINT TPM_RETURNCMD = 0x0100;

HMENU CreatePopupMenu();
HMENU CreateMenu();  // an empty menu bar
// The named menu of the module (a menu bar with its popups); none when unknown.
HMENU LoadMenu(HINSTANCE instance, const char* name);
HMENU GetMenu(HWND hwnd);
HMENU GetSubMenu(HMENU menu, int position);
// MF_CHECKED and MF_GRAYED of the item, or -1 when there is no such item. By command, submenus
// are searched too (as for CheckMenuItem and EnableMenuItem).
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
// flags MF_STRING (with MF_CHECKED, MF_GRAYED) or MF_SEPARATOR; text in the model's code page,
// "&" marks the mnemonic.
BOOL AppendMenu(HMENU menu, UINT flags, uintptr_t id, const char* text);
// Returns the previous check state (MF_CHECKED or MF_UNCHECKED), or -1 when there is no such item.
DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags);
BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags);
BOOL DestroyMenu(HMENU menu);
// Puts the item before the one at `position` (MF_BYPOSITION; past the end appends).
BOOL InsertMenu(HMENU menu, UINT position, UINT flags, uintptr_t id, const char* text);
// Takes the item out (by command or by position); a submenu of it is destroyed.
BOOL DeleteMenu(HMENU menu, UINT item, UINT flags);
int GetMenuItemCount(HMENU menu);
// Gives the item (by command or by position, as DeleteMenu finds it) a new command and text;
// its check mark and greying stay. FALSE when there is no such item.
BOOL ModifyMenu(HMENU menu, UINT item, UINT flags, uintptr_t id, const char* text);

// The status bar of a top-level window, below its client area (which shrinks by its height),
// made on first use: parts side by side, part 0 taking the room the others leave. Texts in the
// model's code page.
constexpr int STATUS_PART_COUNT = 4;
BOOL SetStatusText(HWND window, int part, const char* text);
std::string GetStatusText(HWND window, int part);

// Keyboard accelerators of a top-level window: a key pressed while the window or any window in
// it has the focus becomes WM_COMMAND (low word `cmd`, high word 1) to it instead of WM_KEYDOWN,
// unless the menu item of that command is greyed. The keys are shown beside the menu items.
constexpr BYTE FVIRTKEY = 0x01;
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
struct ACCEL {
  BYTE fVirt;  // FVIRTKEY with FSHIFT and FCONTROL as needed
  WORD key;    // a virtual key
  WORD cmd;
};
BOOL SetWindowAccelerators(HWND window, const ACCEL* table, int count);
// How a key is named beside a menu item: "Ctrl+Shift+S", "F1", "Del".
std::string AcceleratorText(const ACCEL& accel);
// Opens the menu at the screen point. The chosen item reaches the owner as a posted WM_COMMAND
// (low word = the item's id); with TPM_RETURNCMD the id is returned instead. 0 when cancelled.
int TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner,
                   const RECT* ignored);

// ---- message boxes and common dialogs ---------------------------------------------------

constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_YESNOCANCEL = 0x0003;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_ICONERROR = 0x0010;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONWARNING = 0x0030;
constexpr UINT MB_ICONINFORMATION = 0x0040;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;
// Texts in the model's code page. Returns the button pressed (IDOK, IDCANCEL, IDYES, IDNO);
// closing the box counts as IDCANCEL (IDNO for MB_YESNO, IDOK for MB_OK).
int MessageBox(HWND owner, const char* text, const char* caption, UINT type);

constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
struct OPENFILENAME {
  HWND hwndOwner;
  const char* lpstrFilter;  // pairs of NUL-terminated texts ("Model (*.ker)", "*.ker"), then NUL
  char* lpstrFile;          // in: the initial file name; out: the chosen path (native bytes)
  DWORD nMaxFile;           // size of lpstrFile in bytes
  const char* lpstrTitle;
  const char* lpstrDefExt;  // added (with a dot) to a chosen name that has no extension
  DWORD Flags;
};
// FALSE when cancelled, or when the path does not fit in the buffer (nothing is written then).
// With OFN_OVERWRITEPROMPT an existing file is confirmed with a Yes/No message box; with
// OFN_FILEMUSTEXIST a missing file is refused.
BOOL GetOpenFileName(OPENFILENAME* ofn);
BOOL GetSaveFileName(OPENFILENAME* ofn);

constexpr DWORD CF_SCREENFONTS = 0x00000001;
constexpr DWORD CF_INITTOLOGFONTSTRUCT = 0x00000040;
constexpr DWORD CF_EFFECTS = 0x00000100;
struct CHOOSEFONT {
  HWND hwndOwner;
  LOGFONT* lpLogFont;  // in and out
  DWORD Flags;
  COLORREF rgbColors;  // with CF_EFFECTS: in and out
};
BOOL ChooseFont(CHOOSEFONT* cf);

// Prints the picture (a PNG file) through the print dialog, where the user picks a printer or a
// PDF file: at its size on screen, spread over as many pages as that takes, or with `fitToPage`
// scaled down to one page. FALSE when cancelled, unreadable or not printed.
BOOL PrintPicture(HWND owner, const char* documentName, const std::string& picturePath,
                  BOOL fitToPage);

// ---- dialogs and their controls ---------------------------------------------------------

using DLGPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);  // TRUE when it handled the message

constexpr DWORD BS_PUSHBUTTON = 0x0;
constexpr DWORD BS_DEFPUSHBUTTON = 0x1;
constexpr DWORD BS_AUTOCHECKBOX = 0x3;
constexpr DWORD BS_RADIOBUTTON = 0x4;
constexpr DWORD BS_GROUPBOX = 0x7;
constexpr DWORD BS_AUTORADIOBUTTON = 0x9;
constexpr DWORD ES_MULTILINE = 0x4;
constexpr DWORD ES_PASSWORD = 0x20;
constexpr DWORD ES_AUTOVSCROLL = 0x40;
constexpr DWORD ES_AUTOHSCROLL = 0x80;
constexpr DWORD ES_READONLY = 0x800;
constexpr DWORD ES_WANTRETURN = 0x1000;
constexpr DWORD SS_LEFT = 0x0;
constexpr DWORD SS_CENTER = 0x1;
constexpr DWORD SS_RIGHT = 0x2;
constexpr DWORD LBS_NOTIFY = 0x1;
constexpr DWORD LBS_SORT = 0x2;
constexpr DWORD CBS_DROPDOWN = 0x2;  // editable: the user may type a text of their own
constexpr DWORD CBS_DROPDOWNLIST = 0x3;
constexpr DWORD CBS_SORT = 0x100;

constexpr UINT BN_CLICKED = 0;
constexpr UINT EN_CHANGE = 0x0300;
constexpr UINT LBN_SELCHANGE = 1;
constexpr UINT LBN_DBLCLK = 2;
constexpr UINT CBN_SELCHANGE = 1;

constexpr UINT EM_LIMITTEXT = 0x00C5;
constexpr UINT EM_SETREADONLY = 0x00CF;
constexpr UINT BM_GETCHECK = 0x00F0;
constexpr UINT BM_SETCHECK = 0x00F1;
constexpr WPARAM BST_UNCHECKED = 0;
constexpr WPARAM BST_CHECKED = 1;
constexpr UINT LB_ADDSTRING = 0x0180;
constexpr UINT LB_INSERTSTRING = 0x0181;
constexpr UINT LB_DELETESTRING = 0x0182;
constexpr UINT LB_RESETCONTENT = 0x0184;
constexpr UINT LB_SETCURSEL = 0x0186;
constexpr UINT LB_GETCURSEL = 0x0188;
constexpr UINT LB_GETTEXT = 0x0189;
constexpr UINT LB_GETTEXTLEN = 0x018A;
constexpr UINT LB_GETCOUNT = 0x018B;
constexpr UINT LB_GETITEMDATA = 0x0199;
constexpr UINT LB_SETITEMDATA = 0x019A;
constexpr LRESULT LB_ERR = -1;
constexpr UINT CB_ADDSTRING = 0x0143;
constexpr UINT CB_DELETESTRING = 0x0144;
constexpr UINT CB_GETCOUNT = 0x0146;
constexpr UINT CB_GETCURSEL = 0x0147;
constexpr UINT CB_GETLBTEXT = 0x0148;
constexpr UINT CB_RESETCONTENT = 0x014B;
constexpr UINT CB_SETCURSEL = 0x014E;
constexpr UINT CB_GETITEMDATA = 0x0150;
constexpr UINT CB_SETITEMDATA = 0x0151;
constexpr LRESULT CB_ERR = -1;

// Runs the module's dialog template modally: the procedure hears WM_INITDIALOG (lParam = param),
// WM_COMMAND from its controls (low word the control id, high word the notification, lParam the
// control), WM_CTLCOLORDLG/BTN/STATIC/EDIT (a returned brush colours the dialog or control; the
// text colour set on the context colours a control's text) and the rest. Enter sends the default
// button's WM_COMMAND, Escape and closing send IDCANCEL. Returns EndDialog's result, or -1 when
// the template is unknown.
LRESULT DialogBoxParam(HINSTANCE instance, const char* name, HWND owner, DLGPROC proc,
                       LPARAM param);
BOOL EndDialog(HWND dialog, LRESULT result);
HWND GetDlgItem(HWND dialog, int id);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL SetDlgItemText(HWND dialog, int id, const char* text);
UINT GetDlgItemText(HWND dialog, int id, char* buffer, int size);
std::string GetDlgItemString(HWND dialog, int id);
// The item's text as a number; *translated (when given) says whether it was one.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
// Checks `check` and clears every other radio button from `first` to `last`.
BOOL CheckRadioButton(HWND dialog, int first, int last, int check);

// ---- pictures of windows ------------------------------------------------------------------

// The picture of a window's client area with its visible child windows over it, after all
// pending paints. Pixels are platform colour values.
struct cWindowImage {
  int width = 0, height = 0;
  std::vector<COLORREF> pixels;
  COLORREF At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  bool SavePng(const std::string& path) const;  // false when empty or not written
};
cWindowImage GrabWindow(HWND window);

// ---- vector pictures ----------------------------------------------------------------------

// Windows' own painting recorded as an SVG picture. Between BeginSvgPicture and EndSvgPicture,
// what is drawn through a device context made for the window of the open BeginSvgWindow is
// written into the picture as shapes instead of into the window's own picture: in that window's
// client coordinates, inside a viewport at the window's place in `root` that clips them to its
// client area. Drawing in any other window is not recorded. The caller makes the window paint (or
// draw) while it is open. One picture at a time; windows are not nested.
void BeginSvgPicture(HWND root, int width, int height);
// `open` is markup written before the window's viewport (a link, a group), `close` after it.
void BeginSvgWindow(HWND window, const std::string& open);
void EndSvgWindow(const std::string& close);
// The picture: one <svg> element in UTF-8, texts escaped. Empty when none was begun.
std::string EndSvgPicture();
// For a caller that lays the picture out in pieces of its own <svg> elements: the markup
// recorded since the picture began or since the last call, taken out of the picture; the
// attributes each piece's <svg> needs inside an HTML page (the font, with a leading space); the
// shared definitions the shapes refer to ("<defs>...</defs>", or "" when none), which must be in
// the same document. EndSvgPicture then ends the recording.
std::string TakeSvgShapes();
std::string SvgPictureAttributes();
std::string SvgPictureDefs();
