// cEntity: one entity (table) of the model, its columns and key propagation.
//
// Invariants:
//  1. The first primaryKeyCount columns are exactly the columns with
//     COL_PRIMARY_KEY; the others follow; within each group the user's order.
//  2. primaryKeyIndex lists the attribute ids of the key columns in column
//     order (as far as its 10 places reach).
//  3. At most 200 columns.
//  4. For every relationship P -> C (not a self-join), C has for every key
//     column of P with attribute A a column with the source (relationship, A).
// Propagation terminates because relationships form no cycle and self-join
// columns never carry the key bit; a depth guard keeps a damaged file with a
// cycle from recursing without end.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/column.h"
#include "model/pool.h"
#include "model/position.h"

struct cIndex;
struct cRelationship;

constexpr int MAX_ENTITY_COLUMNS = 200;
constexpr int MAX_ENTITIES = 1000;

struct cEntity : cPooled<cEntity> {
  int16_t id = 0;
  std::string logicalName;
  std::string tableName;
  std::string description;
  int16_t x = 0, y = 0;  // the box on the diagram, 0..MODEL_POSITION_MAX
  std::vector<cColumn> columns;
  int16_t primaryKeyCount = 0;
  cIndex* primaryKeyIndex = nullptr;  // owned by gModel.indexes; nullptr if it could not be made
  int tablePos = -1;                  // position in gModel.entities

  void SetLogicalName(std::string_view text);
  // Also renames the primary-key index to "IPK_" + the name, cut to 30 characters.
  void SetTableName(std::string_view text);
  void SetDescription(std::string_view text);
  void SetPosition(int16_t newX, int16_t newY);

  int ColumnCount() const { return static_cast<int>(columns.size()); }
  // False when the entity has 200 columns or the attribute is not in the repository.
  bool AddColumn(int16_t attributeId, uint16_t flags, int16_t relationshipId = 0,
                 int16_t parentAttributeId = 0);
  bool RemoveColumn(int position);
  // The column's new position, or -1 when the position is out of range.
  int SetColumnFlags(int position, uint16_t flags);
  bool HasColumn(int attributeId) const;
  // Position of the first column using the attribute, or -1.
  int ColumnPosition(int attributeId) const;
  void RebuildPrimaryKeyIndex();

  // Operations on the child of `relationship`.
  bool PropagateKeys(const cRelationship& relationship);
  void RemoveKeys(const cRelationship& relationship);
  void ReceiveKey(const cRelationship& relationship, int16_t parentAttributeId);
  void RemoveKey(const cRelationship& relationship, int16_t parentAttributeId);
  void RenameKeySource(const cRelationship& relationship, int16_t oldAttributeId,
                       int16_t newAttributeId);

  // Appends the physical names of the key columns joined by "," (the
  // primary-key statement). With a server code other than 0, names that are
  // not plain are delimited for that server (AppendSqlName).
  void AppendPrimaryKeyList(std::string& out, int32_t server = 0) const;
  // Appends, for each key column of the relationship's parent in key order,
  // the first column of this child that holds its source (relationship, key
  // attribute), delimited as above; "," follows every one found but the one
  // for the parent's last key column.
  void AppendForeignKeyList(std::string& out, const cRelationship& relationship,
                            int32_t server = 0) const;
};

// Called with the id of every diagram object an operation removes.
using cRemovedReport = std::function<void(int16_t id)>;

// Builds an entity with its primary-key index "IPK_<table>". Returns nullptr
// when the entity table is full (gModel.entities.refused is then 1).
cEntity* CreateEntity(int id, std::string_view logicalName, std::string_view tableName, int16_t x,
                      int16_t y, std::string_view description);
// Plain destruction: its indexes and columns go, no key propagation.
void DestroyEntity(cEntity* entity);
// The user's delete: withdraws every relationship of the entity with its
// propagated keys (reporting each relationship id), then destroys it.
void DeleteEntity(cEntity* entity, const cRemovedReport& report = {});
cEntity* FindEntity(int id);
int EntityPosition(int id);
bool EntityExists(int id);
// 1: another entity has the logical name; 2: the table name; 0: no clash.
int CheckEntityNames(std::string_view logicalName, std::string_view tableName, const cEntity* self);
