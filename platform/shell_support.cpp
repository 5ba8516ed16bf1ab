// The menu bar of a top-level window and message boxes, on Qt widgets.
//
// A window with a bar is put into a host widget that stacks the bar above the window's own
// widget, so the client area keeps meaning the area below the bar. The host follows the window:
// its title, showing (maximised or not), hiding and end.
#include "platform/shell_support.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>
#include <map>

#include "platform/internal.h"

namespace {

// Turns a menu template into one flat menu of commands plus a remembered popup layout, shows that
// layout as a bar above a top-level window, and asks questions in message boxes. LoadMenuIndirect
// comes first: SetMenu looks the popups up by menu handle and builds Qt actions from them. Checked
// and grey states live in the menu alone, and Sync copies them to the actions. Choosing an action
// posts WM_COMMAND, so the window handles it later, from its message queue. A test can read the
// bar, choose from it, and answer the message boxes itself.
struct cBarItem {
  UINT flags;
  UINT id;
  std::string text;
};
struct cBarPopup {
  std::string text;
  std::vector<cBarItem> items;
};
// The popups of each menu made by LoadMenuIndirect; the menu itself holds the commands.
std::map<HMENU, std::vector<cBarPopup>>& MenuLayouts() {
  static std::map<HMENU, std::vector<cBarPopup>> layouts;
  return layouts;
}

// The state of an item, read through the only interface the menu offers: set it, get the old
// state back, and put it back.
bool ItemChecked(HMENU menu, UINT id) {
  // The mark is set for a moment only to learn the old state, which the second call puts back. A
  // result of -1 means the menu has no such command, so there is nothing to restore.
  const DWORD old = CheckMenuItem(menu, id, MF_BYCOMMAND | MF_CHECKED);
  if (old == static_cast<DWORD>(-1)) return false;
  CheckMenuItem(menu, id, MF_BYCOMMAND | old);
  return (old & MF_CHECKED) != 0;
}
bool ItemGrayed(HMENU menu, UINT id) {
  const BOOL old = EnableMenuItem(menu, id, MF_BYCOMMAND | MF_GRAYED);
  if (old == -1) return false;
  EnableMenuItem(menu, id, MF_BYCOMMAND | static_cast<UINT>(old));
  return (old & MF_GRAYED) != 0;
}

class cMenuHost;
// A QPointer turns null by itself when its host is deleted, so callers check both that the entry
// exists and that it still points to a host.
std::map<HWND, QPointer<cMenuHost>>& Hosts() {
  static std::map<HWND, QPointer<cMenuHost>> hosts;
  return hosts;
}

class cMenuHost : public QWidget {
 public:
  explicit cMenuHost(HWND w) : window(w) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    bar = new QMenuBar(this);
    layout->setMenuBar(bar);
  }
  HWND window;
  HMENU menu = nullptr;
  QMenuBar* bar;
  // Holds one action per command id. If an id occurs twice in the layout, the later item takes the
  // entry, and Sync and TestChooseMenuItem reach that one.
  std::map<UINT, QAction*> actions;

  // May run again on the same host to show another menu, so the old bar contents and actions go
  // first. A null menu, or one without a layout, leaves the bar empty.
  void Build(HMENU m) {
    menu = m;
    bar->clear();
    actions.clear();
    auto it = MenuLayouts().find(m);
    if (it == MenuLayouts().end()) return;
    for (const cBarPopup& popup : it->second) {
      QMenu* qmenu = bar->addMenu(FromAnsi(popup.text.c_str()));
      for (const cBarItem& item : popup.items) {
        if (item.flags & MF_SEPARATOR) {
          qmenu->addSeparator();
          continue;
        }
        QAction* action = qmenu->addAction(FromAnsi(item.text.c_str()));
        const UINT id = item.id;
        HWND target = window;
        // The lambda keeps copies of the window handle and the id, not references to the loop's
        // variables, which are gone when the action fires. Id 101 arrives as a wParam of 101, with
        // a zero high word.
        QObject::connect(action, &QAction::triggered, action, [target, id]() {
          PostMessage(target, WM_COMMAND, MAKEWPARAM(static_cast<int>(id), 0), 0);
        });
        actions[id] = action;
      }
      QObject::connect(qmenu, &QMenu::aboutToShow, qmenu, [this]() { Sync(); });
    }
    Sync();
  }
  void Sync() {
    for (auto& [id, action] : actions) {
      const bool checked = ItemChecked(menu, id);
      // An item is checkable only while it is checked, so choosing an unchecked one cannot make Qt
      // set a mark by itself. Choosing a checked one lets Qt clear the mark, and the next Sync
      // restores what the menu says.
      action->setCheckable(checked);
      action->setChecked(checked);
      action->setEnabled(!ItemGrayed(menu, id));
    }
  }

