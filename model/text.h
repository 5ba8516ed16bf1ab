// Text helpers shared by the model, the file reader and the editors.
// Model texts are 8-bit Windows-1250 byte strings held in std::string; they are
// never absent (an absent text is stored as an empty one).
#pragma once

#include <cstddef>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

// A copy of `text`; an absent text (nullptr) gives an empty string.
std::string CopyText(const char* text);
inline std::string CopyText(std::string_view text) {
  return std::string(text);
}

// The first `maxLength` bytes of `text` (names are cut to 30 characters).
std::string CutText(std::string_view text, std::size_t maxLength);

// Removes trailing blanks, tabs, CR and LF in place.
void TrimRight(std::string& text);
void TrimRight(char* text);

// 1 when the first character is A-Z, a-z or '_' and every character is a
// letter, a digit or '_'; 0 otherwise, also for an empty text.
int IsValidName(std::string_view text);

// ASCII-only case-insensitive equality, as every name check of the model uses.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// The local time as "dd.mm.yyyy hh:mm" (always 16 characters for years 1000-9999).
std::string FormatNow();

// Pins the clock of FormatNow to a fixed moment (shown in UTC), or releases it
// with std::nullopt. The command-line tool pins it from SOURCE_DATE_EPOCH so its
// output can be reproduced byte for byte.
void SetFixedNow(std::optional<std::time_t> moment);

// The Unicode character of a Windows-1250 byte; 0 for the five bytes the code page leaves
// undefined. Bytes below 0x80 are ASCII.
char16_t UnicodeOfCp1250(unsigned char byte);

// "%d" of a number, the form every generated name uses ("REL_%d", "ENT_%d").
std::string FormatInt(long value);
