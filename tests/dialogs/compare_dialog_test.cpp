// "Compare with model...": the open model compared with a model file chosen by
// the user: the differences as a tree with their kind, the script preview
// with and without the destructive changes, "Save script..." through the safe
// write; the open model stays exactly as it was. Refused while a relationship
// is drawn; a file that is not a model is named in a message.
#include <cstdlib>

#include "compare/migration.h"
#include "modelfile/model_file.h"
#include "tests/dialogs/dialog_fixture.h"
#include "tests/support/change_cases.h"
#include "tests/support/files.h"

using CompareDialogTest = ProgramDialogTest;

namespace {

const cChangeCase& Case(const std::string& name) {
  static const std::vector<cChangeCase> cases = ChangeCases();
  for (const cChangeCase& c : cases)
    if (c.name == name) return c;
  ADD_FAILURE() << name;
  return cases[0];
}

// The base model written as the other model file; the open model is the base
// with a column dropped and another widened.
std::string MakeModels(const std::filesystem::path& dir) {
  BuildChangeBase(SERVER_POSTGRESQL);
  const std::string other = (dir / "deployed.ker").string();
  EXPECT_TRUE(WriteModelFile(other));
  Case("drop_column").change(SERVER_POSTGRESQL);
  Case("widen_varchar").change(SERVER_POSTGRESQL);
  return other;
}

// The script the dialog must show, made the way kdm diff makes it.
std::string ExpectedScript(const std::string& other, bool destructive) {
  const std::string current = BuildModelFile();
  cSchema a, b;
  DescribeSchema(gModel, b);
  ClearModel();
  EXPECT_TRUE(ReadModelFile(other, false));
  DescribeSchema(gModel, a);
  ClearModel();
  cModelFileReader reader;
  EXPECT_TRUE(ReadModelBytes(reader, current.data(), current.size(), false));
  cSchemaDiff diff;
  CompareSchemas(a, b, {}, diff);
  return BuildMigrationScript(a, b, diff, destructive);
}

}  // namespace

