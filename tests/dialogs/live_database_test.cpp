// The desktop program and a live database, driven through its dialogs: "Deploy to database..."
// runs the model's script on an SQLite data source through the real ODBC driver, and
// "Reengineering..." with the "Database" choice reads it back. A source that cannot be reached
// shows the driver's diagnostic and changes nothing; the password goes nowhere. With
// KDM_SCREENSHOT_DIR set (under Xvfb) the dialogs are photographed. "Compare with database..."
// compares the open model with a database through the same driver and "Apply" runs the script
// on it, in one transaction that a refused statement rolls back whole.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

#include "dialogs/model_dialogs.h"
#include "live/live.h"
#include "modelfile/model_file.h"
#include "tests/dialogs/dialog_fixture.h"
#include "tests/support/change_cases.h"
#include "tests/support/files.h"
#include "tests/support/odbc_config.h"

namespace {

constexpr const char* TYPED_PASSWORD = "Dialog-0dbc-pass";

// The driver manager reads ODBCSYSINI and ODBCINI once, at the process's first ODBC call, and
// any test that opens the reverse-engineering dialog makes that call (the dialog lists the
// data sources). So the whole run points at one ODBC folder of its own from its start.
class cOdbcOfTheRun : public ::testing::Environment {
 public:
  void SetUp() override {
    folder_ = std::make_unique<cScratchFolder>("kdm_odbc");
    config_ = std::make_unique<cOdbcConfig>(folder_->Dir());
  }
  void TearDown() override {
    config_.reset();
    folder_.reset();
  }
  static cOdbcConfig& Config() { return *config_; }
  static const std::filesystem::path& Folder() { return folder_->Dir(); }

