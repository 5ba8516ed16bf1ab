// Converting a model between servers: the type table, the limits, what is
// reported as lost, and the model afterwards.
#include "model/convert.h"

#include "fixture.h"
#include "modelfile/model_file.h"
#include "tests/support/files.h"

using ConvertTest = ModelTest;

namespace {

constexpr int32_t SQLBASE = SERVER_SQLBASE, MSSQL = SERVER_MSSQL, ORACLE = SERVER_ORACLE,
                  SYBASE = SERVER_SYBASE, PG = SERVER_POSTGRESQL, MYSQL = SERVER_MYSQL,
                  SQLITE = SERVER_SQLITE;

std::string TypeTextOf(int16_t id, int16_t length, int16_t decimals) {
  cAttribute a;
  a.dataTypeId = id;
  a.length = length;
  a.decimals = decimals;
  a.MakeTypeText();
  return a.typeText;
}

}  // namespace

// One row per mapping that matters: the meaning of the source type on its
// server decides, lengths are kept or clamped, and the loss is told.
TEST_F(ConvertTest, TypeTable) {
  struct Case {
    const char* row;
    int16_t id, length, decimals;
    int32_t from, to;
    const char* type;  // the target's type text
    const char* loss;  // "" for none
  } cases[] = {
      {"datetime-oracle", 11, 0, 0, MSSQL, ORACLE, "DATE",
       "DATETIME -> DATE: fractions of a second are lost"},
      {"oracle-date-pg", 10, 0, 0, ORACLE, PG, "TIMESTAMP", ""},
      {"sqlbase-date-pg", 10, 0, 0, SQLBASE, PG, "DATE", ""},
      {"money-pg", 29, 0, 0, MSSQL, PG, "NUMERIC (19,4)", ""},
      {"money-oracle", 29, 0, 0, SYBASE, ORACLE, "NUMBER (19,4)", ""},
      {"money-sqlbase-clamped", 29, 0, 0, MSSQL, SQLBASE, "DECIMAL (15,4)",
       "MONEY -> DECIMAL (15,4): the length 19 is cut to 15"},
      {"nvarchar-oracle", 59, 40, 0, MSSQL, ORACLE, "VARCHAR2 (40)",
       "NVARCHAR (40) -> VARCHAR2 (40): the length counts bytes, not characters"},
      {"nvarchar-pg", 59, 40, 0, MSSQL, PG, "VARCHAR (40)", ""},
      {"varchar-oracle", 49, 300, 0, MSSQL, ORACLE, "VARCHAR2 (300)", ""},
      {"varchar2-mssql", 50, 300, 0, ORACLE, MSSQL, "VARCHAR (300)", ""},
      {"varchar-sybase-clamped", 49, 900, 0, MSSQL, SYBASE, "VARCHAR (255)",
       "VARCHAR (900) -> VARCHAR (255): the length 900 is cut to 255"},
      {"char-plain", 6, 0, 0, MSSQL, PG, "CHAR (1)", ""},
      {"rowversion-pg", 44, 0, 0, MSSQL, PG, "BYTEA",
       "TIMESTAMP -> BYTEA: the server no longer sets it on every change"},
      {"rowversion-sybase", 44, 0, 0, MSSQL, SYBASE, "TIMESTAMP", ""},
      {"timestamp-mssql", 44, 0, 0, PG, MSSQL, "DATETIME", ""},
      {"timestamptz-mysql", 1004, 0, 0, PG, MYSQL, "DATETIME",
       "TIMESTAMP WITH TIME ZONE -> DATETIME: the time zone is lost"},
      {"mysql-float-pg", 18, 0, 0, MYSQL, PG, "REAL", ""},
      {"mssql-float-pg", 18, 0, 0, MSSQL, PG, "DOUBLE PRECISION", ""},
      {"sqlite-real-mysql", 36, 0, 0, SQLITE, MYSQL, "DOUBLE", ""},
      {"bigint-mssql", 1001, 0, 0, PG, MSSQL, "DECIMAL (19,0)", ""},
      {"bigint-oracle", 1001, 0, 0, MYSQL, ORACLE, "NUMBER (19,0)", ""},
      {"bit-pg", 3, 0, 0, MSSQL, PG, "BOOLEAN", ""},
      {"boolean-oracle", 1002, 0, 0, PG, ORACLE, "SMALLINT",
       "BOOLEAN -> SMALLINT: kept as a number 0 or 1"},
      {"uuid-mssql", 1005, 0, 0, PG, MSSQL, "UNIQUEIDENTIFIER", ""},
      {"uuid-mysql", 61, 0, 0, MSSQL, MYSQL, "CHAR (36)",
       "UNIQUEIDENTIFIER -> CHAR (36): kept as text"},
      {"jsonb-mysql", 1007, 0, 0, PG, MYSQL, "JSON", ""},
      {"text-mysql", 42, 0, 0, MSSQL, MYSQL, "LONGTEXT", ""},
      {"image-pg", 20, 0, 0, SYBASE, PG, "BYTEA", ""},
      {"varbinary-pg", 47, 16, 0, MSSQL, PG, "BYTEA",
       "VARBINARY (16) -> BYTEA: the length is no longer declared"},
      {"decimal-sqlite", 15, 12, 3, MSSQL, SQLITE, "NUMERIC (12,3)", ""},
      {"decimal-n-pg", 14, 12, 0, MSSQL, PG, "NUMERIC (12,0)", ""},
      {"number-mysql", 30, 0, 0, ORACLE, MYSQL, "DECIMAL (18,0)",
       "NUMBER -> DECIMAL (18,0): the precision becomes fixed"},
      {"time-mssql", 43, 0, 0, SYBASE, MSSQL, "DATETIME", "TIME -> DATETIME: kept with a date"},
      {"tinyint-pg", 45, 0, 0, MSSQL, PG, "SMALLINT", ""},
      {"mediumint-sqlite", 1008, 0, 0, MYSQL, SQLITE, "INTEGER", ""},
      {"unknown", 62, 0, 0, MSSQL, PG, "UNKNOWN", ""},
      {"same-server", 29, 0, 0, MSSQL, MSSQL, "MONEY", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    cTypeConversion r = ConvertType(c.id, c.length, c.decimals, c.from, c.to);
    EXPECT_EQ(TypeTextOf(r.typeId, r.length, r.decimals), c.type);
    EXPECT_EQ(r.loss, c.loss);
  }
  // A type the catalogue lacks (a user type of a script import) stays.
  cTypeConversion user = ConvertType(63, 0, 0, MSSQL, PG);
  EXPECT_EQ(user.typeId, 63);
  EXPECT_EQ(user.loss, "not a type of the catalogue; kept as it is");
}

// Every type a server offers lands on a type another server offers, with a
// length exactly where the target's kind takes one.
TEST_F(ConvertTest, EveryOfferedTypeReachesAnOfferedType) {
  for (const auto& from : cServerCatalogue::servers) {
    for (const auto& to : cServerCatalogue::servers) {
      if (from.code == to.code) continue;  // changes nothing
      for (const cDataType* t : gModel.dataTypes) {
        if (!TypeOfferedFor(*t, from.code)) continue;
        cTypeConversion r = ConvertType(t->id, 900, 9, from.code, to.code);
        const cDataType* target = FindDataType(r.typeId);
        ASSERT_NE(target, nullptr) << from.name << " " << t->displayText << " -> " << to.name;
        EXPECT_TRUE(TypeOfferedFor(*target, to.code))
            << from.name << " " << t->displayText << " -> " << to.name << " "
            << target->displayText;
        EXPECT_EQ(r.length == 0, target->kind == TYPE_PLAIN) << t->displayText << " -> " << to.name;
        EXPECT_LE(r.decimals, r.length) << t->displayText << " -> " << to.name;
      }
    }
  }
}

// The model afterwards: the server, every attribute (derived ones with their
// parent), the losses in repository and relationship order; nothing for a
// code that is not a server's.
TEST_F(ConvertTest, ConvertsTheModelAndListsTheLosses) {
  gModel.stamp.server = MSSQL;
  cEntity* p = MakeEntity("P");
  p->AddColumn(MakeAttribute("ID"), COL_PRIMARY_KEY | COL_NOT_NULL);
  p->AddColumn(MakeAttribute("AT", 11), COL_NOT_NULL);  // DATETIME
  p->AddColumn(MakeAttribute("NAME", 59, 50), 0);       // NVARCHAR (50)
  cEntity* c = MakeEntity("C");
  c->AddColumn(MakeAttribute("LINE"), COL_PRIMARY_KEY | COL_NOT_NULL);
  ASSERT_TRUE(MakeRelationship(p, c, 0, 1, ACTION_CASCADE, "R_C"));
  ASSERT_TRUE(MakeRelationship(p, p, 0, 1, ACTION_SET_NULL, "R_SELF"));
  ASSERT_TRUE(MakeRelationship(p, c, 0, 0, ACTION_RESTRICT, "R_PLAIN"));

  std::vector<std::string> losses;
  EXPECT_FALSE(ConvertModel(3, &losses));
  EXPECT_EQ(gModel.stamp.server, MSSQL);
  EXPECT_TRUE(losses.empty());

  ASSERT_TRUE(ConvertModel(SYBASE, &losses));
  EXPECT_EQ(gModel.stamp.server, SYBASE);
  EXPECT_THAT(losses, ElementsAre("NAME: NVARCHAR (50) -> VARCHAR (50): national characters are "
                                  "not kept",
                                  "R_C: ON DELETE CASCADE is not declarative on Sybase ASE",
                                  "R_SELF: ON DELETE SET NULL is not declarative on Sybase ASE"));
  EXPECT_EQ(p->columns[2].attribute->typeText, "VARCHAR (50)");

  losses.clear();
  ASSERT_TRUE(ConvertModel(ORACLE, &losses));
  EXPECT_THAT(losses, ElementsAre("AT: DATETIME -> DATE: fractions of a second are lost"));
  EXPECT_EQ(p->columns[1].attribute->typeText, "DATE");
  EXPECT_EQ(p->columns[2].attribute->typeText, "VARCHAR2 (50)");
  // The self-join's derived attribute took its parent's new type.
  for (const cColumn& col : p->columns)
    if (col.attribute->parentId != 0) {
      const cAttribute* root = FindAttribute(col.attribute->parentId);
      EXPECT_EQ(col.attribute->typeText, root->typeText) << col.attribute->physicalName;
    }

  losses.clear();
  ASSERT_TRUE(ConvertModel(ORACLE, &losses));
  EXPECT_TRUE(losses.empty());
  EXPECT_EQ(p->columns[1].attribute->typeText, "DATE");

  // Oracle's DATE holds a time of day: on PostgreSQL it is a TIMESTAMP. C
  // holds R_C's and R_PLAIN's keys NOT NULL, so MySQL is told about SET NULL
  // only where it applies (the self-join's column takes NULL).
  ASSERT_TRUE(ConvertModel(PG, &losses));
  EXPECT_EQ(p->columns[1].attribute->typeText, "TIMESTAMP");
  EXPECT_TRUE(losses.empty());
  ASSERT_TRUE(ConvertModel(MYSQL, &losses));
  EXPECT_TRUE(losses.empty());
  for (cColumn& col : p->columns)
    if (col.attribute->parentId != 0) col.flags |= COL_NOT_NULL;
  ASSERT_TRUE(ConvertModel(PG, &losses));
  ASSERT_TRUE(ConvertModel(MYSQL, &losses));
  EXPECT_THAT(losses, ElementsAre("R_SELF: ON DELETE SET NULL needs foreign-key columns that take "
                                  "NULL; MySQL / MariaDB refuse it for NOT NULL ones"));
}

// The newer servers' type ids fit the model file's five-digit type field, so
// a converted model reads back with the same types; a user type's id (63 and
// up) reads back as no type, as before.
TEST_F(ConvertTest, ConvertedTypesSurviveTheModelFile) {
  cScratchFolder scratch("kdm_convert");
  gModel.stamp.server = PG;
  for (int i = 0; i < EXTENDED_TYPE_COUNT; ++i)
    MakeAttribute("X" + std::to_string(i), static_cast<int16_t>(EXTENDED_TYPE_FIRST_ID + i));
  MakeAttribute("USER", 63);
  const std::string path = scratch.Path("pg.ker").string();
  ASSERT_TRUE(WriteModelFile(path));
  ASSERT_TRUE(StartModelFromFile(path));
  EXPECT_EQ(gModel.stamp.server, PG);
  ASSERT_EQ(gModel.attributes.Count(), EXTENDED_TYPE_COUNT + 1);
  for (int i = 0; i < EXTENDED_TYPE_COUNT; ++i) {
    const cAttribute* a = gModel.attributes.At(i);
    EXPECT_EQ(a->dataTypeId, EXTENDED_TYPE_FIRST_ID + i);
    EXPECT_EQ(a->typeText, FindDataType(a->dataTypeId)->name);
  }
  EXPECT_EQ(gModel.attributes.At(EXTENDED_TYPE_COUNT)->typeText, "UNKNOWN");
}
