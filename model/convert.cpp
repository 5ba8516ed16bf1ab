// Conversion of a model between servers: each type is first given its
// meaning on the source server, and the meaning then picks the target's type.
#include "model/convert.h"

#include <algorithm>

#include "model/datatype.h"
#include "model/model.h"

namespace {

// What a type holds, independent of any server's spelling.
enum eMeaning : uint8_t {
  MEAN_NONE,         // not a type of the catalogue
  MEAN_UNKNOWN,      // UNKNOWN
  MEAN_INT8,         // one-byte integer
  MEAN_INT16,        // SMALLINT
  MEAN_INT24,        // MEDIUMINT
  MEAN_INT32,        // INTEGER
  MEAN_INT64,        // BIGINT
  MEAN_DECIMAL,      // exact number with length (precision) and decimals (scale)
  MEAN_NUMBER,       // exact number without a stated precision
  MEAN_MONEY,        // MONEY: numeric (19,4)
  MEAN_SMALLMONEY,   // SMALLMONEY: numeric (10,4)
  MEAN_FLOAT4,       // single precision
  MEAN_FLOAT8,       // double precision
  MEAN_CHAR,         // fixed-length characters, length n
  MEAN_VARCHAR,      // varying characters up to n
  MEAN_NCHAR,        // national fixed-length characters
  MEAN_NVARCHAR,     // national varying characters
  MEAN_TEXT,         // long text
  MEAN_BINARY,       // fixed-length bytes
  MEAN_VARBINARY,    // varying bytes up to n
  MEAN_BLOB,         // long bytes
  MEAN_DATE,         // a day
  MEAN_TIME,         // a time of day
  MEAN_DATETIME,     // a day and a time of day
  MEAN_DATETIME_TZ,  // a day and a time with its time zone
  MEAN_ROWVERSION,   // a value the server changes on every update
  MEAN_BOOLEAN,      // true or false
  MEAN_UUID,         // 128-bit identifier
  MEAN_JSON,         // JSON text
  MEAN_JSONB,        // JSON in binary form
  MEAN_ROWID,        // Oracle's row address
  MEAN_MLSLABEL,     // Oracle's label
};

// The meaning of a type id on the server `server`.
eMeaning MeaningOf(int16_t id, int32_t server) {
  switch (id) {
    case 1:
    case 2:
      return MEAN_BINARY;
    case 3:
      return MEAN_BOOLEAN;  // BIT
    case 4:
    case 5:
    case 20:
    case 24:
    case 25:
    case 1003:
    case 1010:
      return MEAN_BLOB;
    case 6:
    case 7:
    case 8:
    case 9:
      return MEAN_CHAR;
    case 10:  // Oracle's DATE holds the time of day too
      return server == SERVER_ORACLE ? MEAN_DATETIME : MEAN_DATE;
    case 11:
    case 39:
      return MEAN_DATETIME;
    case 12:
    case 13:
    case 30:
    case 33:
      return MEAN_NUMBER;
    case 14:
    case 15:
    case 31:
    case 32:
    case 34:
    case 35:
      return MEAN_DECIMAL;
    case 16:
    case 17:
    case 19:
      return MEAN_FLOAT8;
    case 18:  // FLOAT is single precision on MySQL, double elsewhere
      return server == SERVER_MYSQL ? MEAN_FLOAT4 : MEAN_FLOAT8;
    case 21:
    case 22:
      return MEAN_INT32;
    case 23:
    case 26:
    case 27:
    case 42:
    case 60:
    case 1009:
      return MEAN_TEXT;
    case 28:
      return MEAN_MLSLABEL;
    case 29:
      return MEAN_MONEY;
    case 36:  // SQLite's REAL has eight bytes
      return server == SERVER_SQLITE ? MEAN_FLOAT8 : MEAN_FLOAT4;
    case 37:
    case 46:
    case 47:
    case 51:
      return MEAN_VARBINARY;
    case 38:
      return MEAN_ROWID;
    case 40:
      return MEAN_INT16;
    case 41:
      return MEAN_SMALLMONEY;
    case 43:
      return MEAN_TIME;
    case 44:  // SQL Server's and Sybase's TIMESTAMP is a row version
      return server == SERVER_MSSQL || server == SERVER_SYBASE ? MEAN_ROWVERSION : MEAN_DATETIME;
    case 45:
      return MEAN_INT8;
    case 48:
    case 49:
    case 50:
    case 52:
    case 53:
    case 54:
    case 55:
      return MEAN_VARCHAR;
    case 56:
    case 57:
      return MEAN_NCHAR;
    case 58:
    case 59:
      return MEAN_NVARCHAR;
    case 61:
    case 1005:
      return MEAN_UUID;
    case 62:
      return MEAN_UNKNOWN;
    case 1001:
      return MEAN_INT64;
    case 1002:
      return MEAN_BOOLEAN;
    case 1004:
      return MEAN_DATETIME_TZ;
    case 1006:
      return MEAN_JSON;
    case 1007:
      return MEAN_JSONB;
    case 1008:
      return MEAN_INT24;
    default:
      return MEAN_NONE;
  }
}

// One target choice: the type, a length and decimals it is given when the
// source has none (0: the source's), and what is lost on the way.
struct cChoice {
  int16_t typeId;
  int16_t length;
  int16_t decimals;
  const char* loss;  // nullptr when nothing is lost
};

// Position of a server code in the choice rows: SQLBase, SQL Server, Oracle,
// Sybase, PostgreSQL, MySQL / MariaDB, SQLite.
int ServerSlot(int32_t server) {
  // The rows below follow the list's order.
  static_assert(cServerCatalogue::SERVER_COUNT == 7, "a column for every server");
  for (int i = 0; i < cServerCatalogue::SERVER_COUNT; ++i)
    if (cServerCatalogue::servers[i].code == server) return i;
  return -1;
}

constexpr const char* LOSS_FRACTIONS = "fractions of a second are lost";
constexpr const char* LOSS_ZONE = "the time zone is lost";
constexpr const char* LOSS_BOOLEAN = "kept as a number 0 or 1";
constexpr const char* LOSS_UUID = "kept as text";
constexpr const char* LOSS_JSON = "kept as text; the server no longer checks it";
constexpr const char* LOSS_ROWVERSION = "the server no longer sets it on every change";
constexpr const char* LOSS_BYTES = "the length counts bytes, not characters";
constexpr const char* LOSS_NATIONAL = "national characters are not kept";
constexpr const char* LOSS_FIXED = "the length becomes fixed";
constexpr const char* LOSS_LENGTH = "the length is no longer declared";
constexpr const char* LOSS_TIME = "kept with a date";
constexpr const char* LOSS_PRECISION = "the precision becomes fixed";
constexpr const char* LOSS_ROWID = "no longer a row address";
constexpr const char* LOSS_LABEL = "no longer a label";

// The target's type for each meaning, by server slot.
const cChoice* ChoiceFor(eMeaning meaning, int slot) {
  // clang-format off
  static const cChoice INT8[7] = {{40, 0, 0, nullptr}, {45, 0, 0, nullptr}, {40, 0, 0, nullptr},
      {40, 0, 0, nullptr}, {40, 0, 0, nullptr}, {40, 0, 0, nullptr}, {40, 0, 0, nullptr}};
  static const cChoice INT16[7] = {{40, 0, 0, nullptr}, {40, 0, 0, nullptr}, {40, 0, 0, nullptr},
      {40, 0, 0, nullptr}, {40, 0, 0, nullptr}, {40, 0, 0, nullptr}, {40, 0, 0, nullptr}};
  static const cChoice INT24[7] = {{22, 0, 0, nullptr}, {22, 0, 0, nullptr}, {22, 0, 0, nullptr},
      {22, 0, 0, nullptr}, {22, 0, 0, nullptr}, {1008, 0, 0, nullptr}, {22, 0, 0, nullptr}};
  static const cChoice INT32[7] = {{22, 0, 0, nullptr}, {22, 0, 0, nullptr}, {22, 0, 0, nullptr},
      {22, 0, 0, nullptr}, {22, 0, 0, nullptr}, {22, 0, 0, nullptr}, {22, 0, 0, nullptr}};
  static const cChoice INT64[7] = {{15, 19, 0, nullptr}, {15, 19, 0, nullptr},
      {32, 19, 0, nullptr}, {15, 19, 0, nullptr}, {1001, 0, 0, nullptr}, {1001, 0, 0, nullptr},
      {1001, 0, 0, nullptr}};
  static const cChoice DECIMAL[7] = {{15, 0, 0, nullptr}, {15, 0, 0, nullptr},
      {32, 0, 0, nullptr}, {15, 0, 0, nullptr}, {35, 0, 0, nullptr}, {15, 0, 0, nullptr},
      {35, 0, 0, nullptr}};
  static const cChoice NUMBER[7] = {{30, 0, 0, nullptr}, {15, 18, 0, LOSS_PRECISION},
      {30, 0, 0, nullptr}, {15, 18, 0, LOSS_PRECISION}, {33, 0, 0, nullptr},
      {15, 18, 0, LOSS_PRECISION}, {33, 0, 0, nullptr}};
  static const cChoice MONEY[7] = {{15, 19, 4, nullptr}, {29, 0, 0, nullptr},
      {32, 19, 4, nullptr}, {29, 0, 0, nullptr}, {35, 19, 4, nullptr}, {15, 19, 4, nullptr},
      {35, 19, 4, nullptr}};
  static const cChoice SMALLMONEY[7] = {{15, 10, 4, nullptr}, {41, 0, 0, nullptr},
      {32, 10, 4, nullptr}, {41, 0, 0, nullptr}, {35, 10, 4, nullptr}, {15, 10, 4, nullptr},
      {35, 10, 4, nullptr}};
  static const cChoice FLOAT4[7] = {{36, 0, 0, nullptr}, {36, 0, 0, nullptr},
      {36, 0, 0, nullptr}, {36, 0, 0, nullptr}, {36, 0, 0, nullptr}, {18, 0, 0, nullptr},
      {36, 0, 0, nullptr}};
  static const cChoice FLOAT8[7] = {{17, 0, 0, nullptr}, {18, 0, 0, nullptr},
      {17, 0, 0, nullptr}, {16, 0, 0, nullptr}, {17, 0, 0, nullptr}, {16, 0, 0, nullptr},
      {36, 0, 0, nullptr}};
  static const cChoice CHAR[7] = {{7, 1, 0, nullptr}, {7, 1, 0, nullptr}, {7, 1, 0, nullptr},
      {7, 1, 0, nullptr}, {7, 1, 0, nullptr}, {7, 1, 0, nullptr}, {7, 1, 0, nullptr}};
  static const cChoice VARCHAR[7] = {{49, 1, 0, nullptr}, {49, 1, 0, nullptr},
      {50, 1, 0, nullptr}, {49, 1, 0, nullptr}, {49, 1, 0, nullptr}, {49, 1, 0, nullptr},
      {49, 1, 0, nullptr}};
  static const cChoice NCHAR[7] = {{7, 1, 0, LOSS_NATIONAL}, {57, 1, 0, nullptr},
      {7, 1, 0, LOSS_BYTES}, {7, 1, 0, LOSS_NATIONAL}, {7, 1, 0, nullptr}, {7, 1, 0, nullptr},
      {7, 1, 0, nullptr}};
  static const cChoice NVARCHAR[7] = {{49, 1, 0, LOSS_NATIONAL}, {59, 1, 0, nullptr},
      {50, 1, 0, LOSS_BYTES}, {49, 1, 0, LOSS_NATIONAL}, {49, 1, 0, nullptr},
      {49, 1, 0, nullptr}, {49, 1, 0, nullptr}};
  static const cChoice TEXT[7] = {{27, 0, 0, nullptr}, {42, 0, 0, nullptr}, {23, 0, 0, nullptr},
      {26, 0, 0, nullptr}, {42, 0, 0, nullptr}, {1009, 0, 0, nullptr}, {42, 0, 0, nullptr}};
  static const cChoice BINARY[7] = {{27, 0, 0, LOSS_LENGTH}, {2, 1, 0, nullptr},
      {37, 1, 0, nullptr}, {2, 1, 0, nullptr}, {1003, 0, 0, LOSS_LENGTH}, {2, 1, 0, nullptr},
      {4, 0, 0, LOSS_LENGTH}};
  static const cChoice VARBINARY[7] = {{27, 0, 0, LOSS_LENGTH}, {47, 1, 0, nullptr},
      {37, 1, 0, nullptr}, {2, 1, 0, LOSS_FIXED}, {1003, 0, 0, LOSS_LENGTH}, {47, 1, 0, nullptr},
      {4, 0, 0, LOSS_LENGTH}};
  static const cChoice BLOB[7] = {{27, 0, 0, nullptr}, {20, 0, 0, nullptr}, {25, 0, 0, nullptr},
      {20, 0, 0, nullptr}, {1003, 0, 0, nullptr}, {1010, 0, 0, nullptr}, {4, 0, 0, nullptr}};
  static const cChoice DATE[7] = {{10, 0, 0, nullptr}, {11, 0, 0, nullptr}, {10, 0, 0, nullptr},
      {10, 0, 0, nullptr}, {10, 0, 0, nullptr}, {10, 0, 0, nullptr}, {10, 0, 0, nullptr}};
  static const cChoice TIME[7] = {{43, 0, 0, nullptr}, {11, 0, 0, LOSS_TIME},
      {10, 0, 0, LOSS_TIME}, {43, 0, 0, nullptr}, {43, 0, 0, nullptr}, {43, 0, 0, nullptr},
      {43, 0, 0, nullptr}};
  static const cChoice DATETIME[7] = {{11, 0, 0, nullptr}, {11, 0, 0, nullptr},
      {10, 0, 0, LOSS_FRACTIONS}, {11, 0, 0, nullptr}, {44, 0, 0, nullptr},
      {11, 0, 0, nullptr}, {11, 0, 0, nullptr}};
  static const cChoice DATETIME_TZ[7] = {{11, 0, 0, LOSS_ZONE}, {11, 0, 0, LOSS_ZONE},
      {10, 0, 0, LOSS_ZONE}, {11, 0, 0, LOSS_ZONE}, {1004, 0, 0, nullptr},
      {11, 0, 0, LOSS_ZONE}, {11, 0, 0, LOSS_ZONE}};
  static const cChoice ROWVERSION[7] = {{7, 8, 0, LOSS_ROWVERSION}, {44, 0, 0, nullptr},
      {37, 8, 0, LOSS_ROWVERSION}, {44, 0, 0, nullptr}, {1003, 0, 0, LOSS_ROWVERSION},
      {2, 8, 0, LOSS_ROWVERSION}, {4, 0, 0, LOSS_ROWVERSION}};
  static const cChoice BOOLEAN[7] = {{40, 0, 0, LOSS_BOOLEAN}, {3, 0, 0, nullptr},
      {40, 0, 0, LOSS_BOOLEAN}, {40, 0, 0, LOSS_BOOLEAN}, {1002, 0, 0, nullptr},
      {1002, 0, 0, nullptr}, {1002, 0, 0, nullptr}};
  static const cChoice UUID[7] = {{7, 36, 0, LOSS_UUID}, {61, 0, 0, nullptr},
      {7, 36, 0, LOSS_UUID}, {7, 36, 0, LOSS_UUID}, {1005, 0, 0, nullptr},
      {7, 36, 0, LOSS_UUID}, {7, 36, 0, LOSS_UUID}};
  static const cChoice JSON[7] = {{27, 0, 0, LOSS_JSON}, {42, 0, 0, LOSS_JSON},
      {23, 0, 0, LOSS_JSON}, {26, 0, 0, LOSS_JSON}, {1006, 0, 0, nullptr},
      {1006, 0, 0, nullptr}, {42, 0, 0, LOSS_JSON}};
  static const cChoice JSONB[7] = {{27, 0, 0, LOSS_JSON}, {42, 0, 0, LOSS_JSON},
      {23, 0, 0, LOSS_JSON}, {26, 0, 0, LOSS_JSON}, {1007, 0, 0, nullptr},
      {1006, 0, 0, nullptr}, {42, 0, 0, LOSS_JSON}};
  static const cChoice ROWID[7] = {{7, 18, 0, LOSS_ROWID}, {7, 18, 0, LOSS_ROWID},
      {38, 0, 0, nullptr}, {7, 18, 0, LOSS_ROWID}, {7, 18, 0, LOSS_ROWID},
      {7, 18, 0, LOSS_ROWID}, {7, 18, 0, LOSS_ROWID}};
  static const cChoice MLSLABEL[7] = {{49, 254, 0, LOSS_LABEL}, {49, 255, 0, LOSS_LABEL},
      {28, 0, 0, nullptr}, {49, 255, 0, LOSS_LABEL}, {49, 255, 0, LOSS_LABEL},
      {49, 255, 0, LOSS_LABEL}, {49, 255, 0, LOSS_LABEL}};
  static const cChoice UNKNOWN[7] = {{62, 0, 0, nullptr}, {62, 0, 0, nullptr},
      {62, 0, 0, nullptr}, {62, 0, 0, nullptr}, {62, 0, 0, nullptr}, {62, 0, 0, nullptr},
      {62, 0, 0, nullptr}};
  // clang-format on
  const cChoice* rows[] = {nullptr, UNKNOWN, INT8,     INT16,       INT24,      INT32,     INT64,
                           DECIMAL, NUMBER,  MONEY,    SMALLMONEY,  FLOAT4,     FLOAT8,    CHAR,
                           VARCHAR, NCHAR,   NVARCHAR, TEXT,        BINARY,     VARBINARY, BLOB,
                           DATE,    TIME,    DATETIME, DATETIME_TZ, ROWVERSION, BOOLEAN,   UUID,
                           JSON,    JSONB,   ROWID,    MLSLABEL};
  static_assert(sizeof(rows) / sizeof(rows[0]) == MEAN_MLSLABEL + 1, "a row for every meaning");
  const cChoice* row = rows[meaning];
  return row ? &row[slot] : nullptr;
}

// The largest length (characters, bytes or digits) a server takes for a
// meaning; 0 for no limit below what the model file holds (999).
int MaxLength(eMeaning meaning, int slot) {
  // SQLBase, SQL Server, Oracle, Sybase, PostgreSQL, MySQL / MariaDB, SQLite
  static const int CHARS[7] = {254, 8000, 2000, 255, 0, 255, 0};
  static const int VARCHARS[7] = {254, 8000, 4000, 255, 0, 16383, 0};
  static const int NATIONAL[7] = {254, 4000, 2000, 255, 0, 255, 0};
  static const int BYTES[7] = {0, 8000, 2000, 255, 0, 255, 0};
  static const int DIGITS[7] = {15, 38, 38, 38, 1000, 65, 0};
  switch (meaning) {
    case MEAN_CHAR:
    case MEAN_NCHAR:
      return (meaning == MEAN_NCHAR ? NATIONAL : CHARS)[slot];
    case MEAN_VARCHAR:
    case MEAN_NVARCHAR:
      return (meaning == MEAN_NVARCHAR ? NATIONAL : VARCHARS)[slot];
    case MEAN_BINARY:
    case MEAN_VARBINARY:
      return BYTES[slot];
    case MEAN_DECIMAL:
    case MEAN_INT64:
    case MEAN_MONEY:
    case MEAN_SMALLMONEY:
    case MEAN_NUMBER:
      return DIGITS[slot];
    default:
      return 0;
  }
}

std::string TypeText(int16_t typeId, int16_t length, int16_t decimals) {
  const cDataType* type = FindDataType(typeId);
  if (!type) return "type " + std::to_string(typeId);
  std::string text = type->name;
  if (type->kind == TYPE_LENGTH) text += " (" + std::to_string(length) + ")";
  if (type->kind == TYPE_PRECISION)
    text += " (" + std::to_string(length) + "," + std::to_string(decimals) + ")";
  return text;
}

}  // namespace

