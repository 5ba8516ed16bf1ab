// Windows on Qt widgets: classes, creation and destruction, messages, extra data, placement,
// invalidation and WM_PAINT, scroll bars, mouse capture, focus and the input that becomes messages.
#include <QApplication>
#include <QBuffer>
#include <QCloseEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "fileio/safe_write.h"
#include "platform/internal.h"

namespace {

// Emulates a message-based window API on Qt widgets. A window is a heap record with a client
// widget and, when it is top-level or has a border or scroll bars, a frame around it; Qt's events
// reach those widgets and become SendMessage calls to the window's procedure. Drawn pixels stay in
// the window's image: NoteDrawn collects what changed and paintEvent later copies it to the
// screen. Invalidation is a separate path that ends in WM_PAINT through a posted request. A
// procedure may destroy its window during a message, so handles are tested again with IsLiveWindow
// after sending.
const QEvent::Type kPaintRequest = static_cast<QEvent::Type>(QEvent::User + 1);
const QEvent::Type kPostedMessage = static_cast<QEvent::Type>(QEvent::User + 2);
const QEvent::Type kShowDrawn = static_cast<QEvent::Type>(QEvent::User + 3);

// Windows keep plain pointers to these records, so a record must stay at its address; nothing here
// removes a class.
std::map<std::string, std::unique_ptr<cWindowClass>>& Classes() {
  static auto* classes =
      new std::map<std::string,
                   std::unique_ptr<cWindowClass>>;  // never destroyed: outlives every static user
  return *classes;
}
std::unordered_set<HWND>& LiveWindows() {
  static auto* windows =
      new std::unordered_set<HWND>;  // never destroyed: outlives every static user
  return *windows;
}

// The window that gets mouse input wherever the pointer is. MarkGone clears it when that window
// goes.
HWND g_capture = nullptr;
unsigned g_modalsOpened = 0;  // see ModalWindowsOpened
QRect OuterRect(cPlatformWindow* w);
void ApplyGeometry(cPlatformWindow* w);
std::vector<HWND> ChildrenOf(cPlatformWindow* w);
// The last noted pointer position in global coordinates. GetCursorPos answers from here and does
// not ask Qt.
QPoint g_cursor;
// Set by PostQuitMessage and used up by RunMessageLoop, so a quit posted while no loop runs is not
// lost.
bool g_quitPosted = false;
int g_quitCode = 0;
QEventLoop* g_loop = nullptr;  // the running message loop, if any

// The frame around a client that has scroll bars or a border.
class cFrameWidget : public QWidget {
 public:
  cFrameWidget(cPlatformWindow* w, QWidget* parent) : QWidget(parent), window(w) {
    // Promises Qt that paintEvent covers the whole widget, so Qt does not erase behind it; the
    // grey fill must therefore reach every pixel.
    setAttribute(Qt::WA_OpaquePaintEvent);
  }
  cPlatformWindow* window;

 protected:
  void resizeEvent(QResizeEvent*) override;
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), QColor(0xC0, 0xC0, 0xC0));
    if (window && (window->style & WS_BORDER)) {
      p.setPen(Qt::black);
      // An outline one pixel wide covers one column and row more than the size given, hence the
      // minus one: for a frame 100 wide it runs from column 0 to column 99.
      p.drawRect(0, 0, width() - 1, height() - 1);
    }
  }
  void closeEvent(QCloseEvent* event) override {
    // Qt must not close the widget by itself. The procedure decides on WM_CLOSE, and DefWindowProc
    // answers that message with DestroyWindow.
    event->ignore();
    if (window) SendMessage(window, WM_CLOSE, 0, 0);
  }
};

// A posted message on its way through Qt's queue, which owns the event once it is posted. wParam
// and lParam travel as plain values, so anything they point to must live until the delivery.
class cMessageEvent : public QEvent {
 public:
  cMessageEvent(HWND h, UINT m, WPARAM w, LPARAM l)
      : QEvent(kPostedMessage), hwnd(h), msg(m), wParam(w), lParam(l) {}
  HWND hwnd;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};

void ShowAllDrawn();

// Receives the events that should not depend on one widget. Qt drops events waiting for a deleted
// object, so they go to this lasting one, and a message whose window has died meanwhile is
// discarded by the IsLiveWindow test.
class cPoster : public QObject {
 protected:
  void customEvent(QEvent* event) override {
    if (event->type() == kShowDrawn) {
      ShowAllDrawn();
      return;
    }
    if (event->type() != kPostedMessage) return;
    auto* m = static_cast<cMessageEvent*>(event);
    if (IsLiveWindow(m->hwnd)) SendMessage(m->hwnd, m->msg, m->wParam, m->lParam);
  }
};

cPoster* Poster() {
  static cPoster* poster = new cPoster;
  return poster;
}

// Windows drawn into since Qt was last told, in the order of their first drawing.
std::vector<HWND>& DrawnWindows() {
  static auto* windows = new std::vector<HWND>;  // never destroyed: outlives every static user
  return *windows;
}
// True while a kShowDrawn event waits, so that many drawings share one event.
bool g_drawnPosted = false;

// Each window drawn into in one turn is shown by one rectangle holding all its drawings: Qt's cost
// grows with the number of rectangles. (Marking a parent instead of many children would not do:
// Qt leaves its pictures of opaque children as they were.)
void ShowAllDrawn() {
  // The flag is cleared and the list swapped out before any update, so a drawing noted from now on
  // starts a new list and posts its own event.
  g_drawnPosted = false;
  std::vector<HWND> windows;
  windows.swap(DrawnWindows());
  for (HWND w : windows) {
    if (!IsLiveWindow(w)) continue;
    const QRect r = w->drawn;
    w->drawn = QRect();
    w->drawnPosted = false;
    if (!r.isEmpty()) w->client->update(r);
  }
}

int BorderOf(const cPlatformWindow* w) {
  return (w->style & WS_BORDER) ? 1 : 0;
}

// Places the client and the scroll bars inside the frame.
void LayoutFrame(cPlatformWindow* w) {
  // Without a frame the client is the outer widget itself and there is nothing to place.
  if (w->outer == w->client) return;
  const int b = BorderOf(w);
  const int v = (w->style & WS_VSCROLL) ? SCROLLBAR_SIZE : 0;
  const int h = (w->style & WS_HSCROLL) ? SCROLLBAR_SIZE : 0;
  // A child's size is the one asked for in geometry. A top-level window can be resized by the
  // user, so there the widget's own size counts.
  const QSize outerSize = w->parent ? w->geometry.size() : w->outer->size();
  const int width = outerSize.width(), height = outerSize.height();
  const int m = w->menuBar ? w->menuBar->sizeHint().height() : 0;
  if (w->menuBar) w->menuBar->setGeometry(b, b, std::max(0, width - 2 * b), m);
  const int s = w->statusBar ? w->statusBar->sizeHint().height() : 0;
  if (w->statusBar) w->statusBar->setGeometry(b, height - b - s, std::max(0, width - 2 * b), s);
  // The client gets what the border, bars and menu leave, but not less than zero. A frame of 200 x
  // 100 with a border and nothing else leaves 198 x 98, placed at (1, 1).
  const int cw = std::max(0, width - 2 * b - v), ch = std::max(0, height - 2 * b - h - m - s);
  // The client's own resizeEvent does nothing inside a frame, so the callers here follow
  // LayoutFrame with SyncClientSize to bring the picture and the procedure up to date.
  w->client->setGeometry(b, b + m, cw, ch);
  if (w->scroll[SB_VERT].bar) w->scroll[SB_VERT].bar->setGeometry(b + cw, b + m, v, ch);
  if (w->scroll[SB_HORZ].bar) w->scroll[SB_HORZ].bar->setGeometry(b, b + m + ch, cw, h);
}

