// The script between two models, run on real servers (tests/support/servers.h):
// for each change case, a database is made from the base model with rows in
// it, the script to the changed model is run on it, and the database is read
// back (dumped by the server's tool, read by kdm reverse). It must compare
// equal to the changed model, and every table that stays must hold all its
// rows. Cases that may lose data run with the destructive changes.
#include "compare/migration.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "generators/sql_script.h"
#include "model/model.h"
#include "model/sqlname.h"
#include "tests/support/change_cases.h"
#include "tests/support/files.h"
#include "tests/support/servers.h"

namespace {

constexpr int ROWS = 3;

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

// One server as the test uses it.
struct cTarget {
  int32_t server;
  std::function<cCommandResult(const std::string& path)> run;
  std::function<cCommandResult(const std::string& path)> dump;
  std::function<std::string(const std::string& sql)> query;  // the first field, trimmed
  std::function<bool()> reset;
};

std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
    text.pop_back();
  return text;
}

// The database as kdm reverse reads its dump, described.
void ReadBack(const cTarget& target, const cServerFolder& folder, cSchema& back) {
  cCommandResult dumped = target.dump(folder.Path("dump.sql"));
  ASSERT_EQ(dumped.status, 0) << dumped.output;
  cCommandResult reversed = RunCommand(
      std::string(KDM_BINARY) + " reverse " + ShellWord(folder.Path("dump.sql")) + " -o " +
      ShellWord(folder.Path("back.ker")) + " --server " + std::to_string(target.server));
  ASSERT_EQ(reversed.status, 0) << reversed.output;
  ASSERT_TRUE(StartModelFromFile(folder.Path("back.ker")));
  DescribeSchema(gModel, back);
}

void RunCases(const cTarget& target, const cServerFolder& folder) {
  {
    SCOPED_TRACE(std::string("the base model against its database on ") +
                 ServerName(target.server));
    BuildChangeBase(target.server);
    cSchema a;
    DescribeSchema(gModel, a);
    ASSERT_TRUE(target.reset());
    WriteBytes(folder.Path("made.sql"), BuildSqlScript());
    cCommandResult ran = target.run(folder.Path("made.sql"));
    ASSERT_EQ(ran.status, 0) << ran.output;
    cSchema back;
    ReadBack(target, folder, back);
    cSchemaDiff diff;
    CompareSchemas(a, back, {}, diff, target.server != SERVER_MYSQL);
    EXPECT_TRUE(diff.Empty()) << DiffReport(diff);
    CompareSchemas(back, a, {}, diff, target.server != SERVER_MYSQL);
    EXPECT_TRUE(diff.Empty()) << DiffReport(diff);
  }
  for (const cChangeCase& c : ChangeCases()) {
    if (!c.live) continue;
    SCOPED_TRACE(std::string(c.name) + " on " + ServerName(target.server));
    BuildCaseBase(c, target.server);
    cSchema a;
    DescribeSchema(gModel, a);
    const std::string made = BuildSqlScript() + "\r\n" + InsertRows(a);
    BuildCaseBase(c, target.server);
    c.change(target.server);
    cSchema b;
    DescribeSchema(gModel, b);
    cRenameMap renames;
    std::string error;
    ASSERT_TRUE(ParseRenameMap(c.renames, renames, error)) << error;
    cSchemaDiff diff;
    CompareSchemas(a, b, renames, diff);
    // With the destructive changes (where the case has any), then without
    // them: that script must run too and keep every row of every table.
    for (const bool destructive : {true, false}) {
      if (destructive && !ExpectedDestructive(c, target.server)) continue;
      SCOPED_TRACE(destructive ? "with the destructive changes"
                               : "without the destructive changes");
      // The script is written from the new model: made again after a read-back replaced it.
      BuildCaseBase(c, target.server);
      c.change(target.server);
      const std::string migration = BuildMigrationScript(a, b, diff, destructive);
      ASSERT_TRUE(target.reset());
      WriteBytes(folder.Path("made.sql"), made);
      cCommandResult ran = target.run(folder.Path("made.sql"));
      ASSERT_EQ(ran.status, 0) << ran.output << made;
      std::map<std::string, std::string> counts;
      for (const cSchemaTable& t : a.tables)
        counts[t.name] = target.query("SELECT COUNT(*) FROM " + t.name);
      WriteBytes(folder.Path("migration.sql"), migration);
      ran = target.run(folder.Path("migration.sql"));
      ASSERT_EQ(ran.status, 0) << ran.output << migration;

      // Read back, the database is the new model; without the destructive
      // changes only what they would have changed differs.
      cSchema back;
      ReadBack(target, folder, back);
      cSchemaDiff left;
      CompareSchemas(b, back, {}, left, target.server != SERVER_MYSQL);
      if (destructive || !ExpectedDestructive(c, target.server)) {
        EXPECT_TRUE(left.Empty()) << DiffReport(left) << migration
                                  << ReadBytes(folder.Path("dump.sql"));
      } else {
        EXPECT_FALSE(left.Empty()) << migration;
      }

      for (std::size_t i = 0; i < a.tables.size(); ++i) {
        EXPECT_EQ(counts[a.tables[i].name], std::to_string(ROWS));
        const int n = diff.newTableOfOld[i];
        if (n < 0) {
          // Dropped as the case asked, or left as it was.
          if (!destructive) {
            EXPECT_EQ(target.query("SELECT COUNT(*) FROM " + a.tables[i].name),
                      counts[a.tables[i].name]);
          }
          continue;
        }
        const std::string& name = b.tables[static_cast<std::size_t>(n)].name;
        EXPECT_EQ(target.query("SELECT COUNT(*) FROM " + name), counts[a.tables[i].name]) << name;
      }
    }
  }
}

