// Shared helpers of the model tests: a fresh store per test and short ways to
// build entities, attributes and relationships.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/model.h"

class ModelTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetModel(); }
  void TearDown() override { ResetModel(); }

  // A root attribute of type INTEGER with physical and logical name `name`.
  static int16_t Attr(const std::string& name, int16_t type = 22, int16_t length = 0,
                      int16_t decimals = 0) {
    cAttribute* a = CreateAttribute(gModel.nextAttributeId, 0, name, name, type, length, decimals,
                                    "attribute description");
    EXPECT_NE(a, nullptr);
    return a ? a->id : 0;
  }
  static cEntity* Entity(const std::string& table) {
    cEntity* e = CreateEntity(gModel.nextEntityId, table, table, 0, 0, "");
    EXPECT_NE(e, nullptr);
    return e;
  }
  static cRelationship* Relate(cEntity* parent, cEntity* child, int identifying, int32_t nulls = 0,
                               int16_t action = 0) {
    return CreateRelationship(gModel.nextRelationshipId, parent->id, child->id, -1, -1, identifying,
                              nulls, action, "", "", false);
  }
  static cRelationship* SelfJoin(cEntity* e) {
    return CreateRelationship(gModel.nextRelationshipId, e->id, e->id, -1, -1, 0, 0, 1, "", "",
                              false);
  }
  // "NAME:flags" for each column, in order.
  static std::vector<std::string> Columns(const cEntity* e) {
    std::vector<std::string> out;
    for (const cColumn& c : e->columns)
      out.push_back(std::string(c.PhysicalName() ? c.PhysicalName() : "?") + ":" +
                    std::to_string(c.flags));
    return out;
  }
  // The primary-key and foreign-key lists as the script writes them, server 0.
  static std::string KeyList(const cEntity* e) {
    std::string out;
    e->AppendPrimaryKeyList(out);
    return out;
  }
  static std::string ForeignKeys(const cEntity* child, const cRelationship& r) {
    std::string out;
    child->AppendForeignKeyList(out, r);
    return out;
  }
  static std::vector<int16_t> IndexColumns(const cIndex* index) {
    return std::vector<int16_t>(index->columns, index->columns + index->columnCount);
  }
  static std::vector<int16_t> EntityIds() {
    std::vector<int16_t> ids;
    for (const cEntity* e : gModel.entities) ids.push_back(e->id);
    return ids;
  }
};

using ::testing::ElementsAre;
