// Checking pages in real tools: headless Chromium (the DOM after the page's scripts ran) and
// HTML Tidy. Each helper says when its tool is missing, so a test can skip with that reason.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// The first of `names` found on PATH; "" when none is.
inline std::string FindProgram(const std::vector<std::string>& names) {
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "/usr/bin:/bin";
  for (const std::string& name : names) {
    std::size_t start = 0;
    while (start <= folders.size()) {
      std::size_t end = folders.find(':', start);
      if (end == std::string::npos) end = folders.size();
      const std::filesystem::path candidate =
          std::filesystem::path(folders.substr(start, end - start)) / name;
      if (!candidate.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate.string();
      start = end + 1;
    }
  }
  return std::string();
}

// A command's standard output and exit status (-1 when it could not be run or was killed).
struct cCommandResult {
  std::string out;
  int status = -1;
};

inline std::string ShellQuote(const std::string& word) {
  std::string q = "'";
  for (char c : word) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

inline cCommandResult RunCommand(const std::vector<std::string>& words, bool withErrors = false) {
  std::string line;
  for (const std::string& w : words) line += ShellQuote(w) + " ";
  line += withErrors ? "2>&1" : "2>/dev/null";
  cCommandResult result;
  std::FILE* pipe = ::popen(line.c_str(), "r");
  if (!pipe) return result;
  char chunk[65536];
  std::size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) result.out.append(chunk, n);
  const int status = ::pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

inline std::string ChromiumProgram() {
  return FindProgram({"chromium", "chromium-browser", "google-chrome"});
}

// The DOM of the page at `url` once loaded, as Chromium serialises it; a fresh profile in
// `profileDir`, no network services. Empty when Chromium is missing or fails.
inline std::string DumpDom(const std::string& url, const std::filesystem::path& profileDir) {
  const std::string chromium = ChromiumProgram();
  if (chromium.empty()) return std::string();
  std::vector<std::string> words{chromium,
                                 "--headless",
                                 "--disable-gpu",
                                 "--no-first-run",
                                 "--disable-background-networking",
                                 "--disable-component-update",
                                 "--disable-sync",
                                 "--user-data-dir=" + profileDir.string()};
  // Its sandbox refuses to start as root.
  if (::geteuid() == 0) words.push_back("--no-sandbox");
  words.push_back("--dump-dom");
  words.push_back(url);
  return RunCommand(words).out;
}

inline std::string FileUrl(const std::filesystem::path& path) {
  return "file://" + std::filesystem::absolute(path).string();
}
