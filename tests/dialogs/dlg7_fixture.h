// Dialogs driven as a person would, offscreen: every dialog a test opens runs the next script
// given for its template name, and message boxes are recorded and answered with OK.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "grid/grid.h"
#include "model/model.h"
#include "platform/platform.h"
#include "platform/testing.h"
#include "shell/shell.h"

class DialogTest : public ::testing::Test {
 protected:
  using cScript = std::function<void(HWND dialog)>;

  std::vector<cTestMessageBox> boxes;
  std::map<std::string, std::deque<cScript>> scripts;
  std::vector<std::string> opened;  // template names in the order the dialogs opened
  int gdiBefore = 0;
  int depth = 0;  // scripts running

  void SetUp() override {
    ResetModel();
    gShell = cShell{};
    gColourMode = COLOURS_TRUE;
    gColours = cColourSet{};
    gColours.dialog = RGB(96, 208, 176);
    gColours.entryHighlight = RGB(255, 255, 128);
    gEditContext = cEditContext{};
    gModel.stamp.server = SERVER_ORACLE;
    TestAnswerMessageBoxes([this](const cTestMessageBox& b) {
      boxes.push_back(b);
      return IDOK;
    });
    TestAnswerDialogs([this](HWND dialog, const std::string& name) {
      opened.push_back(name);
      auto& queue = scripts[name];
      if (queue.empty()) return;  // left open: the platform cancels it
      cScript script = std::move(queue.front());
      queue.pop_front();
      // The outermost dialog is shown, so that the focus it set when it opened takes effect;
      // dialogs opened from it stay hidden and leave the focus with it.
      if (depth == 0) {
        ShowWindow(dialog, SW_SHOW);
        PumpMessages();
      }
      ++depth;
      script(dialog);
      --depth;
    });
    gdiBefore = TestGdiObjectCount();
  }

  void TearDown() override {
    TestAnswerDialogs(nullptr);
    TestAnswerMessageBoxes(nullptr);
    EXPECT_EQ(TestGdiObjectCount(), gdiBefore) << "brushes of a dialog outlived it";
    for (const auto& [name, queue] : scripts)
      EXPECT_TRUE(queue.empty()) << name << " was opened fewer times than scripted";
  }

  void Script(const std::string& name, cScript script) {
    scripts[name].push_back(std::move(script));
  }

  // The texts of the message boxes shown so far (each checked for the title and the error
  // icon), and forgets them.
  std::vector<std::string> TakeBoxes() {
    std::vector<std::string> texts;
    for (const auto& b : boxes) {
      EXPECT_EQ(b.caption, "Kor Data Modeller");
      EXPECT_EQ(b.type & MB_ICONERROR, MB_ICONERROR);
      texts.push_back(b.text);
    }
    boxes.clear();
    return texts;
  }

  static int16_t FirstTypeOfKind(int16_t kind) {
    for (int i = 0; i < gModel.dataTypes.Count(); ++i) {
      const cDataType* t = gModel.dataTypes.At(i);
      if (t->kind == kind && TypeOfferedFor(*t, gModel.stamp.server)) return t->id;
    }
    return 0;
  }

  static cAttribute* Attribute(const std::string& logical, const std::string& physical,
                               int16_t kind = TYPE_PLAIN, int16_t parentId = 0) {
    const int16_t type = FirstTypeOfKind(kind);
    return CreateAttribute(gModel.nextAttributeId, parentId, logical, physical, type,
                           kind > 0 ? 10 : 0, kind > 1 ? 2 : 0, "d");
  }

  static cEntity* Entity(const std::string& logical, const std::string& table) {
    return CreateEntity(gModel.nextEntityId, logical, table, 10, 10, "");
  }

  // ---- controls as the user sees them ----
  static std::string Text(HWND dialog, int id) { return GetDlgItemString(dialog, id); }
  static bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)); }
  static bool Visible(HWND dialog, int id) { return IsWindowVisible(GetDlgItem(dialog, id)); }
  static bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

  // The drop-down list's items: (text, item data).
  static std::vector<std::pair<std::string, int>> ListItems(HWND dialog, int id) {
    std::vector<std::pair<std::string, int>> items;
    const LRESULT n = SendDlgItemMessage(dialog, id, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; ++i) {
      char text[256] = {};
      SendDlgItemMessage(dialog, id, CB_GETLBTEXT, static_cast<WPARAM>(i),
                         reinterpret_cast<LPARAM>(text));
      items.emplace_back(text, static_cast<int>(SendDlgItemMessage(dialog, id, CB_GETITEMDATA,
                                                                   static_cast<WPARAM>(i), 0)));
    }
    return items;
  }
  // Chooses the item carrying `data` in the drop-down list as the user would.
  static bool ChooseItem(HWND dialog, int id, int data) {
    const auto items = ListItems(dialog, id);
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i].second == data) return TestSelectListItem(dialog, id, static_cast<int>(i));
    return false;
  }

  // ---- the grid ----
  static std::vector<std::string> Column(const cGrid* grid, int column) {
    std::vector<std::string> cells;
    for (int r = 0; r < GridGetRowCount(grid); ++r) {
      const cGridRow* row = GridGetRow(grid, r);
      cells.push_back(column < static_cast<int>(row->cells.size()) ? row->cells[column] : "");
    }
    return cells;
  }
  // A point inside row `r` of the grid's client area (the grid not scrolled).
  static int RowY(const cGrid* grid, int r) {
    return (r + 1) * grid->rowHeight + grid->rowHeight / 2;
  }
  static void ClickRow(cGrid* grid, int r) {
    TestMouse(GridWindow(grid), TEST_LEFT_DOWN, 20, RowY(grid, r));
    TestMouse(GridWindow(grid), TEST_LEFT_UP, 20, RowY(grid, r));
  }
  static void DoubleClickRow(cGrid* grid, int r) {
    ClickRow(grid, r);
    TestMouse(GridWindow(grid), TEST_LEFT_DOUBLE, 20, RowY(grid, r));
    TestMouse(GridWindow(grid), TEST_LEFT_UP, 20, RowY(grid, r));
  }
};
