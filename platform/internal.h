// The Qt side of the window layer, shared by its .cpp files only.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QMenuBar>
#include <QPainter>
#include <QRegion>
#include <QScrollBar>
#include <QString>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"

struct cWindowClass {
  std::string name;
  UINT style = 0;
  WNDPROC proc = nullptr;
  int extraSlots = 0;
  HINSTANCE instance = nullptr;
  HICON icon = nullptr;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
  std::string menuName;
  int liveWindows = 0;
};

class cClientWidget;
class QLabel;

struct cScrollInfo {
  QScrollBar* bar = nullptr;
  int minimum = 0, maximum = 100, position = 0;
};

// One window. `outer` is the widget that is placed in the parent (a frame holding the client and
// its scroll bars, or the client itself); `client` shows `image`, the backing picture of the client
// area, into which all drawing goes.
struct cPlatformWindow {
  cWindowClass* cls = nullptr;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  int id = 0;
  HWND parent = nullptr;
  // A child's place in its parent's client area and whether it is shown (ShowWindow). These are
  // the truth; the Qt widget follows, and is hidden while it lies wholly outside the parent, so
  // that moving many children off view costs Qt nothing.
  QRect geometry;
  bool shown = false;
  int childMoves = 0;  // visible children moved since this window was last shown by Qt
  // ComposeChildWindows: the window shows its plain children's pictures over its own and hands
  // its mouse input to them; their widgets stay hidden.
  bool composesChildren = false;
  QRect composedAt;  // a composed child: where its picture shows in the parent (empty: nowhere)
  QWidget* outer = nullptr;
  cClientWidget* client = nullptr;
  std::vector<LONG_PTR> extra;
  QImage image;      // empty when the window keeps no picture (KeepWindowPicture)
  QSize size{0, 0};  // the picture's size (the client's, at least 1 x 1), kept or not
  bool keepsPicture = true;
  QRegion invalid;                  // client coordinates; see InvalidRegion
  std::vector<QRect> invalidAdded;  // rectangles not yet united into `invalid`
  bool erasepending = false;
  bool paintPosted = false;
  QRect drawn;               // drawn into the picture since Qt was last told (NoteDrawn)
  bool drawnPosted = false;  // Qt is told when the posted event arrives
  bool destroying = false;
  std::string text;
  cScrollInfo scroll[2];       // SB_HORZ, SB_VERT
  HMENU menu = nullptr;        // a top-level window's menu bar (owned)
  QWidget* control = nullptr;  // the Qt control of a dialog control window
  int controlKind = 0;         // see dialogs.cpp
  QMenuBar* menuBar = nullptr;
  std::vector<ACCEL> accelerators;  // a top-level window's (SetWindowAccelerators)
  QWidget* statusBar = nullptr;     // a top-level window's (SetStatusText), below the client
  std::vector<QLabel*> statusParts;
};

class cClientWidget : public QWidget {
 public:
  cClientWidget(cPlatformWindow* window, QWidget* parent);
  cPlatformWindow* window;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void customEvent(QEvent* event) override;
};

enum cGdiKind { GDI_PEN, GDI_BRUSH, GDI_FONT };
struct cGdiObject {
  cGdiKind kind;
  bool stock = false;
  COLORREF colour = 0;
  int width = 1;
  bool null = false;  // NULL_PEN, NULL_BRUSH
  QFont font;
};

struct cIconImage {
  QImage image;
};

struct cDeviceContext {
  cPlatformWindow* window = nullptr;
  QImage* image = nullptr;
  QRgb* bits = nullptr;  // the image's pixels, taken once: scanLine() would check for sharing
  int stride = 0;        // pixels per row
  QRect clip;            // drawing is limited to this rectangle of the image
  QRegion area;          // the painted region (BeginPaint) or the whole client (GetDC)
  QRect touched;         // what was drawn, to be shown
  HPEN pen = nullptr;
  HBRUSH brush = nullptr;
  HFONT font = nullptr;
  int x = 0, y = 0;  // current position, in the context's units
  // The mapping (SetMapMode): `scaled` false is MM_TEXT, where units are pixels.
  bool scaled = false;
  int windowExtX = 1, windowExtY = 1, viewportExtX = 1, viewportExtY = 1;
  int viewportOrgX = 0, viewportOrgY = 0;
  int bkMode = OPAQUE;
  COLORREF bkColour = RGB(255, 255, 255);
  COLORREF textColour = 0;
  int rop = R2_COPYPEN;
  std::unique_ptr<QPainter> painter;  // opened for the first text or icon
  bool svg = false;                   // drawing is also recorded into the vector picture
};

