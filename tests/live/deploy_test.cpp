// A model deployed to each server through its ODBC driver and read back is the
// same model; a script the server refuses is rolled back where the server's
// schema changes are transactional and stops at the failing statement elsewhere;
// "drop existing tables first" makes a second deployment succeed.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "generators/sql_script.h"
#include "live/live.h"
#include "model/model.h"
#include "tests/live/live_servers.h"
#include "tests/support/files.h"
#include "tests/support/model_builders.h"

namespace {

int16_t TypeOf(const char* name, int16_t kind) {
  const int16_t id = FindDataTypeByName(name, kind);
  EXPECT_NE(id, 0) << name;
  return id;
}

// DEPT (composite key, unique index on its name), EMP joining itself and taking
// DEPT's key (both SET NULL) with a DESC index, TASK taking EMP's key into its
// own (CASCADE); the tables in name order, as a catalogue lists them. Types the
// server keeps as they are written. SQLite keeps no names of foreign keys, so
// its model leaves them to the model (REL_n).
void BuildDeployModel(int32_t server) {
  StartEmptyModel();
  gModel.stamp.server = server;
  BuildDataTypes();
  const bool mysql = server == SERVER_MYSQL;
  const int16_t integer = TypeOf(mysql ? "INT" : "INTEGER", TYPE_PLAIN);
  const int16_t number = TypeOf(mysql ? "DECIMAL" : "NUMERIC", TYPE_PRECISION);
  const bool named = server != SERVER_SQLITE;
  cEntity* dept = MakeEntity("dept");
  dept->AddColumn(MakeAttribute("dept_id", integer), COL_PRIMARY_KEY | COL_NOT_NULL);
  dept->AddColumn(MakeAttribute("site", TypeOf("CHAR", TYPE_LENGTH), 4),
                  COL_PRIMARY_KEY | COL_NOT_NULL);
  const int16_t name = MakeAttribute("name", TypeOf("VARCHAR", TYPE_LENGTH), 40);
  dept->AddColumn(name, COL_NOT_NULL);
  dept->AddColumn(MakeAttribute("budget", number, 12, 2), 0);
  cEntity* emp = MakeEntity("emp");
  const int16_t empId = MakeAttribute("emp_id", integer);
  emp->AddColumn(empId, COL_PRIMARY_KEY | COL_NOT_NULL);
  const int16_t hired = MakeAttribute("hired", TypeOf("DATE", TYPE_PLAIN));
  emp->AddColumn(hired, COL_NOT_NULL);
  cEntity* task = MakeEntity("task");
  task->AddColumn(MakeAttribute("task_no", integer), COL_PRIMARY_KEY | COL_NOT_NULL);
  ASSERT_NE(MakeRelationship(emp, emp, 0, 1, ACTION_SET_NULL, named ? "emp_boss" : ""), nullptr);
  ASSERT_NE(MakeRelationship(dept, emp, 0, 1, ACTION_SET_NULL, named ? "emp_dept" : ""), nullptr);
  ASSERT_NE(MakeRelationship(emp, task, 1, 0, ACTION_CASCADE, named ? "task_emp" : ""), nullptr);
  // The columns a SET NULL rule empties must take NULL (MariaDB refuses the key otherwise).
  for (cColumn& c : emp->columns)
    if ((c.flags & COL_FOREIGN_KEY) && !(c.flags & COL_PRIMARY_KEY))
      c.flags &= static_cast<uint16_t>(~COL_NOT_NULL);
  cIndex* unique = CreateIndex(gModel.nextIndexId, "dept_name", dept->id, IDX_UNIQUE);
  ASSERT_NE(unique, nullptr);
  unique->AddIndexColumn(name, 0);
  cIndex* byDate = CreateIndex(gModel.nextIndexId, "emp_hired", emp->id, 0);
  ASSERT_NE(byDate, nullptr);
  byDate->AddIndexColumn(hired, 1);
  byDate->AddIndexColumn(empId, 0);
}

// The model as its script and the kinds of its relationships.
std::string ModelText() {
  std::string text = BuildSqlScript();
  for (const cRelationship* r : gModel.relationships)
    text += r->name + " " + FindEntity(r->parentEntityId)->tableName + "->" +
            FindEntity(r->childEntityId)->tableName + " identifying " +
            std::to_string(r->identifying) + " nulls " + std::to_string(r->nullsAllowed) +
            " action " + std::to_string(r->deleteAction) + "\n";
  return text;
}

// Deploys the model, reads the source back and expects the same model.
void ExpectRoundTrip(int32_t server, const std::string& connection, const std::string& password) {
  BuildDeployModel(server);
  const std::string deployed = ModelText();
  cLiveSource source{connection, "", password, ""};
  cDeployReport report;
  std::string error;
  ASSERT_TRUE(DeployModel(source, {}, report, error))
      << error << (report.failed.empty() ? "" : "\n" + report.failed[0].statement);
  EXPECT_TRUE(report.failed.empty());
  EXPECT_EQ(report.executed, report.statements);
  EXPECT_EQ(report.transactional, server != SERVER_MYSQL);

  StartEmptyModel();
  cReverseSummary summary;
  ASSERT_TRUE(ReadLiveModel(source, summary, error)) << error;
  EXPECT_EQ(gModel.stamp.server, server);
  EXPECT_EQ(ModelText(), deployed);

  // Again: the tables exist now, and the server refuses the first CREATE TABLE.
  BuildDeployModel(server);
  EXPECT_FALSE(DeployModel(source, {}, report, error));
  ASSERT_EQ(report.failed.size(), 1u);
  EXPECT_EQ(report.failed[0].statement.rfind("CREATE TABLE dept", 0), 0u)
      << report.failed[0].statement;
  EXPECT_FALSE(report.failed[0].message.empty());
  EXPECT_EQ(report.failed[0].sqlState.size(), 5u) << report.failed[0].sqlState;
  // Dropping them first makes the same deployment succeed.
  cDeployOptions drop;
  drop.dropExisting = true;
  EXPECT_TRUE(DeployModel(source, drop, report, error)) << error;
  EXPECT_TRUE(report.failed.empty());
  StartEmptyModel();
  ASSERT_TRUE(ReadLiveModel(source, summary, error)) << error;
  EXPECT_EQ(ModelText(), deployed);
}

TEST(LiveDeploy, PostgreSqlRoundTrip) {
  REQUIRE_PG();
  std::string why;
  ASSERT_TRUE(LiveServers().NewPgDatabase("deploy_pg", &why)) << why;
  ExpectRoundTrip(SERVER_POSTGRESQL, LiveServers().PgConnection("deploy_pg"), LIVE_PASSWORD);
}

TEST(LiveDeploy, MariaDbRoundTrip) {
  REQUIRE_MARIA();
  std::string why;
  ASSERT_TRUE(LiveServers().NewMariaDatabase("deploy_my", &why)) << why;
  ExpectRoundTrip(SERVER_MYSQL, LiveServers().MariaConnection("deploy_my"), "");
}

TEST(LiveDeploy, SqliteRoundTrip) {
  REQUIRE_SQLITE();
  cScratchFolder scratch;
  ExpectRoundTrip(SERVER_SQLITE, LiveServers().SqliteConnection(scratch.Path("deploy.db").string()),
                  "");
}

// A table of the model that is there already: PostgreSQL rolls the whole
// script back; MariaDB has run the statements before the failing one.
TEST(LiveDeploy, RefusedStatementRollsBackOrStops) {
  REQUIRE_PG();
  REQUIRE_MARIA();
  const cLiveServers& s = LiveServers();
  std::string why;
  ASSERT_TRUE(s.NewPgDatabase("refuse_pg", &why)) << why;
  ASSERT_TRUE(s.NewMariaDatabase("refuse_my", &why)) << why;
  ASSERT_EQ(RunCommand(s.pg.Client() + " -d refuse_pg -c 'CREATE TABLE task (x integer)'").status,
            0);
  ASSERT_EQ(RunCommand(s.maria.Client() + " refuse_my -e 'CREATE TABLE task (x int)'").status, 0);

  struct cCase {
    int32_t server;
    std::string connection, password;
    std::string tablesAfter;  // the tables on the server afterwards
  };
  const cCase cases[] = {
      {SERVER_POSTGRESQL, s.PgConnection("refuse_pg"), LIVE_PASSWORD, "task\n"},
      {SERVER_MYSQL, s.MariaConnection("refuse_my"), "", "dept\nemp\ntask\n"},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(ServerName(c.server));
    BuildDeployModel(c.server);
    cDeployReport report;
    std::string error;
    EXPECT_FALSE(DeployModel({c.connection, "", c.password, ""}, {}, report, error));
    ASSERT_EQ(report.failed.size(), 1u);
    EXPECT_EQ(report.failed[0].statement.rfind("CREATE TABLE task", 0), 0u)
        << report.failed[0].statement;
    EXPECT_EQ(report.failed[0].sqlState, c.server == SERVER_POSTGRESQL ? "42P07" : "42S01");
    EXPECT_NE(report.failed[0].message.find("already exists"), std::string::npos)
        << report.failed[0].message;
    EXPECT_NE(error.find(report.failed[0].sqlState), std::string::npos) << error;
    const cCommandResult tables =
        c.server == SERVER_POSTGRESQL
            ? RunCommand(s.pg.Client() + " -d refuse_pg -A -t -c " +
                         ShellWord("SELECT tablename FROM pg_tables WHERE schemaname = 'public' "
                                   "ORDER BY 1"))
            : RunCommand(s.maria.Client() + " -N -B refuse_my -e 'SHOW TABLES'");
    EXPECT_EQ(tables.output, c.tablesAfter);
    EXPECT_EQ(report.executed, c.server == SERVER_POSTGRESQL ? 0 : 4);
  }
}

TEST(LiveDeploy, SplitsScriptsIntoStatements) {
  struct cCase {
    const char* name;
    const char* script;
    std::vector<std::string> statements;
  };
  const cCase cases[] = {
      {"semicolons",
       "CREATE TABLE a (x INT);\r\nCREATE TABLE b (y INT);\r\n",
       {"CREATE TABLE a (x INT)", "CREATE TABLE b (y INT)"}},
      {"go lines",
       "CREATE TABLE a (x INT)\r\ngo\r\nCREATE TABLE b (y INT)\r\n GO \r\n",
       {"CREATE TABLE a (x INT)", "CREATE TABLE b (y INT)"}},
      {"comments dropped",
       "-- begin; not a statement\r\n/* a; b */\r\nDROP TABLE a;\r\n-- end",
       {"DROP TABLE a"}},
      {"quoted texts keep their semicolons",
       "INSERT INTO a VALUES ('x;''y');CREATE TABLE \"b;c\" ([d;]]] INT, `e;` INT);",
       {"INSERT INTO a VALUES ('x;''y')", "CREATE TABLE \"b;c\" ([d;]]] INT, `e;` INT)"}},
      {"a word starting with go", "SELECT 1 AS\ngood;", {"SELECT 1 AS\ngood"}},
      {"nothing", "\r\n-- only a comment\r\n;;\r\n", {}},
  };
  for (const cCase& c : cases) EXPECT_EQ(SplitSqlStatements(c.script), c.statements) << c.name;
}

}  // namespace