 protected:
  void closeEvent(QCloseEvent* event) override {
    // Refusing the event keeps Qt from hiding the host. The window decides on WM_CLOSE, and if it
    // ends, the end of its inner widget takes the host along.
    event->ignore();
    if (IsLiveWindow(window)) SendMessage(window, WM_CLOSE, 0, 0);
  }
};

// Keeps the host in step with the window's own widget.
class cHostFollower : public QObject {
 public:
  explicit cHostFollower(cMenuHost* h) : QObject(h), host(h) {}
  cMenuHost* host;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* inner = static_cast<QWidget*>(watched);
    switch (event->type()) {
      case QEvent::WindowTitleChange:
        host->setWindowTitle(inner->windowTitle());
        break;
      // ShowToParent arrives even while the host is still hidden, when a plain Show event would
      // not reach a child. That lets showing the inner widget bring up the host.
      case QEvent::ShowToParent:
        if (inner->windowState() & Qt::WindowMaximized) {
          // Also where no window manager maximises it (a bare X server, offscreen).
          if (QScreen* screen = host->screen()) host->setGeometry(screen->availableGeometry());
          host->showMaximized();
        } else
          host->show();
        break;
      case QEvent::HideToParent:
        host->hide();
        break;
      default:
        break;
    }
    return false;
  }
};

}  // namespace

HMENU LoadMenuIndirect(const cMenuTemplate* menuTemplate) {
  if (!menuTemplate || !menuTemplate->items || menuTemplate->count <= 0) return nullptr;
  std::vector<cBarPopup> popups;
  bool open = false;
  for (int i = 0; i < menuTemplate->count; ++i) {
    const cMenuTemplateItem& item = menuTemplate->items[i];
    // Flags of MF_POPUP, 0, MF_END give one popup with two commands: the first entry opens it and
    // the third closes it after being added. A popup entry that itself carries MF_END becomes an
    // empty popup.
    if (item.flags & MF_POPUP) {
      if (open) return nullptr;  // popups do not nest in a menu bar
      popups.push_back({item.text ? item.text : "", {}});
      open = true;
    } else {
      if (!open) return nullptr;
      popups.back().items.push_back({item.flags & ~MF_END, item.id, item.text ? item.text : ""});
    }
    if (item.flags & MF_END) open = false;
  }
  if (open) return nullptr;
  // The menu is created only after the whole template has passed, so a malformed one leaves no
  // menu behind to destroy.
  HMENU menu = CreatePopupMenu();
  for (const cBarPopup& popup : popups) {
    for (const cBarItem& item : popup.items) {
      if (item.flags & MF_SEPARATOR)
        AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
      else
        AppendMenu(menu, MF_STRING | (item.flags & (MF_GRAYED | MF_CHECKED)), item.id,
                   item.text.c_str());
    }
  }
  MenuLayouts()[menu] = std::move(popups);
  return menu;
}

BOOL SetMenu(HWND hwnd, HMENU menu) {
  if (!IsLiveWindow(hwnd) || hwnd->parent) return FALSE;
  cMenuHost* host = nullptr;
  if (auto it = Hosts().find(hwnd); it != Hosts().end() && it->second) host = it->second;
  if (!host) {
    QWidget* inner = hwnd->outer;
    const QRect was = inner->geometry();
    // Read before setParent, which hides a widget as it moves it to a new parent. Without this, a
    // window already on show would stay hidden.
    const bool visible = !inner->isHidden();
    host = new cMenuHost(hwnd);
    host->setWindowTitle(inner->windowTitle());
    inner->setParent(host);
    host->layout()->addWidget(inner);
    inner->installEventFilter(new cHostFollower(host));
    // The bar's menu ends with its window.
    QObject::connect(inner, &QObject::destroyed, host, [hwnd, host]() {
      Hosts().erase(hwnd);
      if (host->menu) {
        // The layout goes together with the menu, so a later menu that gets the same handle value
        // cannot find these popups.
        MenuLayouts().erase(host->menu);
        DestroyMenu(host->menu);
        host->menu = nullptr;
      }
      // Deletion waits for the event loop, because the window may be ending inside the host's own
      // closeEvent.
      host->deleteLater();
    });
    Hosts()[hwnd] = host;
    const int barHeight = host->bar->sizeHint().height();
    // The host grows by the bar's height so the client area keeps its size: a window 600 high with
    // a bar of 22 gets a host of 622, and the inner widget sits at y 22, still 600 high.
    host->setGeometry(was.x(), was.y(), was.width(), was.height() + barHeight);
    host->layout()->activate();
    // The inner widget sat at 0,0 of its own window; it now sits below the bar.
    inner->setGeometry(0, barHeight, was.width(), was.height());
    if (visible) {
      inner->show();
      host->show();
    }
  }
  host->Build(menu);
  hwnd->menu = menu;
  return TRUE;
}

