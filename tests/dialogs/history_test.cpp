// Undo and redo through the program as people use it: every kind of command, done, undone and
// redone, gives back the model file's exact bytes, the counters, the diagram's objects, their
// positions and their texts; a long random session undone to its start gives the first model;
// the modified mark follows the saved state; opening and new models start the history again.
#include "shell/history.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "modelfile/model_file.h"
#include "tests/dialogs/dialog_fixture.h"
#include "tests/support/files.h"

namespace {

const std::string kShop = std::string(KDM_SOURCE_DIR) + "/examples/shop.ker";

// What undo must give back: the model file, the counters the file does not hold, and the
// diagram as drawn (every object with its position, every box's texts).
struct cSeen {
  std::string bytes;
  std::vector<int> counters;
  std::vector<std::tuple<int, int, int>> objects;  // id, x, y, sorted
  std::vector<std::vector<std::string>> texts;     // entity boxes in table order, then the stamp
  bool operator==(const cSeen&) const = default;
};

class HistoryTest : public ProgramDialogTest {
 protected:
  void SetUp() override {
    ProgramDialogTest::SetUp();
    shop = File("shop.ker");
    std::filesystem::copy_file(kShop, shop);
    commandLine = shop;
    StartProgram();
    ASSERT_EQ(gModel.entities.Count(), 4);
    // Saved, so that the state the test starts from is the file's.
    gShell.modified = 1;
    Menu(CMD_SAVE_MODEL);
    ASSERT_EQ(gShell.modified, 0);
    ASSERT_EQ(UndoStepCount(), 0);
  }

  cSeen Seen() const {
    cSeen s;
    s.bytes = BuildModelFile();
    s.counters = {gModel.nextEntityId, gModel.nextAttributeId, gModel.nextRelationshipId,
                  gModel.nextIndexId};
    const cDiagramPanel* panel = DiagramPanel(Canvas());
    for (int i = 0; i < panel->count; ++i)
      s.objects.emplace_back(panel->objects[i]->id, panel->objects[i]->x, panel->objects[i]->y);
    std::sort(s.objects.begin(), s.objects.end());
    for (const cEntity* e : gModel.entities) {
      s.texts.push_back(BoxTexts(e->id));
      const cDiagramObject* box = Object(e->id);
      EXPECT_TRUE(box && box->x == e->x && box->y == e->y) << e->tableName << " is not drawn";
    }
    for (const cRelationship* r : gModel.relationships) {
      const cDiagramObject* node = Object(r->id);
      EXPECT_TRUE(node && node->x == r->x && node->y == r->y) << "node " << r->id;
    }
    s.texts.push_back(BoxTexts(STAMP_BOX_ID));
    return s;
  }

