// The SQL script generator. The script is built in memory in one pass over the
// model's tables in table order, then written in binary, so every CR LF reaches
// the file as exactly those two bytes.
#include "generators/sql_script.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "model/model.h"
#include "model/sqlname.h"

namespace {

const cSqlDialect DIALECT_SQLBASE = {";", "", " NOT NULL", " WITH DEFAULT", ""};
const cSqlDialect DIALECT_MSSQL = {"\r\ngo", " NULL", " NOT NULL", "", " ADD"};
const cSqlDialect DIALECT_ORACLE = {";", " NULL", " NOT NULL", "", " ADD"};
const cSqlDialect DIALECT_SYBASE = {"\r\ngo", " NULL", " NOT NULL", "", " ADD"};
const cSqlDialect DIALECT_DEFAULT = {";", " NULL", " NOT NULL", " WITH DEFAULT", " ADD"};

// The server whose delimiters the names take; set for each script.
int32_t gServer = 0;

void AppendName(std::string& out, std::string_view name) {
  if (IsPlainSqlName(name))
    out += name;
  else
    out += SqlName(name, gServer);
}

std::string_view AttributeName(int attributeId) {
  const cAttribute* a = FindAttribute(attributeId);
  return a ? std::string_view(a->physicalName) : std::string_view();
}

std::string_view ColumnName(const cColumn& column) {
  return column.attribute ? std::string_view(column.attribute->physicalName)
                          : AttributeName(column.attributeId);
}

void AppendIndexStatement(std::string& out, const cIndex& index, const cSqlDialect& dialect) {
  out += index.IndexStatementText(dialect.terminator, gServer);
}

void AppendTable(std::string& out, const cEntity& e, const cSqlDialect& dialect) {
  out += "CREATE TABLE ";
  AppendName(out, e.tableName);
  out += " (\r\n";
  for (std::size_t i = 0; i < e.columns.size(); ++i) {
    const cColumn& c = e.columns[i];
    out += "   ";
    AppendName(out, ColumnName(c));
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
  if (e.primaryKeyIndex) AppendIndexStatement(out, *e.primaryKeyIndex, dialect);
  out += "ALTER TABLE ";
  AppendName(out, e.tableName);
  out += dialect.alterText;
  out += " PRIMARY KEY (";
  int keys = std::min<int>(e.primaryKeyCount, e.ColumnCount());
  for (int i = 0; i < keys; ++i) {
    if (i > 0) out += ",";
    AppendName(out, ColumnName(e.columns[static_cast<std::size_t>(i)]));
  }
  out += ")";
  out += dialect.terminator;
  out += "\r\n\r\n";
}

// For each key column of the parent, the first child column that holds the
// source (relationship, key attribute); "," after every key column but the
// parent's last, as the key list has always been written.
void AppendForeignKeyList(std::string& out, const cEntity& parent, const cEntity& child,
                          const cRelationship& r) {
  int keys = std::min<int>(parent.primaryKeyCount, parent.ColumnCount());
  for (int k = 0; k < keys; ++k) {
    int16_t keyAttribute = parent.columns[static_cast<std::size_t>(k)].attributeId;
    for (const cColumn& c : child.columns) {
      if (c.FindSource(r.id, keyAttribute) >= 0) {
        AppendName(out, ColumnName(c));
        if (k + 1 < keys) out += ",";
        break;
      }
    }
  }
}

void AppendForeignKey(std::string& out, const cRelationship& r, const cSqlDialect& dialect) {
  const cEntity* parent = FindEntity(r.parentEntityId);
  const cEntity* child = FindEntity(r.childEntityId);
  if (!parent || !child || parent->primaryKeyCount <= 0) return;
  const char* word = r.deleteAction == 1   ? "SET NULL"
                     : r.deleteAction == 2 ? "CASCADE"
                                           : "RESTRICT";
  out += "ALTER TABLE ";
  AppendName(out, child->tableName);
  out += dialect.alterText;
  out += " FOREIGN KEY ";
  AppendName(out, r.name);
  out += " (";
  AppendForeignKeyList(out, *parent, *child, r);
  out += ")\r\n   REFERENCES ";
  AppendName(out, parent->tableName);
  out += " ON DELETE ";
  out += word;
  out += dialect.terminator;
  out += "\r\n";
}

}  // namespace

const cSqlDialect& SqlDialect(int32_t server) {
  switch (server) {
    case 1:
      return DIALECT_SQLBASE;
    case 2:
      return DIALECT_MSSQL;
    case 4:
      return DIALECT_ORACLE;
    case 8:
      return DIALECT_SYBASE;
    default:
      return DIALECT_DEFAULT;
  }
}

std::string BuildSqlScript() {
  const cSqlDialect& dialect = SqlDialect(gModel.stamp.server);
  gServer = gModel.stamp.server;
  std::string out;
  out.reserve(256 + gModel.addIn.beginText.size() + gModel.addIn.endText.size() +
              static_cast<std::size_t>(gModel.entities.Count()) * 1200 +
              static_cast<std::size_t>(gModel.relationships.Count()) * 120 +
              static_cast<std::size_t>(gModel.indexes.Count()) * 80);

  out += gModel.addIn.beginText;
  out += "\r\n\r\n";
  for (const cEntity* e : gModel.entities)
    if (!e->columns.empty()) AppendTable(out, *e, dialect);
  out += "\r\n";
  for (const cRelationship* r : gModel.relationships) AppendForeignKey(out, *r, dialect);
  out += "\r\n\r\n";
  // An index without columns would be "()", which no server accepts.
  for (const cIndex* x : gModel.indexes)
    if (!(x->flags & IDX_PRIMARY) && x->columnCount > 0) AppendIndexStatement(out, *x, dialect);
  out += "\r\n\r\n";
  out += gModel.addIn.endText;
  return out;
}

bool WriteSqlScript(const std::string& path, std::string* reason) {
  std::string script = BuildSqlScript();
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    if (reason) *reason = std::string("cannot create the file: ") + std::strerror(errno);
    return false;
  }
  bool written =
      std::fwrite(script.data(), 1, script.size(), file) == script.size() && std::fflush(file) == 0;
  int writeErrno = errno;
  bool closed = std::fclose(file) == 0;
  if (!written || !closed) {
    if (reason)
      *reason =
          std::string("cannot write the file: ") + std::strerror(written ? errno : writeErrno);
    return false;
  }
  return true;
}
