// The commands that replace the model through a dialog: "Reengineering..." and "New multidim.
// model...".
#include <algorithm>
#include <filesystem>

#include "dialogs/model_dialogs.h"
#include "model/stamp.h"
#include "modelfile/model_file.h"
#include "reverse/import.h"
#include "tests/dialogs/dialog_fixture.h"

namespace {

// Shared set-up for the commands that replace the model on OK and give it back on Cancel. The
// script path outlives a single dialog, so it is cleared on both sides of a test; otherwise one
// test's script would already be chosen in the next.
class ReplaceModelTest : public ProgramDialogTest {
 protected:
  void SetUp() override {
    ProgramDialogTest::SetUp();
    ReengScriptPath().clear();  // as at the start of a run
  }
  void TearDown() override {
    ReengScriptPath().clear();
    ProgramDialogTest::TearDown();
  }
  // A corpus script copied beside the test, so that its error log is written there.
  std::string CorpusScript(const char* name) {
    const std::string to = File(name);
    // copy_file throws if the target exists, so a test can copy each script name just once.
    std::filesystem::copy_file(std::string(KDM_TEST_DATA) + "/reverse/" + name, to);
    return to;
  }
  // Counts the entities that have a box in the diagram. When it equals the entity count, no table
  // was imported without being drawn.
  int EntityBoxCount() const {
    int n = 0;
    for (int i = 0; i < gModel.entities.Count(); ++i)
      if (Box(gModel.entities.At(i)->id)) ++n;
    return n;
  }
  static void AddDimension(HWND d, const char* name) {
    Type(d, IDC_MDIM_DIMENSION_NAME, name);
    ClickOn(d, IDC_MDIM_ADD_DIMENSION);
  }
  static void AddTable(HWND d, const std::string& name) {
    Type(d, IDC_MDIM_TABLE_NAME, name);
    ClickOn(d, IDC_MDIM_ADD_TABLE);
  }
};

}  // namespace

TEST_F(ReplaceModelTest, ReengineeringReadsTheBrowsedScriptIntoTheDiagram) {
  const std::string script = CorpusScript("oracle-hr.sql");
  Table("OLD", {{Attr("OLD_ID"), 5}});
  StartProgram();
  // A modified model makes the command ask about saving; that question is boxes[0], so the
  // dialog's own messages start at boxes[1].
  gShell.modified = 1;
  boxAnswers.push_back(IDNO);  // "Save changes?"
  fileAnswers.push_back(script);
  OnDialog("DLG_Reeng", [&](HWND d) {
    EXPECT_EQ(GetWindowTextString(d), "Reverse engineering");
    EXPECT_EQ(gModel.entities.Count(), 0);  // emptied before the dialog
    EXPECT_TRUE(Checked(d, IDC_REENG_SCRIPT));
    // The database's fields wait for the "Database" choice.
    EXPECT_TRUE(Enabled(d, IDC_REENG_DATABASE));
    for (int id : {IDC_REENG_DATABASE_LABEL, IDC_REENG_USER_LABEL, IDC_REENG_PASSWORD_LABEL,
                   IDC_REENG_SCHEMA_LABEL, IDC_REENG_DATABASE_NAME, IDC_REENG_USER,
                   IDC_REENG_PASSWORD, IDC_REENG_SCHEMA})
      EXPECT_FALSE(Enabled(d, id)) << id;
    EXPECT_EQ(Entries(d, IDC_REENG_SERVERS, true).size(), 7u);
    EXPECT_EQ(ComboSelectionOf(d, IDC_REENG_SERVERS), 0);
    // Neither typed nor browsed: there is no script yet.
    ClickOn(d, IDOK);
    // OK without a readable script shows a message and leaves the dialog open, so three attempts
    // run in one opening: no path, a missing file, then the browsed script.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text, MSG_NO_SCRIPT_CHOSEN);
    EXPECT_EQ(boxes[1].type, MB_OK | MB_ICONERROR);
    EXPECT_EQ(gModel.entities.Count(), 0);
    // A typed path is read: here one that is not there.
    Type(d, IDC_REENG_FILE_NAME, File("missing.sql"));
    ClickOn(d, IDOK);
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[2].text.rfind("The SQL script cannot be read:\n\n", 0), 0u) << boxes[2].text;
    EXPECT_NE(boxes[2].text.find("missing.sql"), std::string::npos) << boxes[2].text;
    EXPECT_EQ(gModel.entities.Count(), 0);
    ClickOn(d, IDC_REENG_BROWSE);
    EXPECT_EQ(Text(d, IDC_REENG_FILE_NAME), script);
    Select(d, IDC_REENG_SERVERS, 1);
    ClickOn(d, IDOK);
  });
  Menu(CMD_REENGINEERING);
  ASSERT_EQ(fileDialogs.size(), 1u);
  EXPECT_EQ(fileDialogs[0].title, "Open script:");
  EXPECT_EQ(gModel.stamp.server, 2);
  // OLD was one table, so a count above 1 can only come from the script.
  ASSERT_GT(gModel.entities.Count(), 1);
  EXPECT_EQ(gModel.entities.At(0)->id, FIRST_ENTITY_ID);
  EXPECT_EQ(EntityBoxCount(), gModel.entities.Count());
  for (int i = 0; i < gModel.relationships.Count(); ++i)
    EXPECT_NE(Object(gModel.relationships.At(i)->id), nullptr);
  EXPECT_TRUE(std::filesystem::exists(File("kdmreeng.err")));
  EXPECT_EQ(gShell.currentFile, "");
  EXPECT_EQ(gShell.modified, 1);
  EXPECT_EQ(Title(), "Kor Data Modeller - [Untitled *]");
  // The very tables a run on the script gives.
  std::vector<std::string> tables;
  // The names are copied out before ClearModel empties the model. The second run calls the
  // importer directly, and comparing position by position would show a table that the dialog route
  // had added, dropped or reordered.
  for (int i = 0; i < gModel.entities.Count(); ++i)
    tables.push_back(gModel.entities.At(i)->tableName);
  EXPECT_NE(std::find(tables.begin(), tables.end(), "employees"), tables.end());
  ClearModel();
  ASSERT_TRUE(ReverseEngineerScript(script));
  ASSERT_EQ(gModel.entities.Count(), static_cast<int>(tables.size()));
  for (int i = 0; i < gModel.entities.Count(); ++i)
    EXPECT_EQ(gModel.entities.At(i)->tableName, tables[static_cast<std::size_t>(i)]);
}

