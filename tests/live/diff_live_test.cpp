// The model compared with a live database through ODBC, on each server: the
// base model deployed and filled with rows compares equal to its database
// (kdm diff --connect exits 0); for each change case, the script kdm diff
// writes from the database to the changed model, run through the deploy path,
// leaves a database that reads back through ODBC as the changed model, and
// every table that stays keeps its rows unless the case is destructive.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "compare/migration.h"
#include "generators/sql_script.h"
#include "live/live.h"
#include "live/odbc_connection.h"
#include "model/model.h"
#include "model/sqlname.h"
#include "modelfile/model_file.h"
#include "tests/live/live_servers.h"
#include "tests/support/change_cases.h"
#include "tests/support/files.h"

namespace {

constexpr int ROWS = 3;
constexpr int EXIT_DIFFERENT = 3;

// INSERTs of ROWS rows into every table, parents first (table order is):
// row i holds i in every number and 'v' i in every text, so foreign keys
// find their parents.
std::string InsertRows(const cSchema& schema) {
  std::string out;
  for (const cSchemaTable& t : schema.tables)
    for (int i = 1; i <= ROWS; ++i) {
      std::string names, values;
      for (const cSchemaColumn& c : t.columns) {
        if (!names.empty()) {
          names += ", ";
          values += ", ";
        }
        AppendSqlName(names, c.name, schema.server);
        const bool text = c.typeName.find("CHAR") != std::string::npos;
        values += text ? "'v" + std::to_string(i) + "'" : std::to_string(i);
      }
      out += "INSERT INTO ";
      AppendSqlName(out, t.name, schema.server);
      out += " (" + names + ") VALUES (" + values + ");\n";
    }
  return out;
}

// The rows of `table` through ODBC; -1 when it cannot be counted (no such table).
long CountRows(const cLiveSource& source, const std::string& table) {
  cOdbcConnection connection;
  std::string error;
  if (!connection.Open(source, error)) return -1;
  cOdbcStatement s(connection);
  std::string sql = "SELECT COUNT(*) FROM " + table;
  if (!Succeeded(SQLExecDirect(s.Handle(), reinterpret_cast<SQLCHAR*>(sql.data()),
                               static_cast<SQLINTEGER>(sql.size()))) ||
      !s.Fetch())
    return -1;
  return s.Number(1, -1);
}

cCommandResult RunKdm(const std::string& arguments, const cLiveSource& source) {
  return RunCommand("KDM_PASSWORD=" + ShellWord(source.password) + " " + ShellWord(KDM_BINARY) +
                    " " + arguments + " --connect " + ShellWord(source.connection) +
                    " < /dev/null");
}

// The database as ReadLiveModel reads it, described.
void ReadBack(const cLiveSource& source, cSchema& back) {
  StartEmptyModel();
  cReverseSummary summary;
  std::string error;
  ASSERT_TRUE(ReadLiveModel(source, summary, error)) << error;
  DescribeSchema(gModel, back);
}

// A fresh empty database of the server as a source; the name tells databases apart.
using cFreshDatabase = std::function<cLiveSource(const std::string& name)>;

void RunLiveCases(int32_t server, const cFreshDatabase& fresh) {
  cScratchFolder scratch;
  const std::string a = scratch.Path("a.ker").string(), b = scratch.Path("b.ker").string();
  const std::string script = scratch.Path("migration.sql").string();
  const std::string map = scratch.Path("renames.txt").string();
  {
    SCOPED_TRACE(std::string("the base model against its database on ") + ServerName(server));
    const cLiveSource source = fresh("base");
    BuildChangeBase(server);
    cSchema base;
    DescribeSchema(gModel, base);
    ASSERT_TRUE(WriteModelFile(a));
    cDeployReport report;
    std::string error;
    ASSERT_TRUE(DeployModel(source, {}, report, error)) << error;
    ASSERT_TRUE(RunLiveScript(source, InsertRows(base), report, error)) << error;
    const cCommandResult same = RunKdm("diff " + ShellWord(a) + " -o " + ShellWord(script), source);
    EXPECT_EQ(same.status, 0) << same.output;
    EXPECT_EQ(same.output, "");
  }
  int n = 0;
  for (const cChangeCase& c : ChangeCases()) {
    if (!c.live) continue;
    BuildCaseBase(c, server);
    cSchema before;
    DescribeSchema(gModel, before);
    ASSERT_TRUE(WriteModelFile(a));
    const std::string rows = InsertRows(before);
    BuildCaseBase(c, server);
    c.change(server);
    cSchema after;
    DescribeSchema(gModel, after);
    ASSERT_TRUE(WriteModelFile(b));
    WriteBytes(map, c.renames);
    cRenameMap renames;
    std::string error;
    ASSERT_TRUE(ParseRenameMap(c.renames, renames, error)) << error;
    cSchemaDiff diff;
    CompareSchemas(before, after, renames, diff);
    for (const bool destructive : {true, false}) {
      if (destructive && !ExpectedDestructive(c, server)) continue;
      SCOPED_TRACE(std::string(c.name) + " on " + ServerName(server) +
                   (destructive ? " with the destructive changes" : ""));
      const cLiveSource source = fresh("c" + std::to_string(++n));
      ASSERT_TRUE(StartModelFromFile(a));
      cDeployReport report;
      ASSERT_TRUE(DeployModel(source, {}, report, error)) << error;
      ASSERT_TRUE(RunLiveScript(source, rows, report, error)) << error;

      const cCommandResult differs =
          RunKdm("diff " + ShellWord(b) + " -o " + ShellWord(script) + " --rename-map " +
                     ShellWord(map) + (destructive ? " --destructive" : ""),
                 source);
      ASSERT_EQ(differs.status, EXIT_DIFFERENT) << differs.output;
      const std::string migration = ReadBytes(script);
      ASSERT_TRUE(RunLiveScript(source, migration, report, error)) << error << "\n" << migration;
      EXPECT_TRUE(report.failed.empty());

      // Read back through ODBC, the database is the changed model; without
      // the destructive changes only what they would have changed differs.
      cSchema back;
      ReadBack(source, back);
      cSchemaDiff left;
      CompareSchemas(after, back, {}, left, false);
      const cCommandResult again = RunKdm("diff " + ShellWord(b), source);
      if (destructive || !ExpectedDestructive(c, server)) {
        EXPECT_TRUE(left.Empty()) << DiffReport(left) << migration;
        EXPECT_EQ(again.status, 0) << again.output;
      } else {
        EXPECT_FALSE(left.Empty()) << migration;
        EXPECT_EQ(again.status, EXIT_DIFFERENT) << again.output;
      }
      for (std::size_t i = 0; i < before.tables.size(); ++i) {
        const int to = diff.newTableOfOld[i];
        const std::string& name =
            to < 0 ? before.tables[i].name : after.tables[static_cast<std::size_t>(to)].name;
        if (to < 0 && destructive) {
          EXPECT_EQ(CountRows(source, name), -1) << name << " was to be dropped";
        } else {
          EXPECT_EQ(CountRows(source, name), ROWS) << name;
        }
      }
    }
  }
}

TEST(LiveDiff, PostgreSql) {
  REQUIRE_PG();
  RunLiveCases(SERVER_POSTGRESQL, [](const std::string& name) {
    std::string why;
    EXPECT_TRUE(LiveServers().NewPgDatabase("diff_" + name, &why)) << why;
    return cLiveSource{LiveServers().PgConnection("diff_" + name), "", LIVE_PASSWORD, ""};
  });
}

TEST(LiveDiff, MariaDb) {
  REQUIRE_MARIA();
  RunLiveCases(SERVER_MYSQL, [](const std::string& name) {
    std::string why;
    EXPECT_TRUE(LiveServers().NewMariaDatabase("diff_" + name, &why)) << why;
    return cLiveSource{LiveServers().MariaConnection("diff_" + name), "", "", ""};
  });
}

TEST(LiveDiff, Sqlite) {
  REQUIRE_SQLITE();
  cScratchFolder databases;
  RunLiveCases(SERVER_SQLITE, [&](const std::string& name) {
    return cLiveSource{LiveServers().SqliteConnection(databases.Path(name + ".db").string()), "",
                       "", ""};
  });
}

}  // namespace