// Brings the picture to the client's size; new parts, or all with CS_HREDRAW/CS_VREDRAW, become
// invalid, and the procedure hears WM_SIZE.
void SyncClientSize(cPlatformWindow* w, bool notify) {
  const QSize size = w->client->size();
  // Nothing to do when the size is the same, unless a picture is wanted and does not exist yet, as
  // at creation or after KeepWindowPicture.
  if (size == w->size && (!w->image.isNull() || !w->keepsPicture)) return;
  // For a newly made picture the old size counts as empty, so the whole client is invalidated
  // below and not just a strip.
  const QSize old = w->image.isNull() && w->keepsPicture ? QSize(0, 0) : w->size;
  // At least 1 x 1, because a QImage with a zero side is null and would pass for a missing
  // picture.
  w->size = QSize(std::max(1, size.width()), std::max(1, size.height()));
  if (w->keepsPicture) {
    QImage fresh(w->size, QImage::Format_RGB32);
    fresh.fill(Qt::white);
    // The old pixels stay at the top left: shrinking cuts them off, growing leaves white beyond
    // them until the procedure paints there.
    if (!w->image.isNull()) {
      QPainter p(&fresh);
      p.drawImage(0, 0, w->image);
    }
    w->image = fresh;
  }
  const bool hredraw = (w->cls->style & CS_HREDRAW) && old.width() != size.width();
  const bool vredraw = (w->cls->style & CS_VREDRAW) && old.height() != size.height();
  if (hredraw || vredraw || old.isEmpty()) {
    InvalidateRect(w, nullptr, TRUE);
  } else {
    // Only what was uncovered: growing from 100 x 50 to 120 x 50 leaves the strip from x 100 to
    // 119, while shrinking leaves nothing.
    QRegion fresh_part =
        QRegion(0, 0, size.width(), size.height()) - QRegion(0, 0, old.width(), old.height());
    for (const QRect& r : fresh_part) {
      // QRect's right and bottom name the last pixel inside, RECT's the first one outside, hence
      // the plus one.
      RECT rc{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
      InvalidateRect(w, &rc, TRUE);
    }
  }
  // Whether a child is in view depends on this size, so the children are placed again before the
  // procedure hears WM_SIZE.
  for (HWND child : ChildrenOf(w)) ApplyGeometry(child);
  if (notify) SendMessage(w, WM_SIZE, 0, MAKELPARAM(size.width(), size.height()));
}

// The parent's picture where a child was and no longer is: erased with the parent's class brush
// and painted again, as when a child window moves off its parent.
void Vacate(cPlatformWindow* parent, const QRegion& region) {
  if (!IsLiveWindow(parent) || region.isEmpty()) return;
  const QRegion clipped = region & QRegion(QRect(QPoint(0, 0), parent->size));
  if (clipped.isEmpty()) return;
  // The brush erases the region right here, so the invalidation below asks for painting without
  // another erase.
  EraseWithClassBrush(parent, clipped);
  for (const QRect& r : clipped) {
    RECT rc{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
    InvalidateRect(parent, &rc, FALSE);
  }
}

// The child's rectangle in its parent's client coordinates.
QRect OuterRect(cPlatformWindow* w) {
  // For a top-level window the widget is asked, because MoveWindow does not update geometry there
  // and the user can move the window too.
  return w->parent ? w->geometry : w->outer->geometry();
}

// The client's top-left corner in the parent's client coordinates.
QPoint ClientOrigin(const cPlatformWindow* w) {
  // In a frame the client sits inside by the border, so a bordered child at (10, 20) has its
  // client at (11, 21).
  return w->geometry.topLeft() + (w->outer == w->client ? QPoint() : w->client->pos());
}

// A composed child's widget stays hidden and only keeps the geometry, so that Qt maps its points;
// the parent shows its picture again where the child was and where it is now.
void PlaceComposedChild(cPlatformWindow* w) {
  if (!w->outer->isHidden()) w->outer->hide();
  if (w->outer->geometry() != w->geometry) w->outer->setGeometry(w->geometry);
  // composedAt is the part of the parent where this child was last shown, empty for none. If it
  // stays the same, the parent has nothing to show again.
  const QRect now = w->shown ? w->geometry & QRect(QPoint(0, 0), w->parent->size) : QRect();
  if (now == w->composedAt) return;
  // One rectangle holds both the old and the new place: a move from x 0..9 to x 20..29 notes x
  // 0..29.
  const QRect changed = now | w->composedAt;
  w->composedAt = now;
  NoteDrawn(w->parent, changed);
}

// Brings a child's widget to its geometry and visibility; the mouse-capturing window always
// keeps its widget, so that Qt goes on delivering its input.
void ApplyGeometry(cPlatformWindow* w) {
  if (!w->parent) return;
  if (IsComposedChild(w)) {
    PlaceComposedChild(w);
    return;
  }
  const QRect view(QPoint(0, 0), w->parent->client->size());
  // The record's shown flag is what the program asked for. The widget is hidden as well when the
  // child lies outside the parent's view, so the two may differ.
  const bool inView = w->shown && (w->geometry.intersects(view) || w == g_capture);
  if (!inView) {
    if (!w->outer->isHidden()) w->outer->hide();
    // Off view only the size matters (it is the client's); the place follows when it shows.
    if (w->outer->size() != w->geometry.size()) w->outer->setGeometry(w->geometry);
    return;
  }
  // childMoves starts again at zero with the parent's next paintEvent, so the full update below is
  // asked for once per paint, at the sixteenth move.
  if (w->outer->geometry() != w->geometry) {
    // When many children move at once (scrolling), marking the whole parent for repainting
    // first spares Qt from uniting every moved rectangle into its dirty region.
    if (!w->outer->isHidden() && ++w->parent->childMoves == 16) w->parent->client->update();
    w->outer->setGeometry(w->geometry);
  }
  if (w->outer->isHidden()) w->outer->show();
}

// Frees the records of a window and its descendants, children first, and sends no messages;
// SendDestroy comes before it. The widgets live on until Qt deletes them, so their window pointers
// are set to null, and the event handlers test for that.
void MarkGone(cPlatformWindow* w) {
  // The recursion deletes records and not widgets, so this list does not change while it is
  // walked.
  for (QObject* o : w->client->children()) {
    HWND child = nullptr;
    if (auto* c = dynamic_cast<cClientWidget*>(o)) child = c->window;
    if (auto* f = dynamic_cast<cFrameWidget*>(o)) child = f->window;
    if (child) MarkGone(child);
  }
  LiveWindows().erase(w);
  w->cls->liveWindows--;
  if (g_capture == w) g_capture = nullptr;
  w->client->window = nullptr;
  if (auto* f = dynamic_cast<cFrameWidget*>(w->outer)) f->window = nullptr;
  delete w;
}

// Returns a copy of the direct children, lowest in the stacking order first. The list survives
// handlers that create or destroy windows, but a handle in it may die meanwhile and must be tested
// before use. Other Qt widgets, and widgets whose record is gone, are left out.
std::vector<HWND> ChildrenOf(cPlatformWindow* w) {
  std::vector<HWND> result;
  for (QObject* o : w->client->children()) {
    if (auto* c = dynamic_cast<cClientWidget*>(o); c && c->window) result.push_back(c->window);
    if (auto* f = dynamic_cast<cFrameWidget*>(o); f && f->window) result.push_back(f->window);
  }
  return result;
}

// Tells the window first and its children after it, as Win32 does. The flag is set before the
// message, so a DestroyWindow call from the handler returns FALSE and does not start over.
void SendDestroy(cPlatformWindow* w) {
  w->destroying = true;
  SendMessage(w, WM_DESTROY, 0, 0);
  for (HWND child : ChildrenOf(w)) {
    if (IsLiveWindow(child) && !child->destroying) SendDestroy(child);
  }
}

// Qt's button state already includes a button being pressed and no longer one being released, so
// WM_LBUTTONUP comes without MK_LBUTTON.
WPARAM KeyStateFlags(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons) {
  WPARAM flags = 0;
  if (buttons & Qt::LeftButton) flags |= MK_LBUTTON;
  if (buttons & Qt::RightButton) flags |= MK_RBUTTON;
  if (mods & Qt::ShiftModifier) flags |= MK_SHIFT;
  if (mods & Qt::ControlModifier) flags |= MK_CONTROL;
  return flags;
}

// Letters, digits and function keys are unbroken runs in both numberings, so an offset is enough:
// Key_C gives 'A' + 2, which is 'C'. The result 0 means no virtual key, and the callers then send
// no WM_KEYDOWN or WM_KEYUP.
int VirtualKey(int key) {
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return 'A' + (key - Qt::Key_A);
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return '0' + (key - Qt::Key_0);
  if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return VK_F1 + (key - Qt::Key_F1);
  switch (key) {
    case Qt::Key_PageUp:
      return VK_PRIOR;
    case Qt::Key_PageDown:
      return VK_NEXT;
    case Qt::Key_End:
      return VK_END;
    case Qt::Key_Home:
      return VK_HOME;
    case Qt::Key_Left:
      return VK_LEFT;
    case Qt::Key_Up:
      return VK_UP;
    case Qt::Key_Right:
      return VK_RIGHT;
    case Qt::Key_Down:
      return VK_DOWN;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return VK_RETURN;
    case Qt::Key_Escape:
      return VK_ESCAPE;
    case Qt::Key_Tab:
      return VK_TAB;
    case Qt::Key_Backspace:
      return VK_BACK;
    case Qt::Key_Delete:
      return VK_DELETE;
    case Qt::Key_Space:
      return VK_SPACE;
    case Qt::Key_Shift:
      return VK_SHIFT;
    case Qt::Key_Control:
      return VK_CONTROL;
    // Zoom keys: "+" shares its key with "=" on most layouts; the keypad's keys are told apart
    // by the caller.
    case Qt::Key_Plus:
    case Qt::Key_Equal:
      return VK_OEM_PLUS;
    case Qt::Key_Minus:
      return VK_OEM_MINUS;
    default:
      return 0;
  }
}

// The topmost shown composed child of `parent` whose rectangle holds `point` (the parent's client
// coordinates), with the point in the child's client coordinates; none outside every child, or
// on a child's border (`onBorder` then true), where the child's client has no point.
HWND ComposedChildAt(cPlatformWindow* parent, QPoint point, QPoint* local, bool* onBorder) {
  *onBorder = false;
  const QObjectList& kids = parent->client->children();
  // Walked from the end, because Qt puts later children above earlier ones. The first hit ends the
  // search, even when it is on a border.
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    HWND child = nullptr;
    if (auto* c = dynamic_cast<cClientWidget*>(*it)) child = c->window;
    if (auto* f = dynamic_cast<cFrameWidget*>(*it)) child = f->window;
    // Children that are not composed have widgets of their own, to which Qt delivers directly, so
    // they are passed over.
    if (!child || !child->shown || !IsComposedChild(child) || !child->geometry.contains(point))
      continue;
    *local = point - ClientOrigin(child);
    if (!QRect(QPoint(0, 0), child->client->size()).contains(*local)) {
      *onBorder = true;
      return nullptr;
    }
    return child;
  }
  return nullptr;
}

// The window a mouse event at `point` of `self`'s client goes to, with the point in its client
// coordinates: the capturing window when another one holds the mouse, else the composed child
// under the point, else `self`. None on a composed child's border.
HWND MouseTarget(cPlatformWindow* self, const QPoint& global, QPoint* point) {
  // Global coordinates link the two windows, which need not be related. The point may be negative
  // or beyond the client, as the pointer can be outside the capturing window.
  if (g_capture && g_capture != self && IsLiveWindow(g_capture)) {
    *point = g_capture->client->mapFromGlobal(global);
    return g_capture;
  }
  HWND target = self;
  // Goes down through nested compositions and converts the point at each step. When self holds the
  // capture the loop does not start, so it gets the event even over one of its composed children.
  while (target->composesChildren && target != g_capture) {
    QPoint local;
    bool onBorder = false;
    HWND child = ComposedChildAt(target, *point, &local, &onBorder);
    if (onBorder) return nullptr;
    if (!child) break;
    target = child;
    *point = local;
  }
  return target;
}

// Delivers a Qt mouse event of `self` to the window that takes it (MouseTarget). A left double
// click is a plain press for a window whose class lacks CS_DBLCLKS.
void RouteMouse(cPlatformWindow* self, UINT msg, QMouseEvent* event) {
  if (!self) return;
  const QPoint global = event->globalPosition().toPoint();
  // Noted before the delivery, so that GetCursorPos called from the handler gives this event's
  // position.
  NoteCursor(global);
  QPoint point = event->position().toPoint();
  HWND target = MouseTarget(self, global, &point);
  if (!target) return;
  if (msg == WM_LBUTTONDBLCLK && !(target->cls->style & CS_DBLCLKS)) msg = WM_LBUTTONDOWN;
  SendMouseMessage(target, msg, point, event->modifiers(), event->buttons());
}

// Both connections end with the bar, but the window's record can go sooner, so the lambdas test w
// before they use it and again after each message.
void ConnectScrollBar(cPlatformWindow* w, int which) {
  QScrollBar* bar = w->scroll[which].bar;
  const UINT msg = which == SB_VERT ? WM_VSCROLL : WM_HSCROLL;
  // The bar does not move by itself: the procedure answers with SetScrollPos, as it must.
  QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [w, which, bar, msg](int action) {
    // Stays -1 for an action without a scroll code, and then nothing is sent.
    int code = -1;
    switch (action) {
      case QAbstractSlider::SliderSingleStepSub:
        code = SB_LINEUP;
        break;
      case QAbstractSlider::SliderSingleStepAdd:
        code = SB_LINEDOWN;
        break;
      case QAbstractSlider::SliderPageStepSub:
        code = SB_PAGEUP;
        break;
      case QAbstractSlider::SliderPageStepAdd:
        code = SB_PAGEDOWN;
        break;
      case QAbstractSlider::SliderMove:
        code = SB_THUMBTRACK;
        break;
      case QAbstractSlider::SliderToMinimum:
        code = SB_TOP;
        break;
      case QAbstractSlider::SliderToMaximum:
        code = SB_BOTTOM;
        break;
      default:
        break;
    }
    if (code < 0 || !IsLiveWindow(w)) return;
    // Qt has already moved sliderPosition here but not yet the value, which it takes from
    // sliderPosition once this slot returns. Setting it back to the recorded position below
    // therefore undoes a step that the procedure did not accept.
    SendMessage(w, msg, MAKEWPARAM(code, bar->sliderPosition()), 0);
    // The thumb follows the pointer while it is dragged; it settles on release.
    if (IsLiveWindow(w) && code != SB_THUMBTRACK) bar->setSliderPosition(w->scroll[which].position);
  });
  // The end of a drag is told in two messages, SB_THUMBPOSITION with the final place and then
  // SB_ENDSCROLL; either handler may destroy the window.
  QObject::connect(bar, &QAbstractSlider::sliderReleased, bar, [w, bar, msg, which]() {
    if (!IsLiveWindow(w)) return;
    SendMessage(w, msg, MAKEWPARAM(SB_THUMBPOSITION, bar->sliderPosition()), 0);
    if (!IsLiveWindow(w)) return;
    SendMessage(w, msg, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
    if (IsLiveWindow(w)) {
      QSignalBlocker block(bar);
      bar->setValue(w->scroll[which].position);
    }
  });
}

}  // namespace

