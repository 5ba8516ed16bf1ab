// Names as written into SQL. Plain names (letters, digits and "_", not
// starting with a digit) are written as stored; any other name is delimited
// for the server's dialect ([ ] for Microsoft SQL Server and Sybase, back
// quotes for MySQL / MariaDB, " " otherwise) with the closing delimiter doubled inside, so a name can never
// break out of its place in a statement.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

bool IsPlainSqlName(std::string_view name);
// Appends the name as SQL takes it for the server: a plain name as stored, any
// other delimited; `server` 0 leaves every name as stored.
void AppendSqlName(std::string& out, std::string_view name, int32_t server);
