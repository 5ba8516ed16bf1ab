// Text between the model's 8-bit code page, Windows-1250, and Unicode for Qt.
#include <unordered_map>

#include "codepage/cp1250.h"
#include "platform/internal.h"

QString FromAnsi(const char* text, int count) {
  QString result;
  if (!text) return result;
  for (int i = 0; count < 0 ? text[i] != 0 : i < count; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (count >= 0 && byte == 0) break;
    const char16_t u = UnicodeOfCp1250(byte);
    result.append(QChar(u ? u : 0xFFFD));
  }
  return result;
}

std::string ToAnsi(const QString& text) {
  static const std::unordered_map<char16_t, char> reverse = [] {
    std::unordered_map<char16_t, char> m;
    for (int byte = 0x80; byte < 0x100; ++byte)
      if (char16_t u = UnicodeOfCp1250(static_cast<unsigned char>(byte)))
        m[u] = static_cast<char>(byte);
    return m;
  }();
  std::string result;
  result.reserve(static_cast<size_t>(text.size()));
  for (QChar c : text) {
    const char16_t u = c.unicode();
    if (u < 0x80) {
      result.push_back(static_cast<char>(u));
    } else {
      auto it = reverse.find(u);
      result.push_back(it != reverse.end() ? it->second : '?');
    }
  }
  return result;
}

QString WithoutMnemonics(const QString& s) {
  QString out;
  out.reserve(s.size());
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (s[i] == '&' && i + 1 < s.size())
      ++i;
    else if (s[i] == '&')
      continue;
    out.append(s[i]);
  }
  return out;
}
