// cSchema: what a database made from a model holds, by physical names — the
// tables with their columns and primary keys, the foreign keys and the
// indexes. It is taken from any cModel (DescribeSchema) and owns only plain
// texts, so the schemas of two models can be compared after the one model of
// the run (gModel) has been replaced by the other. The ids say where an item
// came from in the model described, for the script that rebuilds it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct cModel;

struct cSchemaColumn {
  std::string name;      // physical name
  std::string typeText;  // as the script writes it, e.g. "VARCHAR(20)"
  std::string typeName;  // the catalogue's name, e.g. "VARCHAR"; the type text when unknown
  int16_t typeId = 0;
  int16_t length = 0;
  int16_t decimals = 0;
  bool notNull = false;
  bool withDefault = false;
  bool primaryKey = false;
  int16_t attributeId = 0;
};

struct cSchemaTable {
  std::string name;
  int16_t entityId = 0;
  std::vector<cSchemaColumn> columns;   // in column order
  std::vector<std::string> primaryKey;  // column names in key order; empty: no key
  std::string primaryKeyName;           // the key's index (constraint) name
};

// A foreign key: the child's columns for the parent's key columns, in key order.
struct cSchemaForeignKey {
  std::string name;
  std::string child;
  std::string parent;
  std::vector<std::string> columns;
  std::vector<std::string> parentColumns;
  int16_t deleteAction = 0;  // ACTION_RESTRICT, ACTION_SET_NULL, ACTION_CASCADE
  int16_t relationshipId = 0;
};

struct cSchemaIndexColumn {
  std::string name;
  bool descending = false;
};

struct cSchemaIndex {
  std::string name;
  std::string table;
  std::vector<cSchemaIndexColumn> columns;
  bool unique = false;
  int16_t indexId = 0;
};

struct cSchema {
  int32_t server = 0;
  std::vector<cSchemaTable> tables;            // in table order
  std::vector<cSchemaForeignKey> foreignKeys;  // in relationship order
  std::vector<cSchemaIndex> indexes;  // the indexes with columns other than primary-key indexes
};

// Replaces `out` with the schema of the model. Only what a script of the model
// writes is taken: tables with columns, relationships whose parent has a key.
void DescribeSchema(const cModel& model, cSchema& out);
