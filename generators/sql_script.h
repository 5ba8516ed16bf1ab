// The SQL data-definition script of the whole model in the dialect of the
// model's server: the begin add-in text, the tables with their primary-key
// indexes and primary keys, the foreign keys, the other indexes and the end
// add-in text. Names that are not plain names are delimited for the server
// (AppendSqlName); plain names are written as stored.
//
// PostgreSQL and MySQL / MariaDB name the primary key after its index
// ("ADD CONSTRAINT IPK_T PRIMARY KEY"), so the server makes that index and no
// statement of its own is written for it; SQLite writes the primary key and
// the foreign keys of a table inside its CREATE TABLE. Sybase ASE cannot
// declare a delete rule: a comment above the statement says which was lost.
#pragma once

#include <string>

// The whole script of the current model, in the dialect of the stamp's server.
std::string BuildSqlScript();

// Writes BuildSqlScript() to `path` in binary. False when the file cannot be
// created or written; `reason` (if given) then says why. The model is not changed.
bool WriteSqlScript(const std::string& path, std::string* reason = nullptr);
