// The SQL script generator. The script is built in memory in one pass over the
// model's tables in table order, then written in binary, so every CR LF reaches
// the file as exactly those two bytes. Centura SQLBase keeps the form the
// model file's scripts always had; the other servers declare foreign keys as
// named constraints with the parent's key columns, which each of them accepts.
#include "generators/sql_script.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "fileio/safe_write.h"
#include "model/model.h"
#include "model/sqlname.h"

namespace {

// How a dialect declares keys.
enum eKeyForm : uint8_t {
  KEYS_SQLBASE,     // "ALTER TABLE C FOREIGN KEY N (cols) REFERENCES P ON DELETE rule"
  KEYS_CONSTRAINT,  // "ALTER TABLE C ADD CONSTRAINT N FOREIGN KEY (cols) REFERENCES P (key)"
  KEYS_INLINE,      // primary and foreign keys inside CREATE TABLE (no ALTER for keys)
};

// The texts and forms in which the dialects differ.
struct cSqlDialect {
  const char* terminator;   // statement end: ";" or CR LF "go"
  const char* nullText;     // for a nullable column
  const char* notNullText;  // for a COL_NOT_NULL column
  const char* defaultText;  // for a COL_WITH_DEFAULT column
  const char* alterText;    // after the table name in ALTER TABLE
  eKeyForm keys;
  // The ON DELETE clause by deleteAction (restrict, set null, cascade); for
  // KEYS_SQLBASE the word alone. nullptr: the server has no declarative
  // action, and a comment above the statement says which was lost.
  const char* actions[3];
  // The primary key as a constraint named after the primary-key index, which
  // the server then creates itself (no index statement of its own).
  bool namedPrimaryKey;
};

// clang-format off
const cSqlDialect DIALECT_SQLBASE = {";", "", " NOT NULL", " WITH DEFAULT", "", KEYS_SQLBASE,
    {"RESTRICT", "SET NULL", "CASCADE"}, false};
// SQL Server and Oracle know NO ACTION (their default, written as nothing),
// CASCADE and SET NULL, but not RESTRICT.
const cSqlDialect DIALECT_MSSQL = {"\r\ngo", " NULL", " NOT NULL", "", " ADD", KEYS_CONSTRAINT,
    {"", " ON DELETE SET NULL", " ON DELETE CASCADE"}, false};
const cSqlDialect DIALECT_ORACLE = {";", " NULL", " NOT NULL", "", " ADD", KEYS_CONSTRAINT,
    {"", " ON DELETE SET NULL", " ON DELETE CASCADE"}, false};
// Sybase ASE has no ON DELETE clause at all.
const cSqlDialect DIALECT_SYBASE = {"\r\ngo", " NULL", " NOT NULL", "", " ADD", KEYS_CONSTRAINT,
    {"", nullptr, nullptr}, false};
// PostgreSQL and MySQL / MariaDB: RESTRICT is checked at once, unlike their
// default NO ACTION, so it is written.
const cSqlDialect DIALECT_NEWER = {";", " NULL", " NOT NULL", "", " ADD", KEYS_CONSTRAINT,
    {" ON DELETE RESTRICT", " ON DELETE SET NULL", " ON DELETE CASCADE"}, true};
// SQLite cannot add a key to a table that exists.
const cSqlDialect DIALECT_SQLITE = {";", " NULL", " NOT NULL", "", "", KEYS_INLINE,
    {" ON DELETE RESTRICT", " ON DELETE SET NULL", " ON DELETE CASCADE"}, true};
const cSqlDialect DIALECT_DEFAULT = {";", " NULL", " NOT NULL", " WITH DEFAULT", " ADD",
    KEYS_SQLBASE, {"RESTRICT", "SET NULL", "CASCADE"}, false};
// clang-format on

// One script being built: the text so far and how it is written.
struct cScriptBuild {
  std::string out;
  const cSqlDialect& dialect;
  int32_t server;  // whose delimiters the names that are not plain take
  // KEYS_INLINE: the relationships by child table, in relationship order.
  std::vector<std::vector<const cRelationship*>> byChild;
};

void AppendName(cScriptBuild& script, std::string_view name) {
  AppendSqlName(script.out, name, script.server);
}

int ActionSlot(int16_t deleteAction) {
  return deleteAction == ACTION_SET_NULL ? 1 : deleteAction == ACTION_CASCADE ? 2 : 0;
}

// The entities of a relationship that gives a foreign key, or false.
bool KeyEnds(const cRelationship& r, const cEntity*& parent, const cEntity*& child) {
  parent = FindEntity(r.parentEntityId);
  child = FindEntity(r.childEntityId);
  return parent && child && parent->primaryKeyCount > 0;
}

// "CONSTRAINT N " before a key; nothing for a key without a name, which the
// server then names itself.
void AppendConstraintName(cScriptBuild& script, std::string_view name) {
  if (name.empty()) return;
  script.out += "CONSTRAINT ";
  AppendName(script, name);
  script.out += ' ';
}

// "FOREIGN KEY (cols)" CR LF "   REFERENCES P (key)" and the rule, shared by
// the constraint and the inline forms.
void AppendReferences(cScriptBuild& script, const cRelationship& r, const cEntity& parent,
                      const cEntity& child) {
  std::string& out = script.out;
  out += "FOREIGN KEY (";
  child.AppendForeignKeyList(out, r, script.server);
  out += ")\r\n   REFERENCES ";
  AppendName(script, parent.tableName);
  out += " (";
  parent.AppendPrimaryKeyList(out, script.server);
  out += ")";
  const char* action = script.dialect.actions[ActionSlot(r.deleteAction)];
  if (action) out += action;
}

void AppendInlineKeys(cScriptBuild& script, const cEntity& e) {
  std::string& out = script.out;
  if (e.primaryKeyCount > 0) {
    out += ",\r\n   ";
    if (e.primaryKeyIndex) AppendConstraintName(script, e.primaryKeyIndex->name);
    out += "PRIMARY KEY (";
    e.AppendPrimaryKeyList(out, script.server);
    out += ")";
  }
  const std::size_t slot = static_cast<uint16_t>(e.id);
  if (slot >= script.byChild.size()) return;
  for (const cRelationship* r : script.byChild[slot]) {
    const cEntity* parent;
    const cEntity* child;
    if (!KeyEnds(*r, parent, child)) continue;
    out += ",\r\n   ";
    AppendConstraintName(script, r->name);
    AppendReferences(script, *r, *parent, *child);
  }
}

void AppendColumn(cScriptBuild& script, const cColumn& c) {
  std::string& out = script.out;
  AppendName(script, c.ScriptName());
  out += ' ';
  if (c.attribute) out += c.attribute->typeText;
  out += (c.flags & COL_NOT_NULL) ? script.dialect.notNullText : script.dialect.nullText;
  if (c.flags & COL_WITH_DEFAULT) out += script.dialect.defaultText;
}

// CREATE TABLE under `name` (the entity's own name when empty).
void AppendCreateTable(cScriptBuild& script, const cEntity& e, std::string_view name) {
  std::string& out = script.out;
  const cSqlDialect& dialect = script.dialect;
  out += "CREATE TABLE ";
  AppendName(script, name.empty() ? std::string_view(e.tableName) : name);
  out += " (\r\n";
  for (std::size_t i = 0; i < e.columns.size(); ++i) {
    out += "   ";
    AppendColumn(script, e.columns[i]);
    if (i + 1 < e.columns.size()) out += ",\r\n";
  }
  if (dialect.keys == KEYS_INLINE) AppendInlineKeys(script, e);
  out += "\r\n)";
  out += dialect.terminator;
  out += "\r\n\r\n";
}

void AppendPrimaryKey(cScriptBuild& script, const cEntity& e) {
  std::string& out = script.out;
  const cSqlDialect& dialect = script.dialect;
  if (e.primaryKeyCount <= 0 || dialect.keys == KEYS_INLINE) return;
  if (e.primaryKeyIndex && !dialect.namedPrimaryKey)
    e.primaryKeyIndex->AppendIndexStatement(out, dialect.terminator, script.server);
  out += "ALTER TABLE ";
  AppendName(script, e.tableName);
  out += dialect.alterText;
  out += ' ';
  if (dialect.namedPrimaryKey && e.primaryKeyIndex)
    AppendConstraintName(script, e.primaryKeyIndex->name);
  out += "PRIMARY KEY (";
  e.AppendPrimaryKeyList(out, script.server);
  out += ")";
  out += dialect.terminator;
  out += "\r\n\r\n";
}

void AppendTable(cScriptBuild& script, const cEntity& e) {
  AppendCreateTable(script, e, {});
  AppendPrimaryKey(script, e);
}

void AppendForeignKey(cScriptBuild& script, const cRelationship& r) {
  const cEntity* parent;
  const cEntity* child;
  if (!KeyEnds(r, parent, child)) return;
  std::string& out = script.out;
  const cSqlDialect& dialect = script.dialect;
  if (dialect.keys == KEYS_SQLBASE) {
    out += "ALTER TABLE ";
    AppendName(script, child->tableName);
    out += dialect.alterText;
    out += " FOREIGN KEY ";
    AppendName(script, r.name);
    out += " (";
    child->AppendForeignKeyList(out, r, script.server);
    out += ")\r\n   REFERENCES ";
    AppendName(script, parent->tableName);
    out += " ON DELETE ";
    out += dialect.actions[ActionSlot(r.deleteAction)];
    out += dialect.terminator;
    out += "\r\n";
    return;
  }
  if (!dialect.actions[ActionSlot(r.deleteAction)]) {
    // A line break in the name would end the comment early.
    out += "-- ON DELETE ";
    out += DeleteActionText(r.deleteAction);
    out += " of ";
    const std::size_t from = out.size();
    AppendName(script, r.name);
    for (std::size_t i = from; i < out.size(); ++i)
      if (out[i] == '\r' || out[i] == '\n') out[i] = ' ';
    out += " is not declarative on Sybase ASE\r\n";
  }
  out += "ALTER TABLE ";
  AppendName(script, child->tableName);
  out += dialect.alterText;
  out += ' ';
  AppendConstraintName(script, r.name);
  AppendReferences(script, r, *parent, *child);
  out += dialect.terminator;
  out += "\r\n";
}

// The dialect of a server code; codes other than the SERVER_ codes take the
// default.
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
    case SERVER_POSTGRESQL:
    case SERVER_MYSQL:
      return DIALECT_NEWER;
    case SERVER_SQLITE:
      return DIALECT_SQLITE;
    default:
      return DIALECT_DEFAULT;
  }
}

