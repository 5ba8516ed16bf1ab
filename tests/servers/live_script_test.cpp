// Scripts executed on real servers: for PostgreSQL, MariaDB and SQLite a
// model with every type the server offers, composite keys, identifying and
// non-identifying relationships, a self-join, every delete rule, a DESC index
// and names that are not plain is written, run on the server and read back
// from its catalogue; tables, columns, types, nullability, keys, foreign keys
// with their rules and indexes must be those of the model.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "generators/sql_script.h"
#include "model/model.h"
#include "model/sqlname.h"
#include "modelfile/model_file.h"
#include "tests/support/files.h"
#include "tests/support/model_builders.h"
#include "tests/support/servers.h"

namespace {

// What each server's catalogue calls the types it offers; "(n)" and "(n,p)"
// stand for the attribute's length and decimals.
const std::map<int, std::string> POSTGRESQL_TYPES = {
    {7, "character(n)"},
    {10, "date"},
    {17, "double precision"},
    {22, "integer"},
    {33, "numeric"},
    {35, "numeric(n,p)"},
    {36, "real"},
    {40, "smallint"},
    {42, "text"},
    {43, "time without time zone"},
    {44, "timestamp without time zone"},
    {49, "character varying(n)"},
    {1001, "bigint"},
    {1002, "boolean"},
    {1003, "bytea"},
    {1004, "timestamp with time zone"},
    {1005, "uuid"},
    {1006, "json"},
    {1007, "jsonb"},
};
// MariaDB keeps BOOLEAN as tinyint(1) and JSON as longtext.
const std::map<int, std::string> MARIADB_TYPES = {
    {2, "binary(n)"},       {4, "blob"},          {7, "char(n)"},       {10, "date"},
    {11, "datetime"},       {15, "decimal(n,p)"}, {16, "double"},       {18, "float"},
    {21, "int(11)"},        {22, "int(11)"},      {40, "smallint(6)"},  {42, "text"},
    {43, "time"},           {44, "timestamp"},    {45, "tinyint(4)"},   {47, "varbinary(n)"},
    {49, "varchar(n)"},     {1001, "bigint(20)"}, {1002, "tinyint(1)"}, {1006, "longtext"},
    {1008, "mediumint(9)"}, {1009, "longtext"},   {1010, "longblob"},
};

// The test model for a server: TYPES_T has a column of every type the server
// offers (but UNKNOWN); "Parent T" has a composite key, one part of it a name
// that is not plain; CHILD_T takes it through an identifying cascade
// relationship and adds LINE_NO; OTHER_T takes it through a set-null one;
// EMP_T joins itself (set null); ITEM_T takes CHILD_T's key through a
// restrict one. Indexes: a DESC one on CHILD_T and a unique one on OTHER_T.
void BuildLiveModel(int32_t server) {
  // Clears the current model first. The tests call this more than once in a process, and entities
  // left from an earlier pass would otherwise show up in the script and in ModelFacts.
  StartEmptyModel();
  gModel.stamp.server = server;
  cEntity* types = MakeEntity("TYPES_T");
  types->AddColumn(MakeAttribute("T_ID"), COL_PRIMARY_KEY | COL_NOT_NULL);
  for (const cDataType* t : gModel.dataTypes) {
    if (!TypeOfferedFor(*t, server) || t->id == UNKNOWN_TYPE_ID) continue;
    // The 20 is the length used by kinds that take only a length. For a precision kind the call
    // below replaces it with 10, so such a column is declared with length 10 and 2 decimals, and a
    // pattern like "numeric(n,p)" is expected as numeric(10,2).
    const int16_t length = t->kind == TYPE_PLAIN ? 0 : 20;
    const int16_t decimals = t->kind == TYPE_PRECISION ? 2 : 0;
    const int16_t id = MakeAttribute("C_" + std::to_string(t->id), t->id,
                                     t->kind == TYPE_PRECISION ? 10 : length, decimals);
    // Odd type ids are NOT NULL and even ones take NULL: C_7 and C_49 are required, C_10 and C_22
    // are not. Both states therefore occur among the typed columns and are compared.
    types->AddColumn(id, t->id % 2 ? COL_NOT_NULL : 0);
  }
  cEntity* parent = MakeEntity("Parent T");
  parent->AddColumn(MakeAttribute("P_ID"), COL_PRIMARY_KEY | COL_NOT_NULL);
  parent->AddColumn(MakeAttribute("P No", 40), COL_PRIMARY_KEY | COL_NOT_NULL);
  parent->AddColumn(MakeAttribute("P_NAME", 49, 30), COL_NOT_NULL);
  cEntity* child = MakeEntity("CHILD_T");
  // The child's own key column is added before the relationship is made. The key parts received
  // later go in front of it, and the index below counts on that order.
  child->AddColumn(MakeAttribute("LINE_NO"), COL_PRIMARY_KEY | COL_NOT_NULL);
  cEntity* other = MakeEntity("OTHER_T");
  other->AddColumn(MakeAttribute("O_ID"), COL_PRIMARY_KEY | COL_NOT_NULL);
  other->AddColumn(MakeAttribute("NOTE", 49, 40), 0);
  cEntity* emp = MakeEntity("EMP_T");
  emp->AddColumn(MakeAttribute("E_ID"), COL_PRIMARY_KEY | COL_NOT_NULL);
  cEntity* item = MakeEntity("ITEM_T");
  item->AddColumn(MakeAttribute("I_ID"), COL_PRIMARY_KEY | COL_NOT_NULL);
  // An ASSERT returns from this function only, not from the test. Callers have to ask
  // HasFatalFailure() before they use the model.
  ASSERT_TRUE(MakeRelationship(parent, child, 1, 0, ACTION_CASCADE, "FK_CHILD"));
  ASSERT_TRUE(MakeRelationship(parent, other, 0, 1, ACTION_SET_NULL, "FK other-parent"));
  // Received keys are NOT NULL; a set-null rule needs columns that take NULL
  // (MariaDB refuses it otherwise), as its designer would make them.
  for (cColumn& c : other->columns)
    if (c.flags & COL_FOREIGN_KEY) c.flags &= static_cast<uint16_t>(~COL_NOT_NULL);
  ASSERT_TRUE(MakeRelationship(emp, emp, 0, 1, ACTION_SET_NULL, "FK_BOSS"));
  // Made after FK_CHILD, when CHILD_T's key already includes the parts received from "Parent T",
  // so ITEM_T's foreign key has to carry the whole composite key.
  ASSERT_TRUE(MakeRelationship(child, item, 0, 0, ACTION_RESTRICT, "FK_ITEM"));
  cIndex* desc = CreateIndex(gModel.nextIndexId, "IX_CHILD", child->id, 0);
  // The index takes the table's last column first and its first column second. A catalogue query
  // that listed the columns in table order instead of index order would give a different INDEX
  // line.
  desc->AddIndexColumn(child->columns.back().attributeId, 1);  // LINE_NO, after the key parts
  desc->AddIndexColumn(child->columns.front().attributeId, 0);
  cIndex* unique = CreateIndex(gModel.nextIndexId, "UX Other", other->id, IDX_UNIQUE);
  unique->AddIndexColumn(other->columns[1].attributeId, 1);
}

std::string Join(const std::vector<std::string>& parts, const char* separator = ",") {
  std::string out;
  // The separator goes before every part but the first, so {"A", "B"} gives "A,B" and an empty
  // list gives "". The default has no space because the lists made by string_agg and GROUP_CONCAT
  // in the queries below have none, and the lines are compared as text.
  for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? separator : "") + parts[i];
  return out;
}