TEST_F(ReplaceModelTest, ReengineeringKeepsTheChosenServerAndPathAcrossOpenings) {
  const std::string script = CorpusScript("oracle-hr.sql");
  // Set before the program starts, so the first model already has Oracle: code 4, which the list
  // shows at position 2.
  ASSERT_TRUE(SetDefaultServer(4));
  StartProgram();
  fileAnswers.push_back(script);
  OnDialog("DLG_Reeng", [](HWND d) {
    EXPECT_EQ(ComboSelectionOf(d, IDC_REENG_SERVERS), 2);  // Oracle
    // Browsing stores the path even though the dialog is then cancelled; the next opening imports
    // it without a new choice.
    ClickOn(d, IDC_REENG_BROWSE);
    ClickOn(d, IDCANCEL);
  });
  Menu(CMD_REENGINEERING);
  EXPECT_EQ(gModel.entities.Count(), 0);
  EXPECT_EQ(gModel.stamp.server, 4);
  ASSERT_NE(Box(STAMP_BOX_ID), nullptr);
  EXPECT_EQ(gShell.modified, 0);  // cancelled: nothing changed

  boxAnswers.push_back(IDNO);
  OnDialog("DLG_Reeng", [](HWND d) {
    Select(d, IDC_REENG_SERVERS, 3);  // Sybase
    ClickOn(d, IDOK);                 // the script chosen at the last opening
  });
  Menu(CMD_REENGINEERING);
  EXPECT_EQ(gModel.stamp.server, 8);
  EXPECT_GT(gModel.entities.Count(), 0);
}

TEST_F(ReplaceModelTest, ReengineeringOfAScriptGoneSinceBrowsingSaysSo) {
  const std::string script = CorpusScript("oracle-hr.sql");
  StartProgram();
  fileAnswers.push_back(script);
  OnDialog("DLG_Reeng", [&](HWND d) {
    ClickOn(d, IDC_REENG_BROWSE);
    // The file is there when it is browsed and gone at OK, which shows that OK checks the file
    // afresh. The model is unmodified, so no save question came before and the message is
    // boxes[0].
    std::filesystem::remove(script);
    ClickOn(d, IDOK);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text.rfind("The SQL script cannot be read:\n\n", 0), 0u) << boxes[0].text;
    EXPECT_EQ(boxes[0].caption, "Kor Data Modeller");
    EXPECT_TRUE(IsWindow(d));
    ClickOn(d, IDCANCEL);
  });
  Menu(CMD_REENGINEERING);
  EXPECT_EQ(gModel.entities.Count(), 0);
}