  // A point inside the object's window, in the canvas window's coordinates; the object is
  // brought to the top first, as a press would, since a node may lie partly under a box.
  POINT At(int id) const {
    cDiagramObject* o = Object(id);
    EXPECT_NE(o, nullptr) << "object " << id;
    if (!o) return {0, 0};
    SetWindowPos(o->window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    return {o->x - o->panel->offsetX + 4, o->y - o->panel->offsetY + 4};
  }
  void ClickObject(int id) {
    const POINT p = At(id);
    TestMouse(Canvas(), TEST_LEFT_DOWN, p.x, p.y);
    TestMouse(Canvas(), TEST_LEFT_UP, p.x, p.y);
    PumpMessages();
  }
  void RightClickObject(int id, uintptr_t command) {
    const POINT p = At(id);
    menuAnswers.push_back(command);
    TestMouse(Canvas(), TEST_RIGHT_DOWN, p.x, p.y);
    TestMouse(Canvas(), TEST_RIGHT_UP, p.x, p.y);
    PumpMessages();
  }
  // Presses the object, moves the pointer by (dx, dy) in two steps, kept inside the canvas so
  // that it does not scroll, and lets go.
  void Drag(int id, int dx, int dy, bool ctrl = false) {
    const POINT p = At(id);
    RECT client;
    GetClientRect(Canvas(), &client);
    const int x = std::clamp<int>(p.x + dx, 10, client.right - 10);
    const int y = std::clamp<int>(p.y + dy, 10, client.bottom - 10);
    TestMouse(Canvas(), TEST_LEFT_DOWN, p.x, p.y, ctrl);
    TestMouse(Canvas(), TEST_MOVE, (p.x + x) / 2, (p.y + y) / 2, ctrl);
    TestMouse(Canvas(), TEST_MOVE, x, y, ctrl);
    TestMouse(Canvas(), TEST_LEFT_UP, x, y, ctrl);
    PumpMessages();
  }
  // A point of the canvas window that no object covers.
  POINT EmptyPoint() const {
    RECT client;
    GetClientRect(Canvas(), &client);
    const cDiagramPanel* panel = DiagramPanel(Canvas());
    for (int y = client.bottom - 8; y > 0; y -= 13)
      for (int x = client.right - 8; x > 0; x -= 17) {
        bool covered = false;
        for (int i = 0; i < panel->count && !covered; ++i) {
          const cDiagramObject* o = panel->objects[i];
          const int left = o->x - panel->offsetX, top = o->y - panel->offsetY;
          covered =
              x >= left - 2 && x < left + o->width + 2 && y >= top - 2 && y < top + o->height + 2;
        }
        if (!covered) return {x, y};
      }
    ADD_FAILURE() << "the canvas is full";
    return {0, 0};
  }
  void DrawRelationship(UINT command, int parent, int child) {
    const POINT p = EmptyPoint();
    CanvasMenu(p.x, p.y, command);
    ClickObject(parent);
    ClickObject(child);
  }

  // The Undo and Redo items of the Model menu as shown: text, and whether they can be chosen.
  std::pair<std::string, bool> Item(UINT command) {
    const auto bar = MenuBar();
    for (const auto& item : bar[0].second)
      if (item.id == command) return {item.text, !item.grayed};
    return {"", false};
  }

  std::string shop;
};

int RelationshipBetween(int parent, int child) {
  for (const cRelationship* r : gModel.relationships)
    if (r->parentEntityId == parent && r->childEntityId == child) return r->id;
  return 0;
}

}  // namespace

TEST_F(HistoryTest, EveryKindOfStepIsUndoneAndRedoneExactly) {
  const int customer = 10001, orders = 10002, note = 10005;
  struct {
    const char* step;  // the name the Model menu shows
    std::function<void()> run;
  } cases[] = {
      {"move of CUSTOMER", [&] { Drag(customer, 90, 60); }},
      // The nodes a Ctrl-drag carries along are part of the same step.
      {"move of ORDERS", [&] { Drag(orders, 120, 140, true); }},
      {"move of relationship CUSTOMER - ORDERS",
       [&] { Drag(RelationshipBetween(customer, orders), 30, -20); }},
      {"move of the stamp", [&] { Drag(STAMP_BOX_ID, 200, 300); }},
      {"new entity ENT_10005", [&] { NewEntityAt(600, 600); }},
      {"edit of ENT_10005",
       [&] {
         OnDialog("DLG_Entita", [](HWND d) {
           Type(d, IDC_ENT_ATTRIBUTE_NUMBER, "3");
           ClickOn(d, IDC_ENT_INSERT);
           Type(d, IDC_ENT_TABLE, "NOTE");
           Type(d, IDC_ENT_DESCRIPTION, "Notes on customers");
           ClickOn(d, IDC_ENT_CLOSE);
         });
         RightClickObject(note, CMD_EDIT_ENTITY);
       }},
      // The customer's key is carried into the note.
      {"new relationship REL_4",
       [&] { DrawRelationship(CMD_NEW_RELATIONSHIP_PK, customer, note); }},
      {"edit of relationship CUSTOMER - NOTE",
       [&] {
         OnDialog("DLG_DetailVazby", [](HWND d) {
           Type(d, IDC_REL_NAME, "FK_NOTE_CUSTOMER");
           ClickOn(d, IDC_REL_CASCADE);
           ClickOn(d, IDOK);
         });
         RightClickObject(RelationshipBetween(customer, note), CMD_EDIT_RELATIONSHIP);
       }},
      {"indexes of ORDERS",
       [&] {
         OnDialog("DLG_Indexy", [](HWND d) {
           ClickOn(d, IDC_IDXLIST_NEW);
           ClickOn(d, IDC_IDXLIST_CLOSE);
         });
         OnDialog("DLG_NewIndex", [](HWND d) {
           Type(d, IDC_IDX_NAME, "IX_ORDERS_FIRST");
           ClickOn(d, IDC_IDX_ADD);
           ClickOn(d, IDOK);
         });
         RightClickObject(orders, CMD_ENTITY_INDEXES);
       }},
      {"edit of the attribute repository",
       [&] {
         OnDialog("DLG_AtrRep", [](HWND d) { ClickOn(d, IDC_REP_EDIT); });
         OnDialog("DLG_NewAtr", [](HWND d) {
           Type(d, IDC_ATR_PHYSICAL, "CLIENT_NO");
           ClickOn(d, IDOK);
         });
         Menu(CMD_REPOSITORY);
       }},
      {"edit of the stamp",
       [&] {
         OnDialog("DLG_Razitko", [](HWND d) {
           Type(d, IDC_STAMP_PROJECT, "Web shop 2");
           Type(d, IDC_STAMP_AUTHOR, "Ann");
           ClickOn(d, IDOK);
         });
         RightClickObject(STAMP_BOX_ID, CMD_EDIT_STAMP);
       }},
      {"edit of the add-in texts",
       [&] {
         OnDialog("DLG_RucniVsuvky", [](HWND d) {
           Type(d, IDC_ADDIN_BEGIN, "-- begin\r\nSET NOCOUNT ON");
           ClickOn(d, IDOK);
         });
         Menu(CMD_ADDIN_TEXT);
       }},
      {"conversion to Oracle",
       [&] {
         OnDialog("DLG_Prevod", [](HWND d) {
           Select(d, IDC_CONV_SERVERS, 2);
           ClickOn(d, IDOK);
           ClickOn(d, IDCANCEL);
         });
         Menu(CMD_CONVERT_SERVER);
       }},
      {"arrangement of the diagram", [&] { Menu(CMD_ARRANGE_DIAGRAM); }},
      {"delete of relationship CUSTOMER - NOTE",
       [&] { RightClickObject(RelationshipBetween(customer, note), CMD_DELETE_RELATIONSHIP); }},
      {"delete of ORDER_LINE",
       [&] {
         boxAnswers.push_back(IDYES);
         RightClickObject(10004, CMD_DELETE_ENTITY);
       }},
  };
  std::vector<cSeen> states{Seen()};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    const cSeen before = states.back();
    c.run();
    const cSeen after = Seen();
    ASSERT_NE(after.bytes, before.bytes);
    EXPECT_EQ(UndoStepName(), c.step);
    EXPECT_EQ(Item(CMD_UNDO), std::make_pair("&Undo " + std::string(c.step), true));
    EXPECT_EQ(Item(CMD_REDO), std::make_pair(std::string("&Redo"), false));
    Menu(CMD_UNDO);
    EXPECT_TRUE(Seen() == before);
    EXPECT_EQ(BuildModelFile(), before.bytes);
    EXPECT_EQ(Item(CMD_REDO), std::make_pair("&Redo " + std::string(c.step), true));
    Menu(CMD_REDO);
    EXPECT_TRUE(Seen() == after);
    EXPECT_EQ(BuildModelFile(), after.bytes);
    states.push_back(after);
  }
  EXPECT_EQ(gModel.stamp.server, SERVER_ORACLE);
  // Back through every step with the keys, and forward again.
  for (size_t i = states.size() - 1; i > 0; --i) {
    TestKey('Z', Canvas(), true);
    PumpMessages();
    EXPECT_TRUE(Seen() == states[i - 1]) << "undone to " << i - 1;
  }
  EXPECT_EQ(Item(CMD_UNDO), std::make_pair(std::string("&Undo"), false));
  EXPECT_EQ(gShell.modified, 0);
  EXPECT_EQ(gModel.stamp.server, SERVER_MSSQL);
  for (size_t i = 1; i < states.size(); ++i) {
    TestKey(i % 2 ? 'Y' : 'Z', Canvas(), true, i % 2 == 0);
    PumpMessages();
    EXPECT_TRUE(Seen() == states[i]) << "redone to " << i;
  }
  EXPECT_EQ(gShell.modified, 1);
}

