// The model's script run on a live source: split into statements, optionally
// preceded by dropping the model's tables that exist, in one transaction where
// the server's schema changes are transactional, else one by one.
#include <set>
#include <string>
#include <vector>

#include "generators/sql_script.h"
#include "live/live.h"
#include "live/odbc_connection.h"
#include "live/type_map.h"
#include "model/model.h"
#include "model/sqlname.h"

namespace {

bool BlankOnly(const std::string& text) {
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
  return true;
}

// True when the line from `at` holds only "go" (any case) and blanks.
bool GoLine(const std::string& script, std::size_t at, std::size_t& end) {
  std::size_t i = at;
  while (i < script.size() && (script[i] == ' ' || script[i] == '\t')) ++i;
  if (i + 2 > script.size() || (script[i] != 'g' && script[i] != 'G') ||
      (script[i + 1] != 'o' && script[i + 1] != 'O'))
    return false;
  i += 2;
  while (i < script.size() && (script[i] == ' ' || script[i] == '\t' || script[i] == '\r')) ++i;
  if (i < script.size() && script[i] != '\n') return false;
  end = i;
  return true;
}

// The tables of the model that exist on the source, by name.
std::set<std::string> ExistingTables(const cOdbcConnection& connection) {
  std::set<std::string> names;
  cOdbcStatement s(connection);
  SQLCHAR pattern[] = "%";
  SQLCHAR types[] = "TABLE";
  if (!s.Made() || !Succeeded(SQLTables(s.Handle(), nullptr, 0, nullptr, 0, pattern, 1, types, 5)))
    return names;
  while (s.Fetch()) {
    s.Text(1);
    s.Text(2);
    names.insert(s.Text(3));
  }
  return names;
}

// DROP TABLE statements for the model's tables that exist, children before
// their parents so that no foreign key of the model stands in the way. `live` is
// the source's DBMS: PostgreSQL, MySQL / MariaDB and SQLite say IF EXISTS
// themselves (and see only the connection's own schema or database); elsewhere
// the catalogue is asked which tables there are.
std::vector<std::string> DropStatements(const cOdbcConnection& connection, int32_t server,
                                        int32_t live) {
  const bool ifExists = live == SERVER_POSTGRESQL || live == SERVER_MYSQL || live == SERVER_SQLITE;
  std::set<std::string> existing;
  if (!ifExists) existing = ExistingTables(connection);
  std::vector<const cEntity*> left;
  for (const cEntity* e : gModel.entities)
    if (ifExists || existing.count(Utf8OfModelText(e->tableName))) left.push_back(e);
  std::vector<std::string> statements;
  while (!left.empty()) {
    std::size_t pick = 0;
    // The first table that is the parent of no other table left (a cycle: the first).
    for (std::size_t i = 0; i < left.size(); ++i) {
      bool parent = false;
      for (const cRelationship* r : gModel.relationships)
        if (r->parentEntityId == left[i]->id && r->childEntityId != left[i]->id)
          for (const cEntity* other : left)
            if (other->id == r->childEntityId) parent = true;
      if (!parent) {
        pick = i;
        break;
      }
    }
    std::string statement = ifExists ? "DROP TABLE IF EXISTS " : "DROP TABLE ";
    std::string name;
    AppendSqlName(name, left[pick]->tableName, server);
    statement += Utf8OfModelText(name);
    // Keys of tables outside the model would refuse the drop; these servers drop them with it.
    if (live == SERVER_POSTGRESQL) statement += " CASCADE";
    if (live == SERVER_ORACLE) statement += " CASCADE CONSTRAINTS";
    statements.push_back(statement);
    left.erase(left.begin() + static_cast<std::ptrdiff_t>(pick));
  }
  return statements;
}

}  // namespace