// Runs when Qt resizes a framed window, whether the user or setGeometry caused it. The layout
// comes first, because SyncClientSize reads the client's new size from the widget.
void cFrameWidget::resizeEvent(QResizeEvent*) {
  if (!window) return;
  LayoutFrame(window);
  SyncClientSize(window, true);
}

// ---- the client widget -------------------------------------------------------------------

cClientWidget::cClientWidget(cPlatformWindow* w, QWidget* parent) : QWidget(parent), window(w) {
  // The first two attributes promise that paintEvent fills the whole client, so Qt does not erase
  // first. The third keeps an unhandled mouse event from climbing to the parent widget, whose
  // window would take it for its own.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setAttribute(Qt::WA_NoMousePropagation);
  // Without tracking Qt reports moves only while a button is down, and WM_MOUSEMOVE is wanted
  // without one too.
  setMouseTracking(true);
  setFocusPolicy(Qt::ClickFocus);
}

void cClientWidget::paintEvent(QPaintEvent* event) {
  if (!window) return;
  window->childMoves = 0;
  // No procedure runs here: the screen is filled from pictures already drawn, and WM_PAINT changes
  // those at another time.
  QPainter p(this);
  if (window->composesChildren)
    ComposeWindow(window, p, QPoint(0, 0), event->rect());
  else
    p.drawImage(event->rect(), window->image, event->rect());
}

void cClientWidget::resizeEvent(QResizeEvent*) {
  // Inside a frame cFrameWidget::resizeEvent does this. Reacting here as well would send WM_SIZE
  // in the middle of LayoutFrame, before the scroll bars have their places.
  if (window && window->outer == this) SyncClientSize(window, true);
}

void cClientWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) RouteMouse(window, WM_LBUTTONDOWN, event);
  if (event->button() == Qt::RightButton) RouteMouse(window, WM_RBUTTONDOWN, event);
}

void cClientWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) RouteMouse(window, WM_LBUTTONUP, event);
  if (event->button() == Qt::RightButton) RouteMouse(window, WM_RBUTTONUP, event);
}

void cClientWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  if (!window) return;
  if (event->button() == Qt::LeftButton) {
    RouteMouse(window, WM_LBUTTONDBLCLK, event);
  } else if (event->button() == Qt::RightButton) {
    // A right double click has no message of its own here and counts as a second press.
    RouteMouse(window, WM_RBUTTONDOWN, event);
  }
}

void cClientWidget::mouseMoveEvent(QMouseEvent* event) {
  RouteMouse(window, WM_MOUSEMOVE, event);
}

void cClientWidget::keyPressEvent(QKeyEvent* event) {
  if (!window) return;
  // An edit field's window that has the focus (SetFocus) hands typed text to its Qt field, so
  // that what is typed right after a dialog opens lands in the field. What the field leaves
  // comes back here and goes on as below.
  static bool handing = false;
  auto* field = window->control;
  const bool typed = !event->text().isEmpty() && event->text().at(0).isPrint() &&
                     !(event->modifiers() & Qt::ControlModifier);
  // The flag stops a loop: a key the field ignores is passed by Qt to this widget, which would
  // hand it over again.
  if (typed && !handing && field &&
      (qobject_cast<QLineEdit*>(field) || qobject_cast<QPlainTextEdit*>(field))) {
    handing = true;
    field->setFocus(Qt::OtherFocusReason);
    QCoreApplication::sendEvent(field, event);
    handing = false;
    // An accepted key was used by the field or already handled by the nested call to this method,
    // so going on would treat it twice.
    if (event->isAccepted()) return;
  }
  int vk = VirtualKey(event->key());
  // Kept apart because a handler may destroy the window, which sets the widget's own pointer to
  // null; the handle can still be tested.
  HWND self = window;
  const Qt::KeyboardModifiers mods = event->modifiers();
  if (mods & Qt::KeypadModifier)
    vk = vk == VK_OEM_PLUS ? VK_ADD : vk == VK_OEM_MINUS ? VK_SUBTRACT : vk;
  // "+" typed with Shift (on "=") is the same key as without it.
  const bool shift = (mods & Qt::ShiftModifier) && event->key() != Qt::Key_Plus;
  // Accelerators come first and use the key up, so no WM_KEYDOWN or WM_CHAR follows. The command
  // goes to the top-level window, with 1 in the high word as Win32 marks an accelerator.
  if (const int command = AcceleratorCommand(self, vk, mods & Qt::ControlModifier, shift)) {
    HWND top = self;
    while (top->parent) top = top->parent;
    SendMessage(top, WM_COMMAND, MAKEWPARAM(command, 1), 0);
    return;
  }
  if (vk) SendMessage(self, WM_KEYDOWN, vk, 1);
  const std::string text = ToAnsi(event->text());
  // WM_CHAR carries one byte of the code page. Control characters such as Backspace's are held
  // back, and a character the code page lacks arrives as "?".
  if (IsLiveWindow(self) && text.size() == 1 && static_cast<unsigned char>(text[0]) >= 0x20) {
    SendMessage(self, WM_CHAR, static_cast<unsigned char>(text[0]), 1);
  }
}

void cClientWidget::wheelEvent(QWheelEvent* event) {
  if (!window) return;
  event->accept();
  const QPoint turn = event->angleDelta();
  const QPoint global = event->globalPosition().toPoint();
  const WPARAM keys = KeyStateFlags(event->modifiers(), event->buttons());
  // Unlike the other mouse messages, the wheel's carry a global point, which stays right when
  // DefWindowProc hands the message on to a parent.
  const LPARAM where = MAKELPARAM(global.x(), global.y());
  // The window under the pointer hears the turn, also a composed child.
  HWND target = window;
  for (QPoint local, at = event->position().toPoint(); target->composesChildren;) {
    bool onBorder = false;
    HWND child = ComposedChildAt(target, at, &local, &onBorder);
    if (onBorder) return;
    if (!child) break;
    target = child;
    at = local;
  }
  // Qt gives 120 for a usual notch, the same as WHEEL_DELTA, so the turn needs no scaling.
  // Sideways the signs are opposite, as WM_MOUSEHWHEEL counts to the right, hence the minus on x
  // below.
  if (turn.y() != 0) SendMessage(target, WM_MOUSEWHEEL, MAKEWPARAM(keys, turn.y()), where);
  if (turn.x() != 0 && IsLiveWindow(target))
    SendMessage(target, WM_MOUSEHWHEEL, MAKEWPARAM(keys, -turn.x()), where);
}

void cClientWidget::keyReleaseEvent(QKeyEvent* event) {
  if (!window) return;
  const int vk = VirtualKey(event->key());
  if (vk) SendMessage(window, WM_KEYUP, vk, 1);
}

void cClientWidget::focusInEvent(QFocusEvent*) {
  if (window) SendMessage(window, WM_SETFOCUS, 0, 0);
}

void cClientWidget::focusOutEvent(QFocusEvent*) {
  if (window) SendMessage(window, WM_KILLFOCUS, 0, 0);
}

void cClientWidget::closeEvent(QCloseEvent* event) {
  event->ignore();
  if (window) SendMessage(window, WM_CLOSE, 0, 0);
}

void cClientWidget::customEvent(QEvent* event) {
  if (event->type() != kPaintRequest || !window) return;
  // Cleared before the dispatch, so that an invalidation made by the procedure can post a request
  // of its own.
  window->paintPosted = false;
  DispatchPaint(window);
}

void NoteDrawn(HWND hwnd, const QRect& rect) {
  // A composed child has no visible widget to update, so its rectangle climbs in each parent's
  // coordinates to the first window that is not composed.
  if (IsComposedChild(hwnd)) {
    // Shown by the parent; a child shown nowhere shows its picture when it is placed.
    const QRect shown = rect.translated(ClientOrigin(hwnd)) & hwnd->composedAt;
    if (!shown.isEmpty()) NoteDrawn(hwnd->parent, shown);
    return;
  }
  hwnd->drawn |= rect;
  // A window is listed once however often it is drawn into; further drawings only enlarge its
  // rectangle.
  if (!hwnd->drawnPosted) {
    hwnd->drawnPosted = true;
    DrawnWindows().push_back(hwnd);
  }
  // One event serves all windows. Its low priority lets events already posted go first, so what
  // they draw is shown in the same turn.
  if (g_drawnPosted) return;
  g_drawnPosted = true;
  QCoreApplication::postEvent(Poster(), new QEvent(kShowDrawn), Qt::LowEventPriority);
}

// ---- shared helpers ----------------------------------------------------------------------

void EnsureApplication() {
  // Does nothing when an application exists already, so each entry point that needs Qt can call
  // it.
  if (QCoreApplication::instance()) return;
  // Qt ends the process when it cannot connect to a display, so with none announced and no
  // platform chosen the offscreen one is taken.
  if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Static, because QApplication keeps using argc and argv for as long as it lives.
  static int argc = 1;
  static char name[] = "kordm";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  (void)app;
}

// InvalidateRect only gathers rectangles, and they are folded into the region here when it is
// needed. Read the invalid area through this function, since the stored region alone may lag
// behind.
QRegion& InvalidRegion(cPlatformWindow* w) {
  // United pairwise, so that many small invalidations (every child moving) cost n log n.
  std::vector<QRegion> parts(w->invalidAdded.begin(), w->invalidAdded.end());
  w->invalidAdded.clear();
  if (parts.empty()) return w->invalid;
  parts.push_back(w->invalid);
  // Each round halves the number: five parts become three, then two, then one, with the odd one
  // carried over unchanged.
  while (parts.size() > 1) {
    std::vector<QRegion> next;
    for (size_t i = 0; i + 1 < parts.size(); i += 2) next.push_back(parts[i].united(parts[i + 1]));
    if (parts.size() % 2) next.push_back(parts.back());
    parts.swap(next);
  }
  w->invalid = parts.front();
  return w->invalid;
}

