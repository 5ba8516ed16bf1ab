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

#include <cstdint>
#include <string>
#include <string_view>

struct cColumn;
struct cEntity;
struct cRelationship;

// The whole script of the current model, in the dialect of the stamp's server.
std::string BuildSqlScript();

// Writes BuildSqlScript() to `path` in binary. False when the file cannot be
// created or written; `reason` (if given) then says why. The model is not changed.
bool WriteSqlScript(const std::string& path, std::string* reason = nullptr);

// Pieces of the script, appended to `out` in the dialect of `server`, for the
// scripts that change a database made from another model. They read the
// current model (gModel) as BuildSqlScript does, and write the same bytes.
const char* SqlTerminator(int32_t server);
// True when the server declares keys only inside CREATE TABLE (SQLite).
bool SqlKeysInline(int32_t server);
// "NAME TYPE NOT NULL" as the column's line of CREATE TABLE.
void AppendColumnDefinition(std::string& out, const cColumn& column, int32_t server);
// CREATE TABLE of the entity under `name` (its own name when empty), with the
// inline keys where the server wants them.
void AppendCreateTableStatement(std::string& out, const cEntity& entity, int32_t server,
                                std::string_view name = {});
// The primary key after CREATE TABLE (its index where the server needs one);
// nothing for a table without key or a server with inline keys.
void AppendPrimaryKeyStatements(std::string& out, const cEntity& entity, int32_t server);
// The foreign key of the relationship; nothing when its parent has no key.
void AppendForeignKeyStatement(std::string& out, const cRelationship& relationship, int32_t server);