std::string Lower(std::string text) {
  // The cast to unsigned char is needed because std::tolower is undefined for negative values,
  // which a plain char can hold for bytes above 127.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// What the catalogue lists of the model, one line a fact:
//   COLUMN table.column type NULL|NOT NULL
//   PK table (columns)
//   FK [name] child (columns) -> parent (columns) RULE
//   INDEX name table UNIQUE|PLAIN (column[ DESC],...)
// `name` gives a name as the catalogue holds it; `types` the type texts.
struct cCatalogueForm {
  std::string (*name)(const std::string&);
  const std::map<int, std::string>* types;  // nullptr: the declared text
  bool foreignKeyNames;                     // the catalogue names foreign keys
};

std::string AsWritten(const std::string& n) {
  return n;
}
// PostgreSQL folds a name that is not delimited to lower case.
std::string AsPostgreSql(const std::string& n) {
  // CHILD_T is expected as child_t, while "Parent T" is not plain and keeps its case.
  return IsPlainSqlName(n) ? Lower(n) : n;
}

std::string RuleWord(int16_t action) {
  // The word ends an FK line and is compared letter for letter with what the catalogue readers
  // give, such as SET NULL or CASCADE.
  return DeleteActionText(action);
}

// Works on the current gModel, so it must be called while the model that the script was written
// from is still loaded. The line formats have to stay identical to those built by the three
// catalogue readers.
std::vector<std::string> ModelFacts(const cCatalogueForm& form) {
  std::vector<std::string> facts;
  auto name = form.name;
  for (const cEntity* e : gModel.entities) {
    const std::string table = name(e->tableName);
    std::vector<std::string> key;
    for (int i = 0; i < static_cast<int>(e->columns.size()); ++i) {
      const cColumn& c = e->columns[static_cast<std::size_t>(i)];
      const std::string column = name(std::string(c.ScriptName()));
      const int16_t type = c.attribute->dataTypeId;
      std::string typeText = c.attribute->typeText;
      if (form.types) {
        auto found = form.types->find(type);
        // A type id missing from the map becomes a text such as "?5", which matches no catalogue
        // type. The comparison then fails and shows the id that needs an entry.
        typeText = found == form.types->end() ? "?" + std::to_string(type) : found->second;
        const std::string n = std::to_string(c.attribute->length);
        const std::string p = std::to_string(c.attribute->decimals);
        // With length 10 and 2 decimals "numeric(n,p)" becomes "numeric(10,2)"; with length 30
        // "varchar(n)" becomes "varchar(30)". The search for "(n)" cannot hit "(n,p)", since it
        // needs the closing bracket right after the n. Texts without a placeholder stay as they
        // are.
        if (auto at = typeText.find("(n,p)"); at != std::string::npos)
          typeText.replace(at, 5, "(" + n + "," + p + ")");
        if (auto at = typeText.find("(n)"); at != std::string::npos)
          typeText.replace(at, 3, "(" + n + ")");
      }
      // The first primaryKeyCount columns are the key, in key order. They count as NOT NULL
      // whatever their own flag says.
      facts.push_back("COLUMN " + table + "." + column + " " + typeText +
                      ((c.flags & COL_NOT_NULL) || i < e->primaryKeyCount ? " NOT NULL" : " NULL"));
      if (i < e->primaryKeyCount) key.push_back(column);
    }
    // A table without a key gets no PK line, just as the catalogue queries return no row for it.
    if (!key.empty()) facts.push_back("PK " + table + " (" + Join(key) + ")");
  }
  for (const cRelationship* r : gModel.relationships) {
    const cEntity* parent = FindEntity(r->parentEntityId);
    const cEntity* child = FindEntity(r->childEntityId);
    std::vector<std::string> from, to;
    for (int i = 0; i < parent->primaryKeyCount; ++i) {
      const cColumn& key = parent->columns[static_cast<std::size_t>(i)];
      to.push_back(name(std::string(key.ScriptName())));
      // Looks for the child column that received this key part through this very relationship. The
      // relationship id matters because the same attribute can arrive by more than one way, and in
      // a self-join parent and child are the same table. `from` and `to` are filled in the
      // parent's key order, so they correspond by position; a key part without a child column
      // leaves `from` shorter and the lines differ.
      for (const cColumn& c : child->columns)
        if (c.FindSource(r->id, key.attributeId) >= 0) {
          from.push_back(name(std::string(c.ScriptName())));
          break;
        }
    }
    facts.push_back("FK " + (form.foreignKeyNames ? name(r->name) + " " : std::string()) +
                    name(child->tableName) + " (" + Join(from) + ") -> " + name(parent->tableName) +
                    " (" + Join(to) + ") " + RuleWord(r->deleteAction));
  }
  for (const cIndex* x : gModel.indexes) {
    // The primary index is already told by the PK line, and the catalogue readers leave it out as
    // well.
    if (x->flags & IDX_PRIMARY) continue;
    const cEntity* table = FindEntity(x->tableId);
    std::vector<std::string> columns;
    for (int i = 0; i < x->columnCount; ++i) {
      const cAttribute* a = FindAttribute(x->columns[i]);
      // An index refers to attributes, but the script name of a column can differ from the
      // attribute's physical name. The name found in the table wins; the physical name stays only
      // if the table has no such column.
      std::string column = name(a->physicalName);
      for (const cColumn& c : table->columns)
        if (c.attributeId == a->id) column = name(std::string(c.ScriptName()));
      columns.push_back(column + (x->descending[i] ? " DESC" : ""));
    }
    facts.push_back("INDEX " + name(x->name) + " " + name(table->tableName) +
                    ((x->flags & IDX_UNIQUE) ? " UNIQUE (" : " PLAIN (") + Join(columns) + ")");
  }
  // The tests compare the two lists position by position, while a catalogue returns rows in no
  // promised order. Both sides are sorted the same way to make the order irrelevant.
  std::sort(facts.begin(), facts.end());
  return facts;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string line;
  // Empty lines are dropped, so blank output gives no rows at all instead of one row with a single
  // empty field.
  while (std::getline(in, line))
    if (!line.empty()) out.push_back(line);
  return out;
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> out;
  std::string field;
  for (char c : line) {
    if (c == '|') {
      out.push_back(field);
      field.clear();
    } else {
      field += c;
    }
  }
  // The last field has no separator after it and is added here even when empty: "a||" gives "a",
  // "" and "". Readers index the result directly, so a query must return as many columns as are
  // used, and no value may contain '|'.
  out.push_back(field);
  return out;
}

std::string PostgreSqlRule(const std::string& code) {
  if (code == "r") return "RESTRICT";
  if (code == "n") return "SET NULL";
  if (code == "c") return "CASCADE";
  // Other codes keep their letter in the text, so a failed comparison shows what the catalogue
  // held.
  return "NO ACTION (" + code + ")";
}

// The facts of the public schema, from pg_catalog.
std::vector<std::string> PostgreSqlFacts(const cPostgresServer& pg) {
  std::vector<std::string> facts;
  auto rows = [&](const char* sql) {
    cCommandResult r = pg.Query(sql);
    // EXPECT and not ASSERT, because the lambda returns a value and ASSERT works only in functions
    // returning void. After a failed query the reading goes on with whatever was printed.
    EXPECT_EQ(r.status, 0) << sql << "\n" << r.output;
    return Lines(r.output);
  };
  // pg_attribute also describes indexes, system columns and dropped columns. relkind 'r' keeps
  // ordinary tables, attnum > 0 removes the system columns and attisdropped the dropped ones.
  // format_type adds the modifier to the type name, as in character varying(30).
  for (const std::string& row :
       rows("SELECT c.relname, a.attname, format_type(a.atttypid, a.atttypmod), a.attnotnull "
            "FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid "
            "JOIN pg_namespace n ON n.oid = c.relnamespace "
            "WHERE n.nspname = 'public' AND c.relkind = 'r' AND a.attnum > 0 AND NOT "
            "a.attisdropped")) {
    auto f = Fields(row);
    facts.push_back("COLUMN " + f[0] + "." + f[1] + " " + f[2] +
                    (f[3] == "t" ? " NOT NULL" : " NULL"));
  }
  // A printf pattern: the first %s is an array of column numbers, the second the oid of their
  // table. WITH ORDINALITY numbers the array elements so that the names come out in key order: the
  // array {2,1} lists column 2 before column 1.
  const char* keyList =
      "(SELECT string_agg(a.attname, ',' ORDER BY k.n) FROM unnest(%s) WITH ORDINALITY k(attnum, "
      "n) "
      "JOIN pg_attribute a ON a.attrelid = %s AND a.attnum = k.attnum)";
  auto list = [&](const char* keys, const char* rel) {
    char buffer[512];
    // The pattern and the short column names passed in fit well within the 512 bytes. A longer
    // pattern needs a larger buffer, since snprintf cuts the text off and the SQL would be
    // incomplete.
    std::snprintf(buffer, sizeof buffer, keyList, keys, rel);
    return std::string(buffer);
  };
  // Primary and foreign keys come from one query, told apart by contype. A primary key references
  // no table, so the parent is joined with LEFT JOIN to keep its row, and coalesce turns the
  // missing parent and columns into empty fields.
  const std::string constraints =
      "SELECT x.contype, x.conname, c.relname, " + list("x.conkey", "x.conrelid") +
      ", coalesce(p.relname, ''), coalesce(" + list("x.confkey", "x.confrelid") +
      ", ''), x.confdeltype FROM pg_constraint x JOIN pg_class c ON c.oid = x.conrelid "
      "LEFT JOIN pg_class p ON p.oid = x.confrelid "
      "WHERE x.connamespace = 'public'::regnamespace AND x.contype IN ('p', 'f')";
  for (const std::string& row : rows(constraints.c_str())) {
    auto f = Fields(row);
    if (f[0] == "p")
      facts.push_back("PK " + f[2] + " (" + f[3] + ")");
    else
      facts.push_back("FK " + f[1] + " " + f[2] + " (" + f[3] + ") -> " + f[4] + " (" + f[5] +
                      ") " + PostgreSqlRule(f[6]));
  }
  // indkey and indoption are vectors counted from 0, while WITH ORDINALITY counts from 1, hence
  // k.n - 1. Bit 1 of an indoption entry marks a descending column.
  for (const std::string& row :
       rows("SELECT i.relname, t.relname, x.indisunique, (SELECT string_agg(a.attname || "
            "CASE WHEN x.indoption[k.n - 1] & 1 = 1 THEN ' DESC' ELSE '' END, ',' ORDER BY k.n) "
            "FROM unnest(x.indkey::int2[]) WITH ORDINALITY k(attnum, n) "
            "JOIN pg_attribute a ON a.attrelid = x.indrelid AND a.attnum = k.attnum) "
            "FROM pg_index x JOIN pg_class i ON i.oid = x.indexrelid "
            "JOIN pg_class t ON t.oid = x.indrelid "
            "WHERE t.relnamespace = 'public'::regnamespace AND NOT x.indisprimary")) {
    auto f = Fields(row);
    facts.push_back("INDEX " + f[0] + " " + f[1] + (f[2] == "t" ? " UNIQUE (" : " PLAIN (") + f[3] +
                    ")");
  }
  std::sort(facts.begin(), facts.end());
  return facts;
}

// The facts of the database "kdm", from information_schema. An index that
// InnoDB made itself for a foreign key carries the constraint's name and is
// not the model's.
std::vector<std::string> MariaDbFacts(const cMariaDbServer& db) {
  std::vector<std::string> facts;
  auto rows = [&](const char* sql) {
    cCommandResult r = db.Query(sql);
    EXPECT_EQ(r.status, 0) << sql << "\n" << r.output;
    return Lines(r.output);
  };
  // COLUMN_TYPE is read and not DATA_TYPE, because only the former includes the length, as in
  // varchar(30) or tinyint(1), which the expected types contain.
  for (const std::string& row :
       rows("SELECT TABLE_NAME, COLUMN_NAME, COLUMN_TYPE, IS_NULLABLE FROM "
            "information_schema.COLUMNS WHERE TABLE_SCHEMA = 'kdm'")) {
    auto f = Fields(row);
    facts.push_back("COLUMN " + f[0] + "." + f[1] + " " + f[2] +
                    (f[3] == "NO" ? " NOT NULL" : " NULL"));
  }
  // MariaDB names every primary key PRIMARY, so the rows are told apart by table. ORDINAL_POSITION
  // is here the place within the key, not within the table.
  for (const std::string& row :
       rows("SELECT TABLE_NAME, GROUP_CONCAT(COLUMN_NAME ORDER BY ORDINAL_POSITION) FROM "
            "information_schema.KEY_COLUMN_USAGE WHERE TABLE_SCHEMA = 'kdm' AND CONSTRAINT_NAME = "
            "'PRIMARY' GROUP BY TABLE_NAME")) {
    auto f = Fields(row);
    facts.push_back("PK " + f[0] + " (" + f[1] + ")");
  }
  // Filled while the foreign keys are read and used when the indexes are, so the foreign key query
  // must stay before the index query.
  std::set<std::string> foreignKeys;
  for (const std::string& row : rows(
           "SELECT k.CONSTRAINT_NAME, k.TABLE_NAME, GROUP_CONCAT(k.COLUMN_NAME ORDER BY "
           "k.ORDINAL_POSITION), k.REFERENCED_TABLE_NAME, GROUP_CONCAT(k.REFERENCED_COLUMN_NAME "
           "ORDER BY k.ORDINAL_POSITION), r.DELETE_RULE FROM information_schema.KEY_COLUMN_USAGE k "
           "JOIN information_schema.REFERENTIAL_CONSTRAINTS r ON r.CONSTRAINT_SCHEMA = "
           "k.CONSTRAINT_SCHEMA AND r.CONSTRAINT_NAME = k.CONSTRAINT_NAME AND r.TABLE_NAME = "
           "k.TABLE_NAME WHERE k.TABLE_SCHEMA = 'kdm' AND k.REFERENCED_TABLE_NAME IS NOT NULL "
           "GROUP BY k.CONSTRAINT_NAME, k.TABLE_NAME, k.REFERENCED_TABLE_NAME, r.DELETE_RULE")) {
    auto f = Fields(row);
    // Table and constraint name together, since an index of that name on another table is a
    // different one. The fields were split at '|', so neither part can contain it and the joined
    // text is unambiguous.
    foreignKeys.insert(f[1] + "|" + f[0]);
    facts.push_back("FK " + f[0] + " " + f[1] + " (" + f[2] + ") -> " + f[3] + " (" + f[4] + ") " +
                    f[5]);
  }
  // STATISTICS has one row per index column. They are grouped into one row per index with the
  // columns in SEQ_IN_INDEX order; COLLATION 'D' marks a descending one and NON_UNIQUE 0 a unique
  // index.
  for (const std::string& row :
       rows("SELECT INDEX_NAME, TABLE_NAME, NON_UNIQUE, GROUP_CONCAT(CONCAT(COLUMN_NAME, "
            "IF(COLLATION = 'D', ' DESC', '')) ORDER BY SEQ_IN_INDEX) FROM "
            "information_schema.STATISTICS WHERE TABLE_SCHEMA = 'kdm' AND INDEX_NAME <> 'PRIMARY' "
            "GROUP BY TABLE_NAME, INDEX_NAME, NON_UNIQUE")) {
    auto f = Fields(row);
    // An index named "FK other-parent" on OTHER_T gives "OTHER_T|FK other-parent", which is in the
    // set, and so is left out.
    if (foreignKeys.count(f[1] + "|" + f[0])) continue;
    facts.push_back("INDEX " + f[0] + " " + f[1] + (f[2] == "0" ? " UNIQUE (" : " PLAIN (") + f[3] +
                    ")");
  }
  std::sort(facts.begin(), facts.end());
  return facts;
}

// The rows of a statement, fields joined by "|".
std::vector<std::string> SqliteRows(sqlite3* db, const std::string& sql) {
  std::vector<std::string> out;
  sqlite3_stmt* statement = nullptr;
  // If the statement cannot be prepared the pointer stays null: the failure is recorded, the loop
  // is not entered and the result is empty. sqlite3_finalize does nothing for null.
  EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK)
      << sql << ": " << sqlite3_errmsg(db);
  while (statement && sqlite3_step(statement) == SQLITE_ROW) {
    std::string row;
    for (int i = 0; i < sqlite3_column_count(statement); ++i) {
      // An SQL NULL comes back as a null pointer, from which a std::string must not be made. It
      // becomes an empty field, so the fields after it keep their positions.
      const unsigned char* text = sqlite3_column_text(statement, i);
      row += (i ? "|" : "") + std::string(text ? reinterpret_cast<const char*>(text) : "");
    }
    out.push_back(row);
  }
  sqlite3_finalize(statement);
  return out;
}