TEST_F(HistoryTest, ImportAndServerChoiceOfAnEmptyModelAreSteps) {
  Menu(CMD_NEW_MODEL);
  ASSERT_EQ(gModel.attributes.Count(), 0);
  const cSeen empty = Seen();
  OnDialog("DLG_VyberDB", [](HWND d) {
    Select(d, IDC_SRV_SERVERS, 1);  // Microsoft SQL Server, the server of the file imported
    ClickOn(d, IDC_SRV_SET_DEFAULT);
    ClickOn(d, IDOK);
  });
  Menu(CMD_CHOOSE_SERVER);
  ASSERT_EQ(gModel.stamp.server, SERVER_MSSQL);
  EXPECT_EQ(UndoStepName(), "choice of DB server");
  const cSeen chosen = Seen();
  fileAnswers.push_back(shop);
  Menu(CMD_IMPORT_REPOSITORY);
  ASSERT_EQ(gModel.attributes.Count(), 11);
  EXPECT_EQ(UndoStepName(), "import of the attribute repository");
  const cSeen imported = Seen();
  Menu(CMD_UNDO);
  EXPECT_TRUE(Seen() == chosen);
  EXPECT_EQ(gModel.attributes.Count(), 0);
  Menu(CMD_UNDO);
  EXPECT_TRUE(Seen() == empty);
  Menu(CMD_REDO);
  Menu(CMD_REDO);
  EXPECT_TRUE(Seen() == imported);
}

