// Server names and column types of live sources.
#include "live/type_map.h"

#include <sql.h>
#include <sqlext.h>

#include "model/datatype.h"
#include "model/text.h"

namespace {

// Turns what an ODBC driver says about a live source into the model's terms: a DBMS name into a
// server code, and a catalogue column into type text. The server code picks the path for the type.
// With a known server the reported name is upper-cased, stripped of parameters and translated
// through that server's alias table if it has one, then looked up in the model's catalogue. With
// code 0, or when the lookups fail, the ODBC type alone gives the name.
std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

bool Contains(std::string_view text, std::string_view word) {
  return Upper(text).find(Upper(word)) != std::string::npos;
}

// PostgreSQL's internal names, as the driver reports them, to the names its scripts use.
struct cAlias {
  // Must be in upper case, because it is compared with a name that Upper has already converted.
  const char* from;
  const char* to;
};
constexpr cAlias POSTGRES_ALIASES[] = {
    {"INT2", "SMALLINT"},
    {"INT4", "INTEGER"},
    {"INT8", "BIGINT"},
    {"SERIAL", "INTEGER"},
    {"BIGSERIAL", "BIGINT"},
    {"FLOAT4", "REAL"},
    {"FLOAT8", "DOUBLE PRECISION"},
    {"BPCHAR", "CHAR"},
    {"CHARACTER", "CHAR"},
    {"CHARACTER VARYING", "VARCHAR"},
    {"BOOL", "BOOLEAN"},
    {"TIMESTAMPTZ", "TIMESTAMP WITH TIME ZONE"},
    {"TIMESTAMP WITHOUT TIME ZONE", "TIMESTAMP"},
    {"DECIMAL", "NUMERIC"},
};
constexpr cAlias MYSQL_ALIASES[] = {
    {"INTEGER", "INT"},
    {"BOOL", "BOOLEAN"},
};

// The ODBC SQL type's own name, for a server the model does not know.
const char* OdbcTypeName(int dataType) {
  switch (dataType) {
    case SQL_CHAR:
    case SQL_WCHAR:
      return "CHAR";
    case SQL_VARCHAR:
    case SQL_WVARCHAR:
      return "VARCHAR";
    case SQL_LONGVARCHAR:
    case SQL_WLONGVARCHAR:
      return "TEXT";
    case SQL_DECIMAL:
      return "DECIMAL";
    case SQL_NUMERIC:
      return "NUMERIC";
    case SQL_SMALLINT:
    // A one-byte integer has no name of its own here; SMALLINT holds its whole range.
    case SQL_TINYINT:
      return "SMALLINT";
    case SQL_INTEGER:
      return "INTEGER";
    case SQL_BIGINT:
      return "BIGINT";
    case SQL_REAL:
      return "REAL";
    case SQL_FLOAT:
    case SQL_DOUBLE:
      return "DOUBLE PRECISION";
    case SQL_BIT:
      return "BIT";
    case SQL_BINARY:
      return "BINARY";
    case SQL_VARBINARY:
      return "VARBINARY";
    case SQL_LONGVARBINARY:
      return "BLOB";
    case SQL_TYPE_DATE:
    case SQL_DATE:
      return "DATE";
    case SQL_TYPE_TIME:
    case SQL_TIME:
      return "TIME";
    case SQL_TYPE_TIMESTAMP:
    case SQL_TIMESTAMP:
      return "TIMESTAMP";
    default:
      return "UNKNOWN";
  }
}

// The parameters an ODBC type takes: 0 none, 1 a length, 2 precision and scale.
int16_t OdbcTypeKind(int dataType) {
  switch (dataType) {
    case SQL_CHAR:
    case SQL_VARCHAR:
    case SQL_WCHAR:
    case SQL_WVARCHAR:
    case SQL_BINARY:
    case SQL_VARBINARY:
      return TYPE_LENGTH;
    case SQL_DECIMAL:
    case SQL_NUMERIC:
      return TYPE_PRECISION;
    default:
      return TYPE_PLAIN;
  }
}

// Size 40 of a length type gives VARCHAR(40); size 10 with scale 2 gives NUMERIC(10,2). A size not
// given or not above 0 leaves the bare name, so VARCHAR(0) cannot arise.
std::string WithParameters(const std::string& name, int16_t kind, const cCatalogueType& type) {
  if (kind == TYPE_LENGTH && type.sizeGiven && type.columnSize > 0)
    return name + "(" + std::to_string(type.columnSize) + ")";
  if (kind == TYPE_PRECISION && type.sizeGiven && type.columnSize > 0)
    return name + "(" + std::to_string(type.columnSize) + "," + std::to_string(type.decimals) + ")";
  return name;
}

}  // namespace

