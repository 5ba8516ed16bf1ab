// The SQL data-definition script of the whole model in the dialect of the
// model's server: the begin add-in text, the tables with their primary-key
// indexes and primary keys, the foreign keys, the other indexes and the end
// add-in text. Names that are not plain names are delimited for the server
// (SqlName); plain names are written as stored.
#pragma once

#include <cstdint>
#include <string>

// The five texts in which the dialects differ.
struct cSqlDialect {
  const char* terminator;   // statement end: ";" or CR LF "go"
  const char* nullText;     // for a nullable column
  const char* notNullText;  // for a COL_NOT_NULL column
  const char* defaultText;  // for a COL_WITH_DEFAULT column
  const char* alterText;    // after the table name in ALTER TABLE
};

// The dialect of a server code; codes other than 1, 2, 4 and 8 take the default.
const cSqlDialect& SqlDialect(int32_t server);

// The whole script of the current model, in the dialect of the stamp's server.
std::string BuildSqlScript();

// Writes BuildSqlScript() to `path` in binary. False when the file cannot be
// created or written; `reason` (if given) then says why. The model is not changed.
bool WriteSqlScript(const std::string& path, std::string* reason = nullptr);