TEST_F(ReplaceModelTest, StarSchemaOfDayMonthYear) {
  StartProgram();
  OnDialog("DLG_Multidim", [](HWND d) {
    // A newly added dimension becomes the selected one, and tables go to the selection, so the
    // three tables below land in Time. Both name fields empty after adding, ready for the next
    // name.
    AddDimension(d, "Time");
    EXPECT_EQ(Entries(d, IDC_MDIM_DIMENSIONS), std::vector<std::string>{"Time"});
    EXPECT_EQ(Selection(d, IDC_MDIM_DIMENSIONS), 0);
    EXPECT_EQ(Text(d, IDC_MDIM_DIMENSION_NAME), "");
    for (const char* t : {"DAY", "MONTH", "YEAR"}) AddTable(d, t);
    EXPECT_EQ(Entries(d, IDC_MDIM_TABLES), (std::vector<std::string>{"DAY", "MONTH", "YEAR"}));
    EXPECT_EQ(Text(d, IDC_MDIM_TABLE_NAME), "");
    ClickOn(d, IDOK);
  });
  Menu(CMD_NEW_MULTIDIM);
  ASSERT_EQ(gModel.entities.Count(), 4);
  // The tables were entered from the finest level to the coarsest. Each one takes the key of the
  // next as a column (DAY gets MONTH_ID, MONTH gets YEAR_ID), YEAR as the last takes none, and
  // FACT is linked to DAY alone. One dimension of three tables thus gives 3 + 1 entities and 3
  // relationships.
  struct {
    const char* name;
    std::vector<std::pair<const char*, uint16_t>> columns;
  } expected[] = {
      {"FACT", {{"DAY_ID", 7}, {"VALUE", 0}}},
      {"DAY", {{"DAY_ID", 5}, {"DAY_NAME", 0}, {"MONTH_ID", 6}}},
      {"MONTH", {{"MONTH_ID", 5}, {"MONTH_NAME", 0}, {"YEAR_ID", 6}}},
      {"YEAR", {{"YEAR_ID", 5}, {"YEAR_NAME", 0}}},
  };
  for (int i = 0; i < 4; ++i) {
    const cEntity* e = gModel.entities.At(i);
    EXPECT_EQ(e->tableName, expected[i].name);
    ASSERT_EQ(e->columns.size(), expected[i].columns.size()) << e->tableName;
    for (std::size_t c = 0; c < e->columns.size(); ++c) {
      EXPECT_STREQ(e->columns[c].PhysicalName(), expected[i].columns[c].first);
      EXPECT_EQ(e->columns[c].flags, expected[i].columns[c].second) << e->tableName << c;
    }
    EXPECT_NE(Box(e->id), nullptr) << e->tableName;
  }
  ASSERT_EQ(gModel.relationships.Count(), 3);
  const char* names[] = {"R_0_0", "R_0_1", "R_0_2"};
  for (int i = 0; i < 3; ++i) {
    const cRelationship* r = gModel.relationships.At(i);
    EXPECT_EQ(r->name, names[i]);
    // Just the link from DAY to FACT is identifying, so DAY_ID joins FACT's key; the links between
    // levels are not.
    EXPECT_EQ(r->identifying, i == 0 ? 1 : 0);
    EXPECT_EQ(r->deleteAction, ACTION_CASCADE);
    // Arranged in layers as drawn: YEAR over MONTH over DAY over FACT, each node between.
    const cDiagramObject* parent = Box(r->parentEntityId);
    const cDiagramObject* node = Object(r->id);
    const cDiagramObject* child = Box(r->childEntityId);
    ASSERT_TRUE(parent && node && child) << r->name;
    // y grows downwards: the parent's lower edge has to lie above the node, and the node's lower
    // edge above the child.
    EXPECT_LT(parent->y + parent->height, node->y) << r->name;
    EXPECT_LT(node->y + node->height, child->y) << r->name;
  }
  EXPECT_EQ(gShell.modified, 1);
  EXPECT_EQ(Title(), "Kor Data Modeller - [Untitled *]");
}

