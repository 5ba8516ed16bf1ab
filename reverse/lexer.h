// Lexical operations on a cursor into a statement text (a NUL-terminated
// string; the first NUL ends the text). Each skips spaces before its object,
// and either accepts it and moves the cursor past it, or fails and leaves the
// cursor where it was.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

constexpr std::size_t SCRIPT_NAME_LIMIT = 48;

bool ExpectChar(const char*& cursor, char c);
// A prefix test ignoring letter case over the keyword's whole length: "table "
// demands the space, "key" also accepts "key(" and "keys".
bool MatchKeyword(const char*& cursor, std::string_view keyword);
// A run of decimal digits that does not reach the end of the text.
bool ReadNumber(const char*& cursor, std::string& out);
// A name: plain, or delimited by [ ] or " " (the closing delimiter doubled
// inside stands for itself); of a dotted name only the last part remains.
// At most 48 characters.
bool ReadName(const char*& cursor, std::string& out);

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix);
