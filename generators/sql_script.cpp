// The SQL script generator. The script is built in memory in one pass over the
// model's tables in table order, then written in binary, so every CR LF reaches
// the file as exactly those two bytes.
#include "generators/sql_script.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>

#include "fileio/safe_write.h"
#include "model/model.h"
#include "model/sqlname.h"

namespace {

// The five texts in which the dialects differ.
struct cSqlDialect {
  const char* terminator;   // statement end: ";" or CR LF "go"
  const char* nullText;     // for a nullable column
  const char* notNullText;  // for a COL_NOT_NULL column
  const char* defaultText;  // for a COL_WITH_DEFAULT column
  const char* alterText;    // after the table name in ALTER TABLE
};

const cSqlDialect DIALECT_SQLBASE = {";", "", " NOT NULL", " WITH DEFAULT", ""};
const cSqlDialect DIALECT_MSSQL = {"\r\ngo", " NULL", " NOT NULL", "", " ADD"};
const cSqlDialect DIALECT_ORACLE = {";", " NULL", " NOT NULL", "", " ADD"};
const cSqlDialect DIALECT_SYBASE = {"\r\ngo", " NULL", " NOT NULL", "", " ADD"};
const cSqlDialect DIALECT_DEFAULT = {";", " NULL", " NOT NULL", " WITH DEFAULT", " ADD"};

// One script being built: the text so far and how it is written.
struct cScriptBuild {
  std::string out;
  const cSqlDialect& dialect;
  int32_t server;  // whose delimiters the names that are not plain take
};

void AppendName(cScriptBuild& script, std::string_view name) {
  AppendSqlName(script.out, name, script.server);
}

void AppendTable(cScriptBuild& script, const cEntity& e) {
  std::string& out = script.out;
  const cSqlDialect& dialect = script.dialect;
  out += "CREATE TABLE ";
  AppendName(script, e.tableName);
  out += " (\r\n";
  for (std::size_t i = 0; i < e.columns.size(); ++i) {
    const cColumn& c = e.columns[i];
    out += "   ";
    AppendName(script, c.ScriptName());
    out += ' ';
    if (c.attribute) out += c.attribute->typeText;
    out += (c.flags & COL_NOT_NULL) ? dialect.notNullText : dialect.nullText;
    if (c.flags & COL_WITH_DEFAULT) out += dialect.defaultText;
    out += i + 1 < e.columns.size() ? ",\r\n" : "\r\n";
  }
  out += ")";
  out += dialect.terminator;
  out += "\r\n\r\n";

  if (e.primaryKeyCount <= 0) return;
  if (e.primaryKeyIndex)
    e.primaryKeyIndex->AppendIndexStatement(out, dialect.terminator, script.server);
  out += "ALTER TABLE ";
  AppendName(script, e.tableName);
  out += dialect.alterText;
  out += " PRIMARY KEY (";
  e.AppendPrimaryKeyList(out, script.server);
  out += ")";
  out += dialect.terminator;
  out += "\r\n\r\n";
}

void AppendForeignKey(cScriptBuild& script, const cRelationship& r) {
  const cEntity* parent = FindEntity(r.parentEntityId);
  const cEntity* child = FindEntity(r.childEntityId);
  if (!parent || !child || parent->primaryKeyCount <= 0) return;
  std::string& out = script.out;
  out += "ALTER TABLE ";
  AppendName(script, child->tableName);
  out += script.dialect.alterText;
  out += " FOREIGN KEY ";
  AppendName(script, r.name);
  out += " (";
  child->AppendForeignKeyList(out, r, script.server);
  out += ")\r\n   REFERENCES ";
  AppendName(script, parent->tableName);
  out += " ON DELETE ";
  out += DeleteActionText(r.deleteAction);
  out += script.dialect.terminator;
  out += "\r\n";
}

// The dialect of a server code; codes other than the four SERVER_ codes take
// the default.
const cSqlDialect& SqlDialect(int32_t server) {
  switch (server) {
    case SERVER_SQLBASE:
      return DIALECT_SQLBASE;
    case SERVER_MSSQL:
      return DIALECT_MSSQL;
    case SERVER_ORACLE:
      return DIALECT_ORACLE;
    case SERVER_SYBASE:
      return DIALECT_SYBASE;
    default:
      return DIALECT_DEFAULT;
  }
}

}  // namespace

std::string BuildSqlScript() {
  cScriptBuild script{std::string(), SqlDialect(gModel.stamp.server), gModel.stamp.server};
  std::string& out = script.out;
  out.reserve(256 + gModel.addIn.beginText.size() + gModel.addIn.endText.size() +
              static_cast<std::size_t>(gModel.entities.Count()) * 1200 +
              static_cast<std::size_t>(gModel.relationships.Count()) * 120 +
              static_cast<std::size_t>(gModel.indexes.Count()) * 80);

  out += gModel.addIn.beginText;
  out += "\r\n\r\n";
  for (const cEntity* e : gModel.entities)
    if (!e->columns.empty()) AppendTable(script, *e);
  out += "\r\n";
  for (const cRelationship* r : gModel.relationships) AppendForeignKey(script, *r);
  out += "\r\n\r\n";
  // An index without columns would be "()", which no server accepts.
  for (const cIndex* x : gModel.indexes)
    if (!(x->flags & IDX_PRIMARY) && x->columnCount > 0)
      x->AppendIndexStatement(out, script.dialect.terminator, script.server);
  out += "\r\n\r\n";
  out += gModel.addIn.endText;
  return std::move(script.out);
}

bool WriteSqlScript(const std::string& path, std::string* reason) {
  return WriteFileSafely(path, BuildSqlScript(), reason);
}
