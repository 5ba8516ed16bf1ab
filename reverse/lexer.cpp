// The lexical rules of the script reader.
#include "reverse/lexer.h"

#include <array>

namespace {

// Characters that end a plain name part (besides the end of the text).
constexpr std::array<bool, 256> PLAIN_NAME_ENDS = [] {
  std::array<bool, 256> t{};
  for (unsigned char c : std::string_view("\n\r\t .,;()[]-/\\")) t[c] = true;
  return t;
}();

bool EndsPlainName(char c) {
  return PLAIN_NAME_ENDS[static_cast<unsigned char>(c)];
}

}  // namespace

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (LowerAscii(text[i]) != LowerAscii(prefix[i])) return false;
  return true;
}

bool ReadNumber(const char*& cursor, std::string& out) {
  const char* p = SkipBlanks(cursor);
  const char* q = p;
  while (*q >= '0' && *q <= '9') ++q;
  if (q == p || *q == '\0') return false;
  out.assign(p, q);
  cursor = q;
  return true;
}

bool ReadName(const char*& cursor, std::string& out) {
  std::string_view name;
  if (!ReadNameView(cursor, name, out)) return false;
  if (name.data() != out.data()) out.assign(name);
  return true;
}

bool ReadNameView(const char*& cursor, std::string_view& out, std::string& scratch) {
  const char* p = SkipBlanks(cursor);
  // Parts are scanned in place; only the last one is copied out.
  const char* first = nullptr;  // the last part's bytes as written
  const char* last = nullptr;
  char close = '\0';     // its closing delimiter, '\0' for a plain part
  bool doubled = false;  // a delimited part holding a doubled delimiter
  for (;;) {
    const char* q = p;
    if (*q == '[' || *q == '"') {
      close = *q == '[' ? ']' : '"';
      doubled = false;
      std::size_t length = 0;
      for (++q;; ++q) {
        if (*q == '\0') return false;
        if (*q == close) {
          if (q[1] != close) break;
          ++q;  // a doubled delimiter stands for itself
          doubled = true;
        }
        if (++length > SCRIPT_NAME_LIMIT) return false;
      }
      if (length == 0) return false;
      first = p + 1;
      last = q;
      p = q + 1;
    } else {
      if (*q == '\0' || EndsPlainName(*q)) return false;
      while (*q != '\0' && !EndsPlainName(*q)) ++q;
      if (*q == '\0') return false;
      // A long part may still be a qualifier: only a long last part fails.
      close = '\0';
      doubled = false;
      first = p;
      last = q;
      p = q;
    }
    if (*p != '.') break;
    ++p;  // a qualifier: the name goes on with the next part
  }
  if (!close && static_cast<std::size_t>(last - first) > SCRIPT_NAME_LIMIT) return false;
  if (doubled) {
    scratch.clear();
    for (const char* q = first; q < last; ++q) {
      scratch += *q;
      if (*q == close) ++q;
    }
    out = scratch;
  } else {
    out = std::string_view(first, static_cast<std::size_t>(last - first));
  }
  cursor = p;
  return true;
}
