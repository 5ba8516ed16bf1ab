// The last eight model files, newest first, kept in the profile (section "Recent", keys
// "File1".."File8") and listed in the Model menu before "Exit" as "1 /path/shop.ker".
#include <algorithm>
#include <string>
#include <vector>

#include "model/profile.h"
#include "shell/shell.h"

namespace {

constexpr const char* RECENT_SECTION = "Recent";

std::string RecentKey(int i) {
  return "File" + std::to_string(i + 1);
}

// The popup that holds "Exit": the Model menu.
HMENU ModelMenu() {
  for (int i = 0; i < GetMenuItemCount(gShell.mainMenu); ++i) {
    HMENU sub = GetSubMenu(gShell.mainMenu, i);
    if (sub && GetMenuState(sub, CMD_EXIT, MF_BYCOMMAND) != static_cast<UINT>(-1)) return sub;
  }
  return nullptr;
}

void SaveRecentFiles(const std::vector<std::string>& files) {
  for (int i = 0; i < RECENT_FILE_COUNT; ++i)
    WriteProfileString(RECENT_SECTION, RecentKey(i),
                       i < static_cast<int>(files.size()) ? files[static_cast<size_t>(i)] : "");
}

}  // namespace

std::vector<std::string> RecentFiles() {
  std::vector<std::string> files;
  for (int i = 0; i < RECENT_FILE_COUNT; ++i) {
    std::string path = GetProfileString(RECENT_SECTION, RecentKey(i), "", SHELL_PATH_LIMIT);
    if (!path.empty() && std::find(files.begin(), files.end(), path) == files.end())
      files.push_back(std::move(path));
  }
  return files;
}

void ListRecentFiles() {
  HMENU menu = ModelMenu();
  if (!menu) return;
  for (int i = 0; i < RECENT_FILE_COUNT; ++i) DeleteMenu(menu, CMD_RECENT_FILE + i, MF_BYCOMMAND);
  // The list's own separator stands right above "Exit", the last item.
  if (gShell.recentSeparator) {
    DeleteMenu(menu, static_cast<UINT>(GetMenuItemCount(menu) - 2), MF_BYPOSITION);
    gShell.recentSeparator = false;
  }
  const std::vector<std::string> files = RecentFiles();
  if (files.empty()) return;
  UINT at = static_cast<UINT>(GetMenuItemCount(menu) - 1);
  for (size_t i = 0; i < files.size(); ++i) {
    // "&" would mark a mnemonic: the number is one, an "&" of the path shows doubled.
    std::string text = "&" + std::to_string(i + 1) + " ";
    for (char c : files[i]) text += c == '&' ? std::string("&&") : std::string(1, c);
    InsertMenu(menu, at++, MF_BYPOSITION | MF_STRING, CMD_RECENT_FILE + i, text.c_str());
  }
  InsertMenu(menu, at, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
  gShell.recentSeparator = true;
}

void NoteRecentFile(const std::string& path) {
  if (path.empty()) return;
  std::vector<std::string> files = RecentFiles();
  files.erase(std::remove(files.begin(), files.end(), path), files.end());
  files.insert(files.begin(), path);
  if (files.size() > static_cast<size_t>(RECENT_FILE_COUNT)) files.resize(RECENT_FILE_COUNT);
  SaveRecentFiles(files);
  ListRecentFiles();
}

void ForgetRecentFile(const std::string& path) {
  std::vector<std::string> files = RecentFiles();
  files.erase(std::remove(files.begin(), files.end(), path), files.end());
  SaveRecentFiles(files);
  ListRecentFiles();
}