TEST_F(HistoryTest, ARandomSessionUndoneToItsStartGivesTheFirstModel) {
  const cSeen first = Seen();
  std::mt19937 random(19);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  auto anyEntity = [&] { return gModel.entities.At(pick(gModel.entities.Count()))->id; };
  int commands = 0;
  while (commands < 500) {
    const int kind = pick(100);
    const int entities = gModel.entities.Count();
    if (kind < 12 && entities < 40) {
      const POINT p = EmptyPoint();
      NewEntityAt(p.x - pick(200), p.y - pick(200));
    } else if (kind < 40 && entities > 0) {
      Drag(anyEntity(), pick(200) - 100, pick(200) - 100, pick(4) == 0);
    } else if (kind < 52 && entities > 1) {
      boxAnswers.push_back(IDOK);  // a cycle is refused with a message
      DrawRelationship(pick(2) ? CMD_NEW_RELATIONSHIP_FK : CMD_NEW_RELATIONSHIP_PK, anyEntity(),
                       anyEntity());
      boxAnswers.clear();
    } else if (kind < 58 && gModel.relationships.Count() > 0) {
      RightClickObject(gModel.relationships.At(pick(gModel.relationships.Count()))->id,
                       CMD_DELETE_RELATIONSHIP);
    } else if (kind < 64 && entities > 0) {
      boxAnswers.push_back(pick(3) ? IDYES : IDNO);
      RightClickObject(anyEntity(), CMD_DELETE_ENTITY);
      boxAnswers.clear();
    } else if (kind < 70 && gModel.relationships.Count() > 0) {
      Drag(gModel.relationships.At(pick(gModel.relationships.Count()))->id, pick(80) - 40,
           pick(80) - 40);
    } else if (kind < 74) {
      Drag(STAMP_BOX_ID, pick(100), pick(100));
    } else if (kind < 76 && entities > 0) {
      Menu(CMD_ARRANGE_DIAGRAM);
    } else if (kind < 92) {
      TestKey('Z', Canvas(), true);
      PumpMessages();
    } else {
      TestKey('Y', Canvas(), true);
      PumpMessages();
    }
    ++commands;
  }
  ASSERT_GT(UndoStepCount(), 100);
  const cSeen last = Seen();
  for (int n = UndoStepCount(); n > 0; --n) Menu(CMD_UNDO);
  EXPECT_EQ(UndoStepCount(), 0);
  EXPECT_TRUE(Seen() == first);
  EXPECT_EQ(gShell.modified, 0);
  for (int n = RedoStepCount(); n > 0; --n) Menu(CMD_REDO);
  EXPECT_TRUE(Seen() == last);
}

