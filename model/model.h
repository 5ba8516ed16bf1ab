// cModel: the one model of the run and everything it holds.
//
// Five tables of fixed capacity with their id counters, the stamp and the
// add-in texts. Every window, dialog, generator and the file reader and writer
// work directly on gModel. Besides the tables, the store keeps two lookup lists
// (relationships by parent and by child entity id, indexes by table id) so that
// propagation does not scan whole tables; operations that must walk "in table
// order" sort what they take from these lists by position.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/attribute.h"
#include "model/column.h"
#include "model/datatype.h"
#include "model/entity.h"
#include "model/index.h"
#include "model/relationship.h"
#include "model/stamp.h"
#include "model/table.h"
#include "model/text.h"

constexpr int16_t FIRST_ENTITY_ID = 10001;
constexpr int MAX_ATTRIBUTES = 10000;
constexpr int MAX_DATA_TYPES = 200;
constexpr std::size_t NAME_LIMIT = 30;

// One list of records per 16-bit id slot, made on first use.
template <class T>
using cIdLists = cIdMap<std::vector<T*>>;

struct cModel {
  cTable<cEntity> entities{MAX_ENTITIES};
  cTable<cAttribute> attributes{MAX_ATTRIBUTES};
  cTable<cRelationship> relationships{MAX_RELATIONSHIPS};
  cTable<cIndex> indexes{MAX_INDEXES};
  cTable<cDataType> dataTypes{MAX_DATA_TYPES};

  // Counters are wider than ids so that one past 32767 is not taken for a
  // negative id; creation refuses ids outside the 16-bit range.
  int nextEntityId = FIRST_ENTITY_ID;
  int nextAttributeId = 1;
  int nextRelationshipId = 1;
  int nextIndexId = 1;
  int nextDataTypeId = 1;

  cStamp stamp;
  cAddInText addIn;
  // Why the last write of the model file, or read without a reader record of
  // the caller's, failed; empty after success. Emptying the model keeps it.
  std::string fileError;

  // The catalogue's change count: texts made from it are good while it
  // stands (DataTypesVersion). It only counts up, for the whole run (no reset
  // takes it back), so a count once seen never names another catalogue.
  // BuildDataTypes notes the count and the next id right after it made the
  // built-in catalogue (count 0 for never), so that a catalogue untouched
  // since is not made again.
  uint64_t dataTypesVersion = 1;
  uint64_t builtDataTypesVersion = 0;
  int builtNextDataTypeId = 0;

  // How deeply key propagation is nested right now; 0 between operations.
  int propagationDepth = 0;

  // Lookup lists, kept by the create and destroy operations.
  cIdLists<cRelationship> relationshipsByParent;
  cIdLists<cRelationship> relationshipsByChild;
  cIdLists<cIndex> indexesByTable;
};

extern cModel gModel;

inline std::size_t IdSlot(int16_t id) {
  return static_cast<uint16_t>(id);
}

// The record of `list` with the smallest table position that `pred` accepts, or nullptr.
// Destroying such records one by one is the same as walking the table from its first position
// and examining a position again after its record was destroyed (the last record moves in).
template <class T, class Pred>
T* FirstInTable(const std::vector<T*>& list, Pred pred) {
  T* best = nullptr;
  for (T* r : list)
    if (pred(r) && (!best || r->tablePos < best->tablePos)) best = r;
  return best;
}
template <class T>
T* FirstInTable(const std::vector<T*>& list) {
  return FirstInTable(list, [](const T*) { return true; });
}

// Relationships whose parent is the entity id, in table order.
std::vector<cRelationship*> RelationshipsOfParent(int16_t entityId);
// Indexes of the table, in table order.
std::vector<cIndex*> IndexesOfTable(int16_t entityId);

// Empties the model (relationships, entities, indexes, attributes, then the
// add-in texts and the stamp), reporting the id of every relationship and
// entity removed. Counters other than the entity counter keep their values.
void ClearModel(const cRemovedReport& report = {});
// A fresh store as at program start: empty tables, every counter at its start
// value, the built-in data types.
void ResetModel();