std::vector<std::string> SplitSqlStatements(const std::string& script) {
  std::vector<std::string> statements;
  std::string current;
  bool lineStart = true;
  const auto Finish = [&] {
    if (!BlankOnly(current)) {
      std::size_t first = current.find_first_not_of(" \t\r\n");
      std::size_t last = current.find_last_not_of(" \t\r\n");
      statements.push_back(current.substr(first, last - first + 1));
    }
    current.clear();
  };
  for (std::size_t i = 0; i < script.size(); ++i) {
    const char c = script[i];
    std::size_t end = 0;
    if (lineStart && GoLine(script, i, end)) {
      Finish();
      i = end;
      lineStart = true;
      continue;
    }
    lineStart = c == '\n';
    if (c == '-' && i + 1 < script.size() && script[i + 1] == '-') {
      while (i < script.size() && script[i] != '\n') ++i;
      if (i < script.size()) current += '\n';
      lineStart = true;
      continue;
    }
    if (c == '/' && i + 1 < script.size() && script[i + 1] == '*') {
      std::size_t close = script.find("*/", i + 2);
      i = close == std::string::npos ? script.size() : close + 1;
      current += ' ';
      continue;
    }
    if (c == '\'' || c == '"' || c == '`' || c == '[') {
      // A quoted text or name, its closing quote doubled inside.
      const char close = c == '[' ? ']' : c;
      current += c;
      for (++i; i < script.size(); ++i) {
        current += script[i];
        if (script[i] != close) continue;
        if (i + 1 < script.size() && script[i + 1] == close) {
          current += script[++i];
          continue;
        }
        break;
      }
      continue;
    }
    if (c == ';') {
      Finish();
      continue;
    }
    current += c;
  }
  Finish();
  return statements;
}

bool DeployModel(const cLiveSource& source, const cDeployOptions& options, cDeployReport& report,
                 std::string& error) {
  report = {};
  cOdbcConnection connection;
  if (!connection.Open(source, error)) return false;
  const int32_t live = ServerOfDbms(connection.InfoText(SQL_DBMS_NAME));
  std::vector<std::string> statements;
  if (options.dropExisting) statements = DropStatements(connection, gModel.stamp.server, live);
  for (std::string& statement : SplitSqlStatements(Utf8OfModelText(BuildSqlScript())))
    statements.push_back(std::move(statement));
  report.statements = static_cast<int>(statements.size());

  report.transactional = live == SERVER_POSTGRESQL || live == SERVER_SQLITE;
  if (report.transactional &&
      !Succeeded(SQLSetConnectAttr(connection.Handle(), SQL_ATTR_AUTOCOMMIT,
                                   reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0))) {
    error = "cannot begin a transaction: " + connection.Diagnostic();
    return false;
  }
  for (const std::string& statement : statements) {
    cOdbcStatement s(connection);
    std::string text = statement;
    if (s.Made() && Succeeded(SQLExecDirect(s.Handle(), reinterpret_cast<SQLCHAR*>(text.data()),
                                            static_cast<SQLINTEGER>(text.size())))) {
      ++report.executed;
      continue;
    }
    cFailedStatement failed;
    failed.statement = statement;
    std::string diagnostic = s.Diagnostic(&failed.sqlState);
    // The diagnostic lines read "STATE: text"; the message is the text.
    const std::string prefix = failed.sqlState + ": ";
    failed.message =
        diagnostic.rfind(prefix, 0) == 0 ? diagnostic.substr(prefix.size()) : diagnostic;
    report.failed.push_back(std::move(failed));
    break;
  }
  if (report.transactional) {
    const bool ok = report.failed.empty();
    SQLRETURN rc = SQLEndTran(SQL_HANDLE_DBC, connection.Handle(), ok ? SQL_COMMIT : SQL_ROLLBACK);
    if (ok && !Succeeded(rc)) {
      error = "cannot commit: " + connection.Diagnostic();
      return false;
    }
    if (!ok) report.executed = 0;  // rolled back
  }
  if (!report.failed.empty()) {
    const cFailedStatement& f = report.failed.front();
    error = "statement failed: " + f.sqlState + ": " + f.message;
    return false;
  }
  return true;
}
