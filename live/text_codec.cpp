// Model texts (Windows-1250) and the UTF-8 of the driver manager.
#include <array>
#include <string>

#include "codepage/cp1250.h"
#include "live/live.h"

namespace {

// The Windows-1250 byte of a character, 0 when it has none.
unsigned char Cp1250Of(char32_t character) {
  if (character < 0x80) return static_cast<unsigned char>(character);
  // Built on the first call and kept, so later calls only search it.
  static const std::array<char16_t, 256> unicode = [] {
    std::array<char16_t, 256> table{};
    for (int b = 0; b < 256; ++b) table[b] = UnicodeOfCp1250(static_cast<unsigned char>(b));
    return table;
  }();
  for (int b = 0x80; b < 256; ++b)
    if (unicode[b] != 0 && unicode[b] == character) return static_cast<unsigned char>(b);
  return 0;
}

}  // namespace

std::string Utf8OfModelText(const std::string& text) {
  std::string out;
  // Where char is signed, bytes from 0x80 up are negative; the cast restores 128 to 255.
  for (char c : text) AppendUtf8OfCp1250(out, static_cast<unsigned char>(c));
  return out;
}

std::string ModelTextOfUtf8(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte's top bits give the sequence length; 0 marks a stray continuation byte or one
    // from 0xF8 up.
    int length = lead < 0x80         ? 1
                 : (lead >> 5) == 6  ? 2
                 : (lead >> 4) == 14 ? 3
                 : (lead >> 3) == 30 ? 4
                                     : 0;
    char32_t character = length == 1   ? lead
                         : length == 2 ? lead & 0x1F
                         : length == 3 ? lead & 0x0F
                                       : lead & 0x07;
    // Tested before the loop reads on, so a sequence cut off by the end of the text is never read
    // past it.
    bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
    for (int k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      valid = (next >> 6) == 2;
      // Each continuation byte adds six bits: C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
      character = (character << 6) | (next & 0x3F);
    }
    if (!valid) {  // not UTF-8: the byte as it is
      // Only one byte is consumed, so the next is tried as a lead byte itself.
      out += text[i++];
      continue;
    }
    const unsigned char byte = Cp1250Of(character);
    out += byte != 0 ? static_cast<char>(byte) : '?';
    i += static_cast<std::size_t>(length);
  }
  return out;
}