cTypeConversion ConvertType(int16_t typeId, int16_t length, int16_t decimals, int32_t from,
                            int32_t to) {
  cTypeConversion out{typeId, length, decimals, std::string()};
  const int slot = ServerSlot(to);
  if (from == to || slot < 0) return out;
  const eMeaning meaning = MeaningOf(typeId, from);
  const cChoice* choice = ChoiceFor(meaning, slot);
  if (!choice) {
    out.loss = "not a type of the catalogue; kept as it is";
    return out;
  }
  const cDataType* source = FindDataType(typeId);
  const cDataType* target = FindDataType(choice->typeId);
  const int16_t sourceKind = source ? source->kind : TYPE_PLAIN;
  const int16_t targetKind = target ? target->kind : TYPE_PLAIN;
  out.typeId = choice->typeId;
  std::string loss = choice->loss ? choice->loss : "";
  auto add = [&loss](const std::string& text) { loss += (loss.empty() ? "" : "; ") + text; };
  if (targetKind == TYPE_PLAIN) {
    out.length = 0;
    out.decimals = 0;
  } else {
    // A length the source states is kept; a source without one takes the
    // choice's (CHAR is CHAR (1), BIGINT DECIMAL (19,0), MONEY (19,4)).
    const bool sourceSized = sourceKind != TYPE_PLAIN && meaning != MEAN_INT64;
    if (!sourceSized || out.length <= 0) out.length = choice->length;
    if (sourceKind != TYPE_PRECISION || targetKind != TYPE_PRECISION)
      out.decimals = choice->decimals;
    if (targetKind == TYPE_LENGTH) out.decimals = 0;
    const int max = MaxLength(meaning, slot);
    if (max > 0 && out.length > max) {
      add("the length " + std::to_string(out.length) + " is cut to " + std::to_string(max));
      out.length = static_cast<int16_t>(max);
    }
    if (out.decimals > out.length) {
      add("the decimals " + std::to_string(out.decimals) + " are cut to " +
          std::to_string(out.length));
      out.decimals = out.length;
    }
  }
  if (sourceKind == TYPE_PRECISION && targetKind == TYPE_LENGTH && decimals > 0)
    add("the decimals are lost");
  if (!loss.empty())
    out.loss = TypeText(typeId, length, decimals) + " -> " +
               TypeText(out.typeId, out.length, out.decimals) + ": " + loss;
  return out;
}

