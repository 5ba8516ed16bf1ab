// The model's script run on a live source: split into statements, optionally
// preceded by dropping the model's tables that exist, in one transaction where
// the server's schema changes are transactional, else one by one.
#include <cctype>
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

namespace {

// The first word of a statement, upper case.
std::string LeadingWords(const std::string& statement, int words) {
  std::string out;
  std::size_t i = 0;
  for (int w = 0; w < words; ++w) {
    while (i < statement.size() && std::isspace(static_cast<unsigned char>(statement[i]))) ++i;
    if (i >= statement.size()) break;
    if (w > 0) out += ' ';
    while (i < statement.size() && !std::isspace(static_cast<unsigned char>(statement[i])) &&
           statement[i] != ';')
      out += static_cast<char>(std::toupper(static_cast<unsigned char>(statement[i++])));
  }
  return out;
}

bool OpensTransaction(const std::string& statement) {
  const std::string words = LeadingWords(statement, 2);
  return words == "BEGIN" || words == "BEGIN TRANSACTION" || words == "BEGIN WORK" ||
         words == "START TRANSACTION";
}

bool EndsTransaction(const std::string& statement) {
  const std::string word = LeadingWords(statement, 1);
  return word == "COMMIT" || word == "END";
}

bool SetAutocommit(const cOdbcConnection& connection, bool on) {
  return Succeeded(SQLSetConnectAttr(
      connection.Handle(), SQL_ATTR_AUTOCOMMIT,
      reinterpret_cast<SQLPOINTER>(on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF), 0));
}

// Runs one statement; false with the failure recorded in the report. A
// foreign key check that returns rows has found children without a parent.
bool RunStatement(const cOdbcConnection& connection, const std::string& statement,
                  cDeployReport& report) {
  cOdbcStatement s(connection);
  std::string text = statement;
  cFailedStatement failed;
  failed.statement = statement;
  if (s.Made() && Succeeded(SQLExecDirect(s.Handle(), reinterpret_cast<SQLCHAR*>(text.data()),
                                          static_cast<SQLINTEGER>(text.size())))) {
    if (LeadingWords(statement, 1) != "PRAGMA" ||
        statement.find("foreign_key_check") == std::string::npos || !s.Fetch()) {
      ++report.executed;
      return true;
    }
    failed.message = "rows of table " + s.Text(1) + " refer to no row of table " + s.Text(3);
    report.failed.push_back(std::move(failed));
    return false;
  }
  std::string diagnostic = s.Diagnostic(&failed.sqlState);
  // The diagnostic lines read "STATE: text"; the message is the text.
  const std::string prefix = failed.sqlState + ": ";
  failed.message = diagnostic.rfind(prefix, 0) == 0 ? diagnostic.substr(prefix.size()) : diagnostic;
  report.failed.push_back(std::move(failed));
  return false;
}

// Runs the statements on the open connection. On a server with
// transactional schema changes they form one transaction, whose bounds are
// the driver's: a BEGIN or COMMIT of the script itself is dropped, and what
// stands before its BEGIN or after its COMMIT (SQLite's PRAGMA foreign_keys,
// which a transaction ignores) runs outside it, in that order.
bool RunStatements(const cOdbcConnection& connection, int32_t live,
                   std::vector<std::string> statements, cDeployReport& report, std::string& error) {
  report.transactional = live == SERVER_POSTGRESQL || live == SERVER_SQLITE;
  std::vector<std::string> before, after;
  if (report.transactional) {
    std::size_t open = statements.size(), close = statements.size();
    for (std::size_t i = 0; i < statements.size() && open == statements.size(); ++i)
      if (OpensTransaction(statements[i])) open = i;
    if (open < statements.size())
      for (std::size_t i = statements.size(); i-- > open + 1;)
        if (EndsTransaction(statements[i])) {
          close = i;
          break;
        }
    if (open < statements.size() && close < statements.size()) {
      before.assign(statements.begin(), statements.begin() + static_cast<std::ptrdiff_t>(open));
      after.assign(statements.begin() + static_cast<std::ptrdiff_t>(close) + 1, statements.end());
      statements =
          std::vector<std::string>(statements.begin() + static_cast<std::ptrdiff_t>(open) + 1,
                                   statements.begin() + static_cast<std::ptrdiff_t>(close));
    }
  }
  report.statements = static_cast<int>(before.size() + statements.size() + after.size());
  for (const std::string& statement : before)
    if (!RunStatement(connection, statement, report)) break;
  if (report.failed.empty()) {
    if (report.transactional && !SetAutocommit(connection, false)) {
      error = "cannot begin a transaction: " + connection.Diagnostic();
      return false;
    }
    int inside = 0;
    for (const std::string& statement : statements) {
      if (!RunStatement(connection, statement, report)) break;
      ++inside;
    }
    if (report.transactional) {
      const bool ok = report.failed.empty();
      SQLRETURN rc =
          SQLEndTran(SQL_HANDLE_DBC, connection.Handle(), ok ? SQL_COMMIT : SQL_ROLLBACK);
      if (ok && !Succeeded(rc)) {
        error = "cannot commit: " + connection.Diagnostic();
        return false;
      }
      if (!ok) report.executed -= inside;  // rolled back
      SetAutocommit(connection, true);
    }
  }
  // What follows the transaction restores the session (foreign keys back on): run even after a
  // failure, it changes no data.
  for (const std::string& statement : after) {
    cDeployReport ignored;
    if (!report.failed.empty()) {
      RunStatement(connection, statement, ignored);
    } else if (!RunStatement(connection, statement, report)) {
      break;
    }
  }
  if (!report.failed.empty()) {
    const cFailedStatement& f = report.failed.front();
    error = "statement failed: " + (f.sqlState.empty() ? "" : f.sqlState + ": ") + f.message;
    return false;
  }
  return true;
}

}  // namespace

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
  return RunStatements(connection, live, std::move(statements), report, error);
}

bool RunLiveScript(const cLiveSource& source, const std::string& script, cDeployReport& report,
                   std::string& error) {
  report = {};
  cOdbcConnection connection;
  if (!connection.Open(source, error)) return false;
  const int32_t live = ServerOfDbms(connection.InfoText(SQL_DBMS_NAME));
  return RunStatements(connection, live, SplitSqlStatements(script), report, error);
}
