// Which model server a live source is, and the type text a catalogue column
// becomes: the same text a script of that server would give the column, so that
// the script import's type lookup applies unchanged.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The model's server code for an SQL_DBMS_NAME ("PostgreSQL", "MariaDB", "MySQL",
// "SQLite", "Microsoft SQL Server", "Oracle", "Adaptive Server Enterprise", ...);
// 0 for a DBMS the model does not know.
int32_t ServerOfDbms(std::string_view dbmsName);

// A column as SQLColumns describes it.
struct cCatalogueType {
  int dataType = 0;      // the ODBC SQL type (SQL_VARCHAR, ...)
  std::string typeName;  // the server's own name of the type
  long columnSize = 0;   // length or precision; 0 when not given
  long decimals = 0;     // scale; 0 when not given
  bool sizeGiven = false, decimalsGiven = false;
};

// The type text for the script import ("VARCHAR(40)", "NUMERIC(10,2)", "INTEGER"):
// the server's name of the type as the model's catalogue spells it, with the
// parameters that the ODBC type says it takes. For server 0, or a name the
// catalogue lacks, the name follows from the ODBC SQL type alone.
std::string CatalogueTypeText(const cCatalogueType& type, int32_t server);
