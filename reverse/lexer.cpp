// The lexical rules of the script reader.
#include "reverse/lexer.h"

namespace {

const char* SkipSpaces(const char* p) {
  while (*p == ' ' || *p == '\t') ++p;
  return p;
}

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Characters that end a plain name part (besides the end of the text).
bool EndsPlainName(char c) {
  switch (c) {
    case '\n':
    case '\r':
    case '\t':
    case ' ':
    case '.':
    case ',':
    case ';':
    case '(':
    case ')':
    case '[':
    case ']':
    case '-':
    case '/':
    case '\\':
      return true;
    default:
      return false;
  }
}

// Reads one part of a name at p; on success p stands after it.
bool ReadNamePart(const char*& p, std::string& part) {
  part.clear();
  const char* q = p;
  if (*q == '[' || *q == '"') {
    const char close = *q == '[' ? ']' : '"';
    ++q;
    for (;;) {
      if (*q == '\0') return false;
      if (*q == close) {
        if (q[1] != close) break;
        ++q;  // a doubled delimiter stands for itself
      }
      part += *q++;
      if (part.size() > SCRIPT_NAME_LIMIT) return false;
    }
    if (part.empty()) return false;
    p = q + 1;
    return true;
  }
  if (*q == '\0' || EndsPlainName(*q)) return false;
  while (*q != '\0' && !EndsPlainName(*q)) ++q;
  if (*q == '\0') return false;
  if (static_cast<std::size_t>(q - p) > SCRIPT_NAME_LIMIT) {
    // Only the last part of a dotted name counts; keep scanning in case this
    // long part is a qualifier, but never copy it.
    p = q;
    part.assign(SCRIPT_NAME_LIMIT + 1, '?');
    return true;
  }
  part.assign(p, q);
  p = q;
  return true;
}

}  // namespace

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (Lower(text[i]) != Lower(prefix[i])) return false;
  return true;
}

bool ExpectChar(const char*& cursor, char c) {
  const char* p = SkipSpaces(cursor);
  if (*p != c || c == '\0') return false;
  cursor = p + 1;
  return true;
}

bool MatchKeyword(const char*& cursor, std::string_view keyword) {
  const char* p = SkipSpaces(cursor);
  for (std::size_t i = 0; i < keyword.size(); ++i)
    if (p[i] == '\0' || Lower(p[i]) != Lower(keyword[i])) return false;
  cursor = p + keyword.size();
  return true;
}

bool ReadNumber(const char*& cursor, std::string& out) {
  const char* p = SkipSpaces(cursor);
  const char* q = p;
  while (*q >= '0' && *q <= '9') ++q;
  if (q == p || *q == '\0') return false;
  out.assign(p, q);
  cursor = q;
  return true;
}

bool ReadName(const char*& cursor, std::string& out) {
  const char* p = SkipSpaces(cursor);
  std::string part;
  for (;;) {
    if (!ReadNamePart(p, part)) return false;
    if (*p != '.') break;
    ++p;  // a qualifier: the name goes on with the next part
  }
  if (part.size() > SCRIPT_NAME_LIMIT) return false;
  out = part;
  cursor = p;
  return true;
}