// The relationships of the current model by child table, for the inline form.
void CollectByChild(cScriptBuild& script) {
  if (script.dialect.keys != KEYS_INLINE) return;
  for (const cRelationship* r : gModel.relationships) {
    const std::size_t slot = static_cast<uint16_t>(r->childEntityId);
    if (slot >= script.byChild.size()) script.byChild.resize(slot + 1);
    script.byChild[slot].push_back(r);
  }
}

}  // namespace

const char* SqlTerminator(int32_t server) {
  return SqlDialect(server).terminator;
}

bool SqlKeysInline(int32_t server) {
  return SqlDialect(server).keys == KEYS_INLINE;
}

void AppendColumnDefinition(std::string& out, const cColumn& column, int32_t server) {
  cScriptBuild script{std::move(out), SqlDialect(server), server, {}};
  AppendColumn(script, column);
  out = std::move(script.out);
}

void AppendCreateTableStatement(std::string& out, const cEntity& entity, int32_t server,
                                std::string_view name) {
  cScriptBuild script{std::move(out), SqlDialect(server), server, {}};
  CollectByChild(script);
  AppendCreateTable(script, entity, name);
  out = std::move(script.out);
}

void AppendPrimaryKeyStatements(std::string& out, const cEntity& entity, int32_t server) {
  cScriptBuild script{std::move(out), SqlDialect(server), server, {}};
  AppendPrimaryKey(script, entity);
  out = std::move(script.out);
}

void AppendForeignKeyStatement(std::string& out, const cRelationship& relationship,
                               int32_t server) {
  cScriptBuild script{std::move(out), SqlDialect(server), server, {}};
  AppendForeignKey(script, relationship);
  out = std::move(script.out);
}

std::string BuildSqlScript() {
  cScriptBuild script{std::string(), SqlDialect(gModel.stamp.server), gModel.stamp.server, {}};
  std::string& out = script.out;
  CollectByChild(script);
  out.reserve(256 + gModel.addIn.beginText.size() + gModel.addIn.endText.size() +
              static_cast<std::size_t>(gModel.entities.Count()) * 1200 +
              static_cast<std::size_t>(gModel.relationships.Count()) * 120 +
              static_cast<std::size_t>(gModel.indexes.Count()) * 80);

  out += gModel.addIn.beginText;
  out += "\r\n\r\n";
  for (const cEntity* e : gModel.entities)
    if (!e->columns.empty()) AppendTable(script, *e);
  out += "\r\n";
  if (script.dialect.keys != KEYS_INLINE)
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