TEST_F(CompareDialogTest, ListsTheDifferencesShowsAndSavesTheScript) {
  StartProgram();
  const std::string other = MakeModels(dir);
  const std::string safe = ExpectedScript(other, false);
  const std::string full = ExpectedScript(other, true);
  const std::string before = BuildModelFile();
  gShell.modified = 0;
  const std::string saved = (dir / "change.sql").string();

  fileAnswers.push_back(other);
  OnDialog("DLG_Porovnani", [&](HWND d) {
    EXPECT_EQ(GetWindowTextString(d), "Compare with model");
    // "Apply" is for a database only.
    ShowWindow(d, SW_SHOW);
    EXPECT_TRUE(Visible(d, IDC_CMP_SAVE));
    EXPECT_FALSE(Visible(d, IDC_CMP_APPLY));
    EXPECT_EQ(Text(d, IDC_CMP_OTHER), other);
    EXPECT_EQ(Text(d, IDC_CMP_SCRIPT_LABEL),
              "Script for PostgreSQL, from the other model to this one:");
    EXPECT_EQ(Entries(d, IDC_CMP_DIFFERENCES),
              (std::vector<std::string>{
                  "~ CUSTOMER (table changed)",
                  "      ~ column EMAIL (changed): VARCHAR (60) -> VARCHAR (120)",
                  "      - column CITY (removed): VARCHAR (30) NULL - may lose data"}));
    EXPECT_FALSE(Checked(d, IDC_CMP_DESTRUCTIVE));
    const std::string shown = Text(d, IDC_CMP_SCRIPT);
    EXPECT_NE(shown.find("-- left out, may lose data: drop column CUSTOMER.CITY"),
              std::string::npos)
        << shown;
    EXPECT_EQ(shown.find("DROP COLUMN"), std::string::npos) << shown;

    ClickOn(d, IDC_CMP_DESTRUCTIVE);
    EXPECT_NE(Text(d, IDC_CMP_SCRIPT).find("ALTER TABLE CUSTOMER DROP COLUMN CITY;"),
              std::string::npos);
    if (const char* shots = std::getenv("KDM_DIALOG_SHOTS")) {
      PumpMessages();
      EXPECT_TRUE(GrabWindow(d).SavePng(std::string(shots) + "/dlg_porovnani.png"));
    }

    fileAnswers.push_back(saved);
    ClickOn(d, IDC_CMP_SAVE);
    EXPECT_EQ(ReadBytes(saved), full);
    EXPECT_EQ(Text(d, IDC_CMP_SCRIPT_LABEL), "Script (saved as " + saved + "):");

    // A folder that does not exist: the message names the file, nothing is written.
    const std::string nowhere = (dir / "missing" / "change.sql").string();
    fileAnswers.push_back(nowhere);
    ClickOn(d, IDC_CMP_SAVE);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text.rfind("The script could not be written:\n" + nowhere + "\n", 0), 0u)
        << boxes[0].text;
    EXPECT_FALSE(std::filesystem::exists(nowhere));

    ClickOn(d, IDC_CMP_DESTRUCTIVE);
    EXPECT_FALSE(Checked(d, IDC_CMP_DESTRUCTIVE));
    EXPECT_EQ(Text(d, IDC_CMP_SCRIPT).find("DROP COLUMN"), std::string::npos);
    // Over the script saved before, as the overwrite question allows.
    boxes.clear();
    boxAnswers.push_back(IDYES);
    fileAnswers.push_back(saved);
    ClickOn(d, IDC_CMP_SAVE);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, saved + " already exists.\nDo you want to replace it?");
    EXPECT_EQ(ReadBytes(saved), safe);

    ClickOn(d, IDCANCEL);
  });
  Menu(CMD_COMPARE_MODEL);
  ASSERT_EQ(opened, (std::vector<std::string>{"DLG_Porovnani"}));
  ASSERT_GE(fileDialogs.size(), 1u);
  EXPECT_FALSE(fileDialogs[0].save);
  EXPECT_TRUE(fileDialogs[1].save);
  EXPECT_EQ(fileDialogs[1].defaultExtension, "sql");
  EXPECT_EQ(BuildModelFile(), before);
  EXPECT_EQ(gShell.modified, 0);
}

TEST_F(CompareDialogTest, AModelAgainstItselfIsEqual) {
  StartProgram();
  BuildChangeBase(SERVER_SQLITE);
  const std::string other = (dir / "same.ker").string();
  ASSERT_TRUE(WriteModelFile(other));
  fileAnswers.push_back(other);
  OnDialog("DLG_Porovnani", [&](HWND d) {
    EXPECT_EQ(Entries(d, IDC_CMP_DIFFERENCES), (std::vector<std::string>{"The models are equal."}));
    EXPECT_EQ(Text(d, IDC_CMP_SCRIPT).find("ALTER"), std::string::npos);
    ClickOn(d, IDCANCEL);
  });
  Menu(CMD_COMPARE_MODEL);
  EXPECT_EQ(opened.size(), 1u);
}

TEST_F(CompareDialogTest, AFileThatIsNotAModelIsNamedAndTheModelStays) {
  StartProgram();
  BuildChangeBase(SERVER_MYSQL);
  const std::string before = BuildModelFile();
  const std::string other = (dir / "notes.ker").string();
  WriteBytes(other, "not a model\r\n");
  fileAnswers.push_back(other);
  Menu(CMD_COMPARE_MODEL);
  EXPECT_TRUE(opened.empty());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "The model file cannot be read:\n" + other +
                               "\nnot a model file: the file ends within its header");
  EXPECT_EQ(boxes[0].type & MB_ICONERROR, MB_ICONERROR);
  EXPECT_EQ(BuildModelFile(), before);
}

TEST_F(CompareDialogTest, RefusedWhileARelationshipIsDrawn) {
  StartProgram();
  CanvasMenu(700, 600, CMD_NEW_RELATIONSHIP_FK);
  ASSERT_NE(gShell.drawState, DRAW_IDLE);
  Menu(CMD_COMPARE_MODEL);
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(fileDialogs.empty());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text,
            "A relationship is being drawn -\nfinish or cancel it (right click)\nbefore comparing "
            "the model.");
}
