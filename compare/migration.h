// The script that takes a database made from the old schema to the new one,
// in the dialect of the new schema's server. Its CREATE TABLE, key and index
// statements are the SQL generator's own, so it reads the current model:
// gModel must be the model the new schema was described from.
//
// Statements that may lose data (dropping a column or a table, narrowing a
// type, NOT NULL on a column that may hold NULLs) stand below a comment line
// "-- may lose data: ..." and are written only when `destructive` is set;
// without it the comment "-- left out, may lose data: ..." lists each in its
// place. Keys and indexes that use a changed column are dropped before the
// change and made again after it; tables are created parents first and
// dropped children first. SQLite cannot change a column or a key in place: its
// tables are rebuilt (create the new table, copy the rows, drop the old one,
// rename the new one) inside one transaction with foreign keys off.
#pragma once

#include <string>

#include "compare/compare.h"

std::string BuildMigrationScript(const cSchema& oldSchema, const cSchema& newSchema,
                                 const cSchemaDiff& diff, bool destructive);
