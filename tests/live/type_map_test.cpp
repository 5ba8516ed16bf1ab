// What needs no server: which model server a DBMS name is, the type text a catalogue column
// becomes, the connection string a source makes and the source as it may be shown.
#include "live/type_map.h"

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

#include <string>

#include "live/live.h"
#include "live/odbc_connection.h"
#include "model/model.h"
#include "tests/support/model_builders.h"

namespace {

TEST(LiveTypes, DbmsNamesPickTheModelsServer) {
  const std::pair<const char*, int32_t> cases[] = {
      {"PostgreSQL", SERVER_POSTGRESQL},
      {"MariaDB", SERVER_MYSQL},
      {"MySQL", SERVER_MYSQL},
      {"SQLite", SERVER_SQLITE},
      {"Microsoft SQL Server", SERVER_MSSQL},
      {"Oracle", SERVER_ORACLE},
      {"Adaptive Server Enterprise", SERVER_SYBASE},
      {"SQLBase", SERVER_SQLBASE},
      {"Firebird", 0},
      {"", 0},
  };
  for (const auto& [name, server] : cases) EXPECT_EQ(ServerOfDbms(name), server) << name;
}

TEST(LiveTypes, CatalogueColumnsBecomeTheTypesOfTheirServersScripts) {
  struct cCase {
    int32_t server;
    int dataType;
    const char* typeName;
    long size, decimals;
    bool sizeGiven;
    const char* text;
  };
  const cCase cases[] = {
      // PostgreSQL's internal names, as its driver reports them.
      {SERVER_POSTGRESQL, SQL_INTEGER, "int4", 10, 0, true, "INTEGER"},
      {SERVER_POSTGRESQL, SQL_BIGINT, "int8", 19, 0, true, "BIGINT"},
      {SERVER_POSTGRESQL, SQL_CHAR, "bpchar", 4, 0, true, "CHAR(4)"},
      {SERVER_POSTGRESQL, SQL_VARCHAR, "varchar", 40, 0, true, "VARCHAR(40)"},
      {SERVER_POSTGRESQL, SQL_NUMERIC, "numeric", 12, 2, true, "NUMERIC(12,2)"},
      {SERVER_POSTGRESQL, SQL_DOUBLE, "float8", 17, 0, true, "DOUBLE PRECISION"},
      {SERVER_POSTGRESQL, SQL_BIT, "bool", 1, 0, true, "BOOLEAN"},
      {SERVER_POSTGRESQL, SQL_TYPE_TIMESTAMP, "timestamptz", 35, 6, true,
       "TIMESTAMP WITH TIME ZONE"},
      {SERVER_POSTGRESQL, SQL_LONGVARCHAR, "text", 8190, 0, true, "TEXT"},
      // A domain or other name the catalogue lacks: by the ODBC type.
      {SERVER_POSTGRESQL, SQL_VARCHAR, "email_address", 80, 0, true, "VARCHAR(80)"},
      // MySQL / MariaDB.
      {SERVER_MYSQL, SQL_INTEGER, "INT", 10, 0, true, "INT"},
      {SERVER_MYSQL, SQL_INTEGER, "int unsigned", 10, 0, true, "INT"},
      {SERVER_MYSQL, SQL_WVARCHAR, "VARCHAR", 30, 0, true, "VARCHAR(30)"},
      {SERVER_MYSQL, SQL_DECIMAL, "DECIMAL", 10, 2, true, "DECIMAL(10,2)"},
      {SERVER_MYSQL, SQL_TYPE_TIMESTAMP, "DATETIME", 19, 0, true, "DATETIME"},
      // SQLite reports the declared type with its parameters, whatever ODBC type it gives.
      {SERVER_SQLITE, SQL_DOUBLE, "numeric(10, 2)", 2, 0, true, "NUMERIC(10,2)"},
      {SERVER_SQLITE, SQL_VARCHAR, "varchar(20)", 20, 0, true, "VARCHAR(20)"},
      {SERVER_SQLITE, SQL_INTEGER, "INTEGER", 9, 0, true, "INTEGER"},
      // A DBMS the model does not know: the ODBC type alone.
      {0, SQL_WCHAR, "NCHAR", 8, 0, true, "CHAR(8)"},
      {0, SQL_DECIMAL, "MONEYISH", 18, 4, true, "DECIMAL(18,4)"},
      {0, SQL_TYPE_DATE, "DATE", 10, 0, true, "DATE"},
      {0, SQL_VARCHAR, "VARCHAR", 0, 0, false, "VARCHAR"},
      {0, 12345, "GEOMETRY", 0, 0, false, "UNKNOWN"},
  };
  for (const cCase& c : cases) {
    StartEmptyModel();
    gModel.stamp.server = c.server != 0 ? c.server : SERVER_POSTGRESQL;
    BuildDataTypes();
    cCatalogueType type;
    type.dataType = c.dataType;
    type.typeName = c.typeName;
    type.columnSize = c.size;
    type.decimals = c.decimals;
    type.sizeGiven = type.decimalsGiven = c.sizeGiven;
    EXPECT_EQ(CatalogueTypeText(type, c.server), c.text) << c.server << " " << c.typeName;
  }
}

TEST(LiveSources, ConnectionStringsAndWhatIsShown) {
  struct cCase {
    cLiveSource source;
    const char* connection;
    const char* shown;
  };
  const cCase cases[] = {
      {{"shop", "", "", ""}, "DSN=shop", "shop"},
      {{"shop", "ann", "p;w}d", ""}, "DSN=shop;UID=ann;PWD={p;w}}d}", "shop"},
      {{"DRIVER={PostgreSQL Unicode};Database=kdm;", "ann", "s3cret", ""},
       "DRIVER={PostgreSQL Unicode};Database=kdm;UID=ann;PWD=s3cret",
       "DRIVER={PostgreSQL Unicode};Database=kdm;"},
      // A password typed into the string itself is never shown.
      {{"DRIVER=x;PWD=hidden;UID=ann", "", "", ""},
       "DRIVER=x;PWD=hidden;UID=ann",
       "DRIVER=x;PWD=***;UID=ann"},
      {{"DRIVER=x;pwd={a;}}b};UID=ann", "", "", ""},
       "DRIVER=x;pwd={a;}}b};UID=ann",
       "DRIVER=x;pwd=***;UID=ann"},
  };
  for (const cCase& c : cases) {
    EXPECT_EQ(ConnectionString(c.source), c.connection) << c.source.connection;
    EXPECT_EQ(ShownSource(c.source), c.shown) << c.source.connection;
  }
  EXPECT_EQ(BlotOut("28000: login failed for s3cret (s3cret)", "s3cret"),
            "28000: login failed for *** (***)");
  EXPECT_EQ(BlotOut("no secret here", ""), "no secret here");
}

}  // namespace

namespace {

TEST(LiveSources, TextsCrossBetweenUtf8AndTheModelsCodePage) {
  const std::pair<std::string, std::string> cases[] = {
      {"plain_name", "plain_name"},
      {"Mno\xC5\xBEstv\xC3\xAD", "Mno\x9Estv\xED"},  // Množství
      {"\xE2\x82\xAC 5", "\x80 5"},                  // the euro sign
      {"\xE4\xB8\xAD", "?"},                         // no Windows-1250 form
      {"caf\xE9", "caf\xE9"},                        // no UTF-8: taken as it is
      {"\xC5", "\xC5"},                              // a sequence cut short
  };
  for (const auto& [utf8, model] : cases) EXPECT_EQ(ModelTextOfUtf8(utf8), model) << utf8;
  EXPECT_EQ(Utf8OfModelText("Mno\x9Estv\xED \x80"), "Mno\xC5\xBEstv\xC3\xAD \xE2\x82\xAC");
}

}  // namespace