void ClearInvalid(cPlatformWindow* w) {
  w->invalid = QRegion();
  // The waiting rectangles must go too, or the next InvalidRegion would bring them back.
  w->invalidAdded.clear();
}

std::vector<HWND> ChildWindows(HWND hwnd) {
  return IsLiveWindow(hwnd) ? ChildrenOf(hwnd) : std::vector<HWND>();
}

// The handle is only looked up and not followed, so null and handles of destroyed windows may be
// passed.
bool IsLiveWindow(HWND hwnd) {
  return hwnd && LiveWindows().count(hwnd) != 0;
}

// A child with a Qt control or a scroll bar needs a visible widget, so it stays out of the
// composition even under a composing parent.
bool IsComposedChild(const cPlatformWindow* w) {
  return w->parent && w->parent->composesChildren && !w->control && !w->scroll[SB_HORZ].bar &&
         !w->scroll[SB_VERT].bar;
}

void DispatchPaint(HWND hwnd) {
  // Both the posted request and UpdateWindow lead here. Whichever comes first paints, and the
  // other finds the region empty.
  if (!IsLiveWindow(hwnd) || InvalidRegion(hwnd).isEmpty()) return;
  SendMessage(hwnd, WM_PAINT, 0, 0);
  // A procedure that never calls BeginPaint must not be asked again and again.
  if (IsLiveWindow(hwnd)) {
    ClearInvalid(hwnd);
    hwnd->erasepending = false;
  }
}

void NoteCursor(const QPoint& global) {
  g_cursor = global;
}

void SendMouseMessage(HWND target, UINT msg, QPoint point, Qt::KeyboardModifiers mods,
                      Qt::MouseButtons buttons) {
  // Composed and capturing windows are reached without Qt's own check for disabled widgets, so it
  // is made here. isEnabled also covers the ancestors: disabling a parent silences its children.
  if (!IsLiveWindow(target) || !target->client->isEnabled()) return;
  SendMessage(target, msg, KeyStateFlags(mods, buttons), MAKELPARAM(point.x(), point.y()));
}

// Null when nothing has the focus, and also when a plain Qt widget has it, such as the edit field
// that keyPressEvent hands typing to.
HWND FocusedWindow() {
  QWidget* w = QApplication::focusWidget();
  auto* c = dynamic_cast<cClientWidget*>(w);
  return c ? c->window : nullptr;
}

// ---- classes -----------------------------------------------------------------------------

ATOM RegisterClass(const WNDCLASS* wc) {
  if (!wc || !wc->lpszClassName || !*wc->lpszClassName || !wc->lpfnWndProc) return 0;
  auto& classes = Classes();
  if (classes.count(wc->lpszClassName)) return 0;
  auto cls = std::make_unique<cWindowClass>();
  cls->name = wc->lpszClassName;
  cls->style = wc->style;
  cls->proc = wc->lpfnWndProc;
  // Programs count extra data in bytes, 4 to a value, while a slot holds one LONG_PTR: 10 bytes
  // give (10 + 3) / 4 = 3 slots.
  cls->extraSlots = (std::max(0, wc->cbWndExtra) + 3) / 4;
  cls->instance = wc->hInstance;
  cls->icon = wc->hIcon;
  cls->cursor = wc->hCursor;
  cls->background = wc->hbrBackground;
  cls->menuName = wc->lpszMenuName ? wc->lpszMenuName : "";
  // std::move is only a cast, so the name can still be read for the key before the assignment
  // takes the pointer.
  classes[cls->name] = std::move(cls);
  return static_cast<ATOM>(classes.size() + 0xC000);
}

// ---- creation and destruction ------------------------------------------------------------

HWND CreateWindowEx(DWORD exStyle, const char* className, const char* title, DWORD style, int x,
                    int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                    void* param) {
  EnsureApplication();
  auto& classes = Classes();
  auto it = className ? classes.find(className) : classes.end();
  if (it == classes.end()) return nullptr;
  const bool child = (style & WS_CHILD) != 0;
  if (child && !IsLiveWindow(parent)) return nullptr;

  auto* w = new cPlatformWindow;
  w->cls = it->second.get();
  w->proc = w->cls->proc;
  w->style = style;
  // A parent given without WS_CHILD is not kept: the field names the window that contains this
  // one, and a top-level window has none.
  w->parent = child ? parent : nullptr;
  w->extra.assign(std::max(1, w->cls->extraSlots), 0);
  w->text = title ? title : "";
  if (child) {
    // For a child the menu argument carries its control id, as in Win32; GetDlgCtrlID gives it
    // back.
    w->id = static_cast<int>(reinterpret_cast<intptr_t>(menu));
  } else {
    w->menu = menu;
  }
  QWidget* parentWidget = child ? parent->client : nullptr;
  // A top-level window always has a frame, which holds its menu bar.
  if ((style & (WS_VSCROLL | WS_HSCROLL | WS_BORDER)) || !child) {
    auto* frame = new cFrameWidget(w, parentWidget);
    w->outer = frame;
    w->client = new cClientWidget(w, frame);
    for (int which : {SB_HORZ, SB_VERT}) {
      if (!(style & (which == SB_VERT ? WS_VSCROLL : WS_HSCROLL))) continue;
      auto* bar = new QScrollBar(which == SB_VERT ? Qt::Vertical : Qt::Horizontal, frame);
      // The range a Win32 scroll bar starts with, until SetScrollRange replaces it.
      bar->setRange(0, 100);
      bar->setFocusPolicy(Qt::NoFocus);
      w->scroll[which].bar = bar;
      ConnectScrollBar(w, which);
    }
  } else {
    w->client = new cClientWidget(w, parentWidget);
    w->outer = w->client;
  }
  // Hidden for now, so that the procedure handles WM_CREATE and the first WM_SIZE before anything
  // appears.
  w->outer->hide();
  if (style & WS_TABSTOP) w->client->setFocusPolicy(Qt::StrongFocus);
  if (!child) {
    w->outer->setWindowTitle(FromAnsi(w->text.c_str()));
    // CW_USEDEFAULT in x decides for y as well, and in width for height.
    if (x == CW_USEDEFAULT) x = y = 40;
    if (width == CW_USEDEFAULT) {
      width = 640;
      height = 480;
    }
  }
  w->geometry = QRect(x, y, std::max(0, width), std::max(0, height));
  w->outer->setGeometry(w->geometry);
  // A child follows its parent: under a window that keeps no picture it starts without one.
  w->keepsPicture = !child || parent->keepsPicture;
  // Must come before the first message, because SendMessage drops messages to windows that are not
  // registered.
  LiveWindows().insert(w);
  w->cls->liveWindows++;
  if (!child && !w->menu && !w->cls->menuName.empty())
    w->menu = LoadMenu(w->cls->instance, w->cls->menuName.c_str());
  // Comes before LayoutFrame, which takes the bar's height off the client.
  if (w->menu) AttachMenuBar(w);
  LayoutFrame(w);
  // Sends no WM_SIZE yet, because the procedure must hear WM_CREATE first; the size is sent after
  // it.
  SyncClientSize(w, false);

  CREATESTRUCT cs{param, instance,  menu,   parent, height, width, y, x, static_cast<LONG>(style),
                  title, className, exStyle};
  // The answer -1 refuses the window. The procedure may also have destroyed it by itself, so the
  // handle is tested before it is used further.
  if (SendMessage(w, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(w);
    return nullptr;
  }
  if (!IsLiveWindow(w)) return nullptr;
  SendMessage(w, WM_SIZE, 0, MAKELPARAM(w->client->width(), w->client->height()));
  if (IsLiveWindow(w) && (style & WS_VISIBLE)) {
    w->shown = true;
    if (child) {
      ApplyGeometry(w);
    } else {
      w->outer->show();
    }
    InvalidateRect(w, nullptr, TRUE);
  }
  return IsLiveWindow(w) ? w : nullptr;
}

BOOL DestroyWindow(HWND hwnd) {
  if (!IsLiveWindow(hwnd) || hwnd->destroying) return FALSE;
  SendDestroy(hwnd);
  // A handler may have destroyed an ancestor, and this record along with it; nothing of hwnd may
  // be read then.
  if (!IsLiveWindow(hwnd)) return TRUE;
  // The parent, the widget and the place are copied out first, because MarkGone deletes the record
  // that holds them.
  HWND parent = hwnd->parent;
  QWidget* outer = hwnd->outer;
  if (hwnd->menu) DestroyMenu(hwnd->menu);
  hwnd->menu = nullptr;
  const QRect was = hwnd->shown ? OuterRect(hwnd) : QRect();
  outer->hide();
  if (parent && IsComposedChild(hwnd) && !hwnd->composedAt.isEmpty())
    NoteDrawn(parent, hwnd->composedAt);
  MarkGone(hwnd);
  if (parent && !was.isEmpty()) Vacate(parent, QRegion(was));
  // Deferred, because this can run inside a handler of that same widget, as when closeEvent sends
  // WM_CLOSE; deleting it at once would pull the object away from under its own method.
  outer->deleteLater();
  return TRUE;
}

// With composing on, children without a control or scroll bars get their widgets hidden and this
// window draws their pictures; with it off, their widgets show again. The flag changes before the
// loop, because ApplyGeometry picks its way by it.
void ComposeChildWindows(HWND hwnd, BOOL compose) {
  if (!IsLiveWindow(hwnd) || hwnd->composesChildren == (compose != FALSE)) return;
  hwnd->composesChildren = compose != FALSE;
  for (HWND child : ChildrenOf(hwnd)) {
    // Taken out of the composition first, so that ApplyGeometry starts from nothing shown.
    child->composedAt = QRect();
    ApplyGeometry(child);
  }
  NoteDrawn(hwnd, QRect(QPoint(0, 0), hwnd->size));
}

void KeepWindowPicture(HWND hwnd, BOOL keep) {
  if (!IsLiveWindow(hwnd) || hwnd->keepsPicture == (keep != FALSE)) return;
  hwnd->keepsPicture = keep != FALSE;
  // SyncClientSize takes a null image for a missing one and makes it anew. When the picture is
  // given up and the size is unchanged, it does nothing.
  hwnd->image = QImage();
  // A picture kept again starts white and wholly invalid.
  SyncClientSize(hwnd, false);
}

BOOL IsWindow(HWND hwnd) {
  return IsLiveWindow(hwnd) ? TRUE : FALSE;
}
HWND GetParent(HWND hwnd) {
  return IsLiveWindow(hwnd) ? hwnd->parent : nullptr;
}
int GetDlgCtrlID(HWND hwnd) {
  return IsLiveWindow(hwnd) ? hwnd->id : 0;
}

// ---- messages ----------------------------------------------------------------------------

LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!IsLiveWindow(hwnd)) return 0;
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND: {
      auto* dc = reinterpret_cast<HDC>(wParam);
      // The answer 0 tells the sender that nothing was erased, for want of a context or of a class
      // brush.
      if (!dc || !hwnd->cls->background) return 0;
      EraseWithClassBrush(hwnd, dc->area);
      return 1;
    }
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
      // A turn that no procedure keeps climbs from parent to parent up to the top-level window.
      return hwnd->parent ? SendMessage(hwnd->parent, msg, wParam, lParam) : 0;
    case WM_SETTEXT:
      hwnd->text = lParam ? reinterpret_cast<const char*>(lParam) : "";
      if (!hwnd->parent) hwnd->outer->setWindowTitle(FromAnsi(hwnd->text.c_str()));
      return TRUE;
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(hwnd->text.size());
    case WM_GETTEXT: {
      auto* buffer = reinterpret_cast<char*>(lParam);
      const int size = static_cast<int>(wParam);
      if (!buffer || size <= 0) return 0;
      // Room is kept for the closing NUL: "Hello" into a buffer of 4 gives "Hel" and returns 3.
      const int n = std::min(static_cast<int>(hwnd->text.size()), size - 1);
      std::memcpy(buffer, hwnd->text.data(), static_cast<size_t>(n));
      buffer[n] = 0;
      return n;
    }
    default:
      return 0;
  }
}

