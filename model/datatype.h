// Database servers and the data-type catalogue.
//
// The catalogue always starts with the 62 built-in types of the first four
// servers (ids 1 to 62, in a fixed order), followed by the types that only the
// newer servers know (ids from EXTENDED_TYPE_FIRST_ID up); a type is offered
// for a server when its serverMask has that server's code bit. Script import
// appends user types, numbered from 63.
//
// The model file stores an attribute's type id and nothing of the catalogue,
// so ids are forever: 1 to 62 keep their types, user types take 63 and up
// (at most 200 types in all, so user ids stay below 200), and the newer
// servers' own types live at 1001 and up, where no file written before can
// hold a type id that meant something else.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/pool.h"

// Server codes: single bits, so a type's mask can name several servers.
constexpr int32_t SERVER_SQLBASE = 1;
constexpr int32_t SERVER_MSSQL = 2;
constexpr int32_t SERVER_ORACLE = 4;
constexpr int32_t SERVER_SYBASE = 8;
constexpr int32_t SERVER_POSTGRESQL = 16;
constexpr int32_t SERVER_MYSQL = 32;  // MySQL and MariaDB
constexpr int32_t SERVER_SQLITE = 64;

// Parameter kinds of a type.
constexpr int16_t TYPE_PLAIN = 0;      // no parameters
constexpr int16_t TYPE_LENGTH = 1;     // "(n)"
constexpr int16_t TYPE_PRECISION = 2;  // "(n,p)"

constexpr int BUILTIN_TYPE_COUNT = 62;
constexpr int16_t UNKNOWN_TYPE_ID = 62;
// The types of the newer servers, ids EXTENDED_TYPE_FIRST_ID to
// EXTENDED_TYPE_FIRST_ID + EXTENDED_TYPE_COUNT - 1, built after the 62.
constexpr int16_t EXTENDED_TYPE_FIRST_ID = 1001;
constexpr int EXTENDED_TYPE_COUNT = 10;

struct cDataType : cPooled<cDataType> {
  int16_t id = 0;
  std::string displayText;  // name + "(n)" / "(n,p)" by kind, as type lists show it
  std::string name;         // the SQL type name
  int16_t kind = 0;         // TYPE_PLAIN, TYPE_LENGTH or TYPE_PRECISION
  int32_t serverMask = 0;   // server codes that offer the type
  int tablePos = -1;        // position in gModel.dataTypes
};

// The fixed list of servers, in the order every server list shows them.
struct cServerCatalogue {
  struct cServer {
    int32_t code;
    const char* name;
  };
  static constexpr int SERVER_COUNT = 7;
  static const cServer servers[SERVER_COUNT];
};

// True for the code of a server of the list.
bool IsServerCode(int32_t code);
// The name of the server with this code; "Centura SQLBase" for any other code.
const char* ServerName(int32_t code);

// Empties the type table and creates the 62 built-in types with the ids 1 to
// 62, then the newer servers' types with their fixed ids; nextDataTypeId is
// left at 63 for the user types.
void BuildDataTypes();

// Enters a type (refused at 200 types). Returns the type, or nullptr when refused.
cDataType* CreateDataType(int id, std::string_view name, int16_t kind, int32_t serverMask);
// A type with id nextDataTypeId; nullptr when refused.
cDataType* AddUserDataType(std::string_view name, int16_t kind, int32_t serverMask);
void DestroyDataType(cDataType* type);
cDataType* FindDataType(int id);
// Changes whenever a type is made or destroyed (types are not changed in place).
uint64_t DataTypesVersion();
// Id of the first type whose name equals `name` ignoring ASCII case and whose
// kind is `kind`; 0 when there is none. A newer server's own type counts only
// when the model's server offers it, so a script of the first four servers
// finds the types it always found.
int16_t FindDataTypeByName(std::string_view name, int16_t kind);
// True for the ids of the newer servers' own types.
bool IsExtendedType(int id);
// True when the type is offered for the server (mask shares a bit with the code).
bool TypeOfferedFor(const cDataType& type, int32_t serverCode);