TEST_F(ReplaceModelTest, StarSchemaDialogKeepsItsLimitsAndNames) {
  StartProgram();
  OnDialog("DLG_Multidim", [&](HWND d) {
    AddDimension(d, "Time");
    AddTable(d, "DAY");
    AddDimension(d, "Place");
    EXPECT_TRUE(Entries(d, IDC_MDIM_TABLES).empty());
    // "day" clashes with DAY although the case differs and DAY belongs to the other dimension:
    // names are compared without case and across dimensions.
    struct {
      const char* name;
      const char* message;
    } refused[] = {
        {"day", "Duplicate physical name of table\n\n- table with the same name exists."},
        {"1ST",
         "Incorrect physical name of table\n\n- name can contain only "
         "characters A-Z, 0-9 and _"},
        {"",
         "Incorrect physical name of table\n\n- name can contain only "
         "characters A-Z, 0-9 and _"}};
    for (const auto& r : refused) {
      boxes.clear();
      AddTable(d, r.name);
      ASSERT_EQ(boxes.size(), 1u) << r.name;
      EXPECT_EQ(boxes[0].text, r.message);
      EXPECT_EQ(boxes[0].type, MB_OK | MB_ICONERROR);
    }
    // Place has no table yet, since the three names were refused. T0 to T7 fill its eight places;
    // T8 is dropped, though the field is cleared.
    for (int i = 0; i < 9; ++i) AddTable(d, "T" + std::to_string(i));
    EXPECT_EQ(Entries(d, IDC_MDIM_TABLES).size(), 8u);  // the ninth is not added
    EXPECT_EQ(Text(d, IDC_MDIM_TABLE_NAME), "");
    // Deleting the last table selects the one before it.
    Select(d, IDC_MDIM_TABLES, 7);
    ClickOn(d, IDC_MDIM_DELETE_TABLE);
    EXPECT_EQ(Entries(d, IDC_MDIM_TABLES).size(), 7u);
    EXPECT_EQ(Selection(d, IDC_MDIM_TABLES), 6);
    // With Time and Place there, D2 to D7 bring the count to eight and D8 is dropped.
    for (int i = 2; i < 9; ++i) AddDimension(d, ("D" + std::to_string(i)).c_str());
    EXPECT_EQ(Entries(d, IDC_MDIM_DIMENSIONS).size(), 8u);  // the ninth is not added
    Type(d, IDC_MDIM_DIMENSION_NAME, "typed");
    Type(d, IDC_MDIM_TABLE_NAME, "TYPED");
    Select(d, IDC_MDIM_DIMENSIONS, 0);
    EXPECT_EQ(Entries(d, IDC_MDIM_TABLES), std::vector<std::string>{"DAY"});
    EXPECT_EQ(Text(d, IDC_MDIM_DIMENSION_NAME), "");  // a chosen dimension clears both fields
    EXPECT_EQ(Text(d, IDC_MDIM_TABLE_NAME), "");
    // Deleting Time moves Place to position 0 and selects it, so the table list now shows its
    // seven tables, T0 to T6.
    ClickOn(d, IDC_MDIM_DELETE_DIMENSION);
    EXPECT_EQ(Entries(d, IDC_MDIM_DIMENSIONS).size(), 7u);
    EXPECT_EQ(Selection(d, IDC_MDIM_DIMENSIONS), 0);
    EXPECT_EQ(Entries(d, IDC_MDIM_TABLES).size(), 7u);  // "Place" moved up
    // Only "Place" has tables now.
    ClickOn(d, IDOK);
  });
  Menu(CMD_NEW_MULTIDIM);
  // Seven tables of Place plus FACT; the dimensions D2 to D7 have no tables and add nothing.
  ASSERT_EQ(gModel.entities.Count(), 8);
  // One chain of tables, each above the one it gives its key to, down to the fact table.
  for (int i = 1; i < 8; ++i)
    EXPECT_LT(gModel.entities.At(i)->y, gModel.entities.At(i - 1)->y) << i;

  // Ok with no dimensions: the fact table alone. The lists of the last opening are gone.
  boxAnswers.push_back(IDNO);
  OnDialog("DLG_Multidim", [](HWND d) {
    EXPECT_TRUE(Entries(d, IDC_MDIM_DIMENSIONS).empty());
    ClickOn(d, IDOK);
  });
  Menu(CMD_NEW_MULTIDIM);
  ASSERT_EQ(gModel.entities.Count(), 1);
  EXPECT_EQ(gModel.entities.At(0)->tableName, "FACT");
  EXPECT_EQ(gModel.entities.At(0)->logicalName, "Fact table");

  // Cancel: the model is the one before the dialog.
  boxAnswers.push_back(IDNO);
  OnDialog("DLG_Multidim", [](HWND d) {
    AddDimension(d, "Time");
    AddTable(d, "DAY");
    ClickOn(d, IDCANCEL);
  });
  Menu(CMD_NEW_MULTIDIM);
  // The single FACT of the previous OK is back; DAY, entered before Cancel, left no trace.
  ASSERT_EQ(gModel.entities.Count(), 1);
  EXPECT_EQ(gModel.entities.At(0)->tableName, "FACT");
  EXPECT_EQ(gShell.modified, 1);
}

