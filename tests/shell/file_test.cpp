// Saving, opening, a new model, the "Save changes?" question, scripts and reports, through the
// main menu and scripted answers to the file dialogs and message boxes.
#include <fstream>

#include "tests/shell/shell_fixture.h"
#include "tests/support/files.h"

namespace {

// Runs the file commands against real files and checks the title, the model and the bytes on disk.
// Each test queues its replies in fileAnswers and boxAnswers, issues a menu command, then reads
// fileDialogs and boxes to see what was asked and in which order. With no file answer queued, the
// dialog counts as cancelled. The two records keep growing unless a test clears them, so later
// counts include earlier commands.
const std::string kShop = std::string(KDM_SOURCE_DIR) + "/examples/shop.ker";

}  // namespace

// Starts the program before the test body, so each test begins with an untitled, unmodified model.
class FileTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    StartProgram();
  }
  // Builds the expected title, with the star inside the brackets: "Untitled" and true give "Kor
  // Data Modeller - [Untitled *]".
  std::string TitleOf(const std::string& name, bool modified) const {
    return "Kor Data Modeller - [" + name + (modified ? " *]" : "]");
  }
};

TEST_F(FileTest, SaveAsThenSaveKeepTheTitleTrue) {
  NewEntityAt(250, 200);
  EXPECT_EQ(Title(), TitleOf("Untitled", true));
  fileAnswers = {File("first")};
  Menu(CMD_SAVE_MODEL_AS);
  ASSERT_EQ(fileDialogs.size(), 1u);
  EXPECT_TRUE(fileDialogs[0].save);
  EXPECT_EQ(fileDialogs[0].title, "Save model as:");
  EXPECT_EQ(fileDialogs[0].filter, (std::vector<std::string>{"KER files", "*.KER;*.ker"}));
  EXPECT_EQ(fileDialogs[0].defaultExtension, "ker");
  EXPECT_TRUE(fileDialogs[0].flags & OFN_OVERWRITEPROMPT);
  const std::string path = File("first.ker");  // the default extension was added
  EXPECT_NE(ReadBytes(path).find("ENT_10001"), std::string::npos);
  EXPECT_EQ(Title(), TitleOf(path, false));
  EXPECT_EQ(std::string(gModel.stamp.modified).size(), 16u);
  // The box must be redrawn after saving: its last line is no longer the bare label.
  EXPECT_NE(BoxTexts(STAMP_BOX_ID)[6], "MODIFIED: ");

  NewEntityAt(500, 200);
  EXPECT_EQ(Title(), TitleOf(path, true));
  Menu(CMD_SAVE_MODEL);
  EXPECT_EQ(fileDialogs.size(), 1u);  // saved to the current file without asking
  EXPECT_NE(ReadBytes(path).find("ENT_10002"), std::string::npos);
  EXPECT_EQ(Title(), TitleOf(path, false));
  EXPECT_TRUE(boxes.empty());
}

// The modified flag is tested before the name, so even a model without a file raises no dialog
// here.
TEST_F(FileTest, SaveOfUnmodifiedModelDoesNothing) {
  Menu(CMD_SAVE_MODEL);
  EXPECT_TRUE(fileDialogs.empty());
  EXPECT_EQ(Title(), TitleOf("Untitled", false));
}

TEST_F(FileTest, UntitledSaveAsksForANameAndCancelKeepsAll) {
  NewEntityAt(250, 200);
  Menu(CMD_SAVE_MODEL);  // cancelled
  ASSERT_EQ(fileDialogs.size(), 1u);
  EXPECT_EQ(Title(), TitleOf("Untitled", true));
  fileAnswers = {File("m.ker")};
  // The cancelled save left the model without a file, so the same command asks for a name again.
  Menu(CMD_SAVE_MODEL);
  EXPECT_EQ(Title(), TitleOf(File("m.ker"), false));
}

TEST_F(FileTest, OverwriteIsAskedFirst) {
  // The temporary stream closes at the end of this statement, so the content is on disk before the
  // save command runs.
  std::ofstream(File("old.ker")) << "keep";
  NewEntityAt(250, 200);
  fileAnswers = {File("old.ker")};
  boxAnswers = {IDNO};
  Menu(CMD_SAVE_MODEL_AS);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("old.ker already exists"), std::string::npos);
  EXPECT_EQ(ReadBytes(File("old.ker")), "keep");
  EXPECT_EQ(Title(), TitleOf("Untitled", true));
}

