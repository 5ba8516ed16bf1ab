// Round trip: random models written by the SQL script generator in each of
// the seven dialects and read back give the same tables, columns, types,
// keys, rules, indexes and relationships. Left out of the models, because no
// script can carry them: a table without columns (no server takes one), a
// relationship whose parent has no key (it references nothing), and on
// Sybase ASE any delete rule but restrict (it declares none).
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "generators/sql_script.h"
#include "model/model.h"
#include "reverse_test_util.h"

namespace {

struct cTypeChoice {
  const char* name;
  int16_t kind;
};

// Types the reader can size and give back as the same catalogue entry.
std::vector<cTypeChoice> TypesFor(int32_t server) {
  if (server == SERVER_POSTGRESQL)
    return {{"INTEGER", TYPE_PLAIN},   {"SMALLINT", TYPE_PLAIN},
            {"BIGINT", TYPE_PLAIN},    {"CHAR", TYPE_LENGTH},
            {"VARCHAR", TYPE_LENGTH},  {"NUMERIC", TYPE_PRECISION},
            {"REAL", TYPE_PLAIN},      {"DOUBLE PRECISION", TYPE_PLAIN},
            {"TEXT", TYPE_PLAIN},      {"BYTEA", TYPE_PLAIN},
            {"DATE", TYPE_PLAIN},      {"TIME", TYPE_PLAIN},
            {"TIMESTAMP", TYPE_PLAIN}, {"TIMESTAMP WITH TIME ZONE", TYPE_PLAIN},
            {"BOOLEAN", TYPE_PLAIN},   {"UUID", TYPE_PLAIN},
            {"JSON", TYPE_PLAIN},      {"JSONB", TYPE_PLAIN}};
  if (server == SERVER_MYSQL)
    return {{"INTEGER", TYPE_PLAIN}, {"INT", TYPE_PLAIN},       {"SMALLINT", TYPE_PLAIN},
            {"TINYINT", TYPE_PLAIN}, {"MEDIUMINT", TYPE_PLAIN}, {"BIGINT", TYPE_PLAIN},
            {"CHAR", TYPE_LENGTH},   {"VARCHAR", TYPE_LENGTH},  {"DECIMAL", TYPE_PRECISION},
            {"FLOAT", TYPE_PLAIN},   {"DOUBLE", TYPE_PLAIN},    {"TEXT", TYPE_PLAIN},
            {"BLOB", TYPE_PLAIN},    {"DATE", TYPE_PLAIN},      {"DATETIME", TYPE_PLAIN},
            {"TIME", TYPE_PLAIN},    {"TIMESTAMP", TYPE_PLAIN}, {"BOOLEAN", TYPE_PLAIN},
            {"JSON", TYPE_PLAIN},    {"LONGTEXT", TYPE_PLAIN},  {"LONGBLOB", TYPE_PLAIN},
            {"BINARY", TYPE_LENGTH}, {"VARBINARY", TYPE_LENGTH}};
  if (server == SERVER_SQLITE)
    return {{"INTEGER", TYPE_PLAIN}, {"SMALLINT", TYPE_PLAIN}, {"BIGINT", TYPE_PLAIN},
            {"CHAR", TYPE_LENGTH},   {"VARCHAR", TYPE_LENGTH}, {"NUMERIC", TYPE_PRECISION},
            {"REAL", TYPE_PLAIN},    {"DOUBLE", TYPE_PLAIN},   {"TEXT", TYPE_PLAIN},
            {"BLOB", TYPE_PLAIN},    {"DATE", TYPE_PLAIN},     {"DATETIME", TYPE_PLAIN},
            {"TIME", TYPE_PLAIN},    {"BOOLEAN", TYPE_PLAIN}};
  std::vector<cTypeChoice> types = {{"INTEGER", TYPE_PLAIN},
                                    {"SMALLINT", TYPE_PLAIN},
                                    {"CHAR", TYPE_LENGTH},
                                    {"VARCHAR", TYPE_LENGTH},
                                    {"DECIMAL", TYPE_PRECISION}};
  if (server == SERVER_MSSQL || server == SERVER_SYBASE) {
    types.push_back({"NUMERIC", TYPE_PRECISION});
    types.push_back({"DATETIME", TYPE_PLAIN});
  }
  if (server == SERVER_SQLBASE || server == SERVER_ORACLE)
    types.push_back({"LONG VARCHAR", TYPE_PLAIN});
  if (server == SERVER_ORACLE) types.push_back({"VARCHAR2", TYPE_LENGTH});
  return types;
}

// A name that is plain most of the time, and otherwise needs the dialect's delimiters.
std::string MakeName(std::mt19937& rng, const std::string& plain) {
  switch (rng() % 8) {
    case 0:
      return plain + " x";
    case 1:
      return "x-" + plain;
    case 2:
      return plain + "]q";
    case 3:
      return "q\"" + plain;
    default:
      return plain;
  }
}

void BuildRandomModel(std::mt19937& rng, int32_t server) {
  ResetModel();
  gModel.stamp.server = server;
  const std::vector<cTypeChoice> types = TypesFor(server);
  const int tables = 2 + static_cast<int>(rng() % 10);
  std::vector<cEntity*> entities;
  for (int t = 0; t < tables; ++t) {
    std::string table = MakeName(rng, "T" + std::to_string(t));
    cEntity* e = CreateEntity(gModel.nextEntityId, table, table, 10, 10, "");
    ASSERT_TRUE(e);
    const int columns = 1 + static_cast<int>(rng() % 6);
    const int keys = rng() % 4 == 0 ? 0 : 1 + static_cast<int>(rng() % std::min(2, columns));
    for (int c = 0; c < columns; ++c) {
      const cTypeChoice& type = types[rng() % types.size()];
      int16_t length = type.kind == TYPE_PLAIN ? 0 : static_cast<int16_t>(1 + rng() % 250);
      int16_t decimals = type.kind == TYPE_PRECISION ? static_cast<int16_t>(rng() % 9) : 0;
      std::string name = MakeName(rng, "T" + std::to_string(t) + "_C" + std::to_string(c));
      const int16_t typeId = FindDataTypeByName(type.name, type.kind);
      ASSERT_NE(typeId, 0) << type.name << " of server " << server;
      cAttribute* a =
          CreateAttribute(gModel.nextAttributeId, 0, name, name, typeId, length, decimals, "");
      ASSERT_TRUE(a);
      uint16_t flags = 0;
      if (c < keys || rng() % 2) flags |= COL_NOT_NULL;
      if (rng() % 3 == 0) flags |= COL_WITH_DEFAULT;
      ASSERT_TRUE(e->AddColumn(a->id, flags));
    }
    for (int c = 0; c < keys; ++c) e->SetColumnFlags(c, e->columns[c].flags | COL_PRIMARY_KEY);
    entities.push_back(e);
  }
  for (int t = 1; t < tables; ++t) {
    for (int k = 0; k < 2; ++k) {
      if (rng() % 3 == 0) continue;
      cEntity* child = entities[static_cast<std::size_t>(t)];
      bool self = rng() % 6 == 0;
      cEntity* parent = self ? child : entities[rng() % static_cast<unsigned>(t)];
      if (parent->primaryKeyCount == 0 || (!self && !CheckNoCycle(parent->id, child->id))) continue;
      bool taken = false;
      for (cRelationship* r : gModel.relationships)
        if (r->parentEntityId == parent->id && r->childEntityId == child->id) taken = true;
      if (taken) continue;
      int32_t identifying = !self && rng() % 2 ? 1 : 0;
      int32_t nulls = identifying ? 0 : static_cast<int32_t>(rng() % 2);
      // Sybase ASE declares no delete rule, so its script carries only restrict.
      int16_t action = static_cast<int16_t>(server == SERVER_SYBASE ? 0 : rng() % 3);
      std::string name = rng() % 3 ? MakeName(rng, "FK" + std::to_string(gModel.nextRelationshipId))
                                   : std::string();
      CreateRelationship(gModel.nextRelationshipId, parent->id, child->id, -1, -1, identifying,
                         nulls, action, name, "", false);
    }
  }
  for (cEntity* e : entities) {
    if (e->ColumnCount() < 2 || rng() % 2) continue;
    cIndex* index = CreateIndex(gModel.nextIndexId, MakeName(rng, "IX" + std::to_string(e->id)),
                                e->id, rng() % 2 ? IDX_UNIQUE : 0);
    ASSERT_TRUE(index);
    int first = static_cast<int>(rng() % static_cast<unsigned>(e->ColumnCount()));
    index->AddIndexColumn(e->columns[first].attributeId, static_cast<int16_t>(rng() % 2));
    int second = (first + 1) % e->ColumnCount();
    if (rng() % 2)
      index->AddIndexColumn(e->columns[second].attributeId, static_cast<int16_t>(rng() % 2));
  }
}

std::string AttributeText(int id) {
  const cAttribute* a = FindAttribute(id);
  return a ? a->physicalName : "?";
}

// True when a column the relationship carried is a key column of its child:
// what the script tells of the relationship's kind. (A non-identifying
// relationship whose columns also arrive through an identifying one reads
// back as identifying.)
bool SharesChildKey(const cRelationship& r) {
  const cEntity* child = FindEntity(r.childEntityId);
  if (!child) return false;
  for (const cColumn& c : child->columns)
    if ((c.flags & COL_PRIMARY_KEY) && c.HasSourceOf(r.id)) return true;
  return false;
}

// A relationship read back as identifying cannot keep SET NULL.
int16_t ReadBackAction(const cRelationship& r) {
  return SharesChildKey(r) && r.deleteAction == ACTION_SET_NULL ? ACTION_RESTRICT : r.deleteAction;
}

// What must survive the round trip, as text. `written` for the model the
// script was written from, whose relationship kinds are taken as the script
// shows them.
std::vector<std::string> Snapshot(int32_t server, bool written) {
  uint16_t mask = COL_PRIMARY_KEY | COL_FOREIGN_KEY | COL_NOT_NULL;
  if (server == SERVER_SQLBASE) mask |= COL_WITH_DEFAULT;  // the only dialect that writes it
  std::vector<std::string> out;
  for (const cEntity* e : gModel.entities) {
    std::string line = "TABLE " + e->tableName + " key " + std::to_string(e->primaryKeyCount) + ":";
    for (const cColumn& c : e->columns) {
      const cAttribute* a = c.attribute;
      line += " " + std::string(a ? a->physicalName : "?") + "/" + std::to_string(c.flags & mask);
      if (a)
        line += "/" + std::to_string(a->dataTypeId) + "(" + std::to_string(a->length) + "," +
                std::to_string(a->decimals) + ")";
    }
    out.push_back(line);
    std::vector<std::string> indexes;
    for (const cIndex* x : IndexesOfTable(e->id)) {
      std::string text = (x == e->primaryKeyIndex ? "PKINDEX " : "INDEX ") + x->name + " " +
                         std::to_string(x->flags & (IDX_PRIMARY | IDX_UNIQUE)) + ":";
      for (int i = 0; i < x->columnCount; ++i)
        text += " " + AttributeText(x->columns[i]) + (x->descending[i] ? " DESC" : " ASC");
      indexes.push_back(text);
    }
    std::sort(indexes.begin(), indexes.end());
    out.insert(out.end(), indexes.begin(), indexes.end());
  }
  std::vector<std::string> relationships;
  for (const cRelationship* r : gModel.relationships) {
    const cEntity* parent = FindEntity(r->parentEntityId);
    const cEntity* child = FindEntity(r->childEntityId);
    relationships.push_back("REL " + r->name + " " + (parent ? parent->tableName : "?") + " -> " +
                            (child ? child->tableName : "?") + " action " +
                            std::to_string(written ? ReadBackAction(*r) : r->deleteAction) +
                            " identifying " +
                            std::to_string(written ? SharesChildKey(*r) : r->identifying));
    if (written && r->identifying) {
      EXPECT_TRUE(SharesChildKey(*r)) << r->name;
    }
  }
  std::sort(relationships.begin(), relationships.end());
  out.insert(out.end(), relationships.begin(), relationships.end());
  return out;
}

TEST(RoundTrip, GeneratedScriptsReadBackToTheSameModel) {
  std::mt19937 rng(20261222);
  cScratch scratch;
  int compared = 0;
  for (int32_t server : {SERVER_SQLBASE, SERVER_MSSQL, SERVER_ORACLE, SERVER_SYBASE,
                         SERVER_POSTGRESQL, SERVER_MYSQL, SERVER_SQLITE}) {
    for (int model = 0; model < 40; ++model) {
      BuildRandomModel(rng, server);
      if (HasFatalFailure()) return;
      std::vector<std::string> before = Snapshot(server, true);
      // Every other script carries header and footer texts made of comments
      // with terminators and keywords inside them.
      if (model % 2 == 1) {
        gModel.addIn.SetAddInText(ADDIN_BEGIN,
                                  "-- Model of the month; CREATE TABLE X (A INT);\r\n"
                                  "/* written by hand;\r\n   GO on /* nested; */ */\r\n-- go");
        gModel.addIn.SetAddInText(ADDIN_END, "-- end; of script\r\n/* ALTER TABLE T; */");
      }
      std::string path = (scratch.Dir() / "rt.sql").string();
      ASSERT_TRUE(WriteSqlScript(path));
      std::string script = ReadBytes(path);

      ResetModel();
      gModel.stamp.server = server;
      std::string error;
      ASSERT_TRUE(ReverseEngineerScript(path, &error)) << error;
      // The log holds nothing but its closing summary, which found nothing lost.
      const std::string log = scratch.Log();
      EXPECT_EQ(log.rfind("\n\nSUMMARY: ", 0), 0u) << log;
      EXPECT_EQ(log.find("\n\n", 2), std::string::npos) << log;
      EXPECT_NE(log.find("; 0 statements passed over, 0 not understood\n"), std::string::npos)
          << "server " << server << " model " << model << "\n"
          << script;
      std::vector<std::string> after = Snapshot(server, false);
      EXPECT_EQ(after, before) << "server " << server << " model " << model << "\n" << script;
      if (after != before) return;
      ++compared;
    }
  }
  EXPECT_EQ(compared, 280);
  ResetModel();
}

}  // namespace
