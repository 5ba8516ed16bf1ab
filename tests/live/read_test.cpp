// Schemas made by plain SQL on each server, read through the server's real ODBC
// driver: tables, columns with their types, keys, relationships with their
// delete rules, unique and DESC indexes must come back as the model the same
// schema would be, and another schema (database) must stay out.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <utility>
#include <vector>

#include "generators/sql_script.h"
#include "live/live.h"
#include "model/model.h"
#include "tests/live/live_servers.h"
#include "tests/support/files.h"
#include "tests/support/model_builders.h"

namespace {

// The same schema in each dialect: DEPT with a composite key and a unique index
// on its name; EMP joining itself (SET NULL) and taking DEPT's key (SET NULL),
// with a DESC index and one on an expression (which the model cannot hold);
// TASK taking EMP's key into its own (CASCADE). HIDDEN in another schema or
// database references nothing the reader is asked for.
constexpr const char* PG_SCHEMA = R"(
CREATE SCHEMA other;
CREATE TABLE other.hidden (x integer PRIMARY KEY, dept_id integer);
CREATE TABLE dept (dept_id integer NOT NULL, site char(4) NOT NULL, name varchar(40) NOT NULL,
  budget numeric(12,2), CONSTRAINT dept_key PRIMARY KEY (dept_id, site));
CREATE TABLE emp (emp_id integer NOT NULL, boss_id integer, dept_id integer, site char(4),
  hired date NOT NULL DEFAULT CURRENT_DATE, CONSTRAINT emp_key PRIMARY KEY (emp_id),
  CONSTRAINT emp_boss FOREIGN KEY (boss_id) REFERENCES emp ON DELETE SET NULL,
  CONSTRAINT emp_dept FOREIGN KEY (dept_id, site) REFERENCES dept ON DELETE SET NULL);
CREATE TABLE task (emp_id integer NOT NULL, task_no integer NOT NULL, note text,
  CONSTRAINT task_key PRIMARY KEY (emp_id, task_no),
  CONSTRAINT task_emp FOREIGN KEY (emp_id) REFERENCES emp ON DELETE CASCADE);
CREATE UNIQUE INDEX dept_name ON dept (name);
CREATE INDEX emp_hired ON emp (hired DESC, emp_id);
CREATE INDEX emp_site ON emp (lower(site));
)";

constexpr const char* MARIA_SCHEMA = R"(
CREATE TABLE other.hidden (x int PRIMARY KEY, dept_id int);
CREATE TABLE dept (dept_id int NOT NULL, site char(4) NOT NULL, name varchar(40) NOT NULL,
  budget decimal(12,2), PRIMARY KEY (dept_id, site)) ENGINE=InnoDB;
CREATE TABLE emp (emp_id int NOT NULL, boss_id int, dept_id int, site char(4),
  hired date NOT NULL DEFAULT '2000-01-01', PRIMARY KEY (emp_id),
  CONSTRAINT emp_boss FOREIGN KEY (boss_id) REFERENCES emp (emp_id) ON DELETE SET NULL,
  CONSTRAINT emp_dept FOREIGN KEY (dept_id, site) REFERENCES dept (dept_id, site)
    ON DELETE SET NULL) ENGINE=InnoDB;
CREATE TABLE task (emp_id int NOT NULL, task_no int NOT NULL, note text,
  PRIMARY KEY (emp_id, task_no),
  CONSTRAINT task_emp FOREIGN KEY (emp_id) REFERENCES emp (emp_id) ON DELETE CASCADE)
  ENGINE=InnoDB;
CREATE UNIQUE INDEX dept_name ON dept (name);
CREATE INDEX emp_hired ON emp (hired DESC, emp_id);
CREATE INDEX emp_site ON emp (site(2));
)";

constexpr const char* SQLITE_DDL = R"(
CREATE TABLE dept (dept_id integer NOT NULL, site char(4) NOT NULL, name varchar(40) NOT NULL,
  budget numeric(12,2), CONSTRAINT dept_key PRIMARY KEY (dept_id, site));