// The tests ignore case and accept the word anywhere in the name, and the first hit wins. An empty
// name matches none and gives 0.
int32_t ServerOfDbms(std::string_view name) {
  if (Contains(name, "PostgreSQL")) return SERVER_POSTGRESQL;
  if (Contains(name, "MariaDB") || Contains(name, "MySQL")) return SERVER_MYSQL;
  if (Contains(name, "SQLite")) return SERVER_SQLITE;
  if (Contains(name, "Microsoft SQL Server") || Contains(name, "SQL Server")) return SERVER_MSSQL;
  if (Contains(name, "Oracle")) return SERVER_ORACLE;
  if (Contains(name, "SQLBase")) return SERVER_SQLBASE;
  if (Contains(name, "Adaptive Server") || Contains(name, "Sybase")) return SERVER_SYBASE;
  return 0;
}

std::string CatalogueTypeText(const cCatalogueType& type, int32_t server) {
  const int16_t kind = OdbcTypeKind(type.dataType);
  if (server != 0) {
    // The server's name without any parameters or modifiers it carries; SQLite
    // reports the declared type with its parameters, which then count.
    std::string name = Upper(type.typeName);
    std::string declared;
    // "NUMERIC(10, 2)" splits into the name NUMERIC and the declared text (10,2), without the
    // blank. If the closing bracket is missing, declared stays empty but the name is still cut.
    if (std::size_t open = name.find('('); open != std::string::npos) {
      std::size_t close = name.find(')', open);
      if (close != std::string::npos)
        for (char c : name.substr(open, close - open + 1))
          if (c != ' ') declared += c;
      name.resize(open);
    }
    if (server == SERVER_MYSQL)
      if (std::size_t blank = name.find(" UNSIGNED"); blank != std::string::npos)
        name.resize(blank);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    const auto Alias = [&](const auto& table) {
      // The loop goes on after a hit, so no alias may lead to a name that a later entry of the
      // same table replaces again.
      for (const cAlias& alias : table)
        if (name == alias.from) name = alias.to;
    };
    if (server == SERVER_POSTGRESQL) Alias(POSTGRES_ALIASES);
    if (server == SERVER_MYSQL) Alias(MYSQL_ALIASES);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    if (!name.empty() && !declared.empty()) {
      const int16_t written =
          declared.find(',') != std::string::npos ? TYPE_PRECISION : TYPE_LENGTH;
      // Declared parameters count only if the catalogue has the name with that kind; otherwise
      // they are dropped and the ODBC type decides below.
      if (FindDataTypeByName(name, written) != 0) return name + declared;
    }
    // A name the catalogue has, with the parameters the type takes, is taken as it is.
    if (!name.empty()) {
      if (FindDataTypeByName(name, kind) != 0) return WithParameters(name, kind, type);
      // The ODBC type asks for parameters but the catalogue has the name only without them, so the
      // size is left off.
      if (kind != TYPE_PLAIN && FindDataTypeByName(name, TYPE_PLAIN) != 0) return name;
    }
  }
  return WithParameters(OdbcTypeName(type.dataType), kind, type);
}
