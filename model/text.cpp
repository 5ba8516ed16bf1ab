// Text helpers: copies, trimming, name checks and the time stamp format.
#include "model/text.h"

#include <cstdio>
#include <cstring>

namespace {
std::optional<std::time_t> fixedNow;

bool IsAsciiLetter(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsAsciiDigit(unsigned char c) {
  return c >= '0' && c <= '9';
}
bool IsTrailingSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
unsigned char AsciiUpper(unsigned char c) {
  return (c >= 'a' && c <= 'z') ? c - 32 : c;
}
}  // namespace

std::string CopyText(const char* text) {
  return text ? std::string(text) : std::string();
}

std::string CutText(std::string_view text, std::size_t maxLength) {
  return std::string(text.substr(0, maxLength));
}

void TrimRight(std::string& text) {
  std::size_t n = text.size();
  while (n > 0 && IsTrailingSpace(text[n - 1])) --n;
  text.resize(n);
}

void TrimRight(char* text) {
  if (!text) return;
  std::size_t n = std::strlen(text);
  while (n > 0 && IsTrailingSpace(text[n - 1])) --n;
  text[n] = '\0';
}

int IsValidName(std::string_view text) {
  if (text.empty()) return 0;
  unsigned char first = static_cast<unsigned char>(text[0]);
  if (!IsAsciiLetter(first) && first != '_') return 0;
  for (char ch : text) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '_') return 0;
  }
  return 1;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (AsciiUpper(static_cast<unsigned char>(a[i])) !=
        AsciiUpper(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

void SetFixedNow(std::optional<std::time_t> moment) {
  fixedNow = moment;
}

std::string FormatNow() {
  std::tm parts{};
  if (fixedNow) {
    gmtime_r(&*fixedNow, &parts);
  } else {
    std::time_t now = std::time(nullptr);
    localtime_r(&now, &parts);
  }
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%02d.%02d.%4d %02d:%02d", parts.tm_mday, parts.tm_mon + 1,
                parts.tm_year + 1900, parts.tm_hour, parts.tm_min);
  return buffer;
}

namespace {
// Unicode of the bytes 0x80 to 0xFF; 0 marks a byte the code page leaves undefined.
const char16_t kHigh[128] = {
    0x20AC, 0,      0x201A, 0,      0x201E, 0x2026, 0x2020, 0x2021, 0,      0x2030, 0x0160, 0x2039,
    0x015A, 0x0164, 0x017D, 0x0179, 0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0,      0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141,
    0x00A4, 0x0104, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB,
    0x013D, 0x02DD, 0x013E, 0x017C, 0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3,
    0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, 0x010D, 0x00E9, 0x0119, 0x00EB,
    0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9};
}  // namespace

char16_t UnicodeOfCp1250(unsigned char byte) {
  return byte < 0x80 ? byte : kHigh[byte - 0x80];
}

std::string FormatInt(long value) {
  return std::to_string(value);
}