// The window's invalid region with every added rectangle united into it.
QRegion& InvalidRegion(cPlatformWindow* w);
void ClearInvalid(cPlatformWindow* w);
// Ensures the Qt application object exists (offscreen when no platform is chosen).
void EnsureApplication();
bool IsLiveWindow(HWND hwnd);
// Drawing went into the window's picture: Qt shows the rectangle after the drawing of this turn
// of the loop, all of it at once (one rectangle, so that many small drawings cost Qt one update).
void NoteDrawn(HWND hwnd, const QRect& rect);
// Dispatches WM_PAINT now if the window has an invalid region.
void DispatchPaint(HWND hwnd);
// Fills the region of the window's picture with its class background brush, if it has one.
void EraseWithClassBrush(HWND hwnd, const QRegion& region);
QRgb ToQRgb(COLORREF c);
COLORREF FromQRgb(QRgb c);
// Text between the model's 8-bit code page (Windows-1250) and Unicode.
QString FromAnsi(const char* text, int count = -1);
std::string ToAnsi(const QString& text);
// A caption without its "&" mnemonic marks; "&&" stays one "&".
QString WithoutMnemonics(const QString& s);
QFont DefaultGuiFont();
// The metrics of `font`, made once per distinct font (text_width.cpp).
const QFontMetrics& MetricsOf(const QFont& font);
// The advance of `text` in `font` in pixels, as QFontMetrics::horizontalAdvance gives it.
int TextWidth(const QFont& font, const QString& text);
// Called by the input side: mouse position in screen coordinates.
void NoteCursor(const QPoint& global);
void SendMouseMessage(HWND target, UINT msg, QPoint clientPoint, Qt::KeyboardModifiers mods,
                      Qt::MouseButtons buttons);
HWND FocusedWindow();
// The key with Ctrl and Shift as an accelerator of the window's top-level window: its command,
// or 0.
int AcceleratorCommand(HWND window, int virtualKey, bool ctrl, bool shift);
// The keys shown beside the menu item of the command for the window's accelerators; empty for none.
std::string AcceleratorTextFor(HWND window, uintptr_t command);
// Called as a modal window opens: see ModalWindowsOpened.
void EnterModal();
// The child windows in stacking order (creation order unless raised).
std::vector<HWND> ChildWindows(HWND hwnd);
bool IsUsableGdi(HGDIOBJ object);
// Builds (or removes) the Qt menu bar of a top-level window from its menu.
void AttachMenuBar(cPlatformWindow* w);
// Paints the window's backing image at `origin` and its shown child windows over it, within
// `clip`: the picture the user sees of it.
void ComposeWindow(HWND w, QPainter& p, QPoint origin, const QRect& clip);
// Whether the window's picture is shown by its parent (ComposeChildWindows): a child without
// scroll bars or a control, of a parent that composes its children.
bool IsComposedChild(const cPlatformWindow* w);
// The shown window under `point` (client coordinates of `root`), topmost first, with the point
// in its client coordinates in `local`; none on a child's scroll bar or border.
HWND TestWindowAt(HWND root, QPoint point, QPoint* local);

// The vector picture's recording (svg.cpp). SvgRecords says whether a context made now for the
// window records; the others write one shape each in the window's client coordinates.
bool SvgRecords(HWND window);
void SvgLine(int x0, int y0, int x1, int y1, COLORREF colour, int width);
void SvgBreakLine();  // the next line starts a new stroke
// A rectangle over the pixels of `outer`: filled unless `fill` is null, framed one pixel inside
// its edges unless `frame` is null.
void SvgRectangle(const QRect& outer, const COLORREF* fill, const COLORREF* frame);
void SvgText(int x, int baseline, const QString& text, const QFont& font, COLORREF colour);
void SvgIcon(int x, int y, const cIconImage* icon);