bool ConvertModel(int32_t server, std::vector<std::string>* losses) {
  if (ServerSlot(server) < 0) return false;
  const int32_t from = gModel.stamp.server;
  if (from == server) return true;
  for (cAttribute* a : gModel.attributes) {
    cTypeConversion c = ConvertType(a->dataTypeId, a->length, a->decimals, from, server);
    // A derived attribute carries its parent's type and is told about there.
    if (losses && !c.loss.empty() && a->parentId == 0)
      losses->push_back(a->physicalName + ": " + c.loss);
    if (c.typeId != a->dataTypeId || c.length != a->length || c.decimals != a->decimals)
      a->SetAttributeType(c.typeId, c.length, c.decimals);
  }
  for (const cRelationship* r : gModel.relationships) {
    if (!losses || r->deleteAction == ACTION_RESTRICT) continue;
    if (server == SERVER_SYBASE) {
      losses->push_back(r->name + ": ON DELETE " + DeleteActionText(r->deleteAction) +
                        " is not declarative on Sybase ASE");
    } else if (server == SERVER_MYSQL && r->deleteAction == ACTION_SET_NULL) {
      // MySQL and MariaDB refuse SET NULL on a column that takes no NULL.
      const cEntity* child = FindEntity(r->childEntityId);
      bool notNull = false;
      if (child)
        for (const cColumn& c : child->columns)
          if (c.HasSourceOf(r->id) && (c.flags & COL_NOT_NULL)) notNull = true;
      if (notNull)
        losses->push_back(r->name +
                          ": ON DELETE SET NULL needs foreign-key columns that take NULL; "
                          "MySQL / MariaDB refuse it for NOT NULL ones");
    }
  }
  gModel.stamp.server = server;
  return true;
}
