// cRelationship: joins a parent entity to a child entity and carries the
// parent's primary key into the child.
//
// Invariants kept by the operations: an identifying relationship never allows
// NULLs; one that allows no NULLs never has SET NULL; a self-join is
// non-identifying and allows NULLs; the name is never empty; kind, parent and
// child never change after creation.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/pool.h"
#include "model/position.h"

constexpr int MAX_RELATIONSHIPS = 2000;

constexpr int16_t ACTION_RESTRICT = 0;
constexpr int16_t ACTION_SET_NULL = 1;
constexpr int16_t ACTION_CASCADE = 2;

// The ON DELETE rule of an action: "SET NULL", "CASCADE", or "RESTRICT" for
// ACTION_RESTRICT and any other value.
const char* DeleteActionText(int16_t action);

struct cRelationship : cPooled<cRelationship> {
  int16_t id = 0;
  int16_t parentEntityId = 0;  // whose key is carried
  int16_t childEntityId = 0;   // which receives the key
  int16_t x = -1, y = -1;      // node position; -1,-1 until the diagram places it
  int32_t identifying = 0;     // 1 identifying, 0 not
  int32_t nullsAllowed = 0;    // 1 NULLs allowed, 0 no NULLs
  int16_t deleteAction = 0;    // ACTION_RESTRICT, ACTION_SET_NULL, ACTION_CASCADE
  std::string name;            // constraint name in SQL
  std::string description;
  int tablePos = -1;  // position in gModel.relationships

  bool IsSelfJoin() const { return parentEntityId == childEntityId; }
  void UpdateRelationship(int32_t nulls, int16_t action, std::string_view newName,
                          std::string_view newDescription);
  void SetPosition(int16_t newX, int16_t newY);
};

// Builds and enters a relationship; unless keysPresent, the child receives the
// parent's keys. Returns nullptr when refused (table full, child missing or
// without room for the keys); gModel.relationships.refused is then 1 and the
// refused relationship has already been destroyed.
cRelationship* CreateRelationship(int id, int16_t parentEntityId, int16_t childEntityId, int16_t x,
                                  int16_t y, int32_t identifying, int32_t nullsAllowed,
                                  int16_t deleteAction, std::string_view name,
                                  std::string_view description, bool keysPresent);
// Frees the relationship without touching any column.
void DestroyRelationship(cRelationship* relationship);
// Withdraws the propagated keys from the child, then destroys the relationship.
void DeleteRelationship(cRelationship* relationship);
cRelationship* FindRelationship(int id);
bool RelationshipExists(int id);
// True when a relationship parent -> child closes no cycle.
bool CheckNoCycle(int16_t parentEntityId, int16_t childEntityId);
