// Menus: menu bars from a module's tables and popup menus, on QMenuBar and QMenu. The items are
// ours; Qt's menus are rebuilt from them each time they open, so checks and greying are current.
// A test may answer popup menus and choose menu-bar commands instead of a person.
#include <QMenu>
#include <algorithm>
#include <functional>
#include <unordered_set>

#include "platform/internal.h"
#include "platform/testing.h"

// Keeps menus as plain item lists behind handles and builds Qt's menus from those lists. Changing
// an item through its handle alters only the list; Populate reads the list again at each opening
// of a drop-down, while AttachMenuBar copies the bar's own entries once per call. A choice goes
// back to the owner window as WM_COMMAND, sent from a menu bar and posted from a popup menu. An
// item owns its submenu, so destroying a menu destroys the tree below it. Accelerators are kept by
// the top-level window, for finding a key's command and for the key text beside items.
struct cPlatformMenu {
  struct cItem {
    uintptr_t id;  // command, 0 for a separator or a popup
    std::string text;
    bool separator, checked, grayed;
    HMENU popup;  // owned submenu, or none
  };
  std::vector<cItem> items;
};

namespace {
// CreatePopupMenu adds each handle here and DestroyMenu takes it out, so IsMenu can judge a handle
// by its value without reading the memory behind it.
std::unordered_set<HMENU>& LiveMenus() {
  static auto* menus = new std::unordered_set<HMENU>;  // never destroyed
  return *menus;
}
// While this function is empty, TrackPopupMenu opens a real Qt menu.
std::function<uintptr_t(const cTestMenuShown&)>& TestAnswer() {
  static auto* answer = new std::function<uintptr_t(const cTestMenuShown&)>;  // never destroyed
  return *answer;
}
bool IsMenu(HMENU menu) {
  return menu && LiveMenus().count(menu);
}

// The item by position, or by command searching submenus depth first.
cPlatformMenu::cItem* FindItem(HMENU menu, UINT item, UINT flags) {
  if (!IsMenu(menu)) return nullptr;
  // Positions count separators and popups too, and stay within this menu. The item is unsigned, so
  // a negative number passed in becomes huge and fails the one range test.
  if (flags & MF_BYPOSITION) return item < menu->items.size() ? &menu->items[item] : nullptr;
  for (auto& it : menu->items) {
    // Popups never match a command, so they can be reached by position only. With duplicate ids
    // the first match wins. The returned pointer points into the vector and lasts until items are
    // added or removed.
    if (!it.separator && !it.popup && it.id == item) return &it;
    if (it.popup)
      if (auto* found = FindItem(it.popup, item, MF_BYCOMMAND)) return found;
  }
  return nullptr;
}

// The chain of greyed states down to a command: true when the command can be chosen.
bool Choosable(HMENU menu, UINT id, bool* found) {
  for (auto& it : menu->items) {
    if (!it.separator && !it.popup && it.id == id) {
      *found = true;
      // Found is reported apart from the result, so that a greyed match ends the search instead of
      // looking like a missing one.
      return !it.grayed;
    }
    if (it.popup && IsMenu(it.popup)) {
      const bool ok = Choosable(it.popup, id, found);
      // An enabled command inside a greyed popup gives true from the inner call, then true &&
      // false here: it cannot be chosen.
      if (*found) return ok && !it.grayed;
    }
  }
  return false;
}

void Populate(QMenu* qmenu, HMENU menu, HWND owner) {
  qmenu->clear();
  // Comes after the clear, so a menu destroyed since the last opening shows up empty, not with its
  // old items.
  if (!IsMenu(menu)) return;
  for (const auto& it : menu->items) {
    if (it.separator) {
      qmenu->addSeparator();
    } else if (it.popup) {
      QMenu* sub = qmenu->addMenu(FromAnsi(it.text.c_str()));
      sub->setEnabled(!it.grayed);
      HMENU popup = it.popup;
      // The submenu is filled only when it opens. The lambda keeps just the handle, which Populate
      // checks again at that time.
      QObject::connect(sub, &QMenu::aboutToShow, sub,
                       [sub, popup, owner] { Populate(sub, popup, owner); });
    } else {
      QString text = FromAnsi(it.text.c_str());
      // Qt shows what follows a tab as the item's keys, in a column of their own.
      const std::string keys = AcceleratorTextFor(owner, it.id);
      if (!keys.empty()) text += "\t" + QString::fromStdString(keys);
      QAction* action = qmenu->addAction(text);
      // Qt toggles a checkable action when it is picked, but the next opening sets it from the
      // item again; the lasting state changes only through CheckMenuItem.
      action->setCheckable(it.checked);
      action->setChecked(it.checked);
      action->setEnabled(!it.grayed);
      // TrackPopupMenu reads the command back from here after the menu closes.
      action->setData(QVariant::fromValue<qulonglong>(it.id));
      const auto id = static_cast<int>(it.id);
      QObject::connect(action, &QAction::triggered, action, [owner, id] {
        if (IsLiveWindow(owner)) SendMessage(owner, WM_COMMAND, MAKEWPARAM(id, 0), 0);
      });
    }
  }
}
}  // namespace

