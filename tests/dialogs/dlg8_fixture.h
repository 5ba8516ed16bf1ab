// The main window with scripted answers to its modal dialogs: each dialog the program opens is
// handed to the next scripted action, which acts on it as a person would (typing, clicking,
// choosing list entries) and may leave it open to be cancelled. Also small model builders.
#pragma once

#include <cstdlib>
#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "model/model.h"
#include "platform/testing.h"
#include "resources/control_ids.h"
#include "shell/shell.h"
#include "tests/shell/shell_fixture.h"

using cDialogAction = std::function<void(HWND dialog)>;

class Dlg8Test : public ShellTest {
 protected:
  std::deque<std::pair<std::string, cDialogAction>> dialogActions;
  std::vector<std::string> dialogsShown;
  std::string savedProfile;
  bool hadProfile = false;

  void SetUp() override {
    ShellTest::SetUp();
    // The default server is written to a profile of the test's own.
    if (const char* p = std::getenv("KORDM_PROFILE")) {
      hadProfile = true;
      savedProfile = p;
    }
    setenv("KORDM_PROFILE", File("win.ini").c_str(), 1);
    TestAnswerDialogs([this](HWND dialog, const std::string& name) {
      dialogsShown.push_back(name);
      if (dialogActions.empty()) return;  // left open: the layer ends it with IDCANCEL
      auto [expected, action] = std::move(dialogActions.front());
      dialogActions.pop_front();
      EXPECT_EQ(name, expected);
      if (name == expected && action) action(dialog);
    });
  }

  void TearDown() override {
    EXPECT_TRUE(dialogActions.empty()) << dialogActions.size() << " dialog(s) never opened";
    TestAnswerDialogs(nullptr);
    ShellTest::TearDown();
    if (hadProfile)
      setenv("KORDM_PROFILE", savedProfile.c_str(), 1);
    else
      unsetenv("KORDM_PROFILE");
  }

  void OnDialog(const std::string& name, cDialogAction action) {
    dialogActions.emplace_back(name, std::move(action));
  }

  // ---- acting on a dialog ----
  static std::string Text(HWND d, int id) { return GetDlgItemString(d, id); }
  static bool Checked(HWND d, int id) { return IsDlgButtonChecked(d, id) == BST_CHECKED; }
  static bool Enabled(HWND d, int id) { return IsWindowEnabled(GetDlgItem(d, id)) != 0; }
  static void Type(HWND d, int id, const std::string& text) {
    ASSERT_TRUE(TestTypeText(d, id, text.c_str())) << "edit " << id;
  }
  static void ClickOn(HWND d, int id) { ASSERT_TRUE(TestClickButton(d, id)) << "button " << id; }
  static void Select(HWND d, int id, int index) {
    ASSERT_TRUE(TestSelectListItem(d, id, index)) << "list " << id << " entry " << index;
  }
  static std::vector<std::string> Entries(HWND d, int id, bool combo = false) {
    std::vector<std::string> texts;
    const LRESULT n = SendDlgItemMessage(d, id, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; ++i) {
      char buffer[512] = {};
      SendDlgItemMessage(d, id, combo ? CB_GETLBTEXT : LB_GETTEXT, static_cast<WPARAM>(i),
                         reinterpret_cast<LPARAM>(buffer));
      texts.emplace_back(buffer);
    }
    return texts;
  }
  static int Selection(HWND d, int id) {
    return static_cast<int>(SendDlgItemMessage(d, id, LB_GETCURSEL, 0, 0));
  }
  static int ComboSelectionOf(HWND d, int id) {
    return static_cast<int>(SendDlgItemMessage(d, id, CB_GETCURSEL, 0, 0));
  }

  // ---- building a model before the program starts ----
  static int16_t Attr(const std::string& name) {
    const cAttribute* a = CreateAttribute(gModel.nextAttributeId, 0, name, name,
                                          FindDataTypeByName("INTEGER", 0), 0, 0, "");
    return a ? a->id : 0;
  }
  // A table with the columns (attribute id, flags) in order.
  static cEntity* Table(const std::string& name,
                        std::initializer_list<std::pair<int16_t, uint16_t>> columns, int x = 20,
                        int y = 200) {
    cEntity* e = CreateEntity(gModel.nextEntityId, name, name, static_cast<int16_t>(x),
                              static_cast<int16_t>(y), "");
    if (!e) return nullptr;
    for (auto [id, flags] : columns) e->AddColumn(id, flags);
    return e;
  }
  static cRelationship* Relate(cEntity* parent, cEntity* child, int identifying, int nulls,
                               int16_t action, const std::string& name) {
    return CreateRelationship(gModel.nextRelationshipId, parent->id, child->id, -1, -1, identifying,
                              nulls, action, name, "", false);
  }
  static const cColumn* ColumnNamed(const cEntity* e, const std::string& physical) {
    for (const cColumn& c : e->columns)
      if (c.PhysicalName() && physical == c.PhysicalName()) return &c;
    return nullptr;
  }
};
