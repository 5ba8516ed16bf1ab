// Live databases through ODBC (unixODBC): the catalogue of a running server read
// into the model, and the model's script run on a server.
//
// A source is a data source name or a full connection string ("DRIVER=...;..."),
// with a user and a password. The password is passed to the driver only: it is
// never kept beyond the call, and every text these operations return has it
// blotted out, should a driver repeat it in a diagnostic.
#pragma once

#include <string>
#include <vector>

#include "reverse/import.h"

// The texts of a source are UTF-8, as the driver manager takes and gives them on
// Linux; model texts are Windows-1250 and are converted at this edge.
struct cLiveSource {
  std::string connection;  // a DSN name, or a connection string when it holds "="
  std::string user;        // empty: the DSN's or the string's own
  std::string password;    // empty: none given
  std::string schema;      // schema or owner to read; empty: every one the user sees
};

// Reads the source's catalogue into gModel, which the caller has emptied: the
// server (from the DBMS name) becomes the model's server, the data types are
// rebuilt, and the tables become the entities, columns, keys, relationships and
// indexes the script import makes of the same schema. False, with the driver's
// diagnostic ("SQLSTATE: text") in `error`, when the source cannot be reached
// or its catalogue cannot be read; the model is then as the caller left it.
struct cLiveReadOptions {
  // Keys, indexes and foreign keys through SQLPrimaryKeys, SQLStatistics and
  // SQLForeignKeys table by table, as for a DBMS the model does not know, instead
  // of one query of the server's own catalogue each (PostgreSQL, MySQL / MariaDB,
  // SQLite; a query that fails falls back to the functions by itself). Slower;
  // the standard's answer, to hold the server's against.
  bool catalogueFunctionsOnly = false;
};
bool ReadLiveModel(const cLiveSource& source, cReverseSummary& summary, std::string& error,
                   const cLiveReadOptions& options = {});

struct cDeployOptions {
  bool dropExisting = false;  // drop the model's tables first (those that exist)
};

// One statement the server refused.
struct cFailedStatement {
  std::string statement;
  std::string sqlState;  // five characters, or empty when the driver gave none
  std::string message;
};

struct cDeployReport {
  int statements = 0;                    // statements of the script
  int executed = 0;                      // statements the server ran
  bool transactional = false;            // run in one transaction (rolled back on a failure)
  std::vector<cFailedStatement> failed;  // at most one: the first failure stops the run
};

// Runs the model's script (in the dialect of its server, as UTF-8) on the source;
// the failed statement is reported as it was sent. Where the
// server changes its schema inside transactions (PostgreSQL, SQLite) the whole
// script is one transaction, rolled back on the first failure; elsewhere the
// statements run one by one and the first failure stops the run. False when
// the source cannot be reached (`error` has the diagnostic) or a statement
// failed (`report.failed` says which and why).
bool DeployModel(const cLiveSource& source, const cDeployOptions& options, cDeployReport& report,
                 std::string& error);

// Runs a script (UTF-8, split as SplitSqlStatements does) on the source as
// DeployModel runs the model's: one transaction where the server allows, the
// script's own BEGIN and COMMIT giving way to it, else one by one up to the
// first failure. A SQLite foreign key check that finds rows fails the run.
// For the migration scripts of the comparison.
bool RunLiveScript(const cLiveSource& source, const std::string& script, cDeployReport& report,
                   std::string& error);

// The source as it may be shown: the DSN, or the connection string with any
// password in it (PWD=...) blotted out.
std::string ShownSource(const cLiveSource& source);

// The names of the data sources unixODBC knows (user and system), sorted.
std::vector<std::string> ListDataSources();

// A model text (Windows-1250) as UTF-8, for the driver.
std::string Utf8OfModelText(const std::string& text);
// A text from the driver (UTF-8) as a model text; characters without a Windows-1250
// form become "?"; bytes that are no UTF-8 are taken as Windows-1250 already.
std::string ModelTextOfUtf8(const std::string& text);

// The script split into its statements: ";" ends one outside quotes and comments,
// "GO" on a line of its own too; comments and empty statements are dropped.
std::vector<std::string> SplitSqlStatements(const std::string& script);
