// What the newer servers' own dump tools write, read whole: a dump of the same
// small schema by pg_dump --schema-only (PostgreSQL 15), mysqldump --no-data
// (MariaDB 10.11) and sqlite3 .schema, kept in tests/data/reverse. Their
// comments, SET lines, sequences, OWNER TO, ALTER TABLE ONLY, psql's
// \restrict lines, MySQL's /*! */ lines, back quotes, KEY lines, ENGINE= and
// AUTO_INCREMENT, and SQLite's WITHOUT ROWID all stand in them. The same
// schema dumped afresh from running servers is read by tests/servers.
#include <gtest/gtest.h>

#include <string>

#include "model/model.h"
#include "reverse_test_util.h"
#include "tests/support/dump_schema.h"

namespace {

struct cDumpCase {
  const char* file;
  int32_t server;
  const char* summary;
};

const cDumpCase DUMP_CASES[] = {
    // SET, SELECT set_config, OWNER TO, CREATE/ALTER SEQUENCE and the
    // ALTER COLUMN ... SET DEFAULT nextval(...) are passed over.
    {"pg_dump-schema.sql", SERVER_POSTGRESQL,
     "3 tables, 13 columns, 3 keys, 3 relationships, 2 indexes; 19 statements passed over, 0 "
     "not understood"},
    // The DROP TABLE IF EXISTS before each table.
    {"mysqldump-no-data.sql", SERVER_MYSQL,
     "3 tables, 13 columns, 3 keys, 3 relationships, 3 indexes; 3 statements passed over, 0 "
     "not understood"},
    {"sqlite3-schema.sql", SERVER_SQLITE,
     "3 tables, 13 columns, 3 keys, 3 relationships, 2 indexes; 0 statements passed over, 0 not "
     "understood"},
};

TEST(DumpTest, ServerDumpsReadBackToTheirSchema) {
  cScratch scratch;
  for (const cDumpCase& c : DUMP_CASES) {
    SCOPED_TRACE(c.file);
    ResetModel();
    gModel.stamp.server = c.server;
    const std::string path =
        scratch.Write(c.file, ReadBytes(TestData(std::string("reverse/") + c.file)));
    cReverseSummary summary;
    std::string error;
    ASSERT_TRUE(ReverseEngineerScript(path, &error, &summary)) << error;
    EXPECT_EQ(ReverseSummaryText(summary), c.summary) << scratch.Log();
    const std::string log = scratch.Log();
    EXPECT_EQ(log.find("SYNTAX CHECK ERROR"), std::string::npos) << log;
    // A psql command line is passed over alone, never joined to the statement after it.
    EXPECT_EQ(log.find("\\restrict"), std::string::npos) << log;
    EXPECT_EQ(DumpModelShape(), ExpectedDumpShape(c.server));
  }
  ResetModel();
}

}  // namespace