TEST(Migration, PostgreSql) {
  if (!cPostgresServer::Installed())
    GTEST_SKIP() << "PostgreSQL is not installed (scripts/deps.sh)";
  cPostgresServer pg;
  std::string why;
  ASSERT_TRUE(pg.Start(&why)) << why;
  cServerFolder folder;
  RunCases({SERVER_POSTGRESQL, [&](const std::string& p) { return pg.RunScript(p); },
            [&](const std::string& p) { return pg.DumpSchema(p); },
            [&](const std::string& sql) { return Trimmed(pg.Query(sql).output); },
            [&] { return pg.Reset(); }},
           folder);
}

TEST(Migration, MariaDb) {
  if (!cMariaDbServer::Installed()) GTEST_SKIP() << "MariaDB is not installed (scripts/deps.sh)";
  cMariaDbServer db;
  std::string why;
  ASSERT_TRUE(db.Start(&why)) << why;
  cServerFolder folder;
  RunCases({SERVER_MYSQL, [&](const std::string& p) { return db.RunScript(p); },
            [&](const std::string& p) { return db.DumpSchema(p); },
            [&](const std::string& sql) { return Trimmed(db.Query(sql).output); },
            [&] { return db.Reset(); }},
           folder);
}

TEST(Migration, Sqlite) {
  if (RunCommand("command -v sqlite3").status != 0)
    GTEST_SKIP() << "the sqlite3 program is not installed (scripts/deps.sh)";
  cServerFolder folder;
  const std::string db = folder.Path("change.db");
  RunCases({SERVER_SQLITE,
            [&](const std::string& p) {
              return RunCommand("sqlite3 -bail " + ShellWord(db) + " < " + ShellWord(p));
            },
            [&](const std::string& p) {
              return RunCommand("sqlite3 " + ShellWord(db) + " .schema > " + ShellWord(p));
            },
            [&](const std::string& sql) {
              return Trimmed(RunCommand("sqlite3 " + ShellWord(db) + " " + ShellWord(sql)).output);
            },
            [&] {
              std::error_code ignored;
              std::filesystem::remove(db, ignored);
              return true;
            }},
           folder);
}

}  // namespace