// Calls the procedure directly, so calls can nest and the window may be gone on return. A dead
// handle gives 0, which can also be a procedure's real answer.
LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!IsLiveWindow(hwnd) || !hwnd->proc) return 0;
  return hwnd->proc(hwnd, msg, wParam, lParam);
}

// All posted messages wait in the queue of one object at one priority, so they arrive in the order
// they were posted.
BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!IsLiveWindow(hwnd)) return FALSE;
  QCoreApplication::postEvent(Poster(), new cMessageEvent(hwnd, msg, wParam, lParam));
  return TRUE;
}

void PostQuitMessage(int exitCode) {
  g_quitPosted = true;
  g_quitCode = exitCode;
  // This only asks the innermost loop to stop; the message being handled finishes first.
  if (g_loop) g_loop->exit(exitCode);
}

int RunMessageLoop() {
  EnsureApplication();
  // Only PostQuitMessage ends the loop; closing the last window does not.
  QApplication::setQuitOnLastWindowClosed(false);
  // A quit posted before the loop runs ends it at once, as a queued WM_QUIT would; either way
  // the quit is used up, so a later loop runs again.
  if (!g_quitPosted) {
    QEventLoop loop;
    // A loop may start inside a message of another one. The outer loop is put back afterwards, so
    // that a later PostQuitMessage reaches it.
    QEventLoop* outer = g_loop;
    g_loop = &loop;
    loop.exec();
    g_loop = outer;
  }
  g_quitPosted = false;
  return g_quitCode;
}

void PumpMessages() {
  EnsureApplication();
  // Handling one event can post others, so it repeats until no client has a paint request waiting.
  // The limit ends it for a procedure that invalidates its window in each WM_PAINT.
  for (int round = 0; round < 100; ++round) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // Widgets given to deleteLater wait until control returns to an event loop; naming the event
    // type deletes them here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    bool pending = false;
    for (QWidget* w : QApplication::allWidgets()) {
      auto* c = dynamic_cast<cClientWidget*>(w);
      if (c && c->window && c->window->paintPosted) pending = true;
    }
    if (!pending) break;
  }
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return proc ? proc(hwnd, msg, wParam, lParam) : 0;
}

// ---- extra data and class values ---------------------------------------------------------

LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value) {
  if (!IsLiveWindow(hwnd)) return 0;
  // The old procedure is returned so that the new one can pass messages on to it with
  // CallWindowProc.
  if (index == GWLP_WNDPROC) {
    auto old = reinterpret_cast<LONG_PTR>(hwnd->proc);
    hwnd->proc = reinterpret_cast<WNDPROC>(value);
    return old;
  }
  // Offsets count 4 bytes to a value although a slot can hold a whole pointer: index 8 is slot 2.
  const size_t slot = static_cast<size_t>(index / 4);
  if (index < 0 || slot >= hwnd->extra.size()) return 0;
  LONG_PTR old = hwnd->extra[slot];
  hwnd->extra[slot] = value;
  return old;
}

LONG_PTR GetWindowLongPtr(HWND hwnd, int index) {
  if (!IsLiveWindow(hwnd)) return 0;
  if (index == GWLP_WNDPROC) return reinterpret_cast<LONG_PTR>(hwnd->proc);
  // Must stay the same mapping as in SetWindowLongPtr, or values would come back from other slots.
  const size_t slot = static_cast<size_t>(index / 4);
  if (index < 0 || slot >= hwnd->extra.size()) return 0;
  return hwnd->extra[slot];
}

LONG_PTR SetClassLong(HWND hwnd, int index, LONG_PTR value) {
  if (!IsLiveWindow(hwnd) || index != GCL_HBRBACKGROUND) return 0;
  auto old = reinterpret_cast<LONG_PTR>(hwnd->cls->background);
  // The class record is shared, so all its windows erase with the new brush from now on. Nothing
  // is repainted here, and the old brush is returned, not deleted.
  hwnd->cls->background = reinterpret_cast<HBRUSH>(value);
  return old;
}

