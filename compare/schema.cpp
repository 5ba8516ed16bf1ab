// The schema of a model, looked up in that model's own tables only, so that
// any cModel can be described, not just the one of the run.
#include "compare/schema.h"

#include <algorithm>

#include "model/model.h"

namespace {

// Prefers the attribute the column already points at and looks the id up in this model only when
// that pointer is null. An id that is not found gives "", never null, so the callers can assign
// the result to a std::string. The text belongs to the attribute, so it has to be copied before
// the model changes.
const char* ColumnName(const cModel& model, const cColumn& c) {
  if (c.attribute) return c.attribute->physicalName.c_str();
  const cAttribute* a = model.attributes.Find(c.attributeId);
  return a ? a->physicalName.c_str() : "";
}

}  // namespace

void DescribeSchema(const cModel& model, cSchema& out) {
  out = cSchema();
  out.server = model.stamp.server;
  out.tables.reserve(static_cast<std::size_t>(model.entities.Count()));
  for (const cEntity* e : model.entities) {
    // Entities without columns get no entry, so positions in out.tables need not match those in
    // model.entities; entityId is the way back.
    if (e->columns.empty()) continue;
    cSchemaTable& t = out.tables.emplace_back();
    t.name = e->tableName;
    t.entityId = e->id;
    t.columns.reserve(e->columns.size());
    for (const cColumn& c : e->columns) {
      cSchemaColumn& col = t.columns.emplace_back();
      col.name = ColumnName(model, c);
      col.attributeId = c.attributeId;
      col.notNull = (c.flags & COL_NOT_NULL) != 0;
      col.withDefault = (c.flags & COL_WITH_DEFAULT) != 0;
      col.primaryKey = (c.flags & COL_PRIMARY_KEY) != 0;
      const cAttribute* a = c.attribute ? c.attribute : model.attributes.Find(c.attributeId);
      // A column whose attribute is missing stays in the list with empty type fields. Dropping it
      // would shift the later columns, and the key loop below picks its columns by position.
      if (!a) continue;
      col.typeText = a->typeText;
      col.typeId = a->dataTypeId;
      col.length = a->length;
      col.decimals = a->decimals;
      const cDataType* type = model.dataTypes.Find(a->dataTypeId);
      col.typeName = type ? type->name : a->typeText;
    }
    // The key columns are the leading ones, and the count is capped by ColumnCount(): with a count
    // of 3 and 2 columns, columns 0 and 1 form the key.
    const int keys = std::min<int>(e->primaryKeyCount, e->ColumnCount());
    for (int k = 0; k < keys; ++k)
      t.primaryKey.push_back(t.columns[static_cast<std::size_t>(k)].name);
    if (e->primaryKeyIndex && keys > 0) t.primaryKeyName = e->primaryKeyIndex->name;
  }
  for (const cRelationship* r : model.relationships) {
    const cEntity* parent = model.entities.Find(r->parentEntityId);
    const cEntity* child = model.entities.Find(r->childEntityId);
    if (!parent || !child || parent->primaryKeyCount <= 0 || child->columns.empty()) continue;
    cSchemaForeignKey& k = out.foreignKeys.emplace_back();
    k.name = r->name;
    k.child = child->tableName;
    k.parent = parent->tableName;
    k.deleteAction = r->deleteAction;
    k.relationshipId = r->id;
    const int keys = std::min<int>(parent->primaryKeyCount, parent->ColumnCount());
    for (int i = 0; i < keys; ++i) {
      const cColumn& key = parent->columns[static_cast<std::size_t>(i)];
      k.parentColumns.push_back(ColumnName(model, key));
      // The first child column that has this parent key column as its source under this
      // relationship is taken. The relationship id is part of the lookup, so two relationships
      // between the same tables can use different child columns.
      for (const cColumn& c : child->columns)
        if (c.FindSource(r->id, key.attributeId) >= 0) {
          k.columns.push_back(ColumnName(model, c));
          break;
        }
    }
  }
  for (const cIndex* x : model.indexes) {
    // Primary-key indexes are skipped because the table entry already carries the key's columns
    // and name.
    if ((x->flags & IDX_PRIMARY) || x->columnCount <= 0) continue;
    const cEntity* e = model.entities.Find(x->tableId);
    if (!e || e->columns.empty()) continue;
    cSchemaIndex& i = out.indexes.emplace_back();
    i.name = x->name;
    i.table = e->tableName;
    i.unique = (x->flags & IDX_UNIQUE) != 0;
    i.indexId = x->id;
    for (int c = 0; c < x->columnCount && c < MAX_INDEX_COLUMNS; ++c) {
      const cAttribute* a = model.attributes.Find(x->columns[c]);
      // An attribute that is not found leaves an empty name, so the remaining columns keep their
      // position and direction.
      i.columns.push_back({a ? a->physicalName : std::string(), x->descending[c] != 0});
    }
  }
}
