// The ODBC set-up of a test: odbcinst.ini and odbc.ini of its own in a folder,
// ODBCSYSINI and ODBCINI pointing at them, so that neither the system's data
// sources nor a user's are seen. The drivers are those the system's odbcinst.ini
// registers (odbc-postgresql, odbc-mariadb, libsqliteodbc), looked up when the
// set-up is made, never written into a test.
#pragma once

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/servers.h"

class cOdbcConfig {
 public:
  // Driver sections of the temporary odbcinst.ini, each the first installed of the names.
  static constexpr const char* DRIVER_POSTGRESQL = "KDM PostgreSQL";
  static constexpr const char* DRIVER_MARIADB = "KDM MariaDB";
  static constexpr const char* DRIVER_SQLITE = "KDM SQLite3";

  explicit cOdbcConfig(const std::filesystem::path& dir) : dir_(dir) {
    // The driver manager loads the installer library for each connection and unloads it
    // after; what it keeps between would then be reported as leaked by a library that is
    // gone. Held loaded for the run, it stays reachable.
    static void* installer = dlopen("libodbcinst.so.2", RTLD_NOW | RTLD_NODELETE);
    (void)installer;
    const std::map<std::string, std::string> system = SystemDrivers();
    const std::pair<const char*, std::vector<std::string>> wanted[] = {
        {DRIVER_POSTGRESQL, {"PostgreSQL Unicode", "PostgreSQL ANSI"}},
        {DRIVER_MARIADB, {"MariaDB Unicode", "MariaDB"}},
        {DRIVER_SQLITE, {"SQLite3"}},
    };
    for (const auto& [section, names] : wanted)
      for (const std::string& name : names) {
        auto found = system.find(name);
        if (found == system.end()) continue;
        drivers_[section] = found->second;
        break;
      }
    Write();
    setenv("ODBCSYSINI", dir_.string().c_str(), 1);
    setenv("ODBCINI", (dir_ / "odbc.ini").string().c_str(), 1);
  }

  bool HasDriver(const std::string& section) const { return drivers_.count(section) != 0; }

  // A data source of the driver section with its attributes, written at once.
  void AddDataSource(const std::string& name, const std::string& driver,
                     const std::vector<std::pair<std::string, std::string>>& attributes) {
    std::string text = "[" + name + "]\nDriver=" + driver + "\n";
    for (const auto& [key, value] : attributes) text += key + "=" + value + "\n";
    sources_ += text;
    Write();
  }

  // "DRIVER={section};key=value;..." for a connection without a data source name.
  static std::string ConnectionString(
      const std::string& driver,
      const std::vector<std::pair<std::string, std::string>>& attributes) {
    std::string text = "DRIVER={" + driver + "}";
    for (const auto& [key, value] : attributes) text += ";" + key + "=" + value;
    return text;
  }

 private:
  // Section name -> Driver= of the system's odbcinst.ini, found through odbcinst -j.
  static std::map<std::string, std::string> SystemDrivers() {
    std::map<std::string, std::string> drivers;
    std::string path;
    std::istringstream info(RunCommand("env -u ODBCSYSINI -u ODBCINI odbcinst -j").output);
    for (std::string line; std::getline(info, line);)
      if (line.rfind("DRIVERS", 0) == 0 && line.find(": ") != std::string::npos)
        path = line.substr(line.find(": ") + 2);
    std::ifstream in(path);
    std::string section;
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.size() > 2 && line.front() == '[' && line.back() == ']')
        section = line.substr(1, line.size() - 2);
      else if (line.rfind("Driver=", 0) == 0 && !section.empty())
        drivers[section] = line.substr(7);
    }
    return drivers;
  }

  // The drivers stay loaded once loaded (DontDLClose), for the reason given above.
  void Write() const {
    std::ofstream odbcinst(dir_ / "odbcinst.ini", std::ios::trunc);
    for (const auto& [section, library] : drivers_)
      odbcinst << "[" << section << "]\nDriver=" << library << "\nDontDLClose=1\n\n";
    std::ofstream odbc(dir_ / "odbc.ini", std::ios::trunc);
    odbc << sources_;
  }

  std::filesystem::path dir_;
  std::map<std::string, std::string> drivers_;
  std::string sources_;
};