// ---- placement ---------------------------------------------------------------------------

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  if (!IsLiveWindow(hwnd)) return FALSE;
  const QRect old = OuterRect(hwnd);
  const QRect now(x, y, std::max(0, width), std::max(0, height));
  if (old == now) return TRUE;
  if (hwnd->parent) {
    hwnd->geometry = now;
    ApplyGeometry(hwnd);
  } else {
    hwnd->outer->setGeometry(now);
  }
  // Qt delays the resize event of a hidden widget, so the layout and the size are brought up to
  // date here. If the event has already come, SyncClientSize finds the same size and WM_SIZE is
  // not sent twice.
  LayoutFrame(hwnd);
  SyncClientSize(hwnd, true);
  // Only what the window no longer covers goes back to the parent: a child moved 10 to the right
  // uncovers a strip 10 wide.
  if (IsLiveWindow(hwnd) && repaint && hwnd->parent && hwnd->shown &&
      old.intersects(QRect(QPoint(0, 0), hwnd->parent->size)))
    Vacate(hwnd->parent, QRegion(old) - QRegion(now));
  return TRUE;
}

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
  if (!IsLiveWindow(hwnd) || !rect) return FALSE;
  // On the screen for a top-level window, but in the parent's client coordinates for a child.
  const QRect r = OuterRect(hwnd);
  *rect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
  return TRUE;
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  if (!IsLiveWindow(hwnd)) return FALSE;
  if (!(flags & SWP_NOZORDER) && insertAfter == HWND_TOP) {
    hwnd->outer->raise();
    // A composed child's widget is hidden, so raising it only changes the order of the children;
    // the parent must show the place again for that to be seen.
    if (IsComposedChild(hwnd) && !hwnd->composedAt.isEmpty())
      NoteDrawn(hwnd->parent, hwnd->composedAt);
  }
  // The half that must stay is filled in from the current rectangle, so one call to MoveWindow
  // serves moving, sizing or both.
  if ((flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE)) {
    const QRect r = OuterRect(hwnd);
    if (flags & SWP_NOMOVE) {
      x = r.x();
      y = r.y();
    }
    if (flags & SWP_NOSIZE) {
      cx = r.width();
      cy = r.height();
    }
    MoveWindow(hwnd, x, y, cx, cy, (flags & SWP_NOREDRAW) ? FALSE : TRUE);
  }
  return TRUE;
}

BOOL ShowWindow(HWND hwnd, int command) {
  if (!IsLiveWindow(hwnd)) return FALSE;
  // As in Win32, the result tells whether the window was shown before, not whether the call
  // worked.
  const BOOL was = hwnd->shown ? TRUE : FALSE;
  hwnd->shown = command != SW_HIDE;
  if (hwnd->parent) {
    ApplyGeometry(hwnd);
    if (was && !hwnd->shown) Vacate(hwnd->parent, QRegion(OuterRect(hwnd)));
  } else if (command == SW_HIDE) {
    hwnd->outer->hide();
  } else if (command == SW_SHOWMAXIMIZED) {
    hwnd->outer->showMaximized();
  } else {
    hwnd->outer->show();
  }
  return was;
}

BOOL IsWindowVisible(HWND hwnd) {
  if (!IsLiveWindow(hwnd)) return FALSE;
  // Asks the flags of the window and its ancestors and not Qt, so a child whose widget is hidden
  // for being out of view or composed still counts as visible.
  for (HWND w = hwnd; w; w = w->parent)
    if (!w->shown) return FALSE;
  return TRUE;
}

BOOL GetClientRect(HWND hwnd, RECT* rect) {
  if (!IsLiveWindow(hwnd) || !rect) return FALSE;
  *rect = RECT{0, 0, hwnd->client->width(), hwnd->client->height()};
  return TRUE;
}

BOOL ClientToScreen(HWND hwnd, POINT* point) {
  if (!IsLiveWindow(hwnd) || !point) return FALSE;
  const QPoint p = hwnd->client->mapToGlobal(QPoint(point->x, point->y));
  *point = POINT{p.x(), p.y()};
  return TRUE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  if (!IsLiveWindow(hwnd)) return FALSE;
  // The result is the former disabled state, hence the reversed values. isEnabled is also false
  // while an ancestor is disabled.
  const BOOL wasDisabled = hwnd->outer->isEnabled() ? FALSE : TRUE;
  hwnd->outer->setEnabled(enable != FALSE);
  return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
  return IsLiveWindow(hwnd) && hwnd->outer->isEnabled() ? TRUE : FALSE;
}

// Through WM_SETTEXT and WM_GETTEXT, so that controls and subclassed procedures see them.
BOOL SetWindowText(HWND hwnd, const char* text) {
  if (!IsLiveWindow(hwnd)) return FALSE;
  return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) ? TRUE
                                                                                      : FALSE;
}

int GetWindowText(HWND hwnd, char* buffer, int size) {
  if (!buffer || size <= 0) return 0;
  // Emptied first, so the caller has a valid string even when the handle is dead or the procedure
  // leaves the buffer alone.
  buffer[0] = 0;
  if (!IsLiveWindow(hwnd)) return 0;
  return static_cast<int>(
      SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

std::string GetWindowTextString(HWND hwnd) {
  if (!IsLiveWindow(hwnd)) return "";
  // One byte more than the length, for the NUL. The text is then cut to what was really copied, as
  // a procedure may answer the two messages differently.
  std::string text(static_cast<size_t>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0)) + 1, '\0');
  const int n = GetWindowText(hwnd, text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<size_t>(std::max(0, n)));
  return text;
}

// ---- invalidation ------------------------------------------------------------------------

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  if (!IsLiveWindow(hwnd)) return FALSE;
  QRect r(QPoint(0, 0), hwnd->size);
  // Cut to the client; an empty rest succeeds without posting. RECT's ends are exclusive, so 0 to
  // 10 becomes the pixels 0 to 9.
  if (rect) r &= QRect(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1));
  if (r.isEmpty()) return TRUE;
  hwnd->invalidAdded.push_back(r);
  // Once asked for, the erase stays due for the whole region, even if later calls pass FALSE.
  if (erase) hwnd->erasepending = true;
  // At most one request waits for a window, so several invalidations end in one WM_PAINT.
  if (!hwnd->paintPosted) {
    hwnd->paintPosted = true;
    QCoreApplication::postEvent(hwnd->client, new QEvent(kPaintRequest), Qt::LowEventPriority);
  }
  return TRUE;
}

BOOL UpdateWindow(HWND hwnd) {
  if (!IsLiveWindow(hwnd)) return FALSE;
  DispatchPaint(hwnd);
  return TRUE;
}

// ---- mouse and focus ---------------------------------------------------------------------

HWND SetCapture(HWND hwnd) {
  HWND old = g_capture;
  g_capture = IsLiveWindow(hwnd) ? hwnd : nullptr;
  // Both are placed again under the changed capture: the former holder may have to hide if it is
  // out of view, and the new one must have its widget shown even there.
  if (IsLiveWindow(old)) ApplyGeometry(old);
  if (g_capture) ApplyGeometry(g_capture);
  return old;
}

BOOL ReleaseCapture() {
  HWND old = g_capture;
  // Cleared before ApplyGeometry, which reads it to decide whether the widget may hide.
  g_capture = nullptr;
  if (IsLiveWindow(old)) ApplyGeometry(old);
  return TRUE;
}

HWND GetCapture() {
  return IsLiveWindow(g_capture) ? g_capture : nullptr;
}

BOOL SetStatusText(HWND window, int part, const char* text) {
  if (!IsLiveWindow(window) || window->parent || window->outer == window->client || part < 0 ||
      part >= STATUS_PART_COUNT)
    return FALSE;
  // The bar is made at the first text and takes its height from the client, so the layout and
  // WM_SIZE follow at once.
  if (!window->statusBar) {
    auto* bar = new QWidget(window->outer);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(12);
    for (int i = 0; i < STATUS_PART_COUNT; ++i) {
      auto* label = new QLabel(bar);
      label->setTextFormat(Qt::PlainText);
      if (i > 0) label->setFrameShape(QFrame::StyledPanel);
      // Part 0 gets all the spare width, the others only what they need.
      layout->addWidget(label, i == 0 ? 1 : 0);
      window->statusParts.push_back(label);
    }
    // It stays readable while a modal dialog disables the window.
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Disabled, QPalette::WindowText,
                     palette.color(QPalette::Active, QPalette::WindowText));
    bar->setPalette(palette);
    window->statusBar = bar;
    bar->show();
    LayoutFrame(window);
    SyncClientSize(window, true);
  }
  window->statusParts[static_cast<size_t>(part)]->setText(FromAnsi(text ? text : ""));
  return TRUE;
}

std::string GetStatusText(HWND window, int part) {
  // No parts exist before the first SetStatusText, so the answer is empty until then.
  if (!IsLiveWindow(window) || part < 0 || part >= static_cast<int>(window->statusParts.size()))
    return "";
  return ToAnsi(window->statusParts[static_cast<size_t>(part)]->text());
}

