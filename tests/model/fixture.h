// The model tests' fixture: a fresh store per test; the builders come from
// tests/support/model_builders.h.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/model.h"
#include "tests/support/model_builders.h"

class ModelTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetModel(); }
  void TearDown() override { ResetModel(); }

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
