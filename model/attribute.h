// The attribute repository: every column of every entity is the use of one
// repository attribute, and takes its names and SQL type from it.
//
// Invariant: an attribute with a parentId other than 0 carries the parent's
// dataTypeId, length and decimals, as long as changes go through the parent's
// UpdateAttribute.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/pool.h"

struct cAttribute : cPooled<cAttribute> {
  int16_t id = 0;
  int16_t parentId = 0;      // attribute it is derived from; 0 for none
  std::string logicalName;   // name in the logical view
  std::string physicalName;  // column name in SQL
  int16_t dataTypeId = 0;    // a type of the catalogue
  std::string typeText;      // derived: type as written in SQL, e.g. "CHAR (10)"
  int16_t length = 0;        // 1-999 when the type takes one, else 0
  int16_t decimals = 0;      // 0-9 when the type takes them, else 0
  std::string description;
  int tablePos = -1;  // position in gModel.attributes

  // Replaces the texts and the type; a root attribute passes the type on to
  // every attribute derived from it.
  void UpdateAttribute(std::string_view logical, std::string_view physical, int16_t typeId,
                       int16_t newLength, int16_t newDecimals, std::string_view newDescription);
  void SetAttributeType(int16_t typeId, int16_t newLength, int16_t newDecimals);
  // Rebuilds typeText from the catalogue; a type id the catalogue lacks reads "UNKNOWN".
  void BuildTypeText();
  // The same, always put together from the catalogue.
  void MakeTypeText();
  // The parent's names, or nullptr when there is no parent (or it is gone).
  const char* ParentLogicalName() const;
  const char* ParentPhysicalName() const;
  int16_t FamilyRootId() const { return parentId != 0 ? parentId : id; }
};

// Builds an attribute and enters it into the repository. Returns nullptr when
// the repository is full (gModel.attributes.refused is then 1) or the id is
// not a 16-bit value.
cAttribute* CreateAttribute(int id, int16_t parentId, std::string_view logicalName,
                            std::string_view physicalName, int16_t dataTypeId, int16_t length,
                            int16_t decimals, std::string_view description);
void DestroyAttribute(cAttribute* attribute);
// A new "__" copy of `source` derived from it; returns its id, or 0 on failure.
int16_t CreateDerivedAttribute(const cAttribute& source);

cAttribute* FindAttribute(int id);
bool AttributeExists(int id);
// 1: another attribute has the logical name; 2: the physical name; 0: no clash.
int CheckAttributeNames(std::string_view logicalName, std::string_view physicalName,
                        const cAttribute* self);
bool AttributeInUse(int id);
bool HasDerivedAttributes(int id);
// Number of repository attributes used by at least one column.
int CountUsedAttributes();
