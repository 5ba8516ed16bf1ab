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
// value for this shape.
inline bool FastFieldNumber(uint64_t lastEight, std::size_t width, long* value) {
  constexpr uint64_t L = 0x0101010101010101ULL;
  constexpr uint64_t H = 0x8080808080808080ULL;
  constexpr uint64_t BLANKS = 0x2020202020202020ULL;
  if (width - 1 >= 8 || std::endian::native != std::endian::little) return false;
  // The bytes before the field count as blanks: the number ends at the top byte.
  const uint64_t before = (uint64_t{1} << (8 * (8 - width))) - 1;
  const uint64_t v = (lastEight & ~before) | (BLANKS & before);
  // Per byte, exact while every byte is below 0x80: the high bit of each mask.
  if (v & H) return false;
  const uint64_t digits = ((v | H) - '0' * L) & ~(v + (0x80 - '9' - 1) * L) & H;
  const uint64_t blanks = ~(((v ^ BLANKS) | H) - L) & H;
  if ((digits | blanks) != H || ((digits << 8) & blanks) != 0) return false;
  // Blanks have no low bits, so they count as '0'; eight digits in three multiplications.
  uint64_t d = v & 0x0F0F0F0F0F0F0F0FULL;
  d = (d * 2561) >> 8;
  d = ((d & 0x00FF00FF00FF00FFULL) * 6553601) >> 16;
  d = ((d & 0x0000FFFF0000FFFFULL) * 42949672960001ULL) >> 32;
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