CREATE TABLE emp (emp_id integer NOT NULL, boss_id integer, dept_id integer, site char(4),
  hired date NOT NULL DEFAULT CURRENT_DATE, CONSTRAINT emp_key PRIMARY KEY (emp_id),
  CONSTRAINT emp_boss FOREIGN KEY (boss_id) REFERENCES emp ON DELETE SET NULL,
  CONSTRAINT emp_dept FOREIGN KEY (dept_id, site) REFERENCES dept ON DELETE SET NULL);
CREATE TABLE task (emp_id integer NOT NULL, task_no integer NOT NULL, note text,
  CONSTRAINT task_key PRIMARY KEY (emp_id, task_no),
  CONSTRAINT task_emp FOREIGN KEY (emp_id) REFERENCES emp ON DELETE CASCADE);
CREATE UNIQUE INDEX dept_name ON dept (name);
CREATE INDEX emp_hired ON emp (hired DESC, emp_id);
CREATE INDEX emp_site ON emp (lower(site));
)";

// The model of the schema as its script: PostgreSQL keeps the keys' names; MySQL
// names every key PRIMARY and SQLite keeps no names of keys, so the model names
// them; MySQL's own indexes for its foreign keys and the indexes the model
// cannot hold (a column prefix, an expression) are not in it.
constexpr const char* PG_MODEL = R"(

CREATE TABLE dept (
   dept_id INTEGER NOT NULL,
   site CHAR (4) NOT NULL,
   name VARCHAR (40) NOT NULL,
   budget NUMERIC (12,2) NULL
);

ALTER TABLE dept ADD CONSTRAINT dept_key PRIMARY KEY (dept_id,site);

CREATE TABLE emp (
   emp_id INTEGER NOT NULL,
   boss_id INTEGER NULL,
   dept_id INTEGER NULL,
   site CHAR (4) NULL,
   hired DATE NOT NULL
);

ALTER TABLE emp ADD CONSTRAINT emp_key PRIMARY KEY (emp_id);

CREATE TABLE task (
   emp_id INTEGER NOT NULL,
   task_no INTEGER NOT NULL,
   note TEXT NULL
);

ALTER TABLE task ADD CONSTRAINT task_key PRIMARY KEY (emp_id,task_no);


ALTER TABLE emp ADD CONSTRAINT emp_boss FOREIGN KEY (boss_id)
   REFERENCES emp (emp_id) ON DELETE SET NULL;
ALTER TABLE emp ADD CONSTRAINT emp_dept FOREIGN KEY (dept_id,site)
   REFERENCES dept (dept_id,site) ON DELETE SET NULL;
ALTER TABLE task ADD CONSTRAINT task_emp FOREIGN KEY (emp_id)
   REFERENCES emp (emp_id) ON DELETE CASCADE;


CREATE UNIQUE INDEX dept_name ON dept (name ASC);
CREATE INDEX emp_hired ON emp (hired DESC, emp_id ASC);


)";
constexpr const char* MARIA_MODEL = R"(

CREATE TABLE dept (
   dept_id INT NOT NULL,
   site CHAR (4) NOT NULL,
   name VARCHAR (40) NOT NULL,
   budget DECIMAL (12,2) NULL
);

ALTER TABLE dept ADD CONSTRAINT IPK_dept PRIMARY KEY (dept_id,site);

CREATE TABLE emp (
   emp_id INT NOT NULL,
   boss_id INT NULL,
   dept_id INT NULL,
   site CHAR (4) NULL,
   hired DATE NOT NULL
);

ALTER TABLE emp ADD CONSTRAINT IPK_emp PRIMARY KEY (emp_id);

CREATE TABLE task (
   emp_id INT NOT NULL,
   task_no INT NOT NULL,
   note TEXT NULL
);

ALTER TABLE task ADD CONSTRAINT IPK_task PRIMARY KEY (emp_id,task_no);


ALTER TABLE emp ADD CONSTRAINT emp_boss FOREIGN KEY (boss_id)
   REFERENCES emp (emp_id) ON DELETE SET NULL;
ALTER TABLE emp ADD CONSTRAINT emp_dept FOREIGN KEY (dept_id,site)
   REFERENCES dept (dept_id,site) ON DELETE SET NULL;
