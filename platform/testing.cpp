// The test side: synthesized input, pumping, and window pictures.
#include "platform/testing.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "platform/internal.h"

HWND TestWindowAt(HWND root, QPoint point, QPoint* local);
void TestComposeWindow(HWND w, QPainter& p, QPoint origin, const QRect& clip);

namespace {
Qt::MouseButtons g_buttons;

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
    default:
      return 0;
  }
}
}  // namespace

void PumpMessages() {
  EnsureApplication();
  for (int round = 0; round < 100; ++round) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    bool pending = false;
    for (QWidget* w : QApplication::allWidgets()) {
      auto* c = dynamic_cast<cClientWidget*>(w);
      if (c && c->window && c->window->paintPosted) pending = true;
    }
    if (!pending) break;
  }
}

void TestMouse(HWND window, cTestMouse what, int x, int y, bool ctrl) {
  if (!IsLiveWindow(window)) return;
  const QPoint global = window->client->mapToGlobal(QPoint(x, y));
  NoteCursor(global);
  HWND target = GetCapture();
  QPoint local;
  if (target) {
    local = target->client->mapFromGlobal(global);
  } else {
    target = TestWindowAt(window, QPoint(x, y), &local);
  }
  if (!target) return;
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
  if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) g_buttons |= button;
  if (type == QEvent::MouseButtonRelease) g_buttons &= ~Qt::MouseButtons(button);
  QMouseEvent event(type, QPointF(local), QPointF(global), button, g_buttons,
                    ctrl ? Qt::ControlModifier : Qt::NoModifier);
  QCoreApplication::sendEvent(target->client, &event);
}

void TestKey(int virtualKey, HWND window) {
  HWND target = window ? window : FocusedWindow();
  if (!IsLiveWindow(target)) return;
  const int key = QtKey(virtualKey);
  QString text;
  if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9'))
    text = QChar(virtualKey);
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(target->client, &press);
  if (!IsLiveWindow(target)) return;
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(target->client, &release);
}

void TestScrollBar(HWND window, int bar, cTestScroll what, int position) {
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
      b->setSliderDown(true);
      b->setSliderPosition(position);
      break;
    case TEST_SCROLL_RELEASE:
      b->setSliderDown(true);
      b->setSliderPosition(position);
      b->setSliderDown(false);
      break;
  }
}

cTestImage GrabWindow(HWND window) {
  cTestImage result;
  if (!IsLiveWindow(window)) return result;
  PumpMessages();
  if (!IsLiveWindow(window)) return result;
  QImage picture(window->image.size(), QImage::Format_RGB32);
  picture.fill(Qt::white);
  {
    QPainter p(&picture);
    TestComposeWindow(window, p, QPoint(0, 0), picture.rect());
  }
  result.width = picture.width();
  result.height = picture.height();
  result.pixels.resize(static_cast<size_t>(result.width) * result.height);
  for (int y = 0; y < result.height; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    for (int x = 0; x < result.width; ++x)
      result.pixels[static_cast<size_t>(y) * result.width + x] = FromQRgb(line[x]);
  }
  return result;
}

bool cTestImage::SavePng(const std::string& path) const {
  if (width <= 0 || height <= 0) return false;
  QImage picture(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) picture.setPixel(x, y, ToQRgb(At(x, y)));
  return picture.save(QString::fromStdString(path), "PNG");
}
