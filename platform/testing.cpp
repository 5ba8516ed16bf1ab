// The test side: input synthesized at points of a window, as the user makes it.
#include "platform/testing.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWheelEvent>
#include <QWindow>

#include "platform/internal.h"

namespace {
// Plays the user for tests: sends mouse, key, wheel and scroll bar input to windows, and reads
// back the pixels a window shows on the screen. TestMouse picks the target itself, by capture or
// by position, and sends the event straight to that window's client widget. TestScreenMouse
// instead hands the event to the top-level Qt window, so Qt finds the receiver. Each of the two
// keeps its own set of held buttons between calls, so a press should be followed by a release
// through the same function. Input runs its handlers before the call returns.
Qt::MouseButtons g_buttons;
Qt::MouseButtons g_screenButtons;  // held by TestScreenMouse, apart from TestMouse's

// Letters, digits and F1 to F12 are consecutive in both numberings, so an offset is enough: 'C' is
// 2 past 'A' and becomes Qt::Key_A + 2. A key with no match gives 0, and TestKey still sends its
// events with that key.
int QtKey(int vk) {
  if (vk >= 'A' && vk <= 'Z') return Qt::Key_A + (vk - 'A');
  if (vk >= '0' && vk <= '9') return Qt::Key_0 + (vk - '0');
  if (vk >= VK_F1 && vk < VK_F1 + 12) return Qt::Key_F1 + (vk - VK_F1);
  switch (vk) {
    case VK_PRIOR:
      return Qt::Key_PageUp;
    case VK_NEXT:
      return Qt::Key_PageDown;
    case VK_END:
      return Qt::Key_End;
    case VK_HOME:
      return Qt::Key_Home;
    case VK_LEFT:
      return Qt::Key_Left;
    case VK_UP:
      return Qt::Key_Up;
    case VK_RIGHT:
      return Qt::Key_Right;
    case VK_DOWN:
      return Qt::Key_Down;
    case VK_RETURN:
      return Qt::Key_Return;
    case VK_ESCAPE:
      return Qt::Key_Escape;
    case VK_TAB:
      return Qt::Key_Tab;
    case VK_BACK:
      return Qt::Key_Backspace;
    case VK_DELETE:
      return Qt::Key_Delete;
    case VK_SPACE:
      return Qt::Key_Space;
    case VK_OEM_PLUS:
      return Qt::Key_Equal;
    case VK_OEM_MINUS:
      return Qt::Key_Minus;
    default:
      return 0;
  }
}

// The Qt event type and button of a test action; the buttons held follow it.
void MouseAction(cTestMouse what, QEvent::Type* typeOut, Qt::MouseButton* buttonOut,
                 Qt::MouseButtons& held) {
  QEvent::Type type = QEvent::MouseMove;
  Qt::MouseButton button = Qt::NoButton;
  switch (what) {
    case TEST_LEFT_DOWN:
      type = QEvent::MouseButtonPress;
      button = Qt::LeftButton;
      break;
    case TEST_LEFT_UP:
      type = QEvent::MouseButtonRelease;
      button = Qt::LeftButton;
      break;
    case TEST_RIGHT_DOWN:
      type = QEvent::MouseButtonPress;
      button = Qt::RightButton;
      break;
    case TEST_RIGHT_UP:
      type = QEvent::MouseButtonRelease;
      button = Qt::RightButton;
      break;
    case TEST_LEFT_DOUBLE:
      type = QEvent::MouseButtonDblClick;
      button = Qt::LeftButton;
      break;
    case TEST_MOVE:
      break;
  }
  // The held set changes before the event is built, as Qt reports it: a press already includes its
  // button and a release no longer does. Down, move, up on the left button thus report left, left,
  // none.
  if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) held |= button;
  if (type == QEvent::MouseButtonRelease) held &= ~Qt::MouseButtons(button);
  *typeOut = type;
  *buttonOut = button;
}

// Needs a window that is not null; one without a parent is its own top level.
HWND TopLevelOf(HWND window) {
  while (window->parent) window = window->parent;
  return window;
}
}  // namespace

void TestMouse(HWND window, cTestMouse what, int x, int y, bool ctrl) {
  if (!IsLiveWindow(window)) return;
  const QPoint global = window->client->mapToGlobal(QPoint(x, y));
  NoteCursor(global);
  // A window holding the capture gets the event wherever the point lies, so the local position may
  // be negative or beyond its client area. Otherwise the window under the point is the target.
  HWND target = GetCapture();
  QPoint local;
  if (target) {
    local = target->client->mapFromGlobal(global);
  } else {
    target = TestWindowAt(window, QPoint(x, y), &local);
  }
  // Leaving before MouseAction keeps the held buttons unchanged when no window receives the event.
  if (!target) return;
  QEvent::Type type;
  Qt::MouseButton button;
  MouseAction(what, &type, &button, g_buttons);
  QMouseEvent event(type, QPointF(local), QPointF(global), button, g_buttons,
                    ctrl ? Qt::ControlModifier : Qt::NoModifier);
  QCoreApplication::sendEvent(target->client, &event);
}