ALTER TABLE task ADD CONSTRAINT task_emp FOREIGN KEY (emp_id)
   REFERENCES emp (emp_id) ON DELETE CASCADE;


CREATE UNIQUE INDEX dept_name ON dept (name ASC);
CREATE INDEX emp_hired ON emp (hired DESC, emp_id ASC);


)";
constexpr const char* SQLITE_MODEL = R"(

CREATE TABLE dept (
   dept_id INTEGER NOT NULL,
   site CHAR (4) NOT NULL,
   name VARCHAR (40) NOT NULL,
   budget NUMERIC (12,2) NULL,
   CONSTRAINT IPK_dept PRIMARY KEY (dept_id,site)
);

CREATE TABLE emp (
   emp_id INTEGER NOT NULL,
   boss_id INTEGER NULL,
   dept_id INTEGER NULL,
   site CHAR (4) NULL,
   hired DATE NOT NULL,
   CONSTRAINT IPK_emp PRIMARY KEY (emp_id),
   CONSTRAINT REL_1 FOREIGN KEY (boss_id)
   REFERENCES emp (emp_id) ON DELETE SET NULL,
   CONSTRAINT REL_2 FOREIGN KEY (dept_id,site)
   REFERENCES dept (dept_id,site) ON DELETE SET NULL
);

CREATE TABLE task (
   emp_id INTEGER NOT NULL,
   task_no INTEGER NOT NULL,
   note TEXT NULL,
   CONSTRAINT IPK_task PRIMARY KEY (emp_id,task_no),
   CONSTRAINT REL_3 FOREIGN KEY (emp_id)
   REFERENCES emp (emp_id) ON DELETE CASCADE
);




CREATE UNIQUE INDEX dept_name ON dept (name ASC);
CREATE INDEX emp_hired ON emp (hired DESC, emp_id ASC);


)";

// The text with each LF as CR LF, as the script writes lines.
std::string Crlf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// What the standard catalogue functions of a driver tell otherwise than the server's own
// catalogue: (text of the model's script read by the queries, text read by the functions).
using cDifferences = std::vector<std::pair<std::string, std::string>>;

// Reads the source into an emptied model; the summary's text, or a failure. The same read
// through the standard catalogue functions alone must give the same model but for `differences`.
std::string ReadInto(const cLiveSource& source, const cDifferences& differences = {}) {
  StartEmptyModel();
  cReverseSummary summary;
  std::string error;
  cLiveReadOptions standard;
  standard.catalogueFunctionsOnly = true;
  EXPECT_TRUE(ReadLiveModel(source, summary, error, standard)) << error;
  const std::string byFunctions = BuildSqlScript();
  StartEmptyModel();
  EXPECT_TRUE(ReadLiveModel(source, summary, error)) << error;
  std::string expected = BuildSqlScript();
  for (const auto& [queries, functions] : differences) {
    const std::size_t at = expected.find(Crlf(queries));
    EXPECT_NE(at, std::string::npos) << queries;
    if (at != std::string::npos) expected.replace(at, Crlf(queries).size(), Crlf(functions));
  }
  EXPECT_EQ(byFunctions, expected) << "the catalogue functions and the server's catalogue differ";
  return ReverseSummaryText(summary);
}

const cRelationship* RelationshipNamed(const std::string& name) {
  for (const cRelationship* r : gModel.relationships)
    if (r->name == name) return r;
  return nullptr;
}