TEST_F(FileTest, FailedSaveIsToldAndTheModelStaysModified) {
  NewEntityAt(250, 200);
  const std::string bad = File("no/such/folder/m.ker");
  fileAnswers = {bad};
  Menu(CMD_SAVE_MODEL_AS);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Kor Data Modeller");
  EXPECT_EQ(boxes[0].type, MB_OK | MB_ICONERROR);
  // rfind from position 0 can only match at the start, so this is a prefix test. What follows the
  // path is left open and printed on failure.
  EXPECT_EQ(boxes[0].text.rfind("Error saving model:\n" + bad, 0), 0u) << boxes[0].text;
  EXPECT_EQ(Title(), TitleOf("Untitled", true));
  EXPECT_EQ(gShell.modified, 1);
  // Were the failed path kept as the current file, the next plain save would go there without
  // asking.
  EXPECT_TRUE(gShell.currentFile.empty());
}

TEST_F(FileTest, OpenAsksToSaveWithEachAnswer) {
  NewEntityAt(250, 200);
  // Cancel: nothing happens, not even the file dialog.
  boxAnswers = {IDCANCEL};
  Menu(CMD_OPEN_MODEL);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Save changes?");
  EXPECT_EQ(boxes[0].type, MB_YESNOCANCEL | MB_ICONQUESTION);
  EXPECT_TRUE(fileDialogs.empty());
  EXPECT_EQ(gModel.entities.Count(), 1);

  // Yes on an untitled model: saved under a chosen name, then the open dialog.
  boxAnswers = {IDYES};
  // The answers are used in order: the first goes to the save dialog, the second to the open
  // dialog that follows it.
  fileAnswers = {File("saved.ker"), kShop};
  Menu(CMD_OPEN_MODEL);
  ASSERT_EQ(fileDialogs.size(), 2u);
  EXPECT_EQ(fileDialogs[1].title, "Open model:");
  EXPECT_TRUE(fileDialogs[1].flags & OFN_FILEMUSTEXIST);
  EXPECT_NE(ReadBytes(File("saved.ker")).find("ENT_10001"), std::string::npos);
  EXPECT_EQ(gModel.entities.Count(), 4);
  EXPECT_EQ(Title(), TitleOf(kShop, false));
  for (const cEntity* e : gModel.entities) EXPECT_NE(Box(e->id), nullptr);

  // No: the changes are dropped.
  NewEntityAt(700, 500);
  boxAnswers = {IDNO};
  fileAnswers = {File("saved.ker")};
  Menu(CMD_OPEN_MODEL);
  // saved.ker holds only the entity created at the start of this test, so the count falls from 5
  // to 1.
  EXPECT_EQ(gModel.entities.Count(), 1);
  EXPECT_EQ(Title(), TitleOf(File("saved.ker"), false));
  // 10005 was the number of the dropped fifth entity; its box must go along with it.
  EXPECT_EQ(Box(10005), nullptr);
}

TEST_F(FileTest, OpenOfABadFileIsToldAndLeavesAnUntitledModel) {
  // A missing file is refused by the dialog itself: nothing happens.
  NewEntityAt(250, 200);
  boxAnswers = {IDNO};
  fileAnswers = {File("missing.ker")};
  Menu(CMD_OPEN_MODEL);
  EXPECT_EQ(boxes.size(), 1u);  // only "Save changes?"
  EXPECT_EQ(gModel.entities.Count(), 1);

  std::ofstream(File("broken.ker"), std::ios::binary) << "not a model file";
  boxAnswers = {IDNO};
  fileAnswers = {File("broken.ker")};
  Menu(CMD_OPEN_MODEL);
  // The model was still modified, so the second attempt asked again: two questions and then the
  // error make three boxes.
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[2].type, MB_OK | MB_ICONERROR);
  EXPECT_EQ(boxes[2].text.rfind("Cannot read the model file:\n" + File("broken.ker"), 0), 0u)
      << boxes[2].text;
  // By the time the read fails the old model has been given up, so the program falls back to an
  // empty name and no star.
  EXPECT_EQ(Title(), TitleOf("Untitled", false));
  EXPECT_NE(Box(STAMP_BOX_ID), nullptr);
}