// A migration script run through the deploy path: its own BEGIN and COMMIT give way to the
// driver's transaction, which a refused statement rolls back whole (PostgreSQL, SQLite); on
// MariaDB the statements before the refused one stay. A SQLite foreign key check that finds an
// orphan row fails the run.
TEST(LiveDiff, ScriptsRunInOneTransactionWhereTheServerAllows) {
  REQUIRE_SQLITE();
  cScratchFolder databases;
  struct cTarget {
    const char* name;
    std::function<cLiveSource()> fresh;
    bool installed;
  };
  const cTarget targets[] = {
      {"PostgreSQL",
       [] {
         std::string why;
         EXPECT_TRUE(LiveServers().NewPgDatabase("diff_tx", &why)) << why;
         return cLiveSource{LiveServers().PgConnection("diff_tx"), "", LIVE_PASSWORD, ""};
       },
       cPostgresServer::Installed() && LiveServers().pgUp},
      {"MariaDB",
       [] {
         std::string why;
         EXPECT_TRUE(LiveServers().NewMariaDatabase("diff_tx", &why)) << why;
         return cLiveSource{LiveServers().MariaConnection("diff_tx"), "", "", ""};
       },
       cMariaDbServer::Installed() && LiveServers().mariaUp},
      {"SQLite",
       [&] {
         return cLiveSource{LiveServers().SqliteConnection(databases.Path("tx.db").string()), "",
                            "", ""};
       },
       true},
  };
  for (const cTarget& t : targets) {
    if (!t.installed) continue;
    SCOPED_TRACE(t.name);
    const cLiveSource source = t.fresh();
    const bool transactional = std::string(t.name) != "MariaDB";
    cDeployReport report;
    std::string error;
    const std::string refused = std::string(transactional ? "BEGIN;\n" : "") +
                                "CREATE TABLE made (a INTEGER);\nCREATE TABLE made (a INTEGER);\n" +
                                (transactional ? "COMMIT;\n" : "");
    EXPECT_FALSE(RunLiveScript(source, refused, report, error));
    EXPECT_EQ(report.transactional, transactional);
    ASSERT_EQ(report.failed.size(), 1u);
    EXPECT_EQ(report.failed[0].statement, "CREATE TABLE made (a INTEGER)");
    EXPECT_EQ(report.statements, 2);
    EXPECT_EQ(report.executed, transactional ? 0 : 1);
    EXPECT_EQ(CountRows(source, "made"), transactional ? -1 : 0);
    // The script's own transaction bounds around the statements: they run, and commit.
    const std::string ran = std::string(transactional ? "BEGIN;\n" : "") +
                            "CREATE TABLE kept (a INTEGER);\nINSERT INTO kept VALUES (1);\n" +
                            (transactional ? "COMMIT;\n" : "");
    EXPECT_TRUE(RunLiveScript(source, ran, report, error)) << error;
    EXPECT_EQ(report.executed, 2);
    EXPECT_EQ(CountRows(source, "kept"), 1);
  }

  // SQLite: foreign keys off around the transaction, checked before it commits.
  const cLiveSource sqlite{LiveServers().SqliteConnection(databases.Path("orphan.db").string()), "",
                           "", ""};
  cDeployReport report;
  std::string error;
  ASSERT_TRUE(RunLiveScript(sqlite,
                            "CREATE TABLE parent (id INTEGER PRIMARY KEY);\n"
                            "CREATE TABLE child (id INTEGER REFERENCES parent (id));\n",
                            report, error))
      << error;
  const char* orphan =
      "PRAGMA foreign_keys = OFF;\nBEGIN TRANSACTION;\nINSERT INTO child VALUES (7);\n"
      "PRAGMA foreign_key_check;\nCOMMIT;\nPRAGMA foreign_keys = ON;\n";
  EXPECT_FALSE(RunLiveScript(sqlite, orphan, report, error));
  ASSERT_EQ(report.failed.size(), 1u);
  EXPECT_EQ(report.failed[0].statement, "PRAGMA foreign_key_check");
  EXPECT_EQ(report.failed[0].message, "rows of table child refer to no row of table parent");
  EXPECT_EQ(error, "statement failed: rows of table child refer to no row of table parent");
  EXPECT_EQ(CountRows(sqlite, "child"), 0);  // rolled back
}
