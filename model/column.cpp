// Entity columns and key propagation.
//
// Every change of a parent's key is carried at once into its children, and
// through identifying relationships further down. Walks over "the
// relationships whose parent is this entity" take a snapshot in table order:
// propagation never creates or destroys relationships.
#include <algorithm>

#include "model/model.h"
#include "model/sqlname.h"

namespace {
// Deeper nesting than the entity table allows means the relationships form a
// cycle (possible only in a damaged file); propagation then stops there.
constexpr int MAX_PROPAGATION_DEPTH = MAX_ENTITIES + 8;

// Keeps an entity's columns, its primary key and the foreign keys of its children in step. Key
// columns stand first, in the first primaryKeyCount positions, and a column that becomes or ceases
// to be one is swapped across that border. AddColumn and SetColumnFlags then call ReceiveKey on
// the children, RemoveColumn and SetColumnFlags call RemoveKey, and these call back into the same
// methods one level down. Source pairs record which relationship brought a column, so that
// withdrawing one key leaves a column another still supplies. The nesting is counted in
// gModel.propagationDepth, which this guard raises and lowers again on every way out.
struct cDepthGuard {
  cDepthGuard() { ++gModel.propagationDepth; }
  ~cDepthGuard() { --gModel.propagationDepth; }
  bool TooDeep() const { return gModel.propagationDepth > MAX_PROPAGATION_DEPTH; }
};
}  // namespace

bool cColumn::AddSource(int16_t relationshipId, int16_t parentAttributeId) {
  if (sourceCount < 0 || sourceCount >= MAX_COLUMN_SOURCES) return false;
  sourceRelationshipIds[sourceCount] = relationshipId;
  sourceAttributeIds[sourceCount] = parentAttributeId;
  ++sourceCount;
  return true;
}

int cColumn::FindSource(int16_t relationshipId, int16_t parentAttributeId) const {
  for (int i = 0; i < sourceCount && i < MAX_COLUMN_SOURCES; ++i)
    if (sourceRelationshipIds[i] == relationshipId && sourceAttributeIds[i] == parentAttributeId)
      return i;
  return -1;
}

bool cColumn::HasSourceOf(int16_t relationshipId) const {
  for (int i = 0; i < sourceCount && i < MAX_COLUMN_SOURCES; ++i)
    if (sourceRelationshipIds[i] == relationshipId) return true;
  return false;
}

void cColumn::RemoveSourceAt(int i) {
  if (i < 0 || i >= sourceCount || i >= MAX_COLUMN_SOURCES) return;
  int last = sourceCount - 1;
  sourceRelationshipIds[i] = sourceRelationshipIds[last];
  sourceAttributeIds[i] = sourceAttributeIds[last];
  // The slot past the new end keeps its old values, so readers must stop at sourceCount.
  --sourceCount;
}

void cColumn::SetColumnAttribute(int16_t newAttributeId) {
  attributeId = newAttributeId;
  attribute = FindAttribute(newAttributeId);
}

const char* cColumn::PhysicalName() const {
  return attribute ? attribute->physicalName.c_str() : nullptr;
}
const char* cColumn::LogicalName() const {
  return attribute ? attribute->logicalName.c_str() : nullptr;
}
const char* cColumn::TypeText() const {
  return attribute ? attribute->typeText.c_str() : nullptr;
}

std::string_view cColumn::ScriptName() const {
  if (attribute) return attribute->physicalName;
  const cAttribute* a = FindAttribute(attributeId);
  return a ? std::string_view(a->physicalName) : std::string_view();
}

bool cEntity::HasColumn(int attributeId) const {
  return ColumnPosition(attributeId) >= 0;
}

int cEntity::ColumnPosition(int attributeId) const {
  for (std::size_t i = 0; i < columns.size(); ++i)
    if (columns[i].attributeId == attributeId) return static_cast<int>(i);
  return -1;
}

// Does not check whether the entity already has the attribute; ReceiveKey looks for it before
// calling.
bool cEntity::AddColumn(int16_t attributeId, uint16_t flags, int16_t relationshipId,
                        int16_t parentAttributeId) {
  if (ColumnCount() >= MAX_ENTITY_COLUMNS) return false;
  cAttribute* attribute = FindAttribute(attributeId);
  if (!attribute) return false;
  // Built in its place: a copy of a column put together field by field on the
  // stack is read back wider than it was written, which stalls every load.
  cColumn& column = columns.emplace_back();
  column.attributeId = attributeId;
  column.flags = flags;
  column.attribute = attribute;
  if (relationshipId != 0) column.AddSource(relationshipId, parentAttributeId);
  if (flags & COL_PRIMARY_KEY) {
    ++primaryKeyCount;
    // Moves the new column down to the end of the key: with 5 columns and primaryKeyCount now 3,
    // it goes from index 4 to index 2 and the others keep their order. From here on `column` names
    // a slot that may hold another column, so the code below uses attributeId.
    for (std::size_t i = columns.size() - 1; i + 1 > static_cast<std::size_t>(primaryKeyCount); --i)
      std::swap(columns[i], columns[i - 1]);
    for (cRelationship* r : RelationshipsOfParent(id))
      if (cEntity* child = FindEntity(r->childEntityId)) child->ReceiveKey(*r, attributeId);
    RebuildPrimaryKeyIndex();
  }
  return true;
}

