// Models built through the model's own operations, shared by the suites: an
// empty model with a fixed clock, a model read from a golden case's input,
// short ways to make attributes, entities and relationships, and the small
// shop model that several golden cases hold.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "model/model.h"
#include "modelfile/model_file.h"

constexpr int16_t TEST_TYPE_INTEGER = 22;  // INTEGER in the built-in catalogue

// A fresh, empty model whose clock stands at the epoch (created "01.01.1970 00:00").
inline void StartEmptyModel() {
  SetFixedNow(0);
  ResetModel();
  ClearModel();
}

// Replaces the model with the one the model file at `path` holds, the clock at
// the epoch; false (and a test failure with the reader's reason) when the file
// cannot be read.
inline bool StartModelFromFile(const std::filesystem::path& path) {
  StartEmptyModel();
  const bool read = ReadModelFile(path.string(), false);
  EXPECT_TRUE(read) << path.string() << ": " << ModelFileError();
  return read;
}

// A root attribute with logical and physical name `name`, under the next id;
// returns its id, 0 (and a test failure) when the table refuses it.
inline int16_t MakeAttribute(const std::string& name, int16_t type = TEST_TYPE_INTEGER,
                             int16_t length = 0, int16_t decimals = 0,
                             const std::string& description = "attribute description") {
  cAttribute* a =
      CreateAttribute(gModel.nextAttributeId, 0, name, name, type, length, decimals, description);
  EXPECT_NE(a, nullptr) << name;
  return a ? a->id : 0;
}

// An entity named `table` both ways, at (x, y), under the next id; nullptr
// (and a test failure) when the table refuses it.
inline cEntity* MakeEntity(const std::string& table, int16_t x = 0, int16_t y = 0) {
  cEntity* e = CreateEntity(gModel.nextEntityId, table, table, x, y, "");
  EXPECT_NE(e, nullptr) << table;
  return e;
}

// An unplaced relationship under the next id; nullptr when it is refused (a
// test may expect that, so no failure is raised here).
inline cRelationship* MakeRelationship(const cEntity* parent, const cEntity* child, int identifying,
                                       int32_t nulls = 0, int16_t action = ACTION_RESTRICT,
                                       const std::string& name = "") {
  return CreateRelationship(gModel.nextRelationshipId, parent->id, child->id, -1, -1, identifying,
                            nulls, action, name, "", false);
}

// A non-identifying relationship of an entity to itself, ON DELETE SET NULL.
inline cRelationship* MakeSelfJoin(const cEntity* e) {
  return MakeRelationship(e, e, 0, 0, ACTION_SET_NULL);
}

// "PHYSICAL_NAME:flags" for each column of the entity, in order.
inline std::vector<std::string> ColumnTexts(const cEntity* e) {
  std::vector<std::string> out;
  for (const cColumn& c : e->columns)
    out.push_back(std::string(c.PhysicalName() ? c.PhysicalName() : "?") + ":" +
                  std::to_string(c.flags));
  return out;
}

// The first entity whose table name is `table`; nullptr when there is none.
inline cEntity* FindEntityByTable(const std::string& table) {
  for (cEntity* e : gModel.entities)
    if (e->tableName == table) return e;
  return nullptr;
}

// The small shop: CUSTOMER (CUST_ID key, NAME), ORDERS (ORDER_ID key, CUST_ID
// carried by the non-identifying REL_1, ON DELETE RESTRICT) and the index
// IX_ORD_CUST on ORDERS (CUST_ID ASC); both add-in texts empty. The stamp is
// filled in, the clock stands at the epoch.
inline void BuildShopModel(int32_t server) {
  StartEmptyModel();
  gModel.stamp.server = server;
  std::strcpy(gModel.stamp.project, "Shop");
  std::strcpy(gModel.stamp.version, "1.0");
  std::strcpy(gModel.stamp.author, "A. Author");
  std::strcpy(gModel.stamp.company, "Kor");
  std::strcpy(gModel.stamp.modified, "02.01.1970 10:30");
  CreateAttribute(1, 0, "Customer id", "CUST_ID", TEST_TYPE_INTEGER, 0, 0, "");
  CreateAttribute(2, 0, "Name", "NAME", 7, 30, 0, "Customer name");
  CreateAttribute(3, 0, "Order id", "ORDER_ID", TEST_TYPE_INTEGER, 0, 0, "");
  cEntity* customer = CreateEntity(10001, "Customer", "CUSTOMER", 10, 20, "Buyers");
  customer->AddColumn(1, COL_PRIMARY_KEY | COL_NOT_NULL);
  customer->AddColumn(2, 0);
  cEntity* orders = CreateEntity(10002, "Order", "ORDERS", 200, 20, "");
  orders->AddColumn(3, COL_PRIMARY_KEY | COL_NOT_NULL);
  CreateRelationship(gModel.nextRelationshipId, 10001, 10002, -1, -1, 0, 0, ACTION_RESTRICT, "", "",
                     false);
  cIndex* index = CreateIndex(gModel.nextIndexId, "IX_ORD_CUST", 10002, 0);
  index->AddIndexColumn(1, 0);
}
