// The SQL data-definition script of the whole model in the dialect of the
// model's server: the begin add-in text, the tables with their primary-key
// indexes and primary keys, the foreign keys, the other indexes and the end
// add-in text. Names that are not plain names are delimited for the server
// (AppendSqlName); plain names are written as stored.
#pragma once

#include <string>

// The whole script of the current model, in the dialect of the stamp's server.
std::string BuildSqlScript();

// Writes BuildSqlScript() to `path` in binary. False when the file cannot be
// created or written; `reason` (if given) then says why. The model is not changed.
bool WriteSqlScript(const std::string& path, std::string* reason = nullptr);