int cEntity::SetColumnFlags(int position, uint16_t flags) {
  if (position < 0 || position >= ColumnCount()) return -1;
  std::size_t pos = static_cast<std::size_t>(position);
  const int16_t attributeId = columns[pos].attributeId;
  const bool wasKey = (columns[pos].flags & COL_PRIMARY_KEY) != 0;
  const bool isKey = (flags & COL_PRIMARY_KEY) != 0;
  columns[pos].flags = flags;
  if (!wasKey && isKey) {
    ++primaryKeyCount;
    for (std::size_t i = pos; i + 1 > static_cast<std::size_t>(primaryKeyCount); --i)
      std::swap(columns[i], columns[i - 1]);
    for (cRelationship* r : RelationshipsOfParent(id))
      if (cEntity* child = FindEntity(r->childEntityId)) child->ReceiveKey(*r, attributeId);
    RebuildPrimaryKeyIndex();
    return primaryKeyCount - 1;
  }
  if (wasKey && !isKey) {
    --primaryKeyCount;
    // The reverse move: when column 0 of 3 keys loses its flag, primaryKeyCount is 2 and two swaps
    // put it at index 2, the first place after the key, which is also the position returned.
    for (std::size_t i = pos; i < static_cast<std::size_t>(primaryKeyCount); ++i)
      std::swap(columns[i], columns[i + 1]);
    for (cRelationship* r : RelationshipsOfParent(id))
      if (cEntity* child = FindEntity(r->childEntityId)) child->RemoveKey(*r, attributeId);
    RebuildPrimaryKeyIndex();
    return primaryKeyCount;
  }
  return position;
}

bool cEntity::RemoveColumn(int position) {
  if (position < 0 || position >= ColumnCount()) return false;
  std::size_t pos = static_cast<std::size_t>(position);
  const int16_t attributeId = columns[pos].attributeId;
  const bool wasKey = (columns[pos].flags & COL_PRIMARY_KEY) != 0;
  if (wasKey) --primaryKeyCount;
  // Erased before the children are told: on a self-join the child is this entity, and RemoveKey
  // would change the same vector and could make position wrong.
  columns.erase(columns.begin() + position);
  if (wasKey) {
    for (cRelationship* r : RelationshipsOfParent(id))
      if (cEntity* child = FindEntity(r->childEntityId)) child->RemoveKey(*r, attributeId);
    RebuildPrimaryKeyIndex();
  }
  // The search starts afresh after each DestroyIndex, so nothing is held into a table that has
  // changed. The primary-key index is spared, since it is rebuilt from the remaining key columns.
  while (cIndex* victim = FirstInTable(gModel.indexesByTable[IdSlot(id)], [&](const cIndex* index) {
           return index != primaryKeyIndex && index->HasIndexColumn(attributeId);
         }))
    DestroyIndex(victim);
  return true;
}

void cEntity::RebuildPrimaryKeyIndex() {
  if (!primaryKeyIndex) return;
  primaryKeyIndex->ClearIndexColumns();
  for (int i = 0; i < primaryKeyCount && i < ColumnCount(); ++i)
    primaryKeyIndex->AddIndexColumn(columns[static_cast<std::size_t>(i)].attributeId, 0);
}

bool cEntity::PropagateKeys(const cRelationship& relationship) {
  cEntity* parent = FindEntity(relationship.parentEntityId);
  if (!parent) return false;
  const int keyCount = parent->primaryKeyCount;
  // Counts a new column for each key, though ReceiveKey may merge some into existing ones, so a
  // nearly full entity can be refused early; nothing has been changed by then.
  if (ColumnCount() + keyCount > MAX_ENTITY_COLUMNS) return false;
  // Snapshot: for a self-join the parent's column list grows while it receives.
  std::vector<int16_t> keys;
  for (int i = 0; i < keyCount && i < parent->ColumnCount(); ++i)
    keys.push_back(parent->columns[static_cast<std::size_t>(i)].attributeId);
  for (int16_t a : keys) ReceiveKey(relationship, a);
  return true;
}