 private:
  static inline std::unique_ptr<cScratchFolder> folder_;
  static inline std::unique_ptr<cOdbcConfig> config_;
};
[[maybe_unused]] ::testing::Environment* const kOdbcOfTheRun =
    ::testing::AddGlobalTestEnvironment(new cOdbcOfTheRun);

class LiveDatabaseTest : public ProgramDialogTest {
 protected:
  // Under Xvfb: the dialog as the screen shows it, into KDM_SCREENSHOT_DIR.
  static void Photograph(HWND window, const std::string& name) {
    const char* photos = std::getenv("KDM_SCREENSHOT_DIR");
    if (!photos) return;
    ShowWindow(window, SW_SHOW);
    for (int i = 0; i < 5; ++i) {
      PumpMessages();
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    RECT r{};
    GetWindowRect(window, &r);
    const std::string command = "import -window root -crop " + std::to_string(r.right - r.left) +
                                "x" + std::to_string(r.bottom - r.top) + "+" +
                                std::to_string(r.left) + "+" + std::to_string(r.top) + " '" +
                                photos + "/" + name + ".png'";
    EXPECT_EQ(std::system(command.c_str()), 0) << name;
  }

  // The texts of the message boxes shown since the last call, each titled as the program's.
  std::vector<std::string> Said() {
    std::vector<std::string> texts;
    for (const auto& b : boxes) {
      EXPECT_EQ(b.caption, "Kor Data Modeller");
      texts.push_back(b.text);
    }
    boxes.clear();
    return texts;
  }

  static int EntryOf(HWND d, int id, const std::string& text) {
    const std::vector<std::string> entries = Entries(d, id, true);
    for (std::size_t i = 0; i < entries.size(); ++i)
      if (entries[i] == text) return static_cast<int>(i);
    ADD_FAILURE() << text << " is not offered";
    return -1;
  }
};

}  // namespace

TEST_F(LiveDatabaseTest, DeployAndReadBackThroughTheDialogs) {
  cOdbcConfig& odbc = cOdbcOfTheRun::Config();
  if (!odbc.HasDriver(cOdbcConfig::DRIVER_SQLITE))
    GTEST_SKIP() << "the SQLite ODBC driver is not installed (scripts/test.sh)";
  odbc.AddDataSource("kdm_sqlite", cOdbcConfig::DRIVER_SQLITE, {{"Database", File("live.db")}});
  odbc.AddDataSource("kdm_other", cOdbcConfig::DRIVER_SQLITE, {{"Database", File("other.db")}});

  gModel.stamp.server = SERVER_SQLITE;
  const int16_t custId = Attr("cust_id"), orderId = Attr("order_id");
  cEntity* customer = Table("customer", {{custId, COL_PRIMARY_KEY | COL_NOT_NULL}});
  cEntity* orders = Table("orders", {{orderId, COL_PRIMARY_KEY | COL_NOT_NULL}}, 300, 200);
  ASSERT_NE(Relate(customer, orders, 0, 1, ACTION_SET_NULL, ""), nullptr);
  StartProgram();
  gModel.stamp.server = SERVER_SQLITE;
  const std::string deployed = BuildModelFile();

  OnDialog("DLG_Deploy", [&](HWND d) {
    EXPECT_EQ(GetWindowTextString(d), "Deploy to database");
    EXPECT_EQ(Entries(d, IDC_DEPLOY_SOURCE, true),
              (std::vector<std::string>{"kdm_other", "kdm_sqlite"}));
    Select(d, IDC_DEPLOY_SOURCE, EntryOf(d, IDC_DEPLOY_SOURCE, "kdm_sqlite"));
    Type(d, IDC_DEPLOY_PASSWORD, TYPED_PASSWORD);
    EXPECT_FALSE(Checked(d, IDC_DEPLOY_DROP));
    Photograph(d, "dlg_deploy");
    ClickOn(d, IDOK);
  });
  Menu(CMD_DEPLOY_DATABASE);
  EXPECT_EQ(Said(),
            (std::vector<std::string>{"2 statements run on kdm_sqlite in one transaction"}));
  EXPECT_EQ(BuildModelFile(), deployed);  // deploying changes nothing of the model

  // Again: the tables are there; the refusal is shown and the dialog stays open.
  OnDialog("DLG_Deploy", [&](HWND d) {
    Select(d, IDC_DEPLOY_SOURCE, EntryOf(d, IDC_DEPLOY_SOURCE, "kdm_sqlite"));
    ClickOn(d, IDOK);
    const std::vector<std::string> said = Said();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].rfind("The server refused the statement\n\nCREATE TABLE customer", 0), 0u)
        << said[0];
    EXPECT_NE(said[0].find("HY000: [SQLite]table customer already exists"), std::string::npos)
        << said[0];
    EXPECT_NE(said[0].find("Nothing was changed: the whole script was rolled back."),
              std::string::npos);
    // A typed connection string, and the tables dropped first.
    Type(
        d, IDC_DEPLOY_SOURCE,
        cOdbcConfig::ConnectionString(cOdbcConfig::DRIVER_SQLITE, {{"Database", File("live.db")}}));
    ClickOn(d, IDC_DEPLOY_DROP);
    ClickOn(d, IDOK);
    const std::vector<std::string> done = Said();
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].rfind("4 statements run on DRIVER={KDM SQLite3};Database=", 0), 0u)
        << done[0];
  });
  Menu(CMD_DEPLOY_DATABASE);

  // Read back: a source that cannot be reached first, then the database.
  gShell.modified = 0;  // no question before the dialog
  OnDialog("DLG_Reeng", [&](HWND d) {
    EXPECT_EQ(gModel.entities.Count(), 0);
    ClickOn(d, IDC_REENG_DATABASE);
    for (int id : {IDC_REENG_DATABASE_NAME, IDC_REENG_USER, IDC_REENG_PASSWORD, IDC_REENG_SCHEMA})
      EXPECT_TRUE(Enabled(d, id)) << id;
    EXPECT_FALSE(Enabled(d, IDC_REENG_FILE_NAME));
    EXPECT_FALSE(Enabled(d, IDC_REENG_BROWSE));
    EXPECT_EQ(Entries(d, IDC_REENG_DATABASE_NAME, true),
              (std::vector<std::string>{"kdm_other", "kdm_sqlite"}));
    ClickOn(d, IDOK);
    EXPECT_EQ(Said(), (std::vector<std::string>{MSG_NO_SOURCE_CHOSEN}));
    Type(d, IDC_REENG_DATABASE_NAME, "no_such_source");
    Type(d, IDC_REENG_PASSWORD, TYPED_PASSWORD);
    ClickOn(d, IDOK);
    const std::vector<std::string> refused = Said();
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].rfind("The database cannot be read:\n\nIM002: ", 0), 0u) << refused[0];
    EXPECT_NE(refused[0].find("Data source name not found"), std::string::npos) << refused[0];
    EXPECT_EQ(gModel.entities.Count(), 0);
    Select(d, IDC_REENG_DATABASE_NAME, EntryOf(d, IDC_REENG_DATABASE_NAME, "kdm_sqlite"));
    Photograph(d, "dlg_reeng_database");
    ClickOn(d, IDOK);
    EXPECT_EQ(Said(), (std::vector<std::string>{
                          "2 tables, 3 columns, 2 keys, 1 relationships, 0 indexes; 0 "
                          "statements passed over, 0 not understood - read from kdm_sqlite"}));
  });
  Menu(CMD_REENGINEERING);
  EXPECT_EQ(gModel.stamp.server, SERVER_SQLITE);
  ASSERT_EQ(gModel.entities.Count(), 2);
  const cEntity* readOrders = FindEntity(FIRST_ENTITY_ID + 1);
  ASSERT_NE(readOrders, nullptr);
  EXPECT_EQ(readOrders->tableName, "orders");
  EXPECT_NE(Box(FIRST_ENTITY_ID), nullptr);
  EXPECT_NE(Box(FIRST_ENTITY_ID + 1), nullptr);
  ASSERT_EQ(gModel.relationships.Count(), 1);
  EXPECT_NE(Object(gModel.relationships.At(0)->id), nullptr);
  EXPECT_EQ(Title(), "Kor Data Modeller - [Untitled *]");

  // A source whose tables cannot be read, then Cancel: the model read before is back whole.
  const std::string before = BuildModelFile();
  boxAnswers.push_back(IDNO);  // "Save changes?"
  OnDialog("DLG_Reeng", [&](HWND d) {
    ClickOn(d, IDC_REENG_DATABASE);
    Type(d, IDC_REENG_DATABASE_NAME, "DRIVER={No Such Driver};Database=x");
    ClickOn(d, IDOK);
    const std::vector<std::string> refused = Said();
    ASSERT_EQ(refused.size(), 2u);  // the question, then the refusal
    EXPECT_EQ(refused[1].rfind("The database cannot be read:\n\n01000: ", 0), 0u) << refused[1];
    EXPECT_NE(refused[1].find("Can't open lib 'No Such Driver'"), std::string::npos) << refused[1];
    ClickOn(d, IDCANCEL);
  });
  Menu(CMD_REENGINEERING);
  EXPECT_EQ(BuildModelFile(), before);

  // The password typed reached no file of the run (model, profile, the ODBC set-up).
  for (const std::filesystem::path& folder : {dir, cOdbcOfTheRun::Folder()})
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
      if (!entry.is_regular_file()) continue;
      EXPECT_EQ(ReadBytes(entry.path()).find(TYPED_PASSWORD), std::string::npos) << entry.path();
    }
}

