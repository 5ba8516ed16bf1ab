// The HTML report: a frameset page, "rep_left.htm" with the list of tables,
// "rep_info.htm" with the stamp and the model statistics, one "rep_%02d.htm"
// per table, and the key picture "key29x15.gif", all in the directory of the
// chosen frameset file. Model texts are HTML-escaped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

inline constexpr const char* KEY_PICTURE_NAME = "key29x15.gif";

// `text` with &, <, > and " replaced by their character references.
std::string HtmlEscape(std::string_view text);

// Where the key picture is taken from: the application directory (ending in
// "/") when it holds one, else the installed data folder next to the program
// ("<program folder>/" or "<program folder>/../share/kordm/"). Empty when
// none holds it.
std::string FindKeyPicture(const std::string& applicationDir);

// The bytes of each page (CR LF line ends), for the writer and for benchmarks.
std::string BuildFramesetPage();
std::string BuildTableListPage();
std::string BuildInfoPage(std::string_view modelFileName);
std::string BuildTablePage(int position);

// Every file the report of the current model writes for the frameset file
// `path`: the frameset page, the table list, the information page, each
// table's page and the key picture, all in the frameset's folder.
std::vector<std::string> HtmlReportFiles(const std::string& path);

// Writes the report. `path` is the frameset file; the other pages go into its
// directory (the path up to its last "/"). `modelFileName` is the current
// model file name ("" for an untitled model). Returns 1 when written, 0 when
// the path has no "/" or a page cannot be written; no page is renamed into
// place before all are written and flushed, so a failed report leaves the
// previous pages as they were. A missing key picture is not an error. `reason` (if given) says why.
int WriteHtmlReport(const std::string& path, const std::string& applicationDir,
                    const std::string& modelFileName, std::string* reason = nullptr);