HMENU GetMenu(HWND hwnd) {
  return IsLiveWindow(hwnd) && !hwnd->parent ? hwnd->menu : nullptr;
}

BOOL DrawMenuBar(HWND hwnd) {
  auto it = Hosts().find(hwnd);
  if (it == Hosts().end() || !it->second) return FALSE;
  it->second->Sync();
  return TRUE;
}

std::vector<cTestMenuBarPopup> TestMenuBar(HWND hwnd) {
  std::vector<cTestMenuBarPopup> result;
  HMENU menu = GetMenu(hwnd);
  auto it = MenuLayouts().find(menu);
  if (!menu || it == MenuLayouts().end()) return result;
  for (const cBarPopup& popup : it->second) {
    cTestMenuBarPopup shown{popup.text, {}};
    for (const cBarItem& item : popup.items) {
      if (item.flags & MF_SEPARATOR)
        shown.items.push_back({0, "", false, false});
      else
        shown.items.push_back(
            {item.id, item.text, ItemChecked(menu, item.id), ItemGrayed(menu, item.id)});
    }
    result.push_back(std::move(shown));
  }
  return result;
}

bool TestChooseMenuItem(HWND hwnd, UINT command) {
  auto it = Hosts().find(hwnd);
  if (it == Hosts().end() || !it->second) return false;
  cMenuHost* host = it->second;
  // The actions may lag behind the menu, so the enabled test below needs the current grey states
  // first.
  host->Sync();
  auto action = host->actions.find(command);
  if (action == host->actions.end() || !action->second->isEnabled()) return false;
  action->second->trigger();
  return true;
}

// ---- message boxes ------------------------------------------------------------------------

namespace {
// While this function is empty, real boxes are shown; setting an empty one again ends the test
// answers.
std::function<int(const cTestMessageBox&)>& MessageBoxAnswer() {
  static std::function<int(const cTestMessageBox&)> answer;
  return answer;
}
}  // namespace

void TestAnswerMessageBoxes(std::function<int(const cTestMessageBox&)> answer) {
  MessageBoxAnswer() = std::move(answer);
}

QWidget* OwnerWidget(HWND owner);
QWidget* OwnerWidget(HWND owner) {
  if (!IsLiveWindow(owner)) return nullptr;
  // For a window with a bar this is the host, since the inner widget is then only a child.
  return owner->outer->window();
}

int MessageBox(HWND owner, const char* text, const char* caption, UINT type) {
  // The low four bits choose the buttons and the next four the icon: 0x23 gives 3, MB_YESNOCANCEL,
  // and 0x20, MB_ICONQUESTION.
  const UINT buttons = type & 0x0F;
  if (MessageBoxAnswer()) {
    return MessageBoxAnswer()(
        cTestMessageBox{owner, text ? text : "", caption ? caption : "", type});
  }
  EnsureApplication();
  QMessageBox box(OwnerWidget(owner));
  box.setWindowTitle(FromAnsi(caption ? caption : ""));
  box.setText(FromAnsi(text ? text : ""));
  switch (type & 0xF0) {
    case MB_ICONERROR:
      box.setIcon(QMessageBox::Critical);
      break;
    case MB_ICONQUESTION:
      box.setIcon(QMessageBox::Question);
      break;
    case MB_ICONWARNING:
      box.setIcon(QMessageBox::Warning);
      break;
    default:
      box.setIcon(QMessageBox::NoIcon);
      break;
  }
  if (buttons == MB_YESNOCANCEL) {
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
  } else if (buttons == MB_YESNO) {
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
  } else {
    box.setStandardButtons(QMessageBox::Ok);
  }
  const int chosen = box.exec();
  switch (chosen) {
    case QMessageBox::Yes:
      return IDYES;
    case QMessageBox::No:
      return IDNO;
    case QMessageBox::Cancel:
      return IDCANCEL;
    default:
      return buttons == MB_YESNOCANCEL ? IDCANCEL : buttons == MB_YESNO ? IDNO : IDOK;
  }
}