TEST_F(HistoryTest, TheModifiedMarkFollowsTheSavedState) {
  const std::string title = "Kor Data Modeller - [" + shop + "]";
  EXPECT_EQ(Title(), title);
  Drag(10001, 50, 50);
  EXPECT_EQ(Title(), "Kor Data Modeller - [" + shop + " *]");
  Menu(CMD_UNDO);
  EXPECT_EQ(gShell.modified, 0);
  EXPECT_EQ(Title(), title);
  EXPECT_EQ(GetStatusText(main, 0), "Undone: move of CUSTOMER");
  Menu(CMD_REDO);
  EXPECT_EQ(gShell.modified, 1);
  EXPECT_EQ(GetStatusText(main, 0), "Redone: move of CUSTOMER");
  // Saving makes no step; its state is the saved one from then on.
  Menu(CMD_SAVE_MODEL);
  EXPECT_EQ(UndoStepName(), "move of CUSTOMER");
  const std::string saved = BuildModelFile();
  EXPECT_EQ(ReadBytes(shop), saved);
  Drag(10002, 40, 0);
  EXPECT_EQ(gShell.modified, 1);
  Menu(CMD_UNDO);
  EXPECT_EQ(gShell.modified, 0);
  EXPECT_EQ(BuildModelFile(), saved);
  Menu(CMD_UNDO);  // before the save
  EXPECT_EQ(gShell.modified, 1);
  Menu(CMD_REDO);
  EXPECT_EQ(gShell.modified, 0);
  EXPECT_EQ(BuildModelFile(), saved);
  // A new step after undoing drops the saved state's future; undoing to it still clears the mark.
  Menu(CMD_UNDO);
  Drag(10003, 0, 60);
  EXPECT_EQ(RedoStepCount(), 0);
  Menu(CMD_UNDO);
  EXPECT_EQ(gShell.modified, 1);  // the state before the save
}