void TestAnswerPopupMenus(std::function<uintptr_t(const cTestMenuShown&)> answer) {
  TestAnswer() = std::move(answer);
}

HMENU CreatePopupMenu() {
  // The caller owns the new menu until it is handed to an item of another menu.
  auto* menu = new cPlatformMenu;
  LiveMenus().insert(menu);
  return menu;
}

HMENU CreateMenu() {
  return CreatePopupMenu();
}

HMENU LoadMenu(HINSTANCE instance, const char* name) {
  if (!instance || !name) return nullptr;
  for (int m = 0; m < instance->menuCount; ++m) {
    const cMenuResource& res = instance->menus[m];
    if (std::string(res.name) != name) continue;
    HMENU bar = CreateMenu();
    // Example: a popup at level 0 makes this {bar, sub}; a command at level 1 then goes into sub;
    // the next item at level 0 cuts the list back to {bar} and goes into the bar.
    std::vector<HMENU> open{bar};  // open[level] receives the items of that level
    for (int i = 0; i < res.count; ++i) {
      const cMenuItemResource& item = res.items[i];
      // An item deeper than the popups now open has no menu to go into and is skipped, such as
      // level 2 when only the bar and one popup are open.
      if (item.level < 0 || item.level >= static_cast<int>(open.size())) continue;
      // The test above keeps level + 1 within the current size, so this only shrinks and never
      // adds null handles.
      open.resize(static_cast<size_t>(item.level) + 1);
      HMENU into = open.back();
      if (item.flags & MF_POPUP) {
        HMENU sub = CreatePopupMenu();
        into->items.push_back(
            {0, item.text ? item.text : "", false, false, (item.flags & MF_GRAYED) != 0, sub});
        open.push_back(sub);
      } else {
        AppendMenu(into, item.flags & ~MF_POPUP, item.id, item.text);
      }
    }
    return bar;
  }
  return nullptr;
}

BOOL AppendMenu(HMENU menu, UINT flags, uintptr_t id, const char* text) {
  if (!IsMenu(menu)) return FALSE;
  const bool separator = (flags & MF_SEPARATOR) != 0;
  const bool popup = (flags & MF_POPUP) != 0;
  // For a popup the id carries the submenu's handle. On success the new item owns that submenu; on
  // FALSE it stays with the caller.
  if (popup && !IsMenu(reinterpret_cast<HMENU>(id))) return FALSE;
  menu->items.push_back({separator || popup ? 0 : id, separator || !text ? "" : text, separator,
                         (flags & MF_CHECKED) != 0, (flags & MF_GRAYED) != 0,
                         popup ? reinterpret_cast<HMENU>(id) : nullptr});
  return TRUE;
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags) {
  // The flags serve twice: MF_BYPOSITION says how to find the item, MF_CHECKED gives its new
  // state.
  auto* it = FindItem(menu, item, flags);
  if (!it) return static_cast<DWORD>(-1);
  const DWORD old = it->checked ? MF_CHECKED : MF_UNCHECKED;
  it->checked = (flags & MF_CHECKED) != 0;
  return old;
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags) {
  auto* it = FindItem(menu, item, flags);
  if (!it) return -1;
  // The result is the previous state or -1 for no such item, not a yes or no, although its type is
  // BOOL.
  const BOOL old = it->grayed ? MF_GRAYED : MF_ENABLED;
  it->grayed = (flags & MF_GRAYED) != 0;
  return old;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
  auto* it = FindItem(menu, item, flags);
  if (!it) return static_cast<UINT>(-1);
  return (it->checked ? MF_CHECKED : 0) | (it->grayed ? MF_GRAYED : 0) |
         (it->separator ? MF_SEPARATOR : 0) | (it->popup ? MF_POPUP : 0);
}

HMENU GetSubMenu(HMENU menu, int position) {
  // Null also comes back for an item without a submenu. The parent item goes on owning the menu
  // returned.
  if (!IsMenu(menu) || position < 0 || position >= static_cast<int>(menu->items.size()))
    return nullptr;
  return menu->items[static_cast<size_t>(position)].popup;
}