TEST_F(FileTest, NewModelEmptiesModelAndDiagram) {
  fileAnswers = {kShop};
  Menu(CMD_OPEN_MODEL);
  ASSERT_EQ(gModel.entities.Count(), 4);
  // Leaves the default view, so that the check of the menu marks below proves a reset.
  CanvasMenu(1000, 700, CMD_LOGICAL_VIEW);
  // The added entity makes the model modified; without it there would be no question to answer.
  NewEntityAt(1000, 700);
  boxAnswers = {IDNO};
  Menu(CMD_NEW_MODEL);
  EXPECT_EQ(boxes.back().text, "Save changes?");
  EXPECT_EQ(gModel.entities.Count(), 0);
  EXPECT_EQ(Box(10001), nullptr);
  EXPECT_EQ(Object(1), nullptr);
  ASSERT_NE(Box(STAMP_BOX_ID), nullptr);
  EXPECT_EQ(BoxTexts(STAMP_BOX_ID)[0], "PROJECT: ");
  EXPECT_EQ(Title(), TitleOf("Untitled", false));
  // The view and level are back to physical and attribute, and the canvas menu says so.
  CanvasMenu(1000, 700, 0);
  std::vector<uintptr_t> checked;
  for (const auto& item : menusShown.back().items)
    if (item.checked) checked.push_back(item.id);
  EXPECT_EQ(checked, (std::vector<uintptr_t>{CMD_PHYSICAL_VIEW, CMD_ATTRIBUTE_LEVEL}));
  // Entity numbering starts again.
  NewEntityAt(300, 300);
  EXPECT_EQ(gModel.entities.At(0)->tableName, "ENT_10001");
}

TEST_F(FileTest, ScriptAndReportAreWrittenOrTheFailureIsTold) {
  fileAnswers = {kShop};
  Menu(CMD_OPEN_MODEL);
  // The file checked need not bear the chosen name: "shop" gains an extension, while "report" is
  // checked through rep_left.htm.
  struct {
    UINT command;
    const char* title;
    const char* name;
    const char* written;   // a file that must exist afterwards
    const char* contains;  // in it
    const char* failure;   // start of the error text
  } cases[] = {
      {CMD_SAVE_SQL, "Save script as:", "shop", "shop.sql", "CREATE TABLE",
       "Error saving SQL script:"},
      {CMD_SAVE_HTML, "Save HTML report as:", "report", "rep_left.htm", "CUSTOMER",
       "Error saving HTML report."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    // Clearing both records lets each row count from zero, whatever the row before it showed.
    fileDialogs.clear();
    boxes.clear();
    fileAnswers = {File(c.name)};
    Menu(c.command);
    ASSERT_EQ(fileDialogs.size(), 1u);
    EXPECT_EQ(fileDialogs[0].title, c.title);
    EXPECT_NE(ReadBytes(File(c.written)).find(c.contains), std::string::npos);
    EXPECT_TRUE(boxes.empty());

    // The folder does not exist, so the write itself fails after the dialog has accepted the name.
    const std::string bad = File("none/x");
    fileAnswers = {bad};
    Menu(c.command);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].type, MB_OK | MB_ICONERROR);
    EXPECT_EQ(boxes[0].text.rfind(std::string(c.failure) + "\n" + bad, 0), 0u) << boxes[0].text;
  }
  // Writing a script or a report does not change the model, so neither may set the flag.
  EXPECT_EQ(gShell.modified, 0);
}

