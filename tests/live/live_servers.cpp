/*
 * Builds the ODBC connection strings of the live tests, makes their databases anew, and keeps one
 * set of servers for the whole run. The first call of LiveServers() starts whichever servers are
 * installed and registers their data sources; later calls return the same object. A failed start
 * is kept as a flag and a reason, not thrown, so the caller must look at them before connecting. A
 * test environment deletes the set after the last test.
 */
#include "tests/live/live_servers.h"

#include <gtest/gtest.h>

std::string cLiveServers::PgConnection(const std::string& database) const {
  return cOdbcConfig::ConnectionString(
      cOdbcConfig::DRIVER_POSTGRESQL,
      {{"Servername", pg.SocketDir()}, {"Database", database}, {"Username", LIVE_PG_USER}});
}

std::string cLiveServers::MariaConnection(const std::string& database) const {
  return cOdbcConfig::ConnectionString(
      cOdbcConfig::DRIVER_MARIADB,
      {{"SOCKET", maria.Socket()}, {"DATABASE", database}, {"UID", "root"}});
}

std::string cLiveServers::SqliteConnection(const std::string& path) const {
  return cOdbcConfig::ConnectionString(cOdbcConfig::DRIVER_SQLITE, {{"Database", path}});
}

// Each -c runs by itself, because PostgreSQL refuses DROP DATABASE and CREATE DATABASE inside a
// transaction block. `name` goes into the SQL unquoted, so it must be a plain lower-case
// identifier.
bool cLiveServers::NewPgDatabase(const std::string& name, std::string* why) const {
  cCommandResult r =
      RunCommand(pg.Client() + " -d postgres -c " + ShellWord("DROP DATABASE IF EXISTS " + name) +
                 " -c " + ShellWord("CREATE DATABASE " + name));
  if (why) *why = r.output;
  return r.status == 0;
}

bool cLiveServers::NewMariaDatabase(const std::string& name, std::string* why) const {
  cCommandResult r =
      RunCommand(maria.Client() + " -e " +
                 ShellWord("DROP DATABASE IF EXISTS " + name + "; CREATE DATABASE " + name));
  if (why) *why = r.output;
  return r.status == 0;
}

namespace {
cLiveServers* gServers = nullptr;
}  // namespace

cLiveServers& LiveServers() {
  if (!gServers) {
    auto* s = gServers = new cLiveServers;
    if (cPostgresServer::Installed()) {
      // The user is added only once the server has started; pgWhy serves both steps.
      s->pgUp =
          s->pg.Start(&s->pgWhy) && s->pg.AddPasswordUser(LIVE_PG_USER, LIVE_PASSWORD, &s->pgWhy);
      s->odbc.AddDataSource(
          "kdm_pg", cOdbcConfig::DRIVER_POSTGRESQL,
          {{"Servername", s->pg.SocketDir()}, {"Database", "kdm"}, {"Username", LIVE_PG_USER}});
      s->odbc.AddDataSource("kdm_pg_down", cOdbcConfig::DRIVER_POSTGRESQL,
                            {{"Servername", s->downFolder.Dir().string()},
                             {"Database", "kdm"},
                             {"Username", LIVE_PG_USER}});
    }
    if (cMariaDbServer::Installed()) {
      s->mariaUp = s->maria.Start(&s->mariaWhy);
      s->odbc.AddDataSource("kdm_maria", cOdbcConfig::DRIVER_MARIADB,
                            {{"SOCKET", s->maria.Socket()}, {"DATABASE", "kdm"}, {"UID", "root"}});
    }
  }
  return *gServers;
}

namespace {

// Stops the servers when the run ends, whatever the tests did.
class cStopServers : public ::testing::Environment {
 public:
  void TearDown() override {
    // Null when no test asked for the servers, and then nothing happens.
    delete gServers;  // stops the servers and removes their folders
    gServers = nullptr;
  }
};
// Registered while statics are initialised, before the tests run; googletest owns the object and
// deletes it.
const auto* gStopServers = ::testing::AddGlobalTestEnvironment(new cStopServers);

}  // namespace
