// The fixture of the dialog tests: model builders, the grid worked with the mouse, and two ways
// to run a dialog with a script answering it (tests/support/dialog_script.h):
// - DialogTest runs a dialog on its own, without the main window; an action is taken by the first
//   dialog of its template name, and message boxes are recorded and answered with OK;
// - ProgramDialogTest opens dialogs through the main window's commands; the dialogs must open in
//   the order scripted, and the default server goes to a profile of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "grid/grid.h"
#include "model/model.h"
#include "platform/platform.h"
#include "platform/testing.h"
#include "resources/control_ids.h"
#include "shell/shell.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/dialog_script.h"

using cDialogAction = cDialogScript::cAction;

// ---- building a model before a dialog opens ----------------------------------------------------

// The first type of `kind` the model's server offers; 0 when none.
inline int16_t FirstTypeOfKind(int16_t kind) {
  for (int i = 0; i < gModel.dataTypes.Count(); ++i) {
    const cDataType* t = gModel.dataTypes.At(i);
    if (t->kind == kind && TypeOfferedFor(*t, gModel.stamp.server)) return t->id;
  }
  return 0;
}
// A repository attribute of the first type of `kind`, with a length and decimals as it needs.
inline cAttribute* Attribute(const std::string& logical, const std::string& physical,
                             int16_t kind = TYPE_PLAIN, int16_t parentId = 0) {
  const int16_t type = FirstTypeOfKind(kind);
  return CreateAttribute(gModel.nextAttributeId, parentId, logical, physical, type,
                         kind > 0 ? 10 : 0, kind > 1 ? 2 : 0, "d");
}
// An INTEGER attribute named `name` both ways; its id, 0 when it could not be made.
inline int16_t Attr(const std::string& name) {
  const cAttribute* a = CreateAttribute(gModel.nextAttributeId, 0, name, name,
                                        FindDataTypeByName("INTEGER", 0), 0, 0, "");
  return a ? a->id : 0;
}
inline cEntity* Entity(const std::string& logical, const std::string& table) {
  return CreateEntity(gModel.nextEntityId, logical, table, 10, 10, "");
}
// A table with the columns (attribute id, flags) in order.
inline cEntity* Table(const std::string& name,
                      std::initializer_list<std::pair<int16_t, uint16_t>> columns, int x = 20,
                      int y = 200) {
  cEntity* e = CreateEntity(gModel.nextEntityId, name, name, static_cast<int16_t>(x),
                            static_cast<int16_t>(y), "");
  if (!e) return nullptr;
  for (auto [id, flags] : columns) e->AddColumn(id, flags);
  return e;
}
inline cRelationship* Relate(cEntity* parent, cEntity* child, int identifying, int nulls,
                             int16_t action, const std::string& name) {
  return CreateRelationship(gModel.nextRelationshipId, parent->id, child->id, -1, -1, identifying,
                            nulls, action, name, "", false);
}
inline const cColumn* ColumnNamed(const cEntity* e, const std::string& physical) {
  for (const cColumn& c : e->columns)
    if (c.PhysicalName() && physical == c.PhysicalName()) return &c;
  return nullptr;
}

// ---- the grid ----------------------------------------------------------------------------------

inline std::vector<std::string> Column(const cGrid* grid, int column) {
  std::vector<std::string> cells;
  for (int r = 0; r < GridGetRowCount(grid); ++r) {
    const cGridRow* row = GridGetRow(grid, r);
    cells.push_back(column < static_cast<int>(row->cells.size()) ? row->cells[column] : "");
  }
  return cells;
}
// A point inside row `r` of the grid's client area (the grid not scrolled).
inline int RowY(const cGrid* grid, int r) {
  return (r + 1) * grid->rowHeight + grid->rowHeight / 2;
}
inline void ClickRow(cGrid* grid, int r) {
  TestMouse(GridWindow(grid), TEST_LEFT_DOWN, 20, RowY(grid, r));
  TestMouse(GridWindow(grid), TEST_LEFT_UP, 20, RowY(grid, r));
}
inline void DoubleClickRow(cGrid* grid, int r) {
  ClickRow(grid, r);
  TestMouse(GridWindow(grid), TEST_LEFT_DOUBLE, 20, RowY(grid, r));
  TestMouse(GridWindow(grid), TEST_LEFT_UP, 20, RowY(grid, r));
}

// ---- a dialog on its own -----------------------------------------------------------------------

class DialogTest : public ::testing::Test {
 protected:
  using cScript = cDialogAction;

  cDialogScript dialogScript;
  std::vector<std::string>& opened = dialogScript.opened;
  std::vector<cTestMessageBox> boxes;
  int gdiBefore = 0;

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
    dialogScript.Start(cDialogScript::BY_NAME, true);
    gdiBefore = TestGdiObjectCount();
  }

  void TearDown() override {
    dialogScript.Stop();
    TestAnswerMessageBoxes(nullptr);
    EXPECT_EQ(TestGdiObjectCount(), gdiBefore) << "brushes of a dialog outlived it";
  }

  void Script(const std::string& name, cScript action) {
    dialogScript.Add(name, std::move(action));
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
};

// ---- dialogs of the running program ------------------------------------------------------------

class ProgramDialogTest : public ShellTest {
 protected:
  cDialogScript dialogScript;
  std::vector<std::string>& opened = dialogScript.opened;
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
    dialogScript.Start(cDialogScript::IN_ORDER, false);
  }

  void TearDown() override {
    dialogScript.Stop();
    ShellTest::TearDown();
    if (hadProfile)
      setenv("KORDM_PROFILE", savedProfile.c_str(), 1);
    else
      unsetenv("KORDM_PROFILE");
  }

  void OnDialog(const std::string& name, cDialogAction action) {
    dialogScript.Add(name, std::move(action));
  }
};
