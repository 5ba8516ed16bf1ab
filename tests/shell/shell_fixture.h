// A running main window driven as a person would: menus, popup menus, clicks, and scripted
// answers to message boxes, file dialogs and the font dialog, all offscreen.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "diagram/diagram_object.h"
#include "diagram/diagram_panel.h"
#include "diagram/entity_box.h"
#include "model/model.h"
#include "platform/testing.h"
#include "shell/shell.h"

class ShellTest : public ::testing::Test {
 protected:
  // The command line the program starts with; a test may change it before StartProgram.
  std::string commandLine;
  HWND main = nullptr;

  std::deque<int> boxAnswers;  // IDOK when empty
  std::vector<cTestMessageBox> boxes;
  std::deque<std::optional<std::string>> fileAnswers;  // Cancel when empty
  std::vector<cTestFileDialog> fileDialogs;
  std::deque<uintptr_t> menuAnswers;  // cancelled when empty
  std::vector<cTestMenuShown> menusShown;
  std::deque<std::string> printAnswers;   // the PDF to print into; cancelled when empty
  std::vector<std::string> printDialogs;  // the documents' names
  std::filesystem::path dir;

  // The suite's profile, given back after each test: a test's profile (recent files) is its own.
  static const std::string& SuiteProfile() {
    static const std::string profile =
        std::getenv("KORDM_PROFILE") ? std::getenv("KORDM_PROFILE") : "";
    return profile;
  }

  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = std::filesystem::temp_directory_path() /
          ("kdm_shell_" + std::to_string(getpid()) + "_" + info->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    SuiteProfile();
    setenv("KORDM_PROFILE", (dir / "profile" / "win.ini").c_str(), 1);
    ResetModel();
    gShell = cShell{};  // every test starts as a fresh process would
    gColourMode = COLOURS_TRUE;
    gColours = cColourSet{};
    TestAnswerMessageBoxes([this](const cTestMessageBox& b) {
      boxes.push_back(b);
      if (boxAnswers.empty()) return IDOK;
      const int a = boxAnswers.front();
      boxAnswers.pop_front();
      return a;
    });
    TestAnswerFileDialogs([this](const cTestFileDialog& d) -> std::string {
      fileDialogs.push_back(d);
      if (fileAnswers.empty()) return "";
      auto a = fileAnswers.front();
      fileAnswers.pop_front();
      return a.value_or("");
    });
    TestAnswerPrintDialogs([this](const std::string& document) -> std::string {
      printDialogs.push_back(document);
      if (printAnswers.empty()) return "";
      const std::string a = printAnswers.front();
      printAnswers.pop_front();
      return a;
    });
    TestAnswerPopupMenus([this](const cTestMenuShown& m) -> uintptr_t {
      menusShown.push_back(m);
      if (menuAnswers.empty()) return 0;
      const uintptr_t a = menuAnswers.front();
      menuAnswers.pop_front();
      return a;
    });
  }

  void StartProgram() {
    main = StartMainWindow(commandLine);
    ASSERT_NE(main, nullptr);
    PumpMessages();
  }

  void TearDown() override {
    if (IsWindow(main)) {
      gShell.modified = 0;  // no question at the end
      DestroyWindow(main);
      PumpMessages();
    }
    TestAnswerMessageBoxes(nullptr);
    TestAnswerFileDialogs(nullptr);
    TestAnswerPopupMenus(nullptr);
    TestAnswerFontDialogs(nullptr);
    TestAnswerPrintDialogs(nullptr);
    std::filesystem::remove_all(dir);
    if (SuiteProfile().empty())
      unsetenv("KORDM_PROFILE");
    else
      setenv("KORDM_PROFILE", SuiteProfile().c_str(), 1);
  }

  HWND Canvas() const { return gShell.canvas; }

  void Menu(UINT command) {
    ASSERT_TRUE(TestChooseMenuItem(main, command)) << "menu item " << command;
    PumpMessages();
  }
  // A right click on empty canvas at a point of the drawing area (the canvas is not scrolled),
  // answering the canvas menu with `command` (0 = dismiss it).
  void CanvasMenu(int x, int y, uintptr_t command) {
    menuAnswers.push_back(command);
    TestMouse(Canvas(), TEST_RIGHT_DOWN, x, y);
    TestMouse(Canvas(), TEST_RIGHT_UP, x, y);
    PumpMessages();
  }
  void NewEntityAt(int x, int y) { CanvasMenu(x, y, CMD_NEW_ENTITY); }

  cDiagramObject* Object(int id) const { return DiagramFindObject(DiagramPanel(Canvas()), id); }
  cEntityBox* Box(int id) const {
    cDiagramObject* o = Object(id);
    return o && o->kind == OBJECT_BOX ? static_cast<cEntityBox*>(o) : nullptr;
  }
  // A press and release inside the object, without moving.
  void Click(int id) {
    cDiagramObject* o = Object(id);
    ASSERT_NE(o, nullptr) << "object " << id;
    TestMouse(Canvas(), TEST_LEFT_DOWN, o->x + 4, o->y + 4);
    TestMouse(Canvas(), TEST_LEFT_UP, o->x + 4, o->y + 4);
    PumpMessages();
  }
  void RightClick(int id, uintptr_t command) {
    cDiagramObject* o = Object(id);
    ASSERT_NE(o, nullptr) << "object " << id;
    menuAnswers.push_back(command);
    TestMouse(Canvas(), TEST_RIGHT_DOWN, o->x + 4, o->y + 4);
    TestMouse(Canvas(), TEST_RIGHT_UP, o->x + 4, o->y + 4);
    PumpMessages();
  }

  // Every text a box shows, block by block: title lines, rows, description.
  std::vector<std::string> BoxTexts(int id) const {
    std::vector<std::string> texts;
    cEntityBox* box = Box(id);
    if (!box) return texts;
    for (int b = 0; b < box->blockCount; ++b) {
      const cTextBlock* block = box->blocks[b];
      for (const auto& l : block->lines) texts.push_back(l);
      for (const auto& r : block->rows) texts.push_back(r.text);
      if (block->kind == BLOCK_TEXT) texts.push_back(block->text);
    }
    return texts;
  }

  // The main menu as the user sees it: each popup's text and its items.
  std::vector<std::pair<std::string, std::vector<cTestMenuItem>>> MenuBar() {
    std::vector<std::pair<std::string, std::vector<cTestMenuItem>>> bar;
    HMENU menu = GetMenu(main);
    const size_t before = menusShown.size();
    TrackPopupMenu(menu, TPM_RETURNCMD, 0, 0, 0, main, nullptr);
    if (menusShown.size() != before + 1) return bar;
    const auto popups = menusShown.back().items;
    for (size_t i = 0; i < popups.size(); ++i) {
      TrackPopupMenu(GetSubMenu(menu, static_cast<int>(i)), TPM_RETURNCMD, 0, 0, 0, main, nullptr);
      bar.emplace_back(popups[i].text, menusShown.back().items);
    }
    menusShown.resize(before);
    return bar;
  }

  std::string Title() const { return GetWindowTextString(main); }
  std::string LastBoxText() const { return boxes.empty() ? "" : boxes.back().text; }
  std::string File(const char* name) const { return (dir / name).string(); }
};
