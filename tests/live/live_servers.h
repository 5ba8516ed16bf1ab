// The servers of the live suite, started once for the whole run and stopped at
// its end: PostgreSQL with a user who must give a password, MariaDB, and the
// ODBC set-up (odbcinst.ini, odbc.ini) that reaches them through their real
// drivers, in a temporary folder of the suite's own.
#pragma once

#include <string>

#include "live/live.h"
#include "tests/support/odbc_config.h"
#include "tests/support/servers.h"

// The password of the PostgreSQL user LIVE_PG_USER; searched for in every file the run writes.
inline constexpr const char* LIVE_PASSWORD = "Kdm-0dbc-s3cret!";
inline constexpr const char* LIVE_PG_USER = "kdmlive";

struct cLiveServers {
  cServerFolder folder;  // odbcinst.ini, odbc.ini, SQLite databases
  cOdbcConfig odbc{folder.Dir()};
  cPostgresServer pg;
  cMariaDbServer maria;
  cServerFolder downFolder;  // a socket folder where no server listens
  bool pgUp = false, mariaUp = false;
  std::string pgWhy, mariaWhy;

  // A connection string to the PostgreSQL database `database` as LIVE_PG_USER (no password).
  std::string PgConnection(const std::string& database) const;
  // ... to the MariaDB server as root, with `database` as the current one.
  std::string MariaConnection(const std::string& database) const;
  // ... to the SQLite database file `path`.
  std::string SqliteConnection(const std::string& path) const;
  // A database "name" on the server, made anew; false with the client's output.
  bool NewPgDatabase(const std::string& name, std::string* why) const;
  bool NewMariaDatabase(const std::string& name, std::string* why) const;
};

// Starts the servers on first use. The data sources: "kdm_pg" (database kdm,
// user LIVE_PG_USER), "kdm_pg_down" (a server that is not running) and "kdm_maria".
cLiveServers& LiveServers();

// Skips the test unless the server runs (a machine without the packages) or fails it.
#define REQUIRE_PG()                                                                      \
  do {                                                                                    \
    if (!cPostgresServer::Installed() ||                                                  \
        !LiveServers().odbc.HasDriver(cOdbcConfig::DRIVER_POSTGRESQL))                    \
      GTEST_SKIP() << "PostgreSQL or its ODBC driver is not installed (scripts/test.sh)"; \
    ASSERT_TRUE(LiveServers().pgUp) << LiveServers().pgWhy;                               \
  } while (0)
#define REQUIRE_MARIA()                                                                \
  do {                                                                                 \
    if (!cMariaDbServer::Installed() ||                                                \
        !LiveServers().odbc.HasDriver(cOdbcConfig::DRIVER_MARIADB))                    \
      GTEST_SKIP() << "MariaDB or its ODBC driver is not installed (scripts/test.sh)"; \
    ASSERT_TRUE(LiveServers().mariaUp) << LiveServers().mariaWhy;                      \
  } while (0)
#define REQUIRE_SQLITE()                                                           \
  do {                                                                             \
    if (!LiveServers().odbc.HasDriver(cOdbcConfig::DRIVER_SQLITE))                 \
      GTEST_SKIP() << "the SQLite ODBC driver is not installed (scripts/test.sh)"; \
  } while (0)
