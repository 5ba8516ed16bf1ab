// Text between the model's 8-bit code page, Windows-1250, and Unicode for Qt.
#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "codepage/cp1250.h"
#include "platform/internal.h"

// Converts strings both ways through one table, UnicodeOfCp1250, and strips the ampersands that
// mark menu mnemonics. ASCII passes unchanged. A byte without a character becomes U+FFFD and a
// character without a byte becomes "?", so a round trip can lose such text.
QString FromAnsi(const char* text, int count) {
  if (!text) return QString();
  // The text ends at its first NUL byte, or after `count` bytes.
  const std::size_t length =
      count < 0 ? std::strlen(text) : std::find(text, text + count, '\0') - text;
  QString result(static_cast<qsizetype>(length), Qt::Uninitialized);
  QChar* out = result.data();
  for (std::size_t i = 0; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const char16_t u = byte < 0x80 ? byte : UnicodeOfCp1250(byte);
    out[i] = QChar(u ? u : 0xFFFD);
  }
  return result;
}

std::string ToAnsi(const QString& text) {
  static const std::unordered_map<char16_t, char> reverse = [] {
    std::unordered_map<char16_t, char> m;
    // Only the upper half is listed, since ToAnsi passes codes below 0x80 straight through.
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
    // The character after an ampersand is copied unseen: "&File" gives "File" and "&&" gives "&".
    if (s[i] == '&' && i + 1 < s.size())
      ++i;
    else if (s[i] == '&')
      continue;
    out.append(s[i]);
  }
  return out;
}