std::string SqliteQuoted(const std::string& name) {
  std::string out = "\"";
  for (char c : name) {
    out += c;
    if (c == '"') out += '"';
  }
  return out + "\"";
}

// The facts of the database, from sqlite_schema and the PRAGMAs. SQLite does
// not keep the names of foreign keys.
std::vector<std::string> SqliteFacts(sqlite3* db) {
  std::vector<std::string> facts;
  for (const std::string& table :
       SqliteRows(db, "SELECT name FROM sqlite_schema WHERE type = 'table'")) {
    const std::string quoted = SqliteQuoted(table);
    std::vector<std::pair<int, std::string>> key;
    // cid|name|type|notnull|dflt_value|pk
    for (const std::string& row : SqliteRows(db, "PRAGMA table_info(" + quoted + ")")) {
      auto f = Fields(row);
      facts.push_back("COLUMN " + table + "." + f[1] + " " + f[2] +
                      (f[3] == "1" ? " NOT NULL" : " NULL"));
      // pk is 0 for a column outside the key, otherwise its place in the key counted from 1. The
      // place is kept because table_info lists columns in table order, which need not be key
      // order.
      if (f[5] != "0") key.emplace_back(std::stoi(f[5]), f[1]);
    }
    std::sort(key.begin(), key.end());
    std::vector<std::string> keyNames;
    for (const auto& k : key) keyNames.push_back(k.second);
    if (!keyNames.empty()) facts.push_back("PK " + table + " (" + Join(keyNames) + ")");
    // id|seq|table|from|to|on_update|on_delete|match
    std::map<int, std::vector<std::vector<std::string>>> keys;
    for (const std::string& row : SqliteRows(db, "PRAGMA foreign_key_list(" + quoted + ")"))
      keys[std::stoi(Fields(row)[0])].push_back(Fields(row));
    for (auto& [id, parts] : keys) {
      // Sorted by seq as a number. As text "10" would come before "2".
      std::sort(parts.begin(), parts.end(),
                [](const auto& a, const auto& b) { return std::stoi(a[1]) < std::stoi(b[1]); });
      std::vector<std::string> from, to;
      for (const auto& p : parts) {
        from.push_back(p[3]);
        to.push_back(p[4]);
      }
      // The parent table and the delete rule are the same in every row of one key, so the first
      // row serves. There is always a first one, since a map entry is made only when a row is
      // added to it.
      facts.push_back("FK " + table + " (" + Join(from) + ") -> " + parts[0][2] + " (" + Join(to) +
                      ") " + parts[0][6]);
    }
    // seq|name|unique|origin|partial: "c" for CREATE INDEX
    for (const std::string& row : SqliteRows(db, "PRAGMA index_list(" + quoted + ")")) {
      auto f = Fields(row);
      // Indexes with another origin are those SQLite makes itself for PRIMARY KEY and UNIQUE
      // constraints, and the model has no INDEX line for them.
      if (f[3] != "c") continue;
      std::vector<std::string> columns;
      // seqno|cid|name|desc|coll|key
      for (const std::string& c :
           SqliteRows(db, "PRAGMA index_xinfo(" + SqliteQuoted(f[1]) + ")")) {
        auto g = Fields(c);
        // index_xinfo also lists columns SQLite appends to find the table row, such as the rowid;
        // these have key 0 and are not part of the declared index. The simpler index_info does not
        // tell the direction.
        if (g[5] == "1") columns.push_back(g[2] + (g[3] == "1" ? " DESC" : ""));
      }
      facts.push_back("INDEX " + f[1] + " " + table + (f[2] == "1" ? " UNIQUE (" : " PLAIN (") +
                      Join(columns) + ")");
    }
  }
  std::sort(facts.begin(), facts.end());
  return facts;
}

