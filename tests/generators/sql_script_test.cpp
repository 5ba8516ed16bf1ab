// The SQL script generator against literal expected scripts (tests/data/sql/).
#include "generators/sql_script.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../modelfile/sample_models.h"
#include "model/model.h"

namespace fs = std::filesystem;

namespace {

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Expected(const std::string& name) {
  return ReadBytes(fs::path(KDM_TEST_DATA) / "sql" / name / "expected.sql");
}

// Parent P_T keyed by ID, NO with a self-join; child C_T takes the key
// through a CASCADE relationship; N_T has no key and its relationship gives no
// foreign key; E_T has no columns; add-in texts around.
void BuildEdgeModel() {
  StartEmptyModel();
  gModel.stamp.server = 4;
  CreateAttribute(1, 0, "Id", "ID", 22, 0, 0, "");
  CreateAttribute(2, 0, "No", "NO", 22, 0, 0, "");
  CreateAttribute(3, 0, "Name", "NAME", 49, 20, 0, "");
  cEntity* p = CreateEntity(10001, "P", "P_T", 0, 0, "");
  p->AddColumn(1, COL_PRIMARY_KEY | COL_NOT_NULL);
  p->AddColumn(2, COL_PRIMARY_KEY | COL_NOT_NULL);
  CreateEntity(10002, "C", "C_T", 0, 0, "")->AddColumn(3, 0);
  CreateEntity(10003, "E", "E_T", 0, 0, "");
  CreateEntity(10004, "N", "N_T", 0, 0, "")->AddColumn(3, 0);
  CreateRelationship(1, 10001, 10002, -1, -1, 0, 1, ACTION_CASCADE, "R_CASCADE", "", false);
  CreateRelationship(2, 10001, 10001, -1, -1, 0, 1, ACTION_SET_NULL, "R_SELF", "", false);
  CreateRelationship(3, 10004, 10002, -1, -1, 0, 0, ACTION_RESTRICT, "R_NOKEY", "", false);
  cIndex* x = CreateIndex(gModel.nextIndexId, "IX_C", 10002, IDX_UNIQUE);
  x->AddIndexColumn(3, 1);
  x->AddIndexColumn(1, 0);
  CreateIndex(gModel.nextIndexId, "IX_NONE", 10002, 0);  // no columns: no statement
  gModel.addIn.beginText = "-- begin\r\n";
  gModel.addIn.endText = "-- end";
}

// Names that are not plain: blanks, the closing delimiter, a digit first,
// 8-bit letters, and a relationship name that tries to end the statement.
void BuildDelimitedModel(int32_t server) {
  StartEmptyModel();
  gModel.stamp.server = server;
  CreateAttribute(1, 0, "Line no", "LINE]NO", 22, 0, 0, "");
  CreateAttribute(2, 0, "Quantity", "Mno\x9estv\xed", 22, 0, 0, "");
  cEntity* line = CreateEntity(10001, "Order line", "ORDER LINE", 0, 0, "");
  line->AddColumn(1, COL_PRIMARY_KEY | COL_NOT_NULL);
  line->AddColumn(2, 0);
  CreateEntity(10002, "Second", "2ND", 0, 0, "");
  CreateRelationship(1, 10001, 10002, -1, -1, 0, 0, ACTION_RESTRICT, "FK-1; DROP TABLE X", "",
                     false);
  CreateIndex(gModel.nextIndexId, "IX \"A\"", 10001, 0)->AddIndexColumn(2, 1);
}

class SqlScriptTest : public ::testing::Test {
 protected:
  void TearDown() override { SetFixedNow(std::nullopt); }
};

}  // namespace

TEST_F(SqlScriptTest, WorkedExampleInEveryDialect) {
  struct {
    int32_t server;
    const char* expected;
  } cases[] = {
      {1, "worked_sqlbase"}, {2, "worked_mssql"}, {4, "worked_oracle"}, {8, "worked_sybase"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    BuildWorkedExample(c.server);
    EXPECT_EQ(BuildSqlScript(), Expected(c.expected));
  }
}

TEST_F(SqlScriptTest, EmptyModelIsSevenLineBreaks) {
  StartEmptyModel();
  EXPECT_EQ(BuildSqlScript(), Expected("empty"));
  EXPECT_EQ(Expected("empty"), "\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
}

TEST_F(SqlScriptTest, KeysListsRulesSelfJoinsAndAddInTexts) {
  BuildEdgeModel();
  EXPECT_EQ(BuildSqlScript(), Expected("edges_oracle"));
}

TEST_F(SqlScriptTest, NamesThatAreNotPlainAreDelimited) {
  for (int32_t server : {2, 4}) {
    SCOPED_TRACE(server);
    BuildDelimitedModel(server);
    EXPECT_EQ(BuildSqlScript(), Expected(server == 2 ? "delimited_mssql" : "delimited_oracle"));
  }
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
  BuildWorkedExample(2);
  fs::path path = fs::temp_directory_path() / ("kdm_sql_" + std::to_string(::getpid()) + ".sql");
  ASSERT_TRUE(WriteSqlScript(path.string()));
  EXPECT_EQ(ReadBytes(path), Expected("worked_mssql"));
  fs::remove(path);

  std::string reason;
  EXPECT_FALSE(WriteSqlScript("/nonexistent-folder/x.sql", &reason));
  EXPECT_EQ(reason, "cannot create the file: No such file or directory");
  EXPECT_EQ(gModel.entities.Count(), 2);  // the model is untouched
}
