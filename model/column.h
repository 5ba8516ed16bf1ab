// cColumn: the use of one repository attribute in an entity, with its key and
// NULL flags and the relationships that carried it in.
//
// A source pair (R, A) says that relationship R carried into this column the
// parent's key column whose attribute is A. A equals attributeId except for
// self-join columns (derived "__" attributes) and after a role-name change.
#pragma once

#include <cstdint>
#include <string_view>

struct cAttribute;

constexpr uint16_t COL_PRIMARY_KEY = 0x1;   // listed in the primary-key statement
constexpr uint16_t COL_FOREIGN_KEY = 0x2;   // received through at least one relationship
constexpr uint16_t COL_NOT_NULL = 0x4;      // no NULLs
constexpr uint16_t COL_WITH_DEFAULT = 0x8;  // default value

constexpr int MAX_COLUMN_SOURCES = 5;

struct cColumn {
  int16_t attributeId = 0;
  uint16_t flags = 0;
  cAttribute* attribute = nullptr;  // the attribute with attributeId; nullptr when missing
  int16_t sourceCount = 0;          // 0 to 5
  int16_t sourceRelationshipIds[MAX_COLUMN_SOURCES] = {};
  int16_t sourceAttributeIds[MAX_COLUMN_SOURCES] = {};

  // Appends a source pair; false when five are held.
  bool AddSource(int16_t relationshipId, int16_t parentAttributeId);
  // Index of the pair (relationshipId, parentAttributeId), or -1.
  int FindSource(int16_t relationshipId, int16_t parentAttributeId) const;
  bool HasSourceOf(int16_t relationshipId) const;
  // Removes the pair at `i`: the last pair moves into its place.
  void RemoveSourceAt(int i);
  void SetColumnAttribute(int16_t newAttributeId);

  // Names and type through the attribute; nullptr when the attribute is missing.
  const char* PhysicalName() const;
  const char* LogicalName() const;
  const char* TypeText() const;
  // The physical name as the SQL script writes it: through the attribute, or,
  // when that reference was cleared, through an attribute entered again under
  // attributeId; empty when there is none.
  std::string_view ScriptName() const;
};
