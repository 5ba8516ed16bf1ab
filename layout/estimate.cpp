// Box sizes from texts: the advances of the canvas's default font (DejaVu Sans
// at 11 pixels, which the window layer draws "MS Sans Serif" with), summed per
// character, and the box geometry the canvas measures with: width = widest text
// + 8 (rows 20 more for their icon), height = the blocks' lines + 6 per block + 2,
// both within the canvas's limits for an object.
#include "layout/estimate.h"

#include <algorithm>
#include <cstdint>

#include "model/model.h"

namespace {

// Advances of the printable ASCII characters (32..126) in thousandths of a pixel.
constexpr int16_t ADVANCE_NORMAL[95] = {
    3484, 4406, 5047, 9203, 6984,  10438, 8563, 3016,  4281, 4281, 5500, 9203, 3484, 3969,
    3484, 3703, 6984, 6984, 6984,  6984,  6984, 6984,  6984, 6984, 6984, 6984, 3703, 3703,
    9203, 9203, 9203, 5828, 11000, 7516,  7531, 7672,  8469, 6938, 6313, 8516, 8266, 3234,
    3234, 7203, 6125, 9484, 8219,  8656,  6625, 8656,  7641, 6969, 6719, 8047, 7516, 10875,
    7531, 6719, 7531, 4281, 3703,  4281,  9203, 5500,  5500, 6734, 6969, 6047, 6969, 6766,
    3859, 6969, 6969, 3047, 3047,  6359,  3047, 10703, 6969, 6719, 6969, 6969, 4516, 5719,
    4313, 6969, 6500, 8984, 6500,  6500,  5766, 6984,  3703, 6984, 9203};
constexpr int16_t ADVANCE_BOLD[95] = {
    3828, 5016, 5719, 9203,  7641,  11016, 9578, 3359,  5016, 5016, 5750, 9203, 4172, 4563,
    4172, 4016, 7641, 7641,  7641,  7641,  7641, 7641,  7641, 7641, 7641, 7641, 4391, 4391,
    9203, 9203, 9203, 6375,  11000, 8500,  8375, 8063,  9125, 7500, 7500, 9016, 9203, 4078,
    4078, 8516, 7000, 10938, 9203,  9344,  8047, 9344,  8469, 7922, 7500, 8922, 8500, 12125,
    8469, 7953, 7969, 5016,  4016,  5016,  9203, 5500,  5500, 7422, 7859, 6516, 7859, 7453,
    4781, 7859, 7828, 3766,  3766,  7313,  3766, 11453, 7828, 7547, 7859, 7859, 5422, 6547,
    5250, 7828, 7156, 10156, 7094,  7156,  6391, 7828,  4016, 7828, 9203};
// Any other byte (a Windows-1250 letter, a control character) as the widest letter.
constexpr int ADVANCE_OTHER_NORMAL = 12500;
constexpr int ADVANCE_OTHER_BOLD = 13500;

constexpr int TEXT_LINE_HEIGHT = 13;  // the font's height, also each row's
constexpr int ROW_ICON_WIDTH = 20;    // a row's text starts right of its icon
constexpr int BOX_PADDING = 8;        // left and right of the widest text together
constexpr int BLOCK_PADDING = 6;      // per block, for the etched line between blocks
constexpr int BOX_MIN_SIZE = 16;      // the canvas's limits for an object
constexpr int BOX_MAX_WIDTH = 300;
constexpr int BOX_MAX_HEIGHT = 1600;
// The drawn text may differ from the sum of advances by kerning and by the
// rounding of glyph positions: a few pixels more keep the estimate on the safe side.
constexpr int ESTIMATE_SLACK = 4;

int BoxWidth(int widestText) {
  return std::clamp(widestText + BOX_PADDING + ESTIMATE_SLACK, BOX_MIN_SIZE, BOX_MAX_WIDTH);
}

// `lines` of text in `blocks` blocks.
int BoxHeight(int lines, int blocks) {
  return std::clamp(lines * TEXT_LINE_HEIGHT + BLOCK_PADDING * blocks + 2 + ESTIMATE_SLACK,
                    BOX_MIN_SIZE, BOX_MAX_HEIGHT);
}

std::string Labelled(const char* label, const char* value) {
  return std::string(label) + " " + (value ? value : "");
}

}  // namespace

int EstimateTextWidth(const std::string& text, bool bold) {
  const int16_t* table = bold ? ADVANCE_BOLD : ADVANCE_NORMAL;
  long sum = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    sum += byte >= 32 && byte < 127 ? table[byte - 32]
           : bold                   ? ADVANCE_OTHER_BOLD
                                    : ADVANCE_OTHER_NORMAL;
  }
  return static_cast<int>((sum + 999) / 1000);
}

cLayoutSize EstimateBoxSize(const cEntity& entity) {
  int widest = EstimateTextWidth(entity.tableName, true);
  for (const cColumn& column : entity.columns) {
    std::string row = column.PhysicalName() ? column.PhysicalName() : "";
    row += ":  ";
    row += column.TypeText() ? column.TypeText() : "";
    widest = std::max(widest, ROW_ICON_WIDTH + EstimateTextWidth(row, false));
  }
  return {BoxWidth(widest), BoxHeight(1 + entity.ColumnCount(), 2)};
}

cLayoutSize EstimateStampSize(const cStamp& s) {
  const std::string lines[] = {Labelled("PROJECT:", s.project), Labelled("VERSION:", s.version),
                               Labelled("DB SERVER:", ServerName(s.server)),
                               Labelled("AUTHOR:", s.author), Labelled("COMPANY:", s.company),
                               Labelled("CREATED:", s.created),
                               // Not yet saved, a new model's modified time is empty; it gets one
                               // as long as the created time.
                               Labelled("MODIFIED:", s.modified[0] ? s.modified : s.created)};
  int widest = 0;
  for (const std::string& line : lines) widest = std::max(widest, EstimateTextWidth(line, false));
  return {BoxWidth(widest), BoxHeight(7, 3)};
}

bool PlaceNewModel(std::string* reason) {
  if (gModel.relationships.Count() == 0) return true;
  cLayoutSizes sizes;
  sizes.box = EstimateBoxSize;
  sizes.stamp = EstimateStampSize(gModel.stamp);
  sizes.nodeSize = 10;
  return ArrangeModel(sizes, nullptr, reason);
}
