// cIndex: an index of an entity's table. Each entity has exactly one index
// with IDX_PRIMARY (its primaryKeyIndex), kept equal to its key columns.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/pool.h"

struct cEntity;

constexpr int16_t IDX_PRIMARY = 0x1;     // the table's primary-key index
constexpr int16_t IDX_UNIQUE = 0x10;     // UNIQUE
constexpr int16_t IDX_CLUSTERED = 0x20;  // declared clustered in an imported script

constexpr int MAX_INDEXES = 3000;
constexpr int MAX_INDEX_COLUMNS = 10;

struct cIndex : cPooled<cIndex> {
  int16_t id = 0;
  int16_t tableId = 0;  // the entity whose table it indexes
  std::string name;
  int16_t flags = 0;
  int16_t columnCount = 0;
  int16_t columns[MAX_INDEX_COLUMNS] = {};     // attribute ids, in index order
  int16_t descending[MAX_INDEX_COLUMNS] = {};  // nonzero DESC, 0 ASC
  int tablePos = -1;                           // position in gModel.indexes
  cEntity* owner = nullptr;                    // the entity whose primaryKeyIndex this is, if any

  // False when 10 columns are held.
  bool AddIndexColumn(int16_t attributeId, int16_t isDescending);
  bool HasIndexColumn(int16_t attributeId) const;
  void ClearIndexColumns() { columnCount = 0; }
  void SetIndexName(std::string_view text);
  void SetIndexFlags(int16_t newFlags) { flags = newFlags; }
  // Appends "NAME ASC, CODE DESC". With a server code other than 0, names that
  // are not plain are delimited for that server's SQL (AppendSqlName).
  void AppendIndexColumnText(std::string& out, int32_t server = 0) const;
  std::string IndexColumnText(int32_t server = 0) const;
  // Appends the CREATE INDEX statement with the given terminator, then CR LF;
  // names are delimited as in AppendIndexColumnText.
  void AppendIndexStatement(std::string& out, const char* terminator, int32_t server = 0) const;
};

// Enters a new index with no columns. A primary index replaces the table's
// previous primary index (the first found) and becomes the entity's
// primaryKeyIndex. Returns nullptr when refused (3000 indexes).
cIndex* CreateIndex(int id, std::string_view name, int16_t tableId, int16_t flags);
void DestroyIndex(cIndex* index);
// Makes `index` the entity's primaryKeyIndex. An index is the primary-key index of at most one
// entity: another entity that held it lets it go, so no entity keeps a reference that the
// other's destruction frees.
void SetPrimaryKeyIndex(cEntity* entity, cIndex* index);
cIndex* FindIndex(int id);
// The indexes with at least one column: those the model file and the reports
// hold (an index without columns is never written).
int CountIndexesWithColumns();
// 1 if another index of any table has the name (ASCII case ignored), else 0.
int CheckIndexName(std::string_view name, const cIndex* self);