std::string WriteScript(const cServerFolder& folder, const std::string& name) {
  const std::string path = folder.Path(name);
  std::string why;
  // Writes the script of the current model. A failure is only recorded, and the path is returned
  // either way.
  EXPECT_TRUE(WriteSqlScript(path, &why)) << why;
  return path;
}

// The test model built for SQL Server, then moved to `server` by kdm convert
// and read back as the current model.
void BuildConvertedModel(const cServerFolder& folder, int32_t server) {
  BuildLiveModel(SERVER_MSSQL);
  const std::string source = folder.Path("mssql.ker");
  const std::string target = folder.Path("converted.ker");
  // The conversion runs as a separate program, so the model has to be on disk before the command
  // starts.
  ASSERT_TRUE(WriteModelFile(source)) << ModelFileError();
  cCommandResult run =
      RunCommand(std::string(KDM_BINARY) + " convert " + ShellWord(source) + " --server " +
                 std::to_string(server) + " -o " + ShellWord(target));
  ASSERT_EQ(run.status, 0) << run.output;
  // What SQL Server has and the target has not is told.
  EXPECT_NE(run.output.find("loss: C_44: TIMESTAMP -> "), std::string::npos) << run.output;
  // From here on the converted model is the current one, so both the script and the expected facts
  // come from it and not from the SQL Server model.
  ASSERT_TRUE(StartModelFromFile(target));
  ASSERT_EQ(gModel.stamp.server, server);
}

}  // namespace

