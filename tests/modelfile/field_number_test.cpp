// The eight-bytes-at-a-time field reader must agree with atoi-within-the-field
// on every field, and take the shapes the writer produces.
#include "modelfile/field_number.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>

namespace {

// The field behind eight bytes that must not count, read eight bytes at a
// time as the model file's reader does: atoi's value either way.
void ExpectAtoi(const std::string& field, char garbage) {
  const long expected = SlowFieldNumber(field);
  ASSERT_EQ(FieldNumber(field), expected) << "field \"" << field << "\"";
  switch (field.size()) {
    case 1:
      ASSERT_EQ(NarrowFieldNumber<1>(field.data()), expected) << "field \"" << field << "\"";
      break;
    case 2:
      ASSERT_EQ(NarrowFieldNumber<2>(field.data()), expected) << "field \"" << field << "\"";
      break;
    case 3:
      ASSERT_EQ(NarrowFieldNumber<3>(field.data()), expected) << "field \"" << field << "\"";
      break;
    default:
      break;
  }
  if (field.empty() || field.size() > 8) return;
  std::string buffer = std::string(8, garbage) + field;
  uint64_t lastEight;
  std::memcpy(&lastEight, buffer.data() + buffer.size() - 8, 8);
  long value;
  if (FastFieldNumber(lastEight, field.size(), &value)) {
    ASSERT_EQ(value, expected) << "field \"" << field << "\" behind '" << garbage << "'";
  }
}

uint64_t Eight(const char* field) {
  char eight[8];
  std::memset(eight, 'x', 8);
  std::size_t n = std::strlen(field);
  std::memcpy(eight + 8 - std::min<std::size_t>(n, 8), field, std::min<std::size_t>(n, 8));
  uint64_t v;
  std::memcpy(&v, eight, 8);
  return v;
}

// Bytes that matter to either reader: blanks, signs, digits, other white
// space, a letter, a byte above 0x7F.
constexpr char ALPHABET[] = {' ', '-', '+', '0', '1', '5', '9', '\t', '\r', 'x', '\xB5', '/', ':'};
constexpr int LETTERS = sizeof ALPHABET;

TEST(FieldNumber, AgreesWithAtoiOnEveryShortField) {
  for (int width = 0; width <= 5; ++width) {
    long combinations = 1;
    for (int i = 0; i < width; ++i) combinations *= LETTERS;
    std::string field(static_cast<std::size_t>(width), ' ');
    for (long n = 0; n < combinations; ++n) {
      long k = n;
      for (int i = 0; i < width; ++i, k /= LETTERS)
        field[static_cast<std::size_t>(i)] = ALPHABET[k % LETTERS];
      ASSERT_NO_FATAL_FAILURE(ExpectAtoi(field, ALPHABET[n % LETTERS]));
    }
  }
}

TEST(FieldNumber, AgreesWithAtoiOnLongFields) {
  std::mt19937 random(7);
  for (int round = 0; round < 200000; ++round) {
    std::size_t width = 6 + random() % 5;  // 6 to 10: both sides of eight bytes
    std::string field(width, ' ');
    // Mostly the writer's shape, so that the fast path is taken often.
    std::size_t digitsFrom = random() % (width + 1);
    for (std::size_t i = 0; i < width; ++i)
      field[i] = i >= digitsFrom     ? static_cast<char>('0' + random() % 10)
                 : random() % 4 == 0 ? ALPHABET[random() % LETTERS]
                                     : ' ';
    ASSERT_NO_FATAL_FAILURE(ExpectAtoi(field, ALPHABET[random() % LETTERS]));
  }
}

TEST(FieldNumber, ReadsTheWritersShapes) {
  struct Case {
    const char* field;
    long value;
    bool fast;
  };
  const Case cases[] = {
      {"    1", 1, true},
      {"-9999", -9999, false},
      {"   -1", -1, false},
      {"32767", 32767, true},
      {"     ", 0, true},
      {"0", 0, true},
      {"  +12", 12, false},
      {"99999999", 99999999, true},
      {"  12 ", 12, false},
      {" - 5", 0, false},
      {"\t 7", 7, false},
      {"123456789", 123456789, false},
      {"12345678901", 1000000000, false},
  };
  for (const Case& c : cases) {
    long value = -12345;
    EXPECT_EQ(FastFieldNumber(Eight(c.field), std::strlen(c.field), &value), c.fast) << c.field;
    EXPECT_EQ(FieldNumber(c.field), c.value) << c.field;
  }
}

}  // namespace

// The model file's reader takes a field only as its writer makes it.
TEST(FieldNumber, CanonicalShapesAreTheWritersOnly) {
  struct Case {
    const char* field;
    bool canonical;
    long value;
  } cases[] = {
      {"    1", true, 1},     {"-9999", true, -9999}, {"   -1", true, -1}, {"    0", true, 0},
      {"32767", true, 32767}, {"     ", false, 0},    {"  012", false, 0}, {"   -0", false, 0},
      {"  +12", false, 0},    {"  12 ", false, 0},    {" - 5", false, 0},  {"\t  7", false, 0},
      {"1 2", false, 0},      {"-12", true, -12},     {"-", false, 0},     {"0", true, 0},
      {"00", false, 0},       {"-0", false, 0},
  };
  for (const Case& c : cases) {
    long value = -12345;
    EXPECT_EQ(CanonicalFieldNumber(c.field, &value), c.canonical) << c.field;
    if (c.canonical) {
      EXPECT_EQ(value, c.value) << c.field;
    }
    // The fast reading agrees wherever it takes the field at all.
    const std::size_t width = std::strlen(c.field);
    long fast = -12345;
    if (width <= 8 && FastFieldNumber<true>(Eight(c.field), width, &fast)) {
      EXPECT_TRUE(c.canonical) << c.field;
      EXPECT_EQ(fast, c.value) << c.field;
    }
  }
}