// A script or a report page onto the open model's own file is refused and the
// model file stays as it was.
TEST_F(FileTest, ScriptAndReportNeverReplaceTheModelFile) {
  // Works on a copy, so that a failing test cannot overwrite the example in the source tree.
  const std::string model = File("m.ker");
  std::filesystem::copy_file(kShop, model);
  const std::string bytes = ReadBytes(model);
  fileAnswers = {model};
  Menu(CMD_OPEN_MODEL);
  for (UINT command : {CMD_SAVE_SQL, CMD_SAVE_HTML}) {
    SCOPED_TRACE(command);
    boxes.clear();
    fileAnswers = {model};
    boxAnswers = {IDYES};  // the dialog's own question: replace the existing file
    Menu(command);
    // The first box is the dialog's replace question, answered Yes; the second is the refusal.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text, std::string(command == CMD_SAVE_SQL ? "Error saving SQL script:"
                                                                 : "Error saving HTML report.") +
                                 "\n" + model + "\nIt is the model file " + model + ".");
    // Comparing all bytes also catches a file that was opened for writing and truncated before the
    // refusal.
    EXPECT_EQ(ReadBytes(model), bytes);
  }
}

TEST_F(FileTest, ImportRepositoryOnlyIntoAnEmptyRepository) {
  // The example is a Microsoft SQL Server model; the new model is not.
  fileAnswers = {kShop};
  Menu(CMD_IMPORT_REPOSITORY);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text,
            "This version limit -\nYou cannot import attribute repository\nfrom model designed "
            "for different DB server.");
  EXPECT_EQ(gModel.attributes.Count(), 0);

  // A direct assignment does not touch gShell.modified, so the flag checked below comes from the
  // import.
  gModel.stamp.server = SERVER_MSSQL;  // as the server dialog would choose it
  fileAnswers = {kShop};
  Menu(CMD_IMPORT_REPOSITORY);
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_EQ(gModel.attributes.Count(), 11);
  // The example has four entities as well, but only its attributes may be taken over.
  EXPECT_EQ(gModel.entities.Count(), 0);
  EXPECT_EQ(gShell.modified, 1);

  Menu(CMD_IMPORT_REPOSITORY);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].text,
            "This version limit -\nYou can import attribute repository\nonly into empty model.");
  // Still two dialogs: a filled repository is refused before a file is asked for, whereas the
  // server mismatch shows only once the file has been chosen.
  EXPECT_EQ(fileDialogs.size(), 2u);
}

TEST_F(FileTest, ExitAsksAndCancelKeepsTheWindow) {
  NewEntityAt(250, 200);
  boxAnswers = {IDCANCEL};
  Menu(CMD_EXIT);
  EXPECT_TRUE(IsWindow(main));
  EXPECT_EQ(boxes.back().text, "Save changes?");
  // A save that fails stops the closing too.
  boxAnswers = {IDYES};
  fileAnswers = {File("none/x.ker")};
  Menu(CMD_EXIT);
  EXPECT_TRUE(IsWindow(main));
  EXPECT_EQ(boxes.back().type, MB_OK | MB_ICONERROR);
  boxAnswers = {IDNO};
  Menu(CMD_EXIT);
  EXPECT_FALSE(IsWindow(main));
  // Closing the window also empties the model.
  EXPECT_EQ(gModel.entities.Count(), 0);
}

// Does not start the program in its set-up, because commandLine must be filled before StartProgram
// reads it.
class StartupTest : public ShellTest {};

TEST_F(StartupTest, CommandLineRules) {
  struct {
    std::string line;
    std::string title;
    int entities;
    size_t boxes;
  } cases[] = {
      {"a.k", "Kor Data Modeller - [Untitled]", 0, 0},                // shorter than 5: ignored
      {"\"" + kShop + "\"", "Kor Data Modeller - [Untitled]", 0, 1},  // quotes kept: no such file
      {kShop, "Kor Data Modeller - [" + kShop + "]", 4, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    boxes.clear();
    commandLine = c.line;
    StartProgram();
    EXPECT_EQ(Title(), c.title);
    EXPECT_EQ(gModel.entities.Count(), c.entities);
    EXPECT_EQ(boxes.size(), c.boxes);
    if (c.boxes) {
      // The message repeats the argument as given, quotes included.
      EXPECT_NE(boxes[0].text.find(c.line), std::string::npos);
    }
    gShell.modified = 0;
    // Each row starts the program anew, so the old window and its pending messages are cleared
    // away first.
    DestroyWindow(main);
    PumpMessages();
  }
}
