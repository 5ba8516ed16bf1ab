// The comparison of two schemas (an old one, as deployed, and a new one, as
// designed): tables and columns are matched by physical name — ignoring case
// where the new schema's server folds names — or through a rename map the user
// confirms; what differs is listed per table, as the dialog's tree shows it
// (table -> column / primary key / foreign key / index).
//
// A model against a database is the same comparison: read the database into a
// model, describe it, compare.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "compare/schema.h"

enum eDiffKind : uint8_t { DIFF_ADDED, DIFF_REMOVED, DIFF_CHANGED };
enum eDiffItem : uint8_t {
  DIFF_TABLE,
  DIFF_COLUMN,
  DIFF_PRIMARY_KEY,
  DIFF_FOREIGN_KEY,
  DIFF_INDEX,
};

// What changed of a column, a key or an index (bits of cDifference::changes).
constexpr uint32_t CHG_TYPE = 0x1;      // another type
constexpr uint32_t CHG_LENGTH = 0x2;    // the same type, another length
constexpr uint32_t CHG_DECIMALS = 0x4;  // the same type, other decimals
constexpr uint32_t CHG_NULL = 0x8;      // NULL / NOT NULL
constexpr uint32_t CHG_DEFAULT = 0x10;  // the default mark
constexpr uint32_t CHG_COLUMNS = 0x20;  // a key's or index's columns (or parent)
constexpr uint32_t CHG_ORDER = 0x40;    // an index's ASC / DESC
constexpr uint32_t CHG_UNIQUE = 0x80;   // an index's uniqueness
constexpr uint32_t CHG_RULE = 0x100;    // a foreign key's delete rule
constexpr uint32_t CHG_RENAME = 0x200;  // renamed through the rename map

// One difference inside a table. oldPos / newPos index the table's columns
// (DIFF_COLUMN), the schema's foreignKeys or indexes; -1 where it has none.
struct cDifference {
  eDiffItem item = DIFF_COLUMN;
  eDiffKind kind = DIFF_CHANGED;
  std::string name;    // the column, key or index (the new name when renamed)
  std::string detail;  // readable: "VARCHAR(20) -> VARCHAR(40), NULL -> NOT NULL"
  uint32_t changes = 0;
  bool destructive = false;  // applying it may lose data
  int oldPos = -1;
  int newPos = -1;
};

// A table with its differences; kind DIFF_CHANGED for a table in both schemas
// whose items differ (or that was renamed).
struct cTableDiff {
  std::string name;     // the new name; the old one for a removed table
  std::string oldName;  // the old name; empty for an added table
  eDiffKind kind = DIFF_CHANGED;
  int oldTable = -1;  // position in the old schema's tables
  int newTable = -1;
  std::vector<cDifference> items;
};

// Old -> new names the user confirmed: tables, and columns as "table.column"
// (the old table's name) -> new column name.
struct cRenameMap {
  std::vector<std::pair<std::string, std::string>> tables;
  struct cColumnRename {
    std::string table;  // the old table name
    std::string from;
    std::string to;
  };
  std::vector<cColumnRename> columns;
};

// Reads a rename map: one "OLD NEW" per line, a table's name or TABLE.COLUMN
// (the table's old name) and the new column name, which may be written
// TABLE.COLUMN too and holds no other dot; words are separated by blanks, so a
// name with a blank in it cannot be renamed through a map. Blank lines and
// lines starting with "#" are skipped. False with "line N: reason" in `error`
// for a malformed line.
bool ParseRenameMap(std::string_view text, cRenameMap& map, std::string& error);

struct cSchemaDiff {
  std::vector<cTableDiff> tables;  // the new schema's table order, removed tables last
  // Matches by position in the old schema's lists: the new table, foreign
  // key, index it became, or -1.
  std::vector<int> newTableOfOld;
  std::vector<int> newKeyOfOld;
  std::vector<int> newIndexOfOld;
  bool Empty() const { return tables.empty(); }
  int Count() const;  // the differences, a table added or removed counting once
};

// Compares old with new. The result holds positions into both schemas, valid
// while they are unchanged. Without `defaultMarks` the columns' default marks
// are passed over: a schema read back from MySQL / MariaDB has the mark on
// every nullable column (its dump writes DEFAULT NULL), and no script of the
// newer servers writes the mark, so against such a database it says nothing.
void CompareSchemas(const cSchema& oldSchema, const cSchema& newSchema, const cRenameMap& renames,
                    cSchemaDiff& diff, bool defaultMarks = true);

// Names are compared as the server sees them: a plain name in any case on
// every server; a delimited one exactly on PostgreSQL and Oracle, in any case
// on the others.
std::string FoldedName(std::string_view name, int32_t server);

// Whether changing a column's type from that of `from` to that of `to` may
// lose values on the server: a shorter length or fewer decimals, or a type
// that does not hold every value of the old one (SMALLINT -> INTEGER and
// CHAR(n) -> VARCHAR(n) do).
bool TypeChangeMayLose(const cSchemaColumn& from, const cSchemaColumn& to, int32_t server);

// "added", "removed" or "changed"; "table", "column", "primary key", "foreign key", "index".
const char* DiffKindText(eDiffKind kind);
const char* DiffItemText(eDiffItem item);
// The differences as lines: "~ table T", "  + column C: INTEGER NULL", ...
std::string DiffReport(const cSchemaDiff& diff);
