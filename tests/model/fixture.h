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