TEST_F(HistoryTest, ReplacingTheModelStartsTheHistoryAgain) {
  const std::string script = File("shop.sql");
  std::filesystem::copy_file(std::string(KDM_TEST_DATA) + "/reverse/oracle-hr.sql", script);
  struct {
    const char* name;
    std::function<void()> replace;
    int modified;  // a reverse-engineered or star-schema model is untitled and modified
  } cases[] = {
      {"open",
       [&] {
         boxAnswers.push_back(IDNO);  // do not save the changes
         fileAnswers.push_back(shop);
         Menu(CMD_OPEN_MODEL);
       },
       0},
      {"recent file",
       [&] {
         boxAnswers.push_back(IDNO);
         Menu(CMD_RECENT_FILE);
       },
       0},
      {"new model",
       [&] {
         boxAnswers.push_back(IDNO);
         Menu(CMD_NEW_MODEL);
       },
       0},
      {"reverse engineering",
       [&] {
         boxAnswers.push_back(IDNO);
         OnDialog("DLG_Reeng", [&](HWND d) {
           Type(d, IDC_REENG_FILE_NAME, script);
           ClickOn(d, IDOK);
         });
         Menu(CMD_REENGINEERING);
       },
       1},
      {"star schema",
       [&] {
         boxAnswers.push_back(IDNO);
         OnDialog("DLG_Multidim", [](HWND d) {
           Type(d, IDC_MDIM_DIMENSION_NAME, "Time");
           ClickOn(d, IDC_MDIM_ADD_DIMENSION);
           Type(d, IDC_MDIM_TABLE_NAME, "DAY");
           ClickOn(d, IDC_MDIM_ADD_TABLE);
           ClickOn(d, IDOK);
         });
         Menu(CMD_NEW_MULTIDIM);
       },
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const POINT p = EmptyPoint();
    NewEntityAt(p.x - 100, p.y - 60);
    Drag(gModel.entities.At(0)->id, 30, 30);
    ASSERT_GE(UndoStepCount(), 2);
    Menu(CMD_UNDO);
    ASSERT_EQ(RedoStepCount(), 1);
    c.replace();
    EXPECT_EQ(UndoStepCount(), 0);
    EXPECT_EQ(RedoStepCount(), 0);
    EXPECT_EQ(Item(CMD_UNDO), std::make_pair(std::string("&Undo"), false));
    EXPECT_EQ(Item(CMD_REDO), std::make_pair(std::string("&Redo"), false));
    const cSeen fresh = Seen();
    TestKey('Z', Canvas(), true);  // greyed: nothing happens
    PumpMessages();
    EXPECT_TRUE(Seen() == fresh);
    EXPECT_EQ(gShell.modified, c.modified);
  }
}

TEST_F(HistoryTest, ACancelledReplacementKeepsTheHistory) {
  Drag(10001, 40, 40);
  const cSeen moved = Seen();
  OnDialog("DLG_Multidim", [](HWND d) { ClickOn(d, IDCANCEL); });
  boxAnswers.push_back(IDNO);  // do not save the move
  Menu(CMD_NEW_MULTIDIM);
  EXPECT_TRUE(Seen() == moved);
  EXPECT_EQ(UndoStepName(), "move of CUSTOMER");
}

TEST_F(HistoryTest, CommandsThatChangeNothingAreNoSteps) {
  // A cancelled dialog, a change of view, a click without a move.
  OnDialog("DLG_Razitko", [](HWND d) {
    Type(d, IDC_STAMP_PROJECT, "Not kept");
    ClickOn(d, IDCANCEL);
  });
  RightClickObject(STAMP_BOX_ID, CMD_EDIT_STAMP);
  const POINT empty = EmptyPoint();
  CanvasMenu(empty.x, empty.y, CMD_LOGICAL_VIEW);
  ClickObject(10001);
  EXPECT_EQ(UndoStepCount(), 0);
  // A step undone while the logical view is shown is drawn in it.
  Drag(10001, 10, 10);
  OnDialog("DLG_Entita", [](HWND d) {
    Type(d, IDC_ENT_LOGICAL, "Client");
    ClickOn(d, IDC_ENT_CLOSE);
  });
  RightClickObject(10001, CMD_EDIT_ENTITY);
  EXPECT_EQ(BoxTexts(10001)[0], "Client");
  Menu(CMD_UNDO);
  EXPECT_EQ(BoxTexts(10001)[0], "Customer");
  EXPECT_EQ(UndoStepCount(), 1);
}

TEST_F(HistoryTest, AChangeMadeOutsideEveryCommandIsUndoneOnItsOwn) {
  Drag(10001, 40, 40);
  const cSeen moved = Seen();
  // As code that changes the model without a command of the main window would.
  FindEntity(10003)->description = "Changed behind the history's back";
  RefreshDiagram(Canvas(), FILL_REFRESH);
  TestKey('Z', Canvas(), true);
  PumpMessages();
  EXPECT_TRUE(Seen() == moved);
  EXPECT_EQ(UndoStepName(), "move of CUSTOMER");
  EXPECT_EQ(RedoStepName(), "change");
}

TEST_F(HistoryTest, AProgramStartedAfterExitHasAHistoryOfItsOwn) {
  Drag(10001, 40, 40);
  boxAnswers.push_back(IDNO);  // "Save changes?"
  Menu(CMD_EXIT);
  ASSERT_FALSE(IsWindow(main));
  StartProgram();
  EXPECT_EQ(UndoStepCount(), 0);
  Drag(10002, 30, 30);
  EXPECT_EQ(UndoStepName(), "move of ORDERS");
  Menu(CMD_UNDO);
  EXPECT_EQ(FindEntity(10002)->x, Object(10002)->x);
  EXPECT_EQ(RedoStepName(), "move of ORDERS");
}