unsigned ModalWindowsOpened() {
  return g_modalsOpened;
}

void EnterModal() {
  ++g_modalsOpened;
  // A capture held now would draw the mouse away from the modal window. The holder is asked to
  // cancel, and if it still has the capture afterwards it loses it.
  if (HWND holder = GetCapture()) {
    SendMessage(holder, WM_CANCELMODE, 0, 0);
    if (GetCapture() == holder) ReleaseCapture();
  }
}

BOOL GetCursorPos(POINT* point) {
  if (!point) return FALSE;
  *point = POINT{g_cursor.x(), g_cursor.y()};
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  // Only the noted position changes; the pointer on the screen stays where it is.
  g_cursor = QPoint(x, y);
  return TRUE;
}

HWND SetFocus(HWND hwnd) {
  HWND old = FocusedWindow();
  // WM_KILLFOCUS and WM_SETFOCUS come from Qt's focus events, so in a window that is not active
  // they wait until it becomes so. A dead handle leaves the focus alone.
  if (IsLiveWindow(hwnd)) hwnd->client->setFocus(Qt::OtherFocusReason);
  return old;
}

HWND GetFocus() {
  return FocusedWindow();
}

// ---- scroll bars -------------------------------------------------------------------------

namespace {
cScrollInfo* ScrollOf(HWND hwnd, int bar) {
  // The bar number is an array index, so other values must be refused before the access.
  if (!IsLiveWindow(hwnd) || (bar != SB_HORZ && bar != SB_VERT)) return nullptr;
  cScrollInfo* s = &hwnd->scroll[bar];
  return s->bar ? s : nullptr;
}
}  // namespace

BOOL SetScrollRange(HWND hwnd, int bar, int minimum, int maximum, BOOL) {
  cScrollInfo* s = ScrollOf(hwnd, bar);
  if (!s) return FALSE;
  s->minimum = minimum;
  // std::clamp needs its bounds in order, so a maximum below the minimum is raised: (10, 5)
  // becomes 10 to 10, and a position of 3 becomes 10.
  s->maximum = std::max(minimum, maximum);
  s->position = std::clamp(s->position, s->minimum, s->maximum);
  // The record holds the position and the bar only shows it. Signals are blocked so that this
  // change does not look like the user's.
  QSignalBlocker block(s->bar);
  s->bar->setRange(s->minimum, s->maximum);
  s->bar->setValue(s->position);
  return TRUE;
}

BOOL GetScrollRange(HWND hwnd, int bar, int* minimum, int* maximum) {
  cScrollInfo* s = ScrollOf(hwnd, bar);
  if (!s) return FALSE;
  if (minimum) *minimum = s->minimum;
  if (maximum) *maximum = s->maximum;
  return TRUE;
}

int SetScrollPos(HWND hwnd, int bar, int position, BOOL) {
  cScrollInfo* s = ScrollOf(hwnd, bar);
  if (!s) return 0;
  const int old = s->position;
  // Clamped and sent to no one, so a procedure can call this while it handles WM_VSCROLL without
  // starting a loop.
  s->position = std::clamp(position, s->minimum, s->maximum);
  QSignalBlocker block(s->bar);
  s->bar->setValue(s->position);
  return old;
}

int GetScrollPos(HWND hwnd, int bar) {
  cScrollInfo* s = ScrollOf(hwnd, bar);
  return s ? s->position : 0;
}

// ---- test side: windows ------------------------------------------------------------------

int TestWindowCount() {
  return static_cast<int>(LiveWindows().size());
}

HWND TestWindowAt(HWND root, QPoint point, QPoint* local) {
  // Topmost child first: later siblings lie above earlier ones.
  const QObjectList& kids = root->client->children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    HWND child = nullptr;
    if (auto* c = dynamic_cast<cClientWidget*>(*it)) child = c->window;
    if (auto* f = dynamic_cast<cFrameWidget*>(*it)) child = f->window;
    // Judged by the record and not by the widget, so composed children, whose widgets are hidden,
    // are found too.
    if (!child || !child->shown) continue;
    const QRect r = OuterRect(child);
    if (!r.contains(point)) continue;
    const QPoint inClient =
        point - r.topLeft() - (child->outer == child->client ? QPoint() : child->client->pos());
    if (!QRect(QPoint(0, 0), child->client->size()).contains(inClient)) {
      *local = inClient;
      return nullptr;  // on a scroll bar or border of the child
    }
    return TestWindowAt(child, inClient, local);
  }
  *local = point;
  return root;
}

// ---- pictures of windows ------------------------------------------------------------------

void ComposeWindow(HWND w, QPainter& p, QPoint origin, const QRect& clip) {
  // Only the part inside `clip` is copied, so that a window with many children costs one copy
  // of each child that shows there and no painter clipping.
  const QRect picture = clip & QRect(origin, w->image.size());
  // origin is where the client begins on the painter's surface, so the source is the clipped part
  // moved back: with origin (30, 40), point (35, 40) shows pixel (5, 0).
  if (!picture.isEmpty()) p.drawImage(picture.topLeft(), w->image, picture.translated(-origin));
  // Nothing lies over the picture, so the cost of saving and clipping the painter is spared.
  if (!w->control && w->client->children().isEmpty()) return;
  p.save();
  p.setClipRect(clip);
  // A dialog control is a Qt control; it is drawn as it shows itself.
  if (w->control && !w->control->isHidden())
    w->control->render(&p, origin + w->control->pos(), QRegion(),
                       QWidget::DrawWindowBackground | QWidget::DrawChildren);
  const QRect inner = clip & QRect(origin, w->client->size());
  for (QObject* o : w->client->children()) {
    HWND child = nullptr;
    if (auto* c = dynamic_cast<cClientWidget*>(o)) child = c->window;
    if (auto* f = dynamic_cast<cFrameWidget*>(o)) child = f->window;
    if (!child || !child->shown) continue;
    const QRect r = OuterRect(child).translated(origin);
    if (!inner.intersects(r)) continue;
    // A frame has no picture of its own, so its grey ground and border are drawn anew here, as
    // cFrameWidget::paintEvent does; scroll bars stay plain grey.
    if (child->outer != child->client) {
      p.setClipRect(inner & r);
      p.fillRect(r, QColor(0xC0, 0xC0, 0xC0));
      if (child->style & WS_BORDER) {
        p.setPen(Qt::black);
        p.drawRect(r.adjusted(0, 0, -1, -1));
      }
      const QPoint at = r.topLeft() + child->client->pos();
      // The clip is narrowed to the child's client, so neither the child nor its descendants draw
      // over the frame.
      ComposeWindow(child, p, at, inner & QRect(at, child->client->size()));
      // The next child draws within this window's clip, not the frame's.
      p.setClipRect(clip);
    } else {
      ComposeWindow(child, p, r.topLeft(), inner & r);
    }
  }
  p.restore();
}

cWindowImage GrabWindow(HWND window) {
  cWindowImage result;
  if (!IsLiveWindow(window)) return result;
  PumpMessages();
  // Pending messages ran just now, and one of them may have destroyed the window.
  if (!IsLiveWindow(window)) return result;
  QImage picture(window->size, QImage::Format_RGB32);
  picture.fill(Qt::white);
  {
    // The inner block ends the painter before the pixels are read.
    QPainter p(&picture);
    ComposeWindow(window, p, QPoint(0, 0), picture.rect());
  }
  result.width = picture.width();
  result.height = picture.height();
  result.pixels.resize(static_cast<size_t>(result.width) * result.height);
  // The result holds the rows one after another: in a picture 10 wide, pixel (3, 2) is number 23.
  for (int y = 0; y < result.height; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    for (int x = 0; x < result.width; ++x)
      result.pixels[static_cast<size_t>(y) * result.width + x] = FromQRgb(line[x]);
  }
  return result;
}

bool cWindowImage::SavePng(const std::string& path) const {
  if (width <= 0 || height <= 0) return false;
  QImage picture(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) picture.setPixel(x, y, ToQRgb(At(x, y)));
  // Encoded in memory first, so a failed encoding returns before the file is touched.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!picture.save(&buffer, "PNG")) return false;
  return WriteFileSafely(
      path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), nullptr);
}