TEST_F(LiveDatabaseTest, CompareWithDatabaseAndApply) {
  cOdbcConfig& odbc = cOdbcOfTheRun::Config();
  if (!odbc.HasDriver(cOdbcConfig::DRIVER_SQLITE))
    GTEST_SKIP() << "the SQLite ODBC driver is not installed (scripts/test.sh)";
  const std::string connection =
      cOdbcConfig::ConnectionString(cOdbcConfig::DRIVER_SQLITE, {{"Database", File("cmp.db")}});
  const cLiveSource source{connection, "", "", ""};
  StartProgram();
  // The database: the base model, an order without a note.
  BuildChangeBase(SERVER_SQLITE);
  cDeployReport report;
  std::string error;
  ASSERT_TRUE(DeployModel(source, {}, report, error)) << error;
  ASSERT_TRUE(RunLiveScript(source,
                            "INSERT INTO CUSTOMER (CUST_ID, NAME) VALUES (1, 'Ann');"
                            "INSERT INTO ORDERS (ORDER_ID, CUST_ID) VALUES (1, 1);",
                            report, error))
      << error;
  // The open model: an index more, and the note that order lacks required.
  for (const cChangeCase& c : ChangeCases())
    if (std::string(c.name) == "add_index") c.change(SERVER_SQLITE);
  ChangeColumnFlags("ORDERS", "NOTE", COL_NOT_NULL, 0);
  const std::string before = BuildModelFile();
  gShell.modified = 0;

  OnDialog("DLG_PorovnaniDB", [&](HWND d) {
    EXPECT_EQ(GetWindowTextString(d), "Compare with database");
    ClickOn(d, IDOK);
    EXPECT_EQ(Said(), (std::vector<std::string>{MSG_NO_SOURCE_CHOSEN}));
    Type(d, IDC_DEPLOY_SOURCE, "DRIVER={No Such Driver};Database=x");
    ClickOn(d, IDOK);
    const std::vector<std::string> refused = Said();
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].rfind("The database cannot be read:\n\n01000: ", 0), 0u) << refused[0];
    EXPECT_EQ(BuildModelFile(), before);
    Type(d, IDC_DEPLOY_SOURCE, connection);
    Type(d, IDC_DEPLOY_PASSWORD, TYPED_PASSWORD);
    Photograph(d, "dlg_porovnani_db");
    ClickOn(d, IDOK);
  });
  OnDialog("DLG_Porovnani", [&](HWND d) {
    EXPECT_EQ(GetWindowTextString(d), "Compare with database");
    EXPECT_EQ(Text(d, IDC_CMP_OTHER), connection);
    EXPECT_EQ(Text(d, IDC_CMP_SCRIPT_LABEL), "Script for SQLite, from the database to this model:");
    EXPECT_EQ(
        Entries(d, IDC_CMP_DIFFERENCES),
        (std::vector<std::string>{
            "~ CUSTOMER (table changed)", "      + index IX_CUST_EMAIL (added): UNIQUE (EMAIL ASC)",
            "~ ORDERS (table changed)",
            "      ~ column NOTE (changed): NULL -> NOT NULL - may lose data"}));
    ShowWindow(d, SW_SHOW);
    EXPECT_TRUE(Visible(d, IDC_CMP_APPLY));
    EXPECT_TRUE(Enabled(d, IDC_CMP_APPLY));
    // With the destructive change ORDERS is rebuilt, and the order without a note stops it:
    // the whole script is rolled back, the index with it.
    ClickOn(d, IDC_CMP_DESTRUCTIVE);
    boxAnswers.push_back(IDYES);
    ClickOn(d, IDC_CMP_APPLY);
    const std::vector<std::string> failed = Said();
    ASSERT_EQ(failed.size(), 2u);
    EXPECT_EQ(failed[0],
              "Run the script on " + connection + "?\n\nIt holds the changes that may lose data.");
    EXPECT_EQ(failed[1].rfind("The server refused the statement\n\nINSERT INTO kdm_new_ORDERS", 0),
              0u)
        << failed[1];
    EXPECT_NE(failed[1].find("NOT NULL constraint failed"), std::string::npos) << failed[1];
    EXPECT_NE(failed[1].find("Nothing was changed: the whole script was rolled back."),
              std::string::npos)
        << failed[1];
    EXPECT_TRUE(Enabled(d, IDC_CMP_APPLY));
    // Asked, and not confirmed: nothing runs.
    ClickOn(d, IDC_CMP_DESTRUCTIVE);
    boxAnswers.push_back(IDNO);
    ClickOn(d, IDC_CMP_APPLY);
    EXPECT_EQ(Said().size(), 1u);
    Photograph(d, "dlg_porovnani_database");
    // Without it, the index is made.
    boxAnswers.push_back(IDYES);
    ClickOn(d, IDC_CMP_APPLY);
    const std::vector<std::string> done = Said();
    ASSERT_EQ(done.size(), 2u);
    EXPECT_EQ(done[0], "Run the script on " + connection +
                           "?\n\nThe changes that may lose data are left out.");
    EXPECT_EQ(done[1].rfind("4 statements run on " + connection + " in one transaction", 0), 0u)
        << done[1];
    EXPECT_FALSE(Enabled(d, IDC_CMP_APPLY));
    EXPECT_EQ(Text(d, IDC_CMP_SCRIPT_LABEL), "Script (applied to " + connection + "):");
    ClickOn(d, IDCANCEL);
  });
  Menu(CMD_COMPARE_DATABASE);
  EXPECT_EQ(BuildModelFile(), before);  // comparing and applying change nothing of the model
  EXPECT_EQ(gShell.modified, 0);

  // Compared again, the database has the new index; the required note is all that differs.
  OnDialog("DLG_PorovnaniDB", [&](HWND d) {
    EXPECT_EQ(Text(d, IDC_DEPLOY_SOURCE), "");  // a new comparison starts afresh
    Type(d, IDC_DEPLOY_SOURCE, connection);
    ClickOn(d, IDOK);
  });
  OnDialog("DLG_Porovnani", [&](HWND d) {
    EXPECT_EQ(Entries(d, IDC_CMP_DIFFERENCES),
              (std::vector<std::string>{
                  "~ ORDERS (table changed)",
                  "      ~ column NOTE (changed): NULL -> NOT NULL - may lose data"}));
    ClickOn(d, IDCANCEL);
  });
  Menu(CMD_COMPARE_DATABASE);
  EXPECT_EQ(BuildModelFile(), before);

  for (const std::filesystem::path& folder : {dir, cOdbcOfTheRun::Folder()})
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
      if (!entry.is_regular_file()) continue;
      EXPECT_EQ(ReadBytes(entry.path()).find(TYPED_PASSWORD), std::string::npos) << entry.path();
    }
}
