// Reading pages and pictures as text in tests, without a parser: the values that follow a
// marker, and counts of a text.
#pragma once

#include <string>
#include <vector>

// For each occurrence of `marker`, the text after it up to the next `end`.
inline std::vector<std::string> ValuesAfter(const std::string& text, const std::string& marker,
                                            char end = '"') {
  std::vector<std::string> values;
  for (std::size_t at = text.find(marker); at != std::string::npos;
       at = text.find(marker, at + 1)) {
    const std::size_t start = at + marker.size();
    const std::size_t stop = text.find(end, start);
    if (stop == std::string::npos) break;
    values.push_back(text.substr(start, stop - start));
  }
  return values;
}

inline std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}
