// Text measuring with a font, once per font and string. Shaping a string costs tens of thousands
// of instructions and a diagram measures and draws every row of every box, so widths are kept.
// For the default face, whose advances add up glyph pair by glyph pair (kerning is between
// neighbours only; its one contextual substitution is the f-ligatures), a plain ASCII string
// without an "f" is measured from the advances of its characters and the kerning of its pairs,
// each shaped once; the sum is exactly what shaping the whole string gives.
#include <QFontInfo>
#include <QFontMetricsF>
#include <cmath>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/internal.h"

namespace {

constexpr int32_t WIDTH_UNKNOWN = std::numeric_limits<int32_t>::min();
constexpr int FIRST_PLAIN = 0x20, PLAIN_COUNT = 0x7F - 0x20;  // printable ASCII

// What is known of one font. Widths in 1/64 pixel, as the shaper sums them.
struct cFontMeasure {
  QFont font;
  QFontMetrics metrics;
  QFontMetricsF exact;
  bool additive = false;  // the pair sum holds for this font (see the file's comment)
  int32_t advance[PLAIN_COUNT];
  std::vector<int32_t> kerning;               // PLAIN_COUNT * PLAIN_COUNT, by (left, right)
  std::unordered_map<QString, int> measured;  // strings measured whole
  explicit cFontMeasure(const QFont& f) : font(f), metrics(f), exact(f) {}
};

int32_t Fixed(qreal width) {
  return static_cast<int32_t>(std::llround(width * 64));
}

cFontMeasure& MeasureOf(const QFont& font) {
  static auto* fonts = new std::vector<std::unique_ptr<cFontMeasure>>;  // never destroyed
  static cFontMeasure* last = nullptr;
  if (last && last->font == font) return *last;
  for (auto& m : *fonts)
    if (m->font == font) return *(last = m.get());
  auto m = std::make_unique<cFontMeasure>(font);
  // The face actually used, not only the one asked for: another face may join other letters.
  m->additive = QFontInfo(font).family() == DefaultGuiFont().family() &&
                font.letterSpacing() == 0 && font.wordSpacing() == 0 && font.kerning();
  for (int32_t& a : m->advance) a = WIDTH_UNKNOWN;
  if (m->additive) m->kerning.assign(PLAIN_COUNT * PLAIN_COUNT, WIDTH_UNKNOWN);
  fonts->push_back(std::move(m));
  return *(last = fonts->back().get());
}

bool AddsUp(const QString& text) {
  for (QChar c : text) {
    const char16_t u = c.unicode();
    if (u < FIRST_PLAIN || u >= FIRST_PLAIN + PLAIN_COUNT || u == 'f') return false;
  }
  return true;
}

int32_t AdvanceOf(cFontMeasure& m, char16_t c) {
  int32_t& a = m.advance[c - FIRST_PLAIN];
  if (a == WIDTH_UNKNOWN) a = Fixed(m.exact.horizontalAdvance(QString(QChar(c))));
  return a;
}

int32_t KerningOf(cFontMeasure& m, char16_t left, char16_t right) {
  int32_t& k = m.kerning[static_cast<std::size_t>(left - FIRST_PLAIN) * PLAIN_COUNT +
                         static_cast<std::size_t>(right - FIRST_PLAIN)];
  if (k == WIDTH_UNKNOWN) {
    const QChar pair[] = {QChar(left), QChar(right)};
    k = Fixed(m.exact.horizontalAdvance(QString(pair, 2))) - AdvanceOf(m, left) -
        AdvanceOf(m, right);
  }
  return k;
}

}  // namespace

const QFontMetrics& MetricsOf(const QFont& font) {
  return MeasureOf(font).metrics;
}

int TextWidth(const QFont& font, const QString& text) {
  if (text.isEmpty()) return 0;
  cFontMeasure& m = MeasureOf(font);
  if (m.additive && AddsUp(text)) {
    int32_t sum = 0;
    char16_t previous = 0;
    for (QChar c : text) {
      const char16_t u = c.unicode();
      sum += AdvanceOf(m, u);
      if (previous) sum += KerningOf(m, previous, u);
      previous = u;
    }
    return (sum + 32) >> 6;  // rounded as the shaper's total is
  }
  auto found = m.measured.find(text);
  if (found != m.measured.end()) return found->second;
  const int width = m.metrics.horizontalAdvance(text);
  if (m.measured.size() >= 200000) m.measured.clear();  // a long session stays bounded
  m.measured.emplace(text, width);
  return width;
}