void cEntity::ReceiveKey(const cRelationship& relationship, int16_t parentAttributeId) {
  cDepthGuard guard;
  if (guard.TooDeep()) return;
  // An identifying relationship makes the column part of this entity's key, which carries it on to
  // the next children; otherwise the walk ends here.
  const uint16_t give = relationship.identifying
                            ? (COL_PRIMARY_KEY | COL_FOREIGN_KEY | COL_NOT_NULL)
                            : (COL_FOREIGN_KEY | COL_NOT_NULL);
  if (relationship.IsSelfJoin()) {
    const cAttribute* source = FindAttribute(parentAttributeId);
    if (!source) return;
    int16_t derived = CreateDerivedAttribute(*source);
    // The entity already has the original, so the column uses a derived attribute. It gets neither
    // the key flag, which would propagate it into this entity again, nor NOT NULL, so a row may
    // have no parent.
    if (derived != 0) AddColumn(derived, COL_FOREIGN_KEY, relationship.id, parentAttributeId);
    return;
  }
  int pos = ColumnPosition(parentAttributeId);
  if (pos >= 0) {
    cColumn& column = columns[static_cast<std::size_t>(pos)];
    // Must precede SetColumnFlags, which may swap another column into the slot `column` refers to.
    // The OR keeps the flags the column had before.
    column.AddSource(relationship.id, parentAttributeId);
    SetColumnFlags(pos, column.flags | give);
    return;
  }
  AddColumn(parentAttributeId, give, relationship.id, parentAttributeId);
}

void cEntity::RemoveKeys(const cRelationship& relationship) {
  cEntity* parent = FindEntity(relationship.parentEntityId);
  if (!parent) return;
  // Copied first, because on a self-join RemoveKey erases columns from this same list.
  std::vector<int16_t> keys;
  for (int i = 0; i < parent->primaryKeyCount && i < parent->ColumnCount(); ++i)
    keys.push_back(parent->columns[static_cast<std::size_t>(i)].attributeId);
  for (int16_t a : keys) RemoveKey(relationship, a);
}

void cEntity::RemoveKey(const cRelationship& relationship, int16_t parentAttributeId) {
  cDepthGuard guard;
  if (guard.TooDeep()) return;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    int source = columns[i].FindSource(relationship.id, parentAttributeId);
    if (source < 0) continue;
    // If two relationships brought the column, withdrawing one pair leaves the column and its
    // flags in place. With a single pair the whole column goes, and RemoveColumn carries that
    // further down if it was a key.
    if (columns[i].sourceCount == 1)
      RemoveColumn(static_cast<int>(i));
    else
      columns[i].RemoveSourceAt(source);
    return;
  }
}

// A pair (7,12) becomes (7,30) when the key attribute 12 is replaced by 30 under relationship 7,
// so that later FindSource calls still match; the column's own attributeId is left alone.
void cEntity::RenameKeySource(const cRelationship& relationship, int16_t oldAttributeId,
                              int16_t newAttributeId) {
  for (cColumn& c : columns)
    for (int i = 0; i < c.sourceCount && i < MAX_COLUMN_SOURCES; ++i)
      if (c.sourceRelationshipIds[i] == relationship.id &&
          c.sourceAttributeIds[i] == oldAttributeId)
        c.sourceAttributeIds[i] = newAttributeId;
}

void cEntity::AppendPrimaryKeyList(std::string& out, int32_t server) const {
  const int keyCount = std::min<int>(primaryKeyCount, ColumnCount());
  for (int i = 0; i < keyCount; ++i) {
    if (i > 0) out += ',';
    AppendSqlName(out, columns[static_cast<std::size_t>(i)].ScriptName(), server);
  }
}

void cEntity::AppendForeignKeyList(std::string& out, const cRelationship& relationship,
                                   int32_t server) const {
  const cEntity* parent = FindEntity(relationship.parentEntityId);
  if (!parent) return;
  const int keyCount = std::min<int>(parent->primaryKeyCount, parent->ColumnCount());
  // The outer loop follows the parent's key order, so the list lines up with the parent's
  // AppendPrimaryKeyList. Matching by source pair also finds self-join columns, whose attribute
  // differs from the key's.
  for (int k = 0; k < keyCount; ++k) {
    const int16_t keyAttribute = parent->columns[static_cast<std::size_t>(k)].attributeId;
    for (const cColumn& c : columns) {
      if (c.FindSource(relationship.id, keyAttribute) < 0) continue;
      AppendSqlName(out, c.ScriptName(), server);
      if (k + 1 < keyCount) out += ',';
      break;
    }
  }
}