BOOL DestroyMenu(HMENU menu) {
  if (!IsMenu(menu)) return FALSE;
  for (auto& it : menu->items)
    if (it.popup) DestroyMenu(it.popup);
  // Submenus go first, while the item list still exists. An item elsewhere that holds this menu is
  // not removed; DeleteMenu takes out the item and its submenu together.
  LiveMenus().erase(menu);
  delete menu;
  return TRUE;
}

HMENU GetMenu(HWND hwnd) {
  return IsLiveWindow(hwnd) ? hwnd->menu : nullptr;
}

void AttachMenuBar(cPlatformWindow* w) {
  if (!IsMenu(w->menu)) {
    delete w->menuBar;
    w->menuBar = nullptr;
    return;
  }
  if (!w->menuBar) {
    w->menuBar = new QMenuBar(w->outer);
    // Keeps the bar inside the window on platforms that would otherwise move it to a system-wide
    // menu bar.
    w->menuBar->setNativeMenuBar(false);
  }
  // The bar's own entries are rebuilt here only, so a changed caption or greying at the top level
  // shows after the next call.
  w->menuBar->clear();
  for (const auto& it : w->menu->items) {
    if (it.separator) continue;
    if (it.popup) {
      QMenu* sub = w->menuBar->addMenu(FromAnsi(it.text.c_str()));
      sub->setEnabled(!it.grayed);
      HMENU popup = it.popup;
      QObject::connect(sub, &QMenu::aboutToShow, sub, [sub, popup, w] { Populate(sub, popup, w); });
    } else {
      QAction* action = w->menuBar->addAction(FromAnsi(it.text.c_str()));
      action->setEnabled(!it.grayed);
      const auto id = static_cast<int>(it.id);
      QObject::connect(action, &QAction::triggered, action, [w, id] {
        if (IsLiveWindow(w)) SendMessage(w, WM_COMMAND, MAKEWPARAM(id, 0), 0);
      });
    }
  }
  w->menuBar->show();
}

bool TestChooseMenuItem(HWND window, UINT id) {
  if (!IsLiveWindow(window) || !IsMenu(window->menu)) return false;
  bool found = false;
  // Refuses a missing command and a greyed one alike, including one below a greyed popup.
  if (!Choosable(window->menu, id, &found)) return false;
  // Sent, not posted, so the window has handled the command by the time this returns.
  SendMessage(window, WM_COMMAND, MAKEWPARAM(static_cast<int>(id), 0), 0);
  return true;
}

int TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
  if (!IsMenu(menu)) return 0;
  EnterModal();
  uintptr_t chosen = 0;
  if (TestAnswer()) {
    cTestMenuShown shown{x, y, {}};
    for (const auto& it : menu->items)
      shown.items.push_back(
          {it.id, it.text, it.checked, it.grayed, AcceleratorTextFor(owner, it.id)});
    chosen = TestAnswer()(shown);
    bool found = false;
    // An answer that a person could not have picked counts as closing the menu without a choice.
    if (!Choosable(menu, static_cast<UINT>(chosen), &found)) chosen = 0;
  } else {
    EnsureApplication();
    QMenu qmenu;
    // Without an owner the actions send nothing themselves; the choice is posted below.
    Populate(&qmenu, menu, nullptr);
    // Blocks in Qt's own event loop until an item is picked; null means the menu was dismissed.
    QAction* picked = qmenu.exec(QPoint(x, y));
    if (picked) chosen = static_cast<uintptr_t>(picked->data().toULongLong());
  }
  // Posting lets the caller get its return value before the command is handled. With TPM_RETURNCMD
  // the return value is the only report.
  if (chosen && !(flags & TPM_RETURNCMD)) {
    PostMessage(owner, WM_COMMAND, MAKEWPARAM(static_cast<int>(chosen), 0), 0);
  }
  return static_cast<int>(chosen);
}

// ---- accelerators ---------------------------------------------------------------------------

BOOL SetWindowAccelerators(HWND window, const ACCEL* table, int count) {
  // Only a top-level window takes a table, because the lookups climb to the topmost parent and
  // read the table there.
  if (!IsLiveWindow(window) || window->parent || count < 0 || (count > 0 && !table)) return FALSE;
  // Copies the table, so the caller may free its own; a count of 0 removes the accelerators.
  window->accelerators.assign(table, table + count);
  return TRUE;
}