namespace {

// "Drop existing tables first" into an empty database drops nothing, even where another
// database (MariaDB) or schema (PostgreSQL) of the server holds tables of the model's names.
TEST(LiveDeploy, DroppingFirstTouchesOnlyTheTargetDatabase) {
  REQUIRE_PG();
  REQUIRE_MARIA();
  const cLiveServers& s = LiveServers();
  std::string why;
  ASSERT_TRUE(s.NewPgDatabase("drop_pg", &why)) << why;
  ASSERT_TRUE(s.NewMariaDatabase("drop_my", &why)) << why;
  ASSERT_TRUE(s.NewMariaDatabase("drop_my_other", &why)) << why;
  ASSERT_EQ(RunCommand(s.pg.Client() + " -d drop_pg -c " +
                       ShellWord("CREATE SCHEMA other; CREATE TABLE other.dept (x integer)"))
                .status,
            0);
  ASSERT_EQ(RunCommand(s.maria.Client() + " drop_my_other -e 'CREATE TABLE dept (x int)'").status,
            0);
  struct cCase {
    int32_t server;
    std::string connection, password;
  };
  const cCase cases[] = {
      {SERVER_POSTGRESQL, s.PgConnection("drop_pg"), LIVE_PASSWORD},
      {SERVER_MYSQL, s.MariaConnection("drop_my"), ""},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(ServerName(c.server));
    BuildDeployModel(c.server);
    cDeployOptions drop;
    drop.dropExisting = true;
    cDeployReport report;
    std::string error;
    EXPECT_TRUE(DeployModel({c.connection, "", c.password, ""}, drop, report, error)) << error;
    EXPECT_EQ(report.executed, report.statements);
  }
  // The other database's table is still there.
  EXPECT_EQ(RunCommand(s.maria.Client() + " -N -B drop_my_other -e 'SHOW TABLES'").output,
            "dept\n");
}

}  // namespace

