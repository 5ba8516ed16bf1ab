// Reverse engineering of what the servers' own tools write: a schema made
// with plain SQL on a server the test starts (tests/support/servers.h), dumped
// by the server's tool (pg_dump --schema-only, mysqldump --no-data, sqlite3
// .schema), read back by kdm reverse; the model must be the schema.
#include <gtest/gtest.h>

#include <string>

#include "model/model.h"
#include "tests/support/dump_schema.h"
#include "tests/support/files.h"
#include "tests/support/model_builders.h"
#include "tests/support/servers.h"

namespace {

// The dump read by kdm reverse for the server, then compared.
void ExpectDumpReadsBack(const cServerFolder& folder, const std::string& dump, int32_t server) {
  const std::string model = folder.Path("dump.ker");
  cCommandResult run = RunCommand(std::string(KDM_BINARY) + " reverse " + ShellWord(dump) + " -o " +
                                  ShellWord(model) + " --server " + std::to_string(server));
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find(" 0 not understood"), std::string::npos) << run.output;
  ASSERT_TRUE(StartModelFromFile(model));
  EXPECT_EQ(gModel.stamp.server, server);
  EXPECT_EQ(DumpModelShape(), ExpectedDumpShape(server)) << ReadBytes(dump);
}

// The schema's SQL as a file the servers' user can read.
std::string WriteSchema(const cServerFolder& folder, int32_t server) {
  const std::string path = folder.Path("schema.sql");
  WriteBytes(path, DumpSchemaSql(server));
  return path;
}

TEST(ServerDumps, PgDumpSchemaOnly) {
  if (!cPostgresServer::Installed())
    GTEST_SKIP() << "PostgreSQL is not installed (scripts/deps.sh)";
  cPostgresServer pg;
  std::string why;
  ASSERT_TRUE(pg.Start(&why)) << why;
  cServerFolder folder;
  cCommandResult made = pg.RunScript(WriteSchema(folder, SERVER_POSTGRESQL));
  ASSERT_EQ(made.status, 0) << made.output;
  const std::string dump = folder.Path("pg_dump.sql");
  cCommandResult dumped = pg.DumpSchema(dump);
  ASSERT_EQ(dumped.status, 0) << dumped.output;
  ExpectDumpReadsBack(folder, dump, SERVER_POSTGRESQL);
}

TEST(ServerDumps, MysqldumpNoData) {
  if (!cMariaDbServer::Installed()) GTEST_SKIP() << "MariaDB is not installed (scripts/deps.sh)";
  cMariaDbServer db;
  std::string why;
  ASSERT_TRUE(db.Start(&why)) << why;
  cServerFolder folder;
  cCommandResult made = db.RunScript(WriteSchema(folder, SERVER_MYSQL));
  ASSERT_EQ(made.status, 0) << made.output;
  const std::string dump = folder.Path("mysqldump.sql");
  cCommandResult dumped = db.DumpSchema(dump);
  ASSERT_EQ(dumped.status, 0) << dumped.output;
  ExpectDumpReadsBack(folder, dump, SERVER_MYSQL);
}

TEST(ServerDumps, Sqlite3Schema) {
  if (RunCommand("command -v sqlite3").status != 0)
    GTEST_SKIP() << "the sqlite3 program is not installed (scripts/deps.sh)";
  cServerFolder folder;
  const std::string db = folder.Path("schema.db");
  cCommandResult made = RunCommand("sqlite3 " + ShellWord(db) + " < " +
                                   ShellWord(WriteSchema(folder, SERVER_SQLITE)));
  ASSERT_EQ(made.status, 0) << made.output;
  const std::string dump = folder.Path("sqlite3.sql");
  cCommandResult dumped = RunCommand("sqlite3 " + ShellWord(db) + " .schema > " + ShellWord(dump));
  ASSERT_EQ(dumped.status, 0) << dumped.output;
  ExpectDumpReadsBack(folder, dump, SERVER_SQLITE);
}

}  // namespace
