// Repository attributes: creation, updates with type inheritance, derivation.
#include "model/attribute.h"

#include <array>
#include <charconv>
#include <memory>
#include <vector>

#include "model/model.h"
#include "model/text.h"

void cAttribute::UpdateAttribute(std::string_view logical, std::string_view physical,
                                 int16_t typeId, int16_t newLength, int16_t newDecimals,
                                 std::string_view newDescription) {
  if (logicalName != logical) logicalName = CopyText(logical);
  if (physicalName != physical) physicalName = CopyText(physical);
  if (description != newDescription) description = CopyText(newDescription);
  SetAttributeType(typeId, newLength, newDecimals);
  if (parentId != 0) return;
  for (cAttribute* a : gModel.attributes)
    if (a != this && a->parentId == id) a->SetAttributeType(typeId, newLength, newDecimals);
}

void cAttribute::SetAttributeType(int16_t typeId, int16_t newLength, int16_t newDecimals) {
  dataTypeId = typeId;
  length = newLength;
  decimals = newDecimals;
  BuildTypeText();
}

namespace {

// Type texts made before, by type, length and decimals: a repository holds few
// distinct ones. A cache over the one model's catalogue, not state of its own:
// an entry holds only while DataTypesVersion() is the one it was made under,
// and that count never repeats, so no entry outlives the catalogue it read.
struct cTypeTextEntry {
  uint64_t version = 0;  // DataTypesVersion() when made; 0 for none
  int16_t typeId = 0, length = 0, decimals = 0;
  std::string text;
};
std::array<cTypeTextEntry, 1024> gTypeTexts;

}  // namespace

void cAttribute::BuildTypeText() {
  const uint64_t version = DataTypesVersion();
  cTypeTextEntry& entry =
      gTypeTexts[(static_cast<uint16_t>(dataTypeId) * 31u + static_cast<uint16_t>(length) * 7u +
                  static_cast<uint16_t>(decimals)) %
                 gTypeTexts.size()];
  if (entry.version == version && entry.typeId == dataTypeId && entry.length == length &&
      entry.decimals == decimals) {
    SetText(typeText, entry.text);
    return;
  }
  MakeTypeText();
  entry.version = version;
  entry.typeId = dataTypeId;
  entry.length = length;
  entry.decimals = decimals;
  entry.text = typeText;
}

void cAttribute::MakeTypeText() {
  const cDataType* type = FindDataType(dataTypeId);
  if (!type) {
    typeText = "UNKNOWN";
    return;
  }
  // "NAME (n)" or "NAME (n,p)", put together in place.
  char numbers[32];
  char* end = numbers;
  if (type->kind == TYPE_LENGTH || type->kind == TYPE_PRECISION) {
    *end++ = ' ';
    *end++ = '(';
    end = std::to_chars(end, end + 8, length).ptr;
    if (type->kind == TYPE_PRECISION) {
      *end++ = ',';
      end = std::to_chars(end, end + 8, decimals).ptr;
    }
    *end++ = ')';
  }
  typeText.reserve(type->name.size() + static_cast<std::size_t>(end - numbers));
  typeText.assign(type->name);
  typeText.append(numbers, static_cast<std::size_t>(end - numbers));
}

const char* cAttribute::ParentLogicalName() const {
  const cAttribute* parent = parentId != 0 ? FindAttribute(parentId) : nullptr;
  return parent ? parent->logicalName.c_str() : nullptr;
}

const char* cAttribute::ParentPhysicalName() const {
  const cAttribute* parent = parentId != 0 ? FindAttribute(parentId) : nullptr;
  return parent ? parent->physicalName.c_str() : nullptr;
}

using cSpareAttributes = cSpares<cAttribute, MAX_ATTRIBUTES>;

cAttribute* CreateAttribute(int id, int16_t parentId, std::string_view logicalName,
                            std::string_view physicalName, int16_t dataTypeId, int16_t length,
                            int16_t decimals, std::string_view description) {
  if (id < INT16_MIN || id > INT16_MAX) {
    gModel.attributes.refused = 1;
    return nullptr;
  }
  // A kept record is not reset: every member is set here, and its texts keep
  // their lengths, so that a text as long or shorter is set in place.
  static_assert(sizeof(cAttribute) == 160, "a new member must be set here");
  std::unique_ptr<cAttribute> a = cSpareAttributes::Take();
  a->id = static_cast<int16_t>(id);
  a->parentId = parentId;
  SetText(a->logicalName, logicalName);
  SetText(a->physicalName, physicalName);
  a->dataTypeId = dataTypeId;
  a->length = length;
  a->decimals = decimals;
  SetText(a->description, description);
  a->BuildTypeText();
  if (id >= gModel.nextAttributeId) gModel.nextAttributeId = id + 1;
  cAttribute* entered = a.get();
  if (gModel.attributes.Enter(std::move(a))) return nullptr;
  return entered;
}

void DestroyAttribute(cAttribute* attribute) {
  std::unique_ptr<cAttribute> removed = attribute ? gModel.attributes.Remove(attribute) : nullptr;
  if (!removed) return;
  cSpareAttributes::Keep(std::move(removed));
  // Columns must never keep a reference to a destroyed attribute.
  for (cEntity* e : gModel.entities)
    for (cColumn& c : e->columns)
      if (c.attribute == attribute) c.attribute = nullptr;
}

int16_t CreateDerivedAttribute(const cAttribute& source) {
  // Copy first: the source's texts are read while the repository grows.
  std::string logical = CutText("__" + source.logicalName, NAME_LIMIT);
  std::string physical = CutText("__" + source.physicalName, NAME_LIMIT);
  cAttribute* derived =
      CreateAttribute(gModel.nextAttributeId, source.id, logical, physical, source.dataTypeId,
                      source.length, source.decimals, "automatically derived attribute");
  return derived ? derived->id : 0;
}

cAttribute* FindAttribute(int id) {
  return gModel.attributes.Find(id);
}
bool AttributeExists(int id) {
  return FindAttribute(id) != nullptr;
}

int CheckAttributeNames(std::string_view logicalName, std::string_view physicalName,
                        const cAttribute* self) {
  for (const cAttribute* a : gModel.attributes) {
    if (a == self) continue;
    if (EqualsIgnoreCase(a->logicalName, logicalName)) return 1;
    if (EqualsIgnoreCase(a->physicalName, physicalName)) return 2;
  }
  return 0;
}

bool AttributeInUse(int id) {
  for (const cEntity* e : gModel.entities)
    if (e->HasColumn(id)) return true;
  return false;
}

bool HasDerivedAttributes(int id) {
  for (const cAttribute* a : gModel.attributes)
    if (a->parentId == id) return true;
  return false;
}

int CountUsedAttributes() {
  // One pass over the columns marks the ids in use; each repository attribute
  // is then counted once, as a per-attribute search would count it.
  std::vector<bool> used(65536, false);
  for (const cEntity* e : gModel.entities)
    for (const cColumn& c : e->columns) used[static_cast<uint16_t>(c.attributeId)] = true;
  int count = 0;
  for (const cAttribute* a : gModel.attributes)
    if (used[static_cast<uint16_t>(a->id)]) ++count;
  return count;
}
