// Pictures of windows: pending paints run to the end, then a window's client area
// composed with its visible child windows, as the user would see it.
#include "platform/picture.h"

#include <QApplication>
#include <QPainter>

#include "platform/internal.h"

// Runs Qt's event loop until no client widget has a paint waiting, then composes a window with its
// shown children into one image and copies it out as platform colours. The size is read after the
// pumping, since handlers may resize the window. Saving goes the other way, from the colours back
// to a Qt image.
void PumpMessages() {
  EnsureApplication();
  // The limit ends the loop even if a window asks for a new paint each time it paints.
  for (int round = 0; round < 100; ++round) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // Qt holds deferred deletions back from ordinary event processing here, so they are requested
    // by type.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    bool pending = false;
    for (QWidget* w : QApplication::allWidgets()) {
      auto* c = dynamic_cast<cClientWidget*>(w);
      if (c && c->window && c->window->paintPosted) pending = true;
    }
    if (!pending) break;
  }
}

cWindowImage GrabWindow(HWND window) {
  cWindowImage result;
  if (!IsLiveWindow(window)) return result;
  PumpMessages();
  // Handlers run by the pump may have destroyed the window.
  if (!IsLiveWindow(window)) return result;
  QImage picture(window->image.size(), QImage::Format_RGB32);
  picture.fill(Qt::white);
  {
    // The inner block ends the painter before the pixels are read.
    QPainter p(&picture);
    ComposeWindow(window, p, QPoint(0, 0), picture.rect());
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

bool cWindowImage::SavePng(const std::string& path) const {
  if (width <= 0 || height <= 0) return false;
  QImage picture(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) picture.setPixel(x, y, ToQRgb(At(x, y)));
  return picture.save(QString::fromStdString(path), "PNG");
}