// What every server's reading must share beyond the script: relationship kinds and rules.
void ExpectRelationships(bool namesKept) {
  ASSERT_EQ(gModel.relationships.Count(), 3);
  const cEntity* dept = FindEntityByTable("dept");
  const cEntity* emp = FindEntityByTable("emp");
  const cEntity* task = FindEntityByTable("task");
  ASSERT_TRUE(dept && emp && task);
  struct cExpected {
    const char* name;
    const cEntity* parent;
    const cEntity* child;
    int identifying, nulls;
    int16_t action;
  };
  const cExpected expected[] = {
      {"emp_boss", emp, emp, 0, 1, ACTION_SET_NULL},
      {"emp_dept", dept, emp, 0, 1, ACTION_SET_NULL},
      {"task_emp", emp, task, 1, 0, ACTION_CASCADE},
  };
  for (const cExpected& e : expected) {
    const cRelationship* r = nullptr;
    if (namesKept) {
      r = RelationshipNamed(e.name);
    } else {
      for (const cRelationship* x : gModel.relationships)
        if (x->parentEntityId == e.parent->id && x->childEntityId == e.child->id) r = x;
    }
    ASSERT_NE(r, nullptr) << e.name;
    EXPECT_EQ(r->parentEntityId, e.parent->id) << e.name;
    EXPECT_EQ(r->childEntityId, e.child->id) << e.name;
    EXPECT_EQ(r->identifying, e.identifying) << e.name;
    EXPECT_EQ(r->nullsAllowed, e.nulls) << e.name;
    EXPECT_EQ(r->deleteAction, e.action) << e.name;
  }
  // A column with a default that holds no NULL.
  EXPECT_EQ(emp->columns.back().flags, COL_NOT_NULL | COL_WITH_DEFAULT);
}

TEST(LiveRead, PostgreSqlSchemaIsTheModel) {
  REQUIRE_PG();
  const cLiveServers& s = LiveServers();
  std::string why;
  ASSERT_TRUE(s.NewPgDatabase("read_pg", &why)) << why;
  cScratchFolder scratch;
  const std::string script = scratch.Write("schema.sql", PG_SCHEMA);
  cCommandResult made = RunCommand(s.pg.Client() + " -d read_pg -f " + ShellWord(script));
  ASSERT_EQ(made.status, 0) << made.output;

  cLiveSource source{s.PgConnection("read_pg"), "", LIVE_PASSWORD, "public"};
  EXPECT_EQ(ReadInto(source),
            "3 tables, 12 columns, 3 keys, 3 relationships, 2 indexes; 1 statements passed over, 0 "
            "not understood");
  EXPECT_EQ(gModel.stamp.server, SERVER_POSTGRESQL);
  EXPECT_EQ(BuildSqlScript(), Crlf(PG_MODEL));
  ExpectRelationships(true);

  // The other schema alone.
  source.schema = "other";
  EXPECT_EQ(ReadInto(source),
            "1 tables, 2 columns, 1 keys, 0 relationships, 0 indexes; 0 statements passed over, 0 "
            "not understood");
  ASSERT_EQ(gModel.entities.Count(), 1);
  EXPECT_EQ(FindEntity(FIRST_ENTITY_ID)->tableName, "hidden");
}

TEST(LiveRead, MariaDbSchemaIsTheModel) {
  REQUIRE_MARIA();
  const cLiveServers& s = LiveServers();
  std::string why;
  ASSERT_TRUE(s.NewMariaDatabase("read_my", &why)) << why;
  ASSERT_TRUE(s.NewMariaDatabase("other", &why)) << why;
  cScratchFolder scratch;
  const std::string script = scratch.Write("schema.sql", MARIA_SCHEMA);
  cCommandResult made = RunCommand(s.maria.Client() + " read_my < " + ShellWord(script));
  ASSERT_EQ(made.status, 0) << made.output;

  // The connection's database is the one read. SQLStatistics does not say that an index
  // holds only a prefix of a column.
  cLiveSource source{s.MariaConnection("read_my"), "", "", ""};
  EXPECT_EQ(ReadInto(source, {{"emp_id ASC);\n",
                               "emp_id ASC);\nCREATE INDEX emp_site ON emp (site ASC);\n"}}),
            "3 tables, 12 columns, 3 keys, 3 relationships, 2 indexes; 1 statements passed over, 0 "
            "not understood");
  EXPECT_EQ(gModel.stamp.server, SERVER_MYSQL);
  EXPECT_EQ(BuildSqlScript(), Crlf(MARIA_MODEL));
  ExpectRelationships(true);

  source.schema = "other";
  EXPECT_EQ(ReadInto(source),
            "1 tables, 2 columns, 1 keys, 0 relationships, 0 indexes; 0 statements passed over, 0 "
            "not understood");
  ASSERT_EQ(gModel.entities.Count(), 1);
  EXPECT_EQ(FindEntity(FIRST_ENTITY_ID)->tableName, "hidden");
}

