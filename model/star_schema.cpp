// The star-schema generator: entities, their key and name attributes, columns
// and relationships made through the ordinary model operations, so that keys
// propagate as in any other model.
#include "model/star_schema.h"

#include <algorithm>
#include <string_view>

#include "model/model.h"

const char* CheckDimensionTableName(const std::vector<cDimension>& dimensions,
                                    const std::string& name) {
  if (!IsValidName(name)) return MSG_INCORRECT_TABLE_NAME;
  for (const cDimension& d : dimensions)
    for (const std::string& table : d.tables)
      if (EqualsIgnoreCase(table, name)) return MSG_DUPLICATE_TABLE_NAME;
  return nullptr;
}

void GenerateStarSchema(const std::vector<cDimension>& dimensions) {
  const int16_t integerType = FindDataTypeByName("INTEGER", TYPE_PLAIN);
  const int16_t charType = FindDataTypeByName("CHAR", TYPE_LENGTH);

  cEntity* fact = CreateEntity(gModel.nextEntityId, "Fact table", "FACT", 300, 20, "");
  if (!fact) return;
  const int16_t factId = fact->id;
  int16_t x = 10;

  for (std::size_t i = 0; i < dimensions.size(); ++i) {
    int16_t previousId = factId;
    const std::vector<std::string>& tables = dimensions[i].tables;
    for (std::size_t j = 0; j < tables.size(); ++j) {
      const std::string& t = tables[j];
      // Placed again by the layout afterwards; until then (or when it cannot) a long dimension
      // piles up at the farthest place the model keeps rather than past it.
      const auto y = static_cast<int16_t>(std::min<std::size_t>(200 + 120 * j, MODEL_POSITION_MAX));
      cEntity* e = CreateEntity(gModel.nextEntityId, t, t, x, y, "");
      if (!e) return;
      const int16_t entityId = e->id;
      cAttribute* key = CreateAttribute(gModel.nextAttributeId, 0, t + " identifier", t + "_ID",
                                        integerType, 0, 0, "");
      cAttribute* name =
          CreateAttribute(gModel.nextAttributeId, 0, t + " name", t + "_NAME", charType, 30, 0, "");
      if (key) e->AddColumn(key->id, COL_PRIMARY_KEY | COL_NOT_NULL);
      if (name) e->AddColumn(name->id, 0);
      std::string relationshipName = "R_" + std::to_string(i) + "_" + std::to_string(j);
      CreateRelationship(gModel.nextRelationshipId, entityId, previousId, -1, -1, j == 0 ? 1 : 0, 0,
                         ACTION_CASCADE, relationshipName, "", false);
      previousId = entityId;
    }
    if (!tables.empty()) x = static_cast<int16_t>(std::min(x + 200, MODEL_POSITION_MAX));
  }

  cAttribute* value = CreateAttribute(gModel.nextAttributeId, 0, "Value", "VALUE", integerType, 0,
                                      0, "Value of the fact");
  // Creating entities never moves records of the entity table, but look the
  // fact table up again rather than trust a pointer across the loop.
  if (cEntity* f = FindEntity(factId); f && value) f->AddColumn(value->id, 0);
}