void TestScreenMouse(HWND window, cTestMouse what, int x, int y, bool ctrl) {
  if (!IsLiveWindow(window)) return;
  QWidget* top = TopLevelOf(window)->outer;
  QWindow* handle = top->windowHandle();
  if (!handle || !top->isVisible()) return;
  const QPoint inTop = window->client->mapTo(top, QPoint(x, y));
  const QPoint global = top->mapToGlobal(inTop);
  QEvent::Type type;
  Qt::MouseButton button;
  MouseAction(what, &type, &button, g_screenButtons);
  // The receiver is the top-level window, so the local and the scene position are the same point,
  // in that window's coordinates.
  QMouseEvent event(type, QPointF(inTop), QPointF(inTop), QPointF(global), button, g_screenButtons,
                    ctrl ? Qt::ControlModifier : Qt::NoModifier);
  QCoreApplication::sendEvent(handle, &event);
}

cWindowImage TestScreenPicture(HWND window) {
  cWindowImage result;
  if (!IsLiveWindow(window)) return result;
  // A paint shows on the screen a few posted events later (the window's drawing, then Qt's
  // update of the widget, then its flush): each round passes one step.
  for (int round = 0; round < 4; ++round) PumpMessages();
  // Pumping runs handlers that may have ended the window, so the earlier check no longer counts.
  if (!IsLiveWindow(window)) return result;
  QWidget* top = TopLevelOf(window)->outer;
  if (!top->isVisible() || !top->windowHandle() || !window->client->isVisible()) return result;
  const QPoint at = window->client->mapTo(top, QPoint(0, 0));
  const QImage shot = top->screen()
                          ->grabWindow(top->winId(), at.x(), at.y(), window->client->width(),
                                       window->client->height())
                          .toImage()
                          .convertToFormat(QImage::Format_RGB32);
  // The size comes from the picture, not from the client widget, so the loops stay within the
  // pixels really grabbed. A failed grab gives 0 by 0 and no pixels.
  result.width = shot.width();
  result.height = shot.height();
  result.pixels.resize(static_cast<size_t>(result.width) * result.height);
  for (int y = 0; y < result.height; ++y) {
    // The conversion to Format_RGB32 makes each pixel one QRgb, which this cast relies on. Rows
    // are read one by one and stored without gaps: at width 100, the pixel at x 3, y 2 has index
    // 203.
    const auto* line = reinterpret_cast<const QRgb*>(shot.constScanLine(y));
    for (int x = 0; x < result.width; ++x)
      result.pixels[static_cast<size_t>(y) * result.width + x] = FromQRgb(line[x]);
  }
  return result;
}

void TestKey(int virtualKey, HWND window, bool ctrl, bool shift) {
  HWND target = window ? window : FocusedWindow();
  if (!IsLiveWindow(target)) return;
  const int key = QtKey(virtualKey);
  QString text;
  if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9'))
    text = QChar(virtualKey);
  Qt::KeyboardModifiers mods;
  if (ctrl) mods |= Qt::ControlModifier;
  if (shift) mods |= Qt::ShiftModifier;
  if (ctrl) text.clear();  // Ctrl with a letter types nothing
  QKeyEvent press(QEvent::KeyPress, key, mods, text);
  QCoreApplication::sendEvent(target->client, &press);
  // The press may have closed the window, and then there is no client widget left to take the
  // release.
  if (!IsLiveWindow(target)) return;
  QKeyEvent release(QEvent::KeyRelease, key, mods, text);
  QCoreApplication::sendEvent(target->client, &release);
}

void TestWheel(HWND window, int x, int y, int delta, bool shift, bool horizontal, bool ctrl) {
  if (!IsLiveWindow(window)) return;
  QPoint local;
  // Unlike TestMouse, the wheel ignores the capture and goes to the window under the point.
  HWND target = TestWindowAt(window, QPoint(x, y), &local);
  if (!target) return;
  const QPoint global = target->client->mapToGlobal(local);
  NoteCursor(global);
  // A tilt to the right is a negative x turn in Qt, as the wheel's "down" is.
  const QPoint turn = horizontal ? QPoint(-delta, 0) : QPoint(0, delta);
  QWheelEvent event(
      QPointF(local), QPointF(global), QPoint(), turn, Qt::NoButton,
      (shift ? Qt::ShiftModifier : Qt::NoModifier) | (ctrl ? Qt::ControlModifier : Qt::NoModifier),
      Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(target->client, &event);
}

void TestScrollBar(HWND window, int bar, cTestScroll what, int position) {
  // The bar number is also the index into the scroll array, so other values must stop here.
  if (!IsLiveWindow(window) || (bar != SB_HORZ && bar != SB_VERT)) return;
  QScrollBar* b = window->scroll[bar].bar;
  if (!b) return;
  switch (what) {
    case TEST_SCROLL_LINE_UP:
      b->triggerAction(QAbstractSlider::SliderSingleStepSub);
      break;
    case TEST_SCROLL_LINE_DOWN:
      b->triggerAction(QAbstractSlider::SliderSingleStepAdd);
      break;
    case TEST_SCROLL_PAGE_UP:
      b->triggerAction(QAbstractSlider::SliderPageStepSub);
      break;
    case TEST_SCROLL_PAGE_DOWN:
      b->triggerAction(QAbstractSlider::SliderPageStepAdd);
      break;
    case TEST_SCROLL_DRAG:
      // A drag leaves the slider held, so further drags continue the same movement until
      // TEST_SCROLL_RELEASE.
      b->setSliderDown(true);
      b->setSliderPosition(position);
      break;
    case TEST_SCROLL_RELEASE:
      // Pressing first lets a release work without a drag before it; after a drag the slider is
      // already down and this changes nothing. The position must be set before letting go, so the
      // bar ends there.
      b->setSliderDown(true);
      b->setSliderPosition(position);
      b->setSliderDown(false);
      break;
  }
}