TEST(LiveRead, SqliteSchemaIsTheModel) {
  REQUIRE_SQLITE();
  cScratchFolder scratch;
  const std::string path = scratch.Path("read.db").string();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* message = nullptr;
  const int rc = sqlite3_exec(db, SQLITE_DDL, nullptr, nullptr, &message);
  const std::string problem = message ? message : "";
  sqlite3_free(message);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << problem;

  // The driver's functions give no index column order and list a table's unnamed foreign keys
  // last first.
  cLiveSource source{LiveServers().SqliteConnection(path), "", "", ""};
  const cDifferences driver = {
      {"hired DESC", "hired ASC"},
      {"   CONSTRAINT REL_1 FOREIGN KEY (boss_id)\n   REFERENCES emp (emp_id) ON DELETE SET NULL,\n"
       "   CONSTRAINT REL_2 FOREIGN KEY (dept_id,site)\n"
       "   REFERENCES dept (dept_id,site) ON DELETE SET NULL\n",
       "   CONSTRAINT REL_1 FOREIGN KEY (dept_id,site)\n"
       "   REFERENCES dept (dept_id,site) ON DELETE SET NULL,\n"
       "   CONSTRAINT REL_2 FOREIGN KEY (boss_id)\n   REFERENCES emp (emp_id) ON DELETE SET "
       "NULL\n"}};
  EXPECT_EQ(ReadInto(source, driver),
            "3 tables, 12 columns, 3 keys, 3 relationships, 2 indexes; 1 statements passed over, 0 "
            "not understood");
  EXPECT_EQ(gModel.stamp.server, SERVER_SQLITE);
  EXPECT_EQ(BuildSqlScript(), Crlf(SQLITE_MODEL));
  // SQLite keeps no names of foreign keys: the model names them REL_n.
  ExpectRelationships(false);
  // Arranged as a script's import is: each parent above the node, the node above the child.
  for (const cRelationship* r : gModel.relationships) {
    if (r->parentEntityId == r->childEntityId) continue;
    EXPECT_LT(FindEntity(r->parentEntityId)->y, r->y) << r->name;
    EXPECT_LT(r->y, FindEntity(r->childEntityId)->y) << r->name;
  }
}

// Names in Czech come into the model in its code page and go back to the server as they were.
TEST(LiveRead, NamesOutsideAsciiKeepTheirLetters) {
  REQUIRE_PG();
  const cLiveServers& s = LiveServers();
  std::string why;
  ASSERT_TRUE(s.NewPgDatabase("czech_pg", &why)) << why;
  ASSERT_TRUE(s.NewPgDatabase("czech_pg2", &why)) << why;
  cScratchFolder scratch;
  const std::string script = scratch.Write(
      "schema.sql", "CREATE TABLE sklad (\"Mno\xC5\xBEstv\xC3\xAD\" integer PRIMARY KEY);\n");
  ASSERT_EQ(RunCommand(s.pg.Client() + " -d czech_pg -f " + ShellWord(script)).status, 0);
  cLiveSource source{s.PgConnection("czech_pg"), "", LIVE_PASSWORD, ""};
  ReadInto(source);
  const cEntity* sklad = FindEntityByTable("sklad");
  ASSERT_NE(sklad, nullptr);
  ASSERT_EQ(sklad->ColumnCount(), 1);
  EXPECT_STREQ(sklad->columns[0].PhysicalName(), "Mno\x9Estv\xED");

  cDeployReport report;
  std::string error;
  source.connection = s.PgConnection("czech_pg2");
  ASSERT_TRUE(DeployModel(source, {}, report, error)) << error;
  cCommandResult columns = RunCommand(
      s.pg.Client() + " -d czech_pg2 -A -t -c " +
      ShellWord("SELECT column_name FROM information_schema.columns WHERE table_name = 'sklad'"));
  EXPECT_EQ(columns.output, "Mno\xC5\xBEstv\xC3\xAD\n");
}

}  // namespace
