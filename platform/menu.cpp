// Popup menus on QMenu. A test may answer them instead of a person (TestAnswerPopupMenus).
#include <QMenu>
#include <functional>
#include <unordered_set>

#include "platform/internal.h"
#include "platform/testing.h"

struct cPlatformMenu {
  struct cItem {
    uintptr_t id;
    std::string text;
    bool separator, checked, grayed;
  };
  std::vector<cItem> items;
};

namespace {
std::unordered_set<HMENU>& LiveMenus() {
  static auto* menus =
      new std::unordered_set<HMENU>;  // never destroyed: outlives every static user
  return *menus;
}
std::function<uintptr_t(const cTestMenuShown&)>& TestAnswer() {
  static auto* answer = new std::function<uintptr_t(
      const cTestMenuShown&)>;  // never destroyed: outlives every static user
  return *answer;
}
bool IsMenu(HMENU menu) {
  return menu && LiveMenus().count(menu);
}
cPlatformMenu::cItem* FindItem(HMENU menu, UINT item, UINT flags) {
  if (!IsMenu(menu)) return nullptr;
  if (flags & MF_BYPOSITION) return item < menu->items.size() ? &menu->items[item] : nullptr;
  for (auto& it : menu->items)
    if (!it.separator && it.id == item) return &it;
  return nullptr;
}
}  // namespace

void TestAnswerPopupMenus(std::function<uintptr_t(const cTestMenuShown&)> answer) {
  TestAnswer() = std::move(answer);
}

HMENU CreatePopupMenu() {
  auto* menu = new cPlatformMenu;
  LiveMenus().insert(menu);
  return menu;
}

BOOL AppendMenu(HMENU menu, UINT flags, uintptr_t id, const char* text) {
  if (!IsMenu(menu)) return FALSE;
  const bool separator = (flags & MF_SEPARATOR) != 0;
  menu->items.push_back({separator ? 0 : id, separator || !text ? "" : text, separator,
                         (flags & MF_CHECKED) != 0, (flags & MF_GRAYED) != 0});
  return TRUE;
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags) {
  auto* it = FindItem(menu, item, flags);
  if (!it) return static_cast<DWORD>(-1);
  const DWORD old = it->checked ? MF_CHECKED : MF_UNCHECKED;
  it->checked = (flags & MF_CHECKED) != 0;
  return old;
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags) {
  auto* it = FindItem(menu, item, flags);
  if (!it) return -1;
  const BOOL old = it->grayed ? MF_GRAYED : MF_ENABLED;
  it->grayed = (flags & MF_GRAYED) != 0;
  return old;
}

BOOL DestroyMenu(HMENU menu) {
  if (!IsMenu(menu)) return FALSE;
  LiveMenus().erase(menu);
  delete menu;
  return TRUE;
}

int TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
  if (!IsMenu(menu)) return 0;
  uintptr_t chosen = 0;
  if (TestAnswer()) {
    cTestMenuShown shown{x, y, {}};
    for (const auto& it : menu->items)
      shown.items.push_back({it.id, it.text, it.checked, it.grayed});
    chosen = TestAnswer()(shown);
    bool offered = false;
    for (const auto& it : menu->items) offered |= !it.separator && !it.grayed && it.id == chosen;
    if (!offered) chosen = 0;
  } else {
    EnsureApplication();
    QMenu qmenu;
    for (const auto& it : menu->items) {
      if (it.separator) {
        qmenu.addSeparator();
        continue;
      }
      QAction* action = qmenu.addAction(FromAnsi(it.text.c_str()));
      action->setData(QVariant::fromValue<qulonglong>(it.id));
      action->setCheckable(it.checked);
      action->setChecked(it.checked);
      action->setEnabled(!it.grayed);
    }
    QAction* picked = qmenu.exec(QPoint(x, y));
    if (picked) chosen = static_cast<uintptr_t>(picked->data().toULongLong());
  }
  if (chosen && !(flags & TPM_RETURNCMD)) {
    PostMessage(owner, WM_COMMAND, MAKEWPARAM(static_cast<int>(chosen), 0), 0);
  }
  return static_cast<int>(chosen);
}
