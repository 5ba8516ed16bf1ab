// Printing a picture through Qt's print dialog, to a printer or a PDF file: at its own size
// spread over as many pages as it needs, or scaled down to one page.
#include <QImage>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/internal.h"
#include "platform/testing.h"

namespace {

std::function<std::string(const std::string&)>& PrintAnswer() {
  static auto* answer = new std::function<std::string(const std::string&)>;  // never destroyed
  return *answer;
}

// Screen pixels are 1/96 inch: at 100 % a picture prints as large as it shows.
constexpr double SCREEN_DPI = 96.0;

bool PaintPages(QPrinter& printer, const QImage& picture, bool fitToPage) {
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
  const QSize area = page.size();
  if (fitToPage) {
    const double scale =
        std::min({1.0 * area.width() / picture.width(), 1.0 * area.height() / picture.height(),
                  printer.resolution() / SCREEN_DPI});
    painter.drawImage(QRectF(0, 0, picture.width() * scale, picture.height() * scale), picture);
    return painter.end();
  }
  const double scale = printer.resolution() / SCREEN_DPI;
  // The part of the picture one page holds, in picture pixels.
  const int tileWidth = std::max(1, static_cast<int>(area.width() / scale));
  const int tileHeight = std::max(1, static_cast<int>(area.height() / scale));
  bool first = true;
  for (int top = 0; top < picture.height(); top += tileHeight)
    for (int left = 0; left < picture.width(); left += tileWidth) {
      if (!first && !printer.newPage()) return false;
      first = false;
      const QRect part = QRect(left, top, tileWidth, tileHeight).intersected(picture.rect());
      painter.drawImage(QRectF(0, 0, part.width() * scale, part.height() * scale), picture, part);
    }
  return painter.end();
}

}  // namespace

void TestAnswerPrintDialogs(std::function<std::string(const std::string&)> answer) {
  PrintAnswer() = std::move(answer);
}

BOOL PrintPicture(HWND owner, const char* documentName, const std::string& picturePath,
                  BOOL fitToPage) {
  EnsureApplication();
  const QImage picture(QString::fromStdString(picturePath));
  if (picture.isNull()) return FALSE;
  EnterModal();
  QPrinter printer(QPrinter::HighResolution);
  const std::string name = documentName ? documentName : "";
  printer.setDocName(FromAnsi(name.c_str()));
  if (PrintAnswer()) {
    const std::string pdf = PrintAnswer()(name);
    if (pdf.empty()) return FALSE;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
  } else {
    QWidget* parent = IsLiveWindow(owner) ? owner->outer->window() : nullptr;
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted) return FALSE;
  }
  return PaintPages(printer, picture, fitToPage != 0) ? TRUE : FALSE;
}