std::string AcceleratorText(const ACCEL& accel) {
  std::string text;
  // Modifiers come in a fixed order: 'S' with both flags gives "Ctrl+Shift+S".
  if (accel.fVirt & FCONTROL) text += "Ctrl+";
  if (accel.fVirt & FSHIFT) text += "Shift+";
  const int key = accel.key;
  if (key >= 'A' && key <= 'Z') return text + static_cast<char>(key);
  if (key >= '0' && key <= '9') return text + static_cast<char>(key);
  // VK_F1 + 4 gives "F5"; the range ends at F12.
  if (key >= VK_F1 && key < VK_F1 + 12) return text + "F" + std::to_string(key - VK_F1 + 1);
  switch (key) {
    case VK_DELETE:
      return text + "Del";
    case VK_RETURN:
      return text + "Enter";
    case VK_OEM_PLUS:
      return text + "+";
    case VK_OEM_MINUS:
      return text + "-";
    case VK_ADD:
      return text + "Num+";
    case VK_SUBTRACT:
      return text + "Num-";
    default:
      return text + "?";
  }
}

int AcceleratorCommand(HWND window, int virtualKey, bool ctrl, bool shift) {
  if (!IsLiveWindow(window) || !virtualKey) return 0;
  HWND top = window;
  while (top->parent) top = top->parent;
  for (const ACCEL& a : top->accelerators) {
    // Both modifiers must match exactly: an entry for Ctrl+S does not answer Ctrl+Shift+S.
    if (a.key != virtualKey || ((a.fVirt & FCONTROL) != 0) != ctrl ||
        ((a.fVirt & FSHIFT) != 0) != shift)
      continue;
    // A greyed command is not given, as its menu item could not be chosen.
    const UINT state =
        IsMenu(top->menu) ? GetMenuState(top->menu, a.cmd, MF_BYCOMMAND) : static_cast<UINT>(-1);
    // The value for "not in the menu" has every bit set, so it must be ruled out before testing
    // MF_GRAYED. A command without a menu item therefore still works.
    if (state != static_cast<UINT>(-1) && (state & MF_GRAYED)) return 0;
    return a.cmd;
  }
  return 0;
}

std::string AcceleratorTextFor(HWND window, uintptr_t command) {
  if (!IsLiveWindow(window) || !command) return "";
  HWND top = window;
  while (top->parent) top = top->parent;
  std::string text;
  for (const ACCEL& a : top->accelerators)
    if (a.cmd == command) {
      // Several keys for one command are listed in table order, as in "Del, Ctrl+X".
      if (!text.empty()) text += ", ";
      text += AcceleratorText(a);
    }
  return text;
}

BOOL InsertMenu(HMENU menu, UINT position, UINT flags, uintptr_t id, const char* text) {
  if (!IsMenu(menu) || !(flags & MF_BYPOSITION)) return FALSE;
  const bool separator = flags & MF_SEPARATOR;
  cPlatformMenu::cItem item{separator ? 0 : id,        separator || !text ? "" : text, separator,
                            (flags & MF_CHECKED) != 0, (flags & MF_GRAYED) != 0,       nullptr};
  // A position past the end appends.
  const size_t at = std::min<size_t>(position, menu->items.size());
  menu->items.insert(menu->items.begin() + static_cast<std::ptrdiff_t>(at), item);
  return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT item, UINT flags) {
  if (!IsMenu(menu)) return FALSE;
  if (flags & MF_BYPOSITION) {
    if (item >= menu->items.size()) return FALSE;
    // The item owns its submenu, which must go before the item holding its handle is erased.
    if (menu->items[item].popup) DestroyMenu(menu->items[item].popup);
    menu->items.erase(menu->items.begin() + item);
    return TRUE;
  }
  for (size_t i = 0; i < menu->items.size(); ++i) {
    cPlatformMenu::cItem& it = menu->items[i];
    if (!it.separator && !it.popup && it.id == item) {
      menu->items.erase(menu->items.begin() + static_cast<std::ptrdiff_t>(i));
      return TRUE;
    }
    // MF_BYPOSITION is not set on this path, so the search below is by command too, depth first as
    // in FindItem.
    if (it.popup && DeleteMenu(it.popup, item, flags)) return TRUE;
  }
  return FALSE;
}

int GetMenuItemCount(HMENU menu) {
  // An empty menu gives 0, a dead handle -1.
  return IsMenu(menu) ? static_cast<int>(menu->items.size()) : -1;
}

BOOL ModifyMenu(HMENU menu, UINT item, UINT flags, uintptr_t id, const char* text) {
  // Only the lookup flag is used; the item's check mark and greying stay as they were.
  auto* it = FindItem(menu, item, flags & MF_BYPOSITION);
  if (!it || it->separator || it->popup) return FALSE;
  it->id = id;
  it->text = text ? text : "";
  return TRUE;
}
