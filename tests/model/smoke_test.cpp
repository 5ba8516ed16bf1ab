/*
 * Checks that a freshly reset model holds 62 data types.
 */
#include <gtest/gtest.h>
#include "model/model.h"
TEST(Smoke, Builds) { ResetModel(); EXPECT_EQ(gModel.dataTypes.Count(), 62); }
