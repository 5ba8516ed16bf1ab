// The star-schema generator: one fact table and, for every dimension, a chain
// of dimension tables. The first table of a dimension gives its key to the
// fact table (identifying), each further table gives its key to the table
// before it (non-identifying); every relationship is ON DELETE CASCADE.
#pragma once

#include <string>
#include <vector>

constexpr int MAX_DIMENSIONS = 8;
constexpr int MAX_DIMENSION_TABLES = 8;
constexpr int DIMENSION_NAME_LIMIT = 25;

// One dimension: its table names in order (at most 8). The dimension's own
// name is shown by the dialog only and plays no part in the model.
struct cDimension {
  std::vector<std::string> tables;
};

// Why a table name cannot be added to the dimension list, as the dialog says
// it; nullptr when it can. Checks the name form and that no table of any
// dimension has the name (ASCII case ignored).
const char* CheckDimensionTableName(const std::vector<cDimension>& dimensions,
                                    const std::string& name);

inline constexpr const char* MSG_INCORRECT_TABLE_NAME =
    "Incorrect physical name of table\n\n- name can contain only characters A-Z, 0-9 and _";
inline constexpr const char* MSG_DUPLICATE_TABLE_NAME =
    "Duplicate physical name of table\n\n- table with the same name exists.";

// Builds the star schema into the (emptied) model from the dimensions in
// order. The caller keeps to the dialog's limits (8 dimensions of 8 valid,
// distinct names), which keep the model within every table's capacity.
void GenerateStarSchema(const std::vector<cDimension>& dimensions);
