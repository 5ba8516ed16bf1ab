// Text measured as Qt's shaper measures it, also where widths are kept and where plain strings
// of the default face are summed from their characters' advances and pair kerning.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <cstring>
#include <random>
#include <string>

#include "codepage/cp1250.h"
#include "platform/platform.h"
#include "platform/testing.h"

namespace {

// The fonts the diagram and the dialogs use: the default face at several sizes and weights,
// italic, and a face of another family (measured whole).
std::vector<LOGFONT> Fonts() {
  std::vector<LOGFONT> fonts;
  for (int height : {-8, -11, -13, -16, -21})
    for (int weight : {400, 700})
      for (BYTE italic : {0, 1}) {
        LOGFONT f{};
        f.lfHeight = height;
        f.lfWeight = weight;
        f.lfItalic = italic;
        std::strcpy(f.lfFaceName, "MS Sans Serif");
        fonts.push_back(f);
      }
  LOGFONT other{};
  other.lfHeight = -12;
  std::strcpy(other.lfFaceName, "DejaVu Serif");
  fonts.push_back(other);
  return fonts;
}

// The font CreateFontIndirect makes of `lf`, as the platform describes it.
QFont QtFontOf(const LOGFONT& lf) {
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setStyleHint(QFont::SansSerif);
  if (std::string(lf.lfFaceName) != "MS Sans Serif") f.setFamily(lf.lfFaceName);
  f.setPixelSize(-lf.lfHeight);
  if (lf.lfWeight > 0) f.setWeight(static_cast<QFont::Weight>(lf.lfWeight));
  f.setItalic(lf.lfItalic != 0);
  return f;
}

LRESULT PlainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace

TEST(TextWidthTest, EveryStringMeasuresAsTheShaperMeasuresIt) {
  WNDCLASS wc{};
  wc.lpfnWndProc = PlainProc;
  wc.lpszClassName = "tTextWidth";
  RegisterClass(&wc);
  HWND window = CreateWindowEx(0, "tTextWidth", "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                               nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  // Kerning pairs, ligatures (fi, ffi, fl), spaces, digits, punctuation, Windows-1250 letters,
  // and names as the diagram shows them; then random strings of printable ASCII with and
  // without "f", each measured twice (the second time from what was kept).
  std::vector<std::string> texts = {
      "AV",
      "To",
      "Ta",
      "LT",
      "Yo",
      "W.",
      "fi",
      "ffi",
      "fl",
      "office",
      "Te",
      "P,",
      "AVAVAV",
      "  A  ",
      " ",
      "0123456789",
      "(10,2)",
      "\"x\"",
      "TABLE_990",
      "ATTRIBUTE_1234:  VARCHAR (110)",
      "Entity number 7",
      "Table 7 of the full-size model",
      "\x8A\x9A\xE8\xF8 \xC8\xEDslo \xFA\xE8tu",
      "CUSTOMER_ID:  INTEGER",
      "Rp",
      "a\tb",
      "WAVE Typo",
  };
  std::mt19937 random(20);
  for (int i = 0; i < 600; ++i) {
    std::string s;
    const int length = 1 + static_cast<int>(random() % 24);
    for (int k = 0; k < length; ++k) s += static_cast<char>(0x20 + random() % 0x5F);
    texts.push_back(s);
  }
  HDC dc = GetDC(window);
  for (const LOGFONT& lf : Fonts()) {
    HFONT font = CreateFontIndirect(&lf);
    HGDIOBJ old = SelectObject(dc, font);
    const QFontMetrics metrics(QtFontOf(lf));
    for (int round = 0; round < 2; ++round)
      for (const std::string& text : texts) {
        SIZE size{};
        ASSERT_TRUE(GetTextExtentPoint(dc, text.c_str(), static_cast<int>(text.size()), &size));
        QString unicode;
        for (char c : text) unicode += QChar(UnicodeOfCp1250(static_cast<unsigned char>(c)));
        EXPECT_EQ(size.cx, metrics.horizontalAdvance(unicode))
            << "\"" << text << "\" at " << lf.lfHeight << " weight " << lf.lfWeight
            << (lf.lfItalic ? " italic " : " ") << lf.lfFaceName;
        EXPECT_EQ(size.cy, metrics.height());
      }
    SelectObject(dc, old);
    DeleteObject(font);
  }
  ReleaseDC(window, dc);
  DestroyWindow(window);
  PumpMessages();
}
