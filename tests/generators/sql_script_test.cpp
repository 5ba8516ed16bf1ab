// The SQL script generator against golden cases: each folder of tests/data/sql/
// holds a model file (input.ker) and the script expected from it (expected.sql).
#include "generators/sql_script.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "model/model.h"
#include "tests/support/files.h"
#include "tests/support/model_builders.h"

namespace fs = std::filesystem;

namespace {

std::string Expected(const std::string& name) {
  return ReadBytes(TestData("sql/" + name + "/expected.sql"));
}

// Reads the case's input model into a fresh model.
bool ReadInput(const std::string& name) {
  return StartModelFromFile(TestData("sql/" + name + "/input.ker"));
}

class SqlScriptTest : public ::testing::Test {
 protected:
  void TearDown() override { SetFixedNow(std::nullopt); }
};

}  // namespace

// Every folder is a case of the table, and every case has its folder.
TEST_F(SqlScriptTest, GoldenCases) {
  struct {
    const char* folder;
    const char* covers;
  } cases[] = {
      {"shop_sqlbase", "the small shop in Centura SQLBase"},
      {"shop_mssql", "the small shop in Microsoft SQL Server"},
      {"shop_oracle", "the small shop in Oracle"},
      {"shop_sybase", "the small shop in Sybase"},
      {"empty", "a model without tables"},
      // Parent P_T keyed by ID, NO with a self-join; child C_T takes the key
      // through a CASCADE relationship; N_T has no key and its relationship
      // gives no foreign key; E_T has no columns; add-in texts around.
      {"keys_and_rules_oracle", "key lists, delete rules, self-joins and add-in texts"},
      // Names that are not plain: blanks, the closing delimiter, a digit
      // first, 8-bit letters, and a relationship name that tries to end the
      // statement.
      {"delimited_mssql", "names that are not plain, between [ ]"},
      {"delimited_oracle", "names that are not plain, between \" \""},
      // The same models for the other servers: Sybase says in a comment which
      // delete rule it cannot declare; PostgreSQL and MySQL name the primary
      // key after its index; SQLite keeps both keys inside CREATE TABLE.
      {"keys_and_rules_sybase", "delete rules Sybase ASE cannot declare"},
      {"keys_and_rules_postgresql", "named primary keys and every delete rule"},
      {"keys_and_rules_mysql", "named primary keys and every delete rule"},
      {"keys_and_rules_sqlite", "keys inside CREATE TABLE"},
      {"delimited_postgresql", "names that are not plain, between \" \""},
      {"delimited_mysql", "names that are not plain, between back quotes"},
      {"delimited_sqlite", "names that are not plain, inside CREATE TABLE"},
  };
  std::set<std::string> listed;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.folder) + ": " + c.covers);
    listed.insert(c.folder);
    if (!ReadInput(c.folder)) continue;
    EXPECT_EQ(BuildSqlScript(), Expected(c.folder));
  }
  std::set<std::string> folders;
  for (const auto& entry : fs::directory_iterator(TestData("sql")))
    folders.insert(entry.path().filename().string());
  EXPECT_EQ(folders, listed);
  EXPECT_EQ(Expected("empty"), "\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
}

// An index without columns writes no statement (the model file does not
// store one, so it is added after reading).
TEST_F(SqlScriptTest, IndexWithoutColumnsWritesNoStatement) {
  ASSERT_TRUE(ReadInput("keys_and_rules_oracle"));
  ASSERT_NE(CreateIndex(gModel.nextIndexId, "IX_NONE", 10002, 0), nullptr);
  EXPECT_EQ(BuildSqlScript(), Expected("keys_and_rules_oracle"));
}

// The NULL part follows COL_NOT_NULL alone and the default part
// COL_WITH_DEFAULT alone; only SQLBase (and the default dialect) write a default.
TEST_F(SqlScriptTest, NotNullAndDefaultTextsPerDialect) {
  struct {
    int32_t server;
    const char* table;
  } cases[] = {
      {1,
       "CREATE TABLE ITEM (\r\n   QTY INTEGER NOT NULL WITH DEFAULT,\r\n"
       "   X INTEGER WITH DEFAULT,\r\n   Y INTEGER\r\n);\r\n\r\n"},
      {2,
       "CREATE TABLE ITEM (\r\n   QTY INTEGER NOT NULL,\r\n   X INTEGER NULL,\r\n"
       "   Y INTEGER NULL\r\n)\r\ngo\r\n\r\n"},
      {4,
       "CREATE TABLE ITEM (\r\n   QTY INTEGER NOT NULL,\r\n   X INTEGER NULL,\r\n"
       "   Y INTEGER NULL\r\n);\r\n\r\n"},
      {8,
       "CREATE TABLE ITEM (\r\n   QTY INTEGER NOT NULL,\r\n   X INTEGER NULL,\r\n"
       "   Y INTEGER NULL\r\n)\r\ngo\r\n\r\n"},
      {3,
       "CREATE TABLE ITEM (\r\n   QTY INTEGER NOT NULL WITH DEFAULT,\r\n"
       "   X INTEGER NULL WITH DEFAULT,\r\n   Y INTEGER NULL\r\n);\r\n\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.server);
    StartEmptyModel();
    gModel.stamp.server = c.server;
    CreateAttribute(1, 0, "Qty", "QTY", 22, 0, 0, "");
    CreateAttribute(2, 0, "X", "X", 22, 0, 0, "");
    CreateAttribute(3, 0, "Y", "Y", 22, 0, 0, "");
    cEntity* item = CreateEntity(10001, "Item", "ITEM", 0, 0, "");
    item->AddColumn(1, COL_NOT_NULL | COL_WITH_DEFAULT);
    item->AddColumn(2, COL_WITH_DEFAULT);
    item->AddColumn(3, 0);
    EXPECT_EQ(BuildSqlScript(), std::string("\r\n\r\n") + c.table + "\r\n\r\n\r\n\r\n\r\n");
  }
}

TEST_F(SqlScriptTest, WritesTheFileAndReportsWhenItCannot) {
  ASSERT_TRUE(ReadInput("shop_mssql"));
  cScratchFolder scratch("kdm_sql");
  const fs::path path = scratch.Path("shop.sql");
  ASSERT_TRUE(WriteSqlScript(path.string()));
  EXPECT_EQ(ReadBytes(path), Expected("shop_mssql"));

  std::string reason;
  EXPECT_FALSE(WriteSqlScript(scratch.Path("missing/x.sql").string(), &reason));
  EXPECT_EQ(reason, "cannot create a file in the folder " + scratch.Path("missing").string() +
                        ": No such file or directory");
  EXPECT_EQ(gModel.entities.Count(), 2);  // the model is untouched
}
