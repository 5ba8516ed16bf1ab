// Drives modal dialogs from a script, offscreen: each dialog that opens is handed to the action
// scripted for its template name, which acts on it as a person would (typing, clicking,
// choosing list entries) and may end it or leave it open for the layer to cancel. Beside it, the
// controls of a dialog read and worked as the user sees them.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "platform/testing.h"

class cDialogScript {
 public:
  using cAction = std::function<void(HWND dialog)>;

  // IN_ORDER: each dialog that opens must be the next one scripted. BY_NAME: a dialog takes the
  // first action scripted for its name, whatever was scripted before it; dialogs with none left
  // stay open.
  enum cOrder { IN_ORDER, BY_NAME };

  // Answers every dialog from now on. With `showOutermost` the outermost dialog is shown before
  // its action runs, so that the focus it set when it opened takes effect; dialogs opened from it
  // stay hidden and leave the focus with it.
  void Start(cOrder order, bool showOutermost) {
    order_ = order;
    showOutermost_ = showOutermost;
    TestAnswerDialogs([this](HWND dialog, const std::string& name) { Answer(dialog, name); });
  }
  // Stops answering and checks that every scripted action ran.
  void Stop() {
    TestAnswerDialogs(nullptr);
    for (const auto& [name, action] : actions_)
      ADD_FAILURE() << name << " was opened fewer times than scripted";
    actions_.clear();
  }

  void Add(const std::string& name, cAction action) {
    actions_.emplace_back(name, std::move(action));
  }

  std::vector<std::string> opened;  // template names in the order the dialogs opened

 private:
  void Answer(HWND dialog, const std::string& name) {
    opened.push_back(name);
    auto next = actions_.begin();
    if (order_ == BY_NAME) {
      while (next != actions_.end() && next->first != name) ++next;
    }
    if (next == actions_.end()) return;  // left open: the layer ends it with IDCANCEL
    auto [expected, action] = std::move(*next);
    actions_.erase(next);
    EXPECT_EQ(name, expected);
    if (name != expected || !action) return;
    const bool show = showOutermost_ && depth_ == 0;
    if (show) {
      ShowWindow(dialog, SW_SHOW);
      PumpMessages();
    }
    ++depth_;
    action(dialog);
    --depth_;
  }

  std::deque<std::pair<std::string, cAction>> actions_;
  cOrder order_ = IN_ORDER;
  bool showOutermost_ = false;
  int depth_ = 0;  // actions running
};

// ---- the controls of a dialog as the user sees them ----------------------------------------

inline std::string Text(HWND dialog, int id) {
  return GetDlgItemString(dialog, id);
}
inline bool Enabled(HWND dialog, int id) {
  return IsWindowEnabled(GetDlgItem(dialog, id)) != 0;
}
inline bool Visible(HWND dialog, int id) {
  return IsWindowVisible(GetDlgItem(dialog, id)) != 0;
}
inline bool Checked(HWND dialog, int id) {
  return IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

inline void Type(HWND dialog, int id, const std::string& text) {
  ASSERT_TRUE(TestTypeText(dialog, id, text.c_str())) << "edit " << id;
}
inline void ClickOn(HWND dialog, int id) {
  ASSERT_TRUE(TestClickButton(dialog, id)) << "button " << id;
}
inline void Select(HWND dialog, int id, int index) {
  ASSERT_TRUE(TestSelectListItem(dialog, id, index)) << "list " << id << " entry " << index;
}

// The texts of a list box, or of a drop-down list with `combo`.
inline std::vector<std::string> Entries(HWND dialog, int id, bool combo = false) {
  std::vector<std::string> texts;
  const LRESULT n = SendDlgItemMessage(dialog, id, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < n; ++i) {
    char buffer[512] = {};
    SendDlgItemMessage(dialog, id, combo ? CB_GETLBTEXT : LB_GETTEXT, static_cast<WPARAM>(i),
                       reinterpret_cast<LPARAM>(buffer));
    texts.emplace_back(buffer);
  }
  return texts;
}
inline int Selection(HWND dialog, int id) {
  return static_cast<int>(SendDlgItemMessage(dialog, id, LB_GETCURSEL, 0, 0));
}
inline int ComboSelectionOf(HWND dialog, int id) {
  return static_cast<int>(SendDlgItemMessage(dialog, id, CB_GETCURSEL, 0, 0));
}

// The drop-down list's items: (text, item data).
inline std::vector<std::pair<std::string, int>> ListItems(HWND dialog, int id) {
  std::vector<std::pair<std::string, int>> items;
  const std::vector<std::string> texts = Entries(dialog, id, true);
  for (size_t i = 0; i < texts.size(); ++i) {
    items.emplace_back(texts[i], static_cast<int>(SendDlgItemMessage(dialog, id, CB_GETITEMDATA,
                                                                     static_cast<WPARAM>(i), 0)));
  }
  return items;
}
// Chooses the item carrying `data` in the drop-down list as the user would.
inline bool ChooseItem(HWND dialog, int id, int data) {
  const auto items = ListItems(dialog, id);
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].second == data) return TestSelectListItem(dialog, id, static_cast<int>(i));
  return false;
}