// The PostgreSQL script of the test model, then that of the SQL Server model
// converted by kdm convert.
TEST(LiveScripts, PostgreSql) {
  if (!cPostgresServer::Installed())
    GTEST_SKIP() << "PostgreSQL is not installed (scripts/deps.sh)";
  // One server is started for both passes, as only the database has to be fresh.
  cPostgresServer pg;
  std::string why;
  ASSERT_TRUE(pg.Start(&why)) << why;
  cServerFolder folder;
  for (bool converted : {false, true}) {
    SCOPED_TRACE(converted ? "converted from SQL Server" : "PostgreSQL model");
    // Both passes create tables of the same names, so the second could not run in the database the
    // first one left.
    ASSERT_TRUE(pg.Reset());
    if (converted)
      BuildConvertedModel(folder, SERVER_POSTGRESQL);
    else
      BuildLiveModel(SERVER_POSTGRESQL);
    // A failed ASSERT inside the builders has only ended the builder. Without this check the test
    // would go on with a model that is half built or for the wrong server.
    if (HasFatalFailure()) return;
    const std::string script = WriteScript(folder, "pg.sql");
    cCommandResult run = pg.RunScript(script);
    ASSERT_EQ(run.status, 0) << run.output << "\n" << ReadBytes(script);
    // A script that succeeds but makes the server print something, such as a notice, fails the
    // test too.
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(PostgreSqlFacts(pg), ModelFacts({AsPostgreSql, &POSTGRESQL_TYPES, true}));
  }
}

