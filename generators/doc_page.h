// The documentation page: one self-contained UTF-8 HTML5 file of the current model with its
// stamp and statistics, the diagram (an SVG picture made by the caller), a searchable list of
// tables, per table its columns, keys, indexes and relationships linked both ways, the attribute
// repository with where each attribute is used, and the add-in texts. Model texts are
// Windows-1250; they are converted to UTF-8 and escaped here, once, as they are written.
#pragma once

#include <string>
#include <string_view>

// The anchor of a table's section is DOC_TABLE_ANCHOR + the entity id ("table-10001").
inline constexpr const char* DOC_TABLE_ANCHOR = "table-";

// `text` (Windows-1250) as UTF-8 text for HTML: &, <, > and " as character references, control
// characters other than tab and line ends as U+FFFD.
std::string DocText(std::string_view text);

// The page's bytes. `diagramSvg` is put in as it is (an <svg> element, or the HTML of a picture
// in pieces, in UTF-8; empty for a page without a picture); `modelFileName` is shown in the stamp
// ("" for an untitled model). `diagramStyle` (CSS rules the picture's markup needs) goes into
// the page's style.
std::string BuildDocPage(std::string_view diagramSvg, std::string_view modelFileName,
                         std::string_view diagramStyle = {});

// Writes the page to `path`. False (and `reason`, if given) when it cannot be written.
bool WriteDocPage(const std::string& path, std::string_view diagramSvg,
                  std::string_view modelFileName, std::string* reason = nullptr,
                  std::string_view diagramStyle = {});
