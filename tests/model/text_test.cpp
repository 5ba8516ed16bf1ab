/*
 * Checks the small text helpers: name validity, trimming, copying, comparison without case, the
 * formatted clock and SetText. They work on bytes, so accented Windows-1250 letters are neither
 * valid in names nor folded.
 */
#include "model/text.h"

#include <gtest/gtest.h>

TEST(TextTest, IsValidName) {
  // A valid name starts with an ASCII letter or an underscore and goes on with letters, digits and
  // underscores; an empty one is invalid.
  struct Case {
    const char* text;
    int expected;
  } cases[] = {
      {"ID", 1},  {"_x9", 1}, {"a", 1},        {"", 0},     {"9A", 0},
      {"A B", 0}, {"A-B", 0}, {"\xC8islo", 0}, {"A_1_", 1}, {"__ID", 1},
  };
  for (const Case& c : cases) EXPECT_EQ(IsValidName(c.text), c.expected) << c.text;
}

TEST(TextTest, TrimRightRemovesTrailingWhiteSpaceOnly) {
  struct Case {
    std::string in, out;
  } cases[] = {{"abc  ", "abc"}, {"a b\t\r\n", "a b"}, {"  x", "  x"}, {" \t", ""}, {"", ""}};
  for (const Case& c : cases) {
    std::string s = c.in;
    TrimRight(s);
    EXPECT_EQ(s, c.out);
    // The overload for character arrays must trim in place to the same result as the one for
    // std::string.
    char buffer[16];
    snprintf(buffer, sizeof buffer, "%s", c.in.c_str());
    TrimRight(buffer);
    EXPECT_STREQ(buffer, c.out.c_str());
  }
}

TEST(TextTest, CopyTextOfAbsentTextIsEmpty) {
  EXPECT_EQ(CopyText(static_cast<const char*>(nullptr)), "");
  EXPECT_EQ(CopyText("abc"), "abc");
}

TEST(TextTest, EqualsIgnoreCaseIsAsciiOnly) {
  EXPECT_TRUE(EqualsIgnoreCase("orders", "ORDERS"));
  EXPECT_FALSE(EqualsIgnoreCase("orders", "ORDER"));
  // Windows-1250 letters with accents are not folded.
  EXPECT_FALSE(EqualsIgnoreCase("\xE8", "\xC8"));
}

TEST(TextTest, FormatNowPinned) {
  SetFixedNow(920642820);  // 1999-03-05 14:07 UTC
  EXPECT_EQ(FormatNow(), "05.03.1999 14:07");
  // The pinned time is shared by the whole process, so it is released here, before later tests
  // read the clock.
  SetFixedNow(std::nullopt);
  EXPECT_EQ(FormatNow().size(), 16u);
}

// SetText copies values of up to 64 bytes in place by pieces that overlap;
// every length on either side of the piece sizes and of the limit, into texts
// shorter, as long and longer.
TEST(TextTest, SetTextGivesTheValueForEveryLength) {
  const std::string source =
      "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ!#$%&()*+,-./:;<=>?";
  for (std::size_t before : {0u, 3u, 15u, 16u, 31u, 40u, 64u, 70u}) {
    for (std::size_t n = 0; n <= 70; ++n) {
      std::string text(before, '#');
      // A value no longer than the present text must reuse its storage, which an unchanged
      // capacity shows.
      const std::size_t capacity = text.capacity();
      SetText(text, std::string_view(source).substr(0, n));
      ASSERT_EQ(text, source.substr(0, n)) << "from " << before << " to " << n;
      ASSERT_EQ(text.c_str()[n], '\0');
      if (n <= before) {
        EXPECT_EQ(text.capacity(), capacity) << "a shorter value allocated";
      }
    }
  }
}

TEST(TextTest, SetTextFromItsOwnBytes) {
  std::string text = "a text that holds its own new value";
  // The new value lies inside the text being overwritten, so the copy must not destroy bytes it
  // has yet to read. Five bytes from offset 7 are "that ".
  SetText(text, std::string_view(text).substr(7, 5));
  EXPECT_EQ(text, "that ");
  std::string same = "unchanged";
  SetText(same, same);
  EXPECT_EQ(same, "unchanged");
}