TEST(LiveScripts, MariaDb) {
  if (!cMariaDbServer::Installed()) GTEST_SKIP() << "MariaDB is not installed (scripts/deps.sh)";
  cMariaDbServer db;
  std::string why;
  ASSERT_TRUE(db.Start(&why)) << why;
  cServerFolder folder;
  for (bool converted : {false, true}) {
    SCOPED_TRACE(converted ? "converted from SQL Server" : "MySQL / MariaDB model");
    // Empties the database the readers look at, for the same reason as in the PostgreSQL test.
    ASSERT_TRUE(db.Reset());
    if (converted)
      BuildConvertedModel(folder, SERVER_MYSQL);
    else
      BuildLiveModel(SERVER_MYSQL);
    if (HasFatalFailure()) return;
    const std::string script = WriteScript(folder, "mariadb.sql");
    cCommandResult run = db.RunScript(script);
    ASSERT_EQ(run.status, 0) << run.output << "\n" << ReadBytes(script);
    EXPECT_EQ(run.output, "");
    // Names are expected in the model's own case, without the folding PostgreSQL needs.
    EXPECT_EQ(MariaDbFacts(db), ModelFacts({AsWritten, &MARIADB_TYPES, true}));
  }
}

TEST(LiveScripts, Sqlite) {
  cServerFolder folder;
  for (bool converted : {false, true}) {
    SCOPED_TRACE(converted ? "converted from SQL Server" : "SQLite model");
    if (converted)
      BuildConvertedModel(folder, SERVER_SQLITE);
    else
      BuildLiveModel(SERVER_SQLITE);
    if (HasFatalFailure()) return;
    // The script is taken as text and not through a file, since the SQLite library runs it within
    // this process.
    const std::string script = BuildSqlScript();
    sqlite3* db = nullptr;
    // Every pass opens its own in-memory database, which is empty at the start and gone when
    // closed, so no reset is needed.
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    char* error = nullptr;
    // EXPECT, so that after a failing script the message is still freed and the database closed.
    // sqlite3_exec stops at the first statement that fails.
    EXPECT_EQ(sqlite3_exec(db, script.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "") << "\n"
        << script;
    // After a success `error` is still null, which sqlite3_free accepts.
    sqlite3_free(error);
    // SQLite reports a column's type as it was declared, so no type map is given and the
    // attribute's own type text is expected. The FK lines are built without names on both sides.
    EXPECT_EQ(SqliteFacts(db), ModelFacts({AsWritten, nullptr, false}));
    // The close succeeds because SqliteRows finalizes its statements; with one still open
    // sqlite3_close returns SQLITE_BUSY and the database stays open.
    sqlite3_close(db);
  }
}
