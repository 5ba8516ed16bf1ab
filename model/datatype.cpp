// The server list and the built-in data types.
#include "model/datatype.h"

#include <memory>

#include "model/model.h"
#include "model/text.h"

const cServerCatalogue::cServer cServerCatalogue::servers[SERVER_COUNT] = {
    {SERVER_SQLBASE, "Centura SQLBase"},
    {SERVER_MSSQL, "Microsoft SQL Server"},
    {SERVER_ORACLE, "Oracle"},
    {SERVER_SYBASE, "Sybase"},
};

const char* ServerName(int32_t code) {
  for (const auto& s : cServerCatalogue::servers)
    if (s.code == code) return s.name;
  return cServerCatalogue::servers[0].name;
}

namespace {
struct BuiltinType {
  const char* name;
  int16_t kind;
  int32_t mask;
};

// Order matters: the position gives the id (1-based).
constexpr BuiltinType kBuiltinTypes[BUILTIN_TYPE_COUNT] = {
    {"BINARY", 0, 0},
    {"BINARY", 1, 10},
    {"BIT", 0, 2},
    {"BLOB", 0, 0},
    {"BLOB", 2, 64},
    {"CHAR", 0, 2},
    {"CHAR", 1, 79},
    {"CHARACTER", 0, 2},
    {"CHARACTER", 1, 34},
    {"DATE", 0, 109},
    {"DATETIME", 0, 11},
    {"DEC", 0, 2},
    {"DECIMAL", 0, 2},
    {"DECIMAL", 1, 2},
    {"DECIMAL", 2, 79},
    {"DOUBLE", 0, 72},
    {"DOUBLE PRECISION", 0, 7},
    {"FLOAT", 0, 79},
    {"FLOAT", 1, 6},
    {"IMAGE", 0, 10},
    {"INT", 0, 6},
    {"INTEGER", 0, 79},
    {"LONG", 0, 4},
    {"LONG BINARY", 0, 8},
    {"LONG RAW", 0, 4},
    {"LONG VAR", 0, 8},
    {"LONG VARCHAR", 0, 5},
    {"MLSLABEL", 0, 4},
    {"MONEY", 0, 10},
    {"NUMBER", 0, 5},
    {"NUMBER", 1, 0},
    {"NUMBER", 2, 4},
    {"NUMERIC", 0, 2},
    {"NUMERIC", 1, 2},
    {"NUMERIC", 2, 106},
    {"REAL", 0, 15},
    {"RAW", 1, 4},
    {"ROWID", 0, 4},
    {"SMALLDATETIME", 0, 10},
    {"SMALLINT", 0, 79},
    {"SMALLMONEY", 0, 10},
    {"TEXT", 0, 2},
    {"TIME", 0, 9},
    {"TIMESTAMP", 0, 11},
    {"TINYINT", 0, 2},
    {"VARBINARY", 0, 0},
    {"VARBINARY", 1, 2},
    {"VARCHAR", 0, 2},
    {"VARCHAR", 1, 79},
    {"VARCHAR2", 1, 4},
    {"BINARY VARYING", 0, 2},
    {"CHAR VARYING", 0, 2},
    {"CHAR VARYING", 1, 2},
    {"CHARACTER VARYING", 0, 2},
    {"CHARACTER VARYING", 1, 2},
    {"NCHAR", 0, 2},
    {"NCHAR", 1, 2},
    {"NVARCHAR", 0, 2},
    {"NVARCHAR", 1, 2},
    {"NTEXT", 0, 2},
    {"UNIQUEIDENTIFIER", 0, 2},
    {"UNKNOWN", 0, 127},
};
}  // namespace

namespace {
// Counts the catalogue's changes: texts made from it are good while it stands.
uint64_t gDataTypesVersion = 1;
// The version and the next id right after the built-in catalogue was last
// made; version 0 for never.
uint64_t gBuiltVersion = 0;
int gBuiltNextId = 0;
}  // namespace

void BuildDataTypes() {
  // Untouched since it was made: the catalogue is the built-in one already
  // (every model file read starts here).
  if (gBuiltVersion != 0 && gBuiltVersion == gDataTypesVersion &&
      gModel.nextDataTypeId == gBuiltNextId) {
    gModel.dataTypes.refused = 0;  // as after the last type made
    return;
  }
  for (int pos = gModel.dataTypes.Count() - 1; pos >= 0; --pos)
    DestroyDataType(gModel.dataTypes.At(pos));
  gModel.nextDataTypeId = 1;
  for (const BuiltinType& t : kBuiltinTypes)
    CreateDataType(gModel.nextDataTypeId, t.name, t.kind, t.mask);
  gBuiltVersion = gDataTypesVersion;
  gBuiltNextId = gModel.nextDataTypeId;
}

cDataType* CreateDataType(int id, std::string_view name, int16_t kind, int32_t serverMask) {
  if (id < INT16_MIN || id > INT16_MAX) {
    gModel.dataTypes.refused = 1;
    return nullptr;
  }
  auto type = std::make_unique<cDataType>();
  type->id = static_cast<int16_t>(id);
  type->name = CopyText(name);
  type->kind = kind;
  type->serverMask = serverMask;
  if (kind == TYPE_LENGTH)
    type->displayText = type->name + "(n)";
  else if (kind == TYPE_PRECISION)
    type->displayText = type->name + "(n,p)";
  else
    type->displayText = type->name;
  if (id >= gModel.nextDataTypeId) gModel.nextDataTypeId = id + 1;
  cDataType* entered = type.get();
  if (gModel.dataTypes.Enter(std::move(type))) return nullptr;
  ++gDataTypesVersion;
  return entered;
}

cDataType* AddUserDataType(std::string_view name, int16_t kind, int32_t serverMask) {
  return CreateDataType(gModel.nextDataTypeId, name, kind, serverMask);
}

void DestroyDataType(cDataType* type) {
  if (gModel.dataTypes.Remove(type)) ++gDataTypesVersion;
}

uint64_t DataTypesVersion() {
  return gDataTypesVersion;
}

cDataType* FindDataType(int id) {
  return gModel.dataTypes.Find(id);
}

int16_t FindDataTypeByName(std::string_view name, int16_t kind) {
  for (cDataType* t : gModel.dataTypes)
    if (t->kind == kind && EqualsIgnoreCase(t->name, name)) return t->id;
  return 0;
}

bool TypeOfferedFor(const cDataType& type, int32_t serverCode) {
  return (type.serverMask & serverCode) != 0;
}