TEST_F(ReplaceModelTest, CancellingAReplacingDialogGivesBackTheModelAsItWas) {
  const std::string script = CorpusScript("oracle-hr.sql");
  struct {
    UINT command;
    const char* dialog;
  } rows[] = {{CMD_REENGINEERING, "DLG_Reeng"}, {CMD_NEW_MULTIDIM, "DLG_Multidim"}};
  // Runs the same check for both commands. Each pass saves a two-table model, opens it through the
  // command line, cancels the dialog and compares the model's file image before and after, so that
  // a difference in the saved data shows up, not just a wrong table count.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.dialog);
    // The fixture is set up once for both passes, so the model has to be reset here.
    ResetModel();
    Table("KEPT", {{Attr("KEPT_ID"), 5}});
    Table("OTHER", {{Attr("OTHER_ID"), 5}});
    const std::string file = File("kept.ker");
    ASSERT_TRUE(WriteModelFile(file));
    commandLine = file;
    StartProgram();
    const std::string before = BuildModelFile();
    // Marked modified although it matches the file, to see that the flag, too, survives the
    // cancelled command.
    gShell.modified = 1;
    boxAnswers.push_back(IDNO);  // "Save changes?"
    fileAnswers.push_back(script);
    OnDialog(row.dialog, [&](HWND d) {
      if (row.command == CMD_REENGINEERING) {
        // A script that cannot be read leaves the dialog open; Cancel then.
        Type(d, IDC_REENG_FILE_NAME, File("missing.sql"));
        ClickOn(d, IDOK);
      }
      ClickOn(d, IDCANCEL);
    });
    Menu(row.command);
    EXPECT_EQ(BuildModelFile(), before);
    EXPECT_EQ(gShell.currentFile, file);
    EXPECT_EQ(gShell.modified, 1);
    for (int i = 0; i < gModel.entities.Count(); ++i)
      EXPECT_NE(Box(gModel.entities.At(i)->id), nullptr);
    EXPECT_NE(Box(STAMP_BOX_ID), nullptr);
    // A new entity takes the next id, as it would have without the dialog.
    const int next = gModel.nextEntityId;
    ASSERT_EQ(CreateEntityAt(main, Canvas(), 400, 300), 1);
    EXPECT_EQ(gModel.entities.At(gModel.entities.Count() - 1)->id, next);
    gShell.modified = 0;
    // Each pass starts its own main window, so this one is destroyed and its remaining messages
    // are handled before the next pass.
    DestroyWindow(main);
    PumpMessages();
  }
}

TEST_F(ReplaceModelTest, ReengineeringReadsATypedScriptWithoutBrowsing) {
  const std::string script = CorpusScript("oracle-hr.sql");
  Table("OLD", {{Attr("OLD_ID"), 5}});
  StartProgram();
  OnDialog("DLG_Reeng", [&](HWND d) {
    // Typing alone is enough: no file dialog opens, and the typed path is remembered in
    // ReengScriptPath just as a browsed one is.
    Type(d, IDC_REENG_FILE_NAME, script);
    ClickOn(d, IDOK);
  });
  Menu(CMD_REENGINEERING);
  EXPECT_TRUE(fileDialogs.empty());
  EXPECT_EQ(ReengScriptPath(), script);
  ASSERT_GT(gModel.entities.Count(), 1);
  EXPECT_EQ(gModel.entities.At(0)->tableName, "regions");
  EXPECT_NE(Box(FIRST_ENTITY_ID), nullptr);
  EXPECT_EQ(gShell.currentFile, "");
}