namespace {

// The tables of an SQLite database, by name, one a line.
std::string SqliteTables(const std::string& path) {
  sqlite3* db = nullptr;
  std::string names;
  if (sqlite3_open(path.c_str(), &db) == SQLITE_OK)
    sqlite3_exec(
        db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name",
        [](void* out, int, char** values, char**) {
          *static_cast<std::string*>(out) += std::string(values[0]) + "\n";
          return 0;
        },
        &names, nullptr);
  sqlite3_close(db);
  return names;
}

// SQLite changes its schema inside a transaction too: a refused CREATE TABLE takes back the
// tables made before it.
TEST(LiveDeploy, SqliteRollsBackTheTablesMadeBeforeTheRefusal) {
  REQUIRE_SQLITE();
  cScratchFolder scratch;
  const std::string path = scratch.Path("refuse.db").string();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE task (x integer)", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  BuildDeployModel(SERVER_SQLITE);
  cDeployReport report;
  std::string error;
  EXPECT_FALSE(DeployModel({LiveServers().SqliteConnection(path), "", "", ""}, {}, report, error));
  ASSERT_EQ(report.failed.size(), 1u);
  EXPECT_EQ(report.failed[0].statement.rfind("CREATE TABLE task", 0), 0u);
  EXPECT_TRUE(report.transactional);
  EXPECT_EQ(SqliteTables(path), "task\n");
}

}  // namespace
