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
struct cBuiltinType {
  const char* name;
  int16_t kind;
  int32_t mask;
};

// Order matters: the position gives the id (1-based).
constexpr cBuiltinType BUILTIN_TYPES[BUILTIN_TYPE_COUNT] = {
    {"BINARY", TYPE_PLAIN, 0},
    {"BINARY", TYPE_LENGTH, 10},
    {"BIT", TYPE_PLAIN, 2},
    {"BLOB", TYPE_PLAIN, 0},
    {"BLOB", TYPE_PRECISION, 64},
    {"CHAR", TYPE_PLAIN, 2},
    {"CHAR", TYPE_LENGTH, 79},
    {"CHARACTER", TYPE_PLAIN, 2},
    {"CHARACTER", TYPE_LENGTH, 34},
    {"DATE", TYPE_PLAIN, 109},
    {"DATETIME", TYPE_PLAIN, 11},
    {"DEC", TYPE_PLAIN, 2},
    {"DECIMAL", TYPE_PLAIN, 2},
    {"DECIMAL", TYPE_LENGTH, 2},
    {"DECIMAL", TYPE_PRECISION, 79},
    {"DOUBLE", TYPE_PLAIN, 72},
    {"DOUBLE PRECISION", TYPE_PLAIN, 7},
    {"FLOAT", TYPE_PLAIN, 79},
    {"FLOAT", TYPE_LENGTH, 6},
    {"IMAGE", TYPE_PLAIN, 10},
    {"INT", TYPE_PLAIN, 6},
    {"INTEGER", TYPE_PLAIN, 79},
    {"LONG", TYPE_PLAIN, 4},
    {"LONG BINARY", TYPE_PLAIN, 8},
    {"LONG RAW", TYPE_PLAIN, 4},
    {"LONG VAR", TYPE_PLAIN, 8},
    {"LONG VARCHAR", TYPE_PLAIN, 5},
    {"MLSLABEL", TYPE_PLAIN, 4},
    {"MONEY", TYPE_PLAIN, 10},
    {"NUMBER", TYPE_PLAIN, 5},
    {"NUMBER", TYPE_LENGTH, 0},
    {"NUMBER", TYPE_PRECISION, 4},
    {"NUMERIC", TYPE_PLAIN, 2},
    {"NUMERIC", TYPE_LENGTH, 2},
    {"NUMERIC", TYPE_PRECISION, 106},
    {"REAL", TYPE_PLAIN, 15},
    {"RAW", TYPE_LENGTH, 4},
    {"ROWID", TYPE_PLAIN, 4},
    {"SMALLDATETIME", TYPE_PLAIN, 10},
    {"SMALLINT", TYPE_PLAIN, 79},
    {"SMALLMONEY", TYPE_PLAIN, 10},
    {"TEXT", TYPE_PLAIN, 2},
    {"TIME", TYPE_PLAIN, 9},
    {"TIMESTAMP", TYPE_PLAIN, 11},
    {"TINYINT", TYPE_PLAIN, 2},
    {"VARBINARY", TYPE_PLAIN, 0},
    {"VARBINARY", TYPE_LENGTH, 2},
    {"VARCHAR", TYPE_PLAIN, 2},
    {"VARCHAR", TYPE_LENGTH, 79},
    {"VARCHAR2", TYPE_LENGTH, 4},
    {"BINARY VARYING", TYPE_PLAIN, 2},
    {"CHAR VARYING", TYPE_PLAIN, 2},
    {"CHAR VARYING", TYPE_LENGTH, 2},
    {"CHARACTER VARYING", TYPE_PLAIN, 2},
    {"CHARACTER VARYING", TYPE_LENGTH, 2},
    {"NCHAR", TYPE_PLAIN, 2},
    {"NCHAR", TYPE_LENGTH, 2},
    {"NVARCHAR", TYPE_PLAIN, 2},
    {"NVARCHAR", TYPE_LENGTH, 2},
    {"NTEXT", TYPE_PLAIN, 2},
    {"UNIQUEIDENTIFIER", TYPE_PLAIN, 2},
    {"UNKNOWN", TYPE_PLAIN, 127},
};
}  // namespace

void BuildDataTypes() {
  // Untouched since it was made: the catalogue is the built-in one already
  // (every model file read starts here).
  if (gModel.builtDataTypesVersion != 0 &&
      gModel.builtDataTypesVersion == gModel.dataTypesVersion &&
      gModel.nextDataTypeId == gModel.builtNextDataTypeId) {
    gModel.dataTypes.refused = 0;  // as after the last type made
    return;
  }
  for (int pos = gModel.dataTypes.Count() - 1; pos >= 0; --pos)
    DestroyDataType(gModel.dataTypes.At(pos));
  gModel.nextDataTypeId = 1;
  for (const cBuiltinType& t : BUILTIN_TYPES)
    CreateDataType(gModel.nextDataTypeId, t.name, t.kind, t.mask);
  gModel.builtDataTypesVersion = gModel.dataTypesVersion;
  gModel.builtNextDataTypeId = gModel.nextDataTypeId;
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
  ++gModel.dataTypesVersion;
  return entered;
}

cDataType* AddUserDataType(std::string_view name, int16_t kind, int32_t serverMask) {
  return CreateDataType(gModel.nextDataTypeId, name, kind, serverMask);
}

void DestroyDataType(cDataType* type) {
  if (gModel.dataTypes.Remove(type)) ++gModel.dataTypesVersion;
}

uint64_t DataTypesVersion() {
  return gModel.dataTypesVersion;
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
