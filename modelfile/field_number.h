// Numbers in the model file's fixed-width fields, read as atoi reads them
// within the field: white space, an optional sign, digits; anything after the
// digits ends the number.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

// The common shape of a field of up to 8 bytes, read eight bytes at a time:
// blanks, then digits to the field's end (an all-blank field is 0).
// `lastEight` holds the eight bytes that end where the field ends, in memory
// order; those before the field are ignored. False for any other shape (a
// sign among them), which SlowFieldNumber reads instead; both give the same
// value for this shape. CANONICAL also refuses what the model file's writer
// never makes: a field without a digit, a zero leading another digit.
template <bool CANONICAL = false>
[[gnu::always_inline]] inline bool FastFieldNumber(uint64_t lastEight, std::size_t width,
                                                   long* value) {
  constexpr uint64_t ONES = 0x0101010101010101ULL;
  if (width - 1 >= 8 || std::endian::native != std::endian::little) return false;
  // The field is the top `width` bytes; the bytes before it read as blanks.
  const uint64_t field = ~uint64_t{0} << (8 * (8 - width));
  const uint64_t v = (lastEight & field) | (0x20 * ONES & ~field);
  // Every byte is 0x20-0x3F, bit 4 telling a digit candidate 0x3_ from a
  // blank candidate 0x2_. A digit's low four bits plus 6, and a blank's plus
  // 15, stay below 16 exactly for 0-9 and for 0: no byte carries into the next.
  const uint64_t digit = v & 0x10 * ONES;
  const uint64_t low = v & 0x0F * ONES;
  const uint64_t outOfRange = (low + 0x0F * ONES - (digit >> 4) * 9) & 0x10 * ONES;
  // The byte after a digit (one byte up, on a little-endian machine) is a digit too.
  const uint64_t blankAfterDigit = (digit << 8) & ~digit;
  uint64_t refused = ((v & 0xE0 * ONES) ^ 0x20 * ONES) | outOfRange | blankAfterDigit;
  if constexpr (CANONICAL) {
    // The field's last byte (the highest) is a digit; and no zero digit has a
    // blank below it and a digit above it, which would be a leading zero.
    // Every mask marks bit 4 of its bytes.
    const uint64_t nonzero = (low + 0x0F * ONES) & 0x10 * ONES;
    const uint64_t leadingZero = digit & ~nonzero & ~(digit << 8) & (digit >> 8);
    refused |= (~digit & (0x10ULL << 56)) | leadingZero;
  }
  if (refused) return false;
  // `low` holds the digits, the first one lowest, blanks as 0: combine
  // neighbouring pairs, then pairs of pairs, as far as the width needs.
  uint64_t d = low;
  if (width > 5) {
    d = (d * 2561) >> 8;
    d = ((d & 0x00FF00FF00FF00FFULL) * 6553601) >> 16;
    d = ((d & 0x0000FFFF0000FFFFULL) * 42949672960001ULL) >> 32;
  } else if (width > 2) {
    // The last four digits in 32 bits, where the products' parts above the
    // result fall away; a fifth digit beside them.
    uint32_t four = static_cast<uint32_t>(d >> 32);
    four = (four * 2561) >> 8;
    d = ((four & 0x00FF00FFU) * 6553601) >> 16;
    if (width == 5) d += ((low >> 24) & 0xFF) * 10000;
  } else {
    d >>= 48;
    d = ((d * 2561) >> 8) & 0xFF;
  }
  *value = static_cast<long>(d);
  return true;
}

// atoi within the field: white space, an optional sign, digits; large
// magnitudes are held at a billion so that nothing overflows.
inline long SlowFieldNumber(std::string_view field) {
  const char* p = field.data();
  const char* end = p + field.size();
  while (p < end && (*p == ' ' || (*p >= '\t' && *p <= '\r'))) ++p;
  bool negative = false;
  if (p < end && (*p == '-' || *p == '+')) negative = *p++ == '-';
  long value = 0;
  for (; p < end && static_cast<unsigned char>(*p - '0') <= 9; ++p)
    value = value < 100000000L ? value * 10 + (*p - '0') : 1000000000L;
  return negative ? -value : value;
}

// A field of at most 3 bytes, byte by byte (cheaper than eight at a time):
// blanks, then digits to the field's end; any other shape goes to SlowFieldNumber.
template <std::size_t W>
[[gnu::always_inline]] inline long NarrowFieldNumber(const char* field) {
  static_assert(W >= 1 && W <= 3);
  std::size_t i = 0;
  while (i < W && field[i] == ' ') ++i;
  long value = 0;
  for (; i < W; ++i) {
    unsigned digit = static_cast<unsigned char>(field[i]) - unsigned{'0'};
    if (digit > 9) return SlowFieldNumber(std::string_view(field, W));
    value = value * 10 + digit;
  }
  return value;
}

// `field` may start anywhere: its bytes are copied before the fast reading.
inline long FieldNumber(std::string_view field) {
  long value;
  if (field.size() <= 8) {
    char eight[8] = {};
    std::memcpy(eight + (8 - field.size()), field.data(), field.size());
    uint64_t lastEight;
    std::memcpy(&lastEight, eight, 8);
    if (FastFieldNumber(lastEight, field.size(), &value)) return value;
  }
  return SlowFieldNumber(field);
}

// The strict reading the model file needs: a field as the writer makes it,
// blanks, an optional minus sign, then digits to the field's end, with no
// zero leading another digit ("-0" neither). False for any other field.
inline bool CanonicalFieldNumber(std::string_view field, long* value) {
  std::size_t i = 0;
  while (i < field.size() && field[i] == ' ') ++i;
  const bool negative = i < field.size() && field[i] == '-';
  if (negative) ++i;
  if (i == field.size() || (field[i] == '0' && i + 1 != field.size())) return false;
  long v = 0;
  for (; i < field.size(); ++i) {
    unsigned digit = static_cast<unsigned char>(field[i]) - unsigned{'0'};
    if (digit > 9) return false;
    v = v < 100000000L ? v * 10 + digit : 1000000000L;
  }
  if (negative && v == 0) return false;
  *value = negative ? -v : v;
  return true;
}
