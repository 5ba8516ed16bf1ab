// The catalogue of a live source read into a script tree like the one the
// script reader builds (tables with their columns, primary keys, indexes and
// foreign keys), which then goes through the script import's own resolution and
// import, so that a schema read live and the same schema read from its script
// give the same model.
//
// SQLTables and SQLColumns are called once for the whole schema. SQLPrimaryKeys,
// SQLStatistics and SQLForeignKeys take one table each (the driver manager
// refuses a null table name, and the drivers read "%" as a name), which costs a
// round trip per table and call: for PostgreSQL, MySQL / MariaDB and SQLite one
// query of the server's own catalogue, giving the rows in the same columns,
// stands in for each of them, and the functions are called table by table only
// for other servers or when such a query fails.
//
// MySQL / MariaDB keep tables in catalogs (databases) and have no schemas: there
// the schema asked for is the catalog, and by default the connection's database.
#include <algorithm>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "layout/estimate.h"
#include "live/live.h"
#include "live/odbc_connection.h"
#include "live/type_map.h"
#include "model/datatype.h"
#include "model/model.h"
#include "reverse/resolve.h"
#include "reverse/script_tree.h"

namespace {

// A table of the source: its schema and name.
struct cTableName {
  std::string schema, name;
};

std::string TableKey(const std::string& schema, const std::string& name) {
  return schema + '\x1f' + name;
}

// SQLCHAR* for an optional argument: nullptr (any) for an empty text.
SQLCHAR* Arg(std::string& text) {
  return text.empty() ? nullptr : reinterpret_cast<SQLCHAR*>(text.data());
}
SQLSMALLINT ArgLength(const std::string& text) {
  return text.empty() ? 0 : static_cast<SQLSMALLINT>(text.size());
}

struct cKeyColumn {
  std::string column;
  long sequence = 0;
};

struct cIndexColumn {
  std::string column;
  long position = 0;
  bool descending = false;
};

struct cIndexRows {
  std::string name;
  bool unique = false;
  bool clustered = false;
  std::vector<cIndexColumn> columns;
};

struct cForeignKeyRows {
  std::string name, parentSchema, parentTable;
  int deleteRule = SQL_NO_ACTION;
  std::vector<std::pair<long, std::pair<std::string, std::string>>> columns;  // seq, (fk, pk)
};

// What the catalogue says of one table.
struct cTableRows {
  cTableName table;
  struct cColumnRow {
    std::string name;
    cCatalogueType type;
    bool notNull = false;
    std::string defaultText;
    long position = 0;
  };
  std::vector<cColumnRow> columns;
  std::string primaryKeyName;
  std::vector<cKeyColumn> primaryKey;
  std::vector<cIndexRows> indexes;
  std::vector<cForeignKeyRows> foreignKeys;
};

// Single quotes doubled, for a text literal in a catalogue query.
std::string Quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    out += c;
    if (c == '\'') out += '\'';
  }
  return out + "'";
}

// The whole-schema queries of a server, each giving the columns of its
// catalogue function (at least as far as the reader looks) in the order the
// standard gives its rows (indexes: unique ones first, then by name).
struct cSchemaQueries {
  std::string primaryKeys, indexes, foreignKeys;
};

cSchemaQueries PostgresQueries(const std::string& schema) {
  const std::string where = schema.empty()
                                ? " AND n.nspname NOT IN ('pg_catalog','information_schema')"
                                : " AND n.nspname = " + Quoted(schema);
  cSchemaQueries q;
  q.primaryKeys =
      "SELECT current_database(), n.nspname, c.relname, a.attname, k.i, con.conname"
      " FROM pg_constraint con JOIN pg_class c ON c.oid = con.conrelid"
      " JOIN pg_namespace n ON n.oid = c.relnamespace"
      " CROSS JOIN LATERAL unnest(con.conkey) WITH ORDINALITY AS k(attnum, i)"
      " JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum = k.attnum"
      " WHERE con.contype = 'p'" +
      where + " ORDER BY 2, 3, 5";
  // Key columns only (not INCLUDE ones); an expression has no column name.
  q.indexes =
      "SELECT current_database(), n.nspname, c.relname,"
      " CASE WHEN x.indisunique THEN 0 ELSE 1 END, n.nspname, ic.relname,"
      " CASE WHEN x.indisclustered THEN 1 ELSE 3 END, k.i, a.attname,"
      " CASE WHEN (x.indoption[k.i - 1] & 1) = 1 THEN 'D' ELSE 'A' END"
      " FROM pg_index x JOIN pg_class c ON c.oid = x.indrelid"
      " JOIN pg_class ic ON ic.oid = x.indexrelid"
      " JOIN pg_namespace n ON n.oid = c.relnamespace"
      " CROSS JOIN LATERAL unnest(x.indkey::int2[]) WITH ORDINALITY AS k(attnum, i)"
      " LEFT JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum = k.attnum AND k.attnum > 0"
      " WHERE k.i <= x.indnkeyatts" +
      where + " ORDER BY 2, 3, 4, 7, 6, 8";
  q.foreignKeys =
      "SELECT current_database(), pn.nspname, pc.relname, pa.attname,"
      " current_database(), n.nspname, c.relname, a.attname, k.i, 3,"
      " CASE con.confdeltype WHEN 'c' THEN 0 WHEN 'r' THEN 1 WHEN 'n' THEN 2 WHEN 'd' THEN 4"
      " ELSE 3 END, con.conname"
      " FROM pg_constraint con JOIN pg_class c ON c.oid = con.conrelid"
      " JOIN pg_namespace n ON n.oid = c.relnamespace"
      " JOIN pg_class pc ON pc.oid = con.confrelid"
      " JOIN pg_namespace pn ON pn.oid = pc.relnamespace"
      " CROSS JOIN LATERAL unnest(con.conkey, con.confkey) WITH ORDINALITY AS k(attnum, pattnum, i)"
      " JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum = k.attnum"
      " JOIN pg_attribute pa ON pa.attrelid = pc.oid AND pa.attnum = k.pattnum"
      " WHERE con.contype = 'f'" +
      where + " ORDER BY 6, 7, 12, 9";
  return q;
}

cSchemaQueries MySqlQueries(const std::string& database) {
  const std::string db = Quoted(database);
  cSchemaQueries q;
  q.primaryKeys =
      "SELECT TABLE_SCHEMA, NULL, TABLE_NAME, COLUMN_NAME, ORDINAL_POSITION, CONSTRAINT_NAME"
      " FROM information_schema.KEY_COLUMN_USAGE"
      " WHERE CONSTRAINT_NAME = 'PRIMARY' AND TABLE_SCHEMA = " +
      db + " ORDER BY 1, 3, 5";
  // A column prefix, a full-text or spatial index has no place in the model: no column name.
  q.indexes =
      "SELECT TABLE_SCHEMA, NULL, TABLE_NAME, NON_UNIQUE, INDEX_SCHEMA, INDEX_NAME, 3,"
      " SEQ_IN_INDEX,"
      " CASE WHEN SUB_PART IS NULL AND INDEX_TYPE NOT IN ('FULLTEXT', 'SPATIAL')"
      " THEN COLUMN_NAME ELSE '' END, COLLATION"
      " FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = " +
      db + " ORDER BY 1, 3, 4, 6, 8";
  q.foreignKeys =
      "SELECT k.REFERENCED_TABLE_SCHEMA, NULL, k.REFERENCED_TABLE_NAME, k.REFERENCED_COLUMN_NAME,"
      " k.TABLE_SCHEMA, NULL, k.TABLE_NAME, k.COLUMN_NAME, k.ORDINAL_POSITION, 3,"
      " CASE r.DELETE_RULE WHEN 'CASCADE' THEN 0 WHEN 'RESTRICT' THEN 1 WHEN 'SET NULL' THEN 2"
      " WHEN 'SET DEFAULT' THEN 4 ELSE 3 END, k.CONSTRAINT_NAME"
      " FROM information_schema.KEY_COLUMN_USAGE k"
      " JOIN information_schema.REFERENTIAL_CONSTRAINTS r"
      " ON r.CONSTRAINT_SCHEMA = k.CONSTRAINT_SCHEMA AND r.CONSTRAINT_NAME = k.CONSTRAINT_NAME"
      " AND r.TABLE_NAME = k.TABLE_NAME"
      " WHERE k.REFERENCED_TABLE_NAME IS NOT NULL AND k.TABLE_SCHEMA = " +
      db + " ORDER BY 5, 7, 12, 9";
  return q;
}

// SQLite's pragma functions (3.16 and later); its driver gives no index column
// order, and it keeps no names of foreign keys.
cSchemaQueries SqliteQueries() {
  cSchemaQueries q;
  q.primaryKeys =
      "SELECT NULL, NULL, m.name, p.name, p.pk, NULL FROM sqlite_master m"
      " JOIN pragma_table_info(m.name) p WHERE m.type = 'table' AND p.pk > 0 ORDER BY 3, 5";
  q.indexes =
      "SELECT NULL, NULL, m.name, CASE WHEN l.\"unique\" THEN 0 ELSE 1 END, NULL, l.name, 3,"
      " x.seqno + 1, x.name, CASE WHEN x.\"desc\" THEN 'D' ELSE 'A' END"
      " FROM sqlite_master m JOIN pragma_index_list(m.name) l"
      " JOIN pragma_index_xinfo(l.name) x WHERE m.type = 'table' AND x.key = 1"
      " ORDER BY 3, 4, 6, 8";
  q.foreignKeys =
      "SELECT NULL, NULL, f.\"table\", f.\"to\", NULL, NULL, m.name, f.\"from\", f.seq + 1, 3,"
      " CASE f.on_delete WHEN 'CASCADE' THEN 0 WHEN 'RESTRICT' THEN 1 WHEN 'SET NULL' THEN 2"
      " WHEN 'SET DEFAULT' THEN 4 ELSE 3 END, NULL"
      " FROM sqlite_master m JOIN pragma_foreign_key_list(m.name) f WHERE m.type = 'table'"
      " ORDER BY 7, f.id DESC, 9";
  return q;
}

class cCatalogueReader {
 public:
  // `server`: the model's code of the source's DBMS, 0 when it knows none; without
  // `serverQueries` only the catalogue functions are used.
  cCatalogueReader(const cOdbcConnection& connection, const std::string& schema, int32_t server,
                   bool serverQueries)
      : connection_(connection), owner_(schema), byCatalog_(server == SERVER_MYSQL) {
    if (byCatalog_ && owner_.empty()) owner_ = connection.InfoText(SQL_DATABASE_NAME);
    if (!serverQueries) return;
    if (server == SERVER_POSTGRESQL) queries_ = PostgresQueries(owner_);
    if (server == SERVER_MYSQL && !owner_.empty()) queries_ = MySqlQueries(owner_);
    if (server == SERVER_SQLITE) queries_ = SqliteQueries();
  }

  bool Read(std::string& error) {
    return ReadTables(error) && ReadColumns(error) && ReadPrimaryKeys(error) &&
           ReadIndexes(error) && ReadForeignKeys(error);
  }
  std::vector<cTableRows>& Tables() { return tables_; }

 private:
  cTableRows* Find(const std::string& owner, const std::string& name) {
    auto found = byKey_.find(TableKey(owner, name));
    return found == byKey_.end() ? nullptr : &tables_[found->second];
  }

  bool Failed(const cOdbcStatement& statement, const char* what, std::string& error) {
    error = std::string("cannot read the catalogue (") + what + "): " + statement.Diagnostic();
    return false;
  }

  // The owner of a row: its catalog (column `catalogColumn`) or its schema (the next column).
  std::string Owner(cOdbcStatement& s, SQLUSMALLINT catalogColumn) {
    std::string catalog = s.Text(catalogColumn);
    std::string schema = s.Text(static_cast<SQLUSMALLINT>(catalogColumn + 1));
    return byCatalog_ ? catalog : schema;
  }

  // The catalog and schema arguments of a catalogue function for one owner.
  struct cOwnerArgs {
    std::string catalog, schema;
  };
  cOwnerArgs ArgsFor(const std::string& owner) const {
    return byCatalog_ ? cOwnerArgs{owner, ""} : cOwnerArgs{"", owner};
  }

  bool ReadTables(std::string& error) {
    cOdbcStatement s(connection_);
    cOwnerArgs o = ArgsFor(owner_);
    std::string pattern = "%", types = "TABLE";
    if (!s.Made() || !Succeeded(SQLTables(s.Handle(), Arg(o.catalog), ArgLength(o.catalog),
                                          Arg(o.schema), ArgLength(o.schema), Arg(pattern),
                                          ArgLength(pattern), Arg(types), ArgLength(types))))
      return Failed(s, "tables", error);
    while (s.Fetch()) {
      std::string owner = Owner(s, 1);
      cTableName name{owner, s.Text(3)};
      if (name.name.empty()) continue;
      if (byCatalog_ && !owner_.empty() && owner != owner_) continue;
      // Schemas of the server's own, should a driver list them as tables.
      if (owner_.empty() && (name.schema == "information_schema" || name.schema == "pg_catalog" ||
                             name.schema == "sys" || name.schema == "INFORMATION_SCHEMA"))
        continue;
      if (!byKey_.emplace(TableKey(name.schema, name.name), tables_.size()).second) continue;
      tables_.push_back({name, {}, {}, {}, {}, {}});
    }
    // Catalogue order: by owner, then by name.
    std::stable_sort(tables_.begin(), tables_.end(), [](const cTableRows& a, const cTableRows& b) {
      return a.table.schema != b.table.schema ? a.table.schema < b.table.schema
                                              : a.table.name < b.table.name;
    });
    byKey_.clear();
    for (std::size_t i = 0; i < tables_.size(); ++i)
      byKey_.emplace(TableKey(tables_[i].table.schema, tables_[i].table.name), i);
    return true;
  }

  bool ReadColumns(std::string& error) {
    cOdbcStatement s(connection_);
    cOwnerArgs o = ArgsFor(owner_);
    std::string table = "%", column = "%";
    if (!s.Made() || !Succeeded(SQLColumns(s.Handle(), Arg(o.catalog), ArgLength(o.catalog),
                                           Arg(o.schema), ArgLength(o.schema), Arg(table),
                                           ArgLength(table), Arg(column), ArgLength(column))))
      return Failed(s, "columns", error);
    SQLSMALLINT resultColumns = 0;
    SQLNumResultCols(s.Handle(), &resultColumns);
    while (s.Fetch()) {
      // Read in column order: a driver may give its fields only so.
      std::string owner = Owner(s, 1), tableName = s.Text(3);
      cTableRows::cColumnRow row;
      row.name = s.Text(4);
      row.type.dataType = static_cast<int>(s.Number(5));
      row.type.typeName = s.Text(6);
      std::string size = s.Text(7);
      row.type.sizeGiven = !size.empty();
      row.type.columnSize = size.empty() ? 0 : std::atol(size.c_str());
      s.Text(8);
      std::string digits = s.Text(9);
      row.type.decimalsGiven = !digits.empty();
      row.type.decimals = digits.empty() ? 0 : std::atol(digits.c_str());
      s.Text(10);
      row.notNull = s.Number(11, SQL_NULLABLE) == SQL_NO_NULLS;
      s.Text(12);
      row.defaultText = s.IsNull(13) ? "" : s.Text(13);
      if (resultColumns >= 17) {
        s.Text(14);
        s.Text(15);
        s.Text(16);
        row.position = s.Number(17);
      }
      cTableRows* rows = Find(owner, tableName);
      if (rows) rows->columns.push_back(std::move(row));
    }
    for (cTableRows& rows : tables_)
      std::stable_sort(rows.columns.begin(), rows.columns.end(),
                       [](const auto& a, const auto& b) { return a.position < b.position; });
    return true;
  }

  // The rows of `query` (the server's own catalogue for the whole schema) when it
  // runs, else of `call` table by table. `row` reads one fetched row.
  template <typename Call, typename Row>
  bool ForWholeSchema(const char* what, const std::string& query, Call call, Row row,
                      std::string& error) {
    if (tables_.empty()) return true;
    if (!query.empty()) {
      cOdbcStatement s(connection_);
      std::string text = query;
      if (s.Made() && Succeeded(SQLExecDirect(s.Handle(), reinterpret_cast<SQLCHAR*>(text.data()),
                                              static_cast<SQLINTEGER>(text.size())))) {
        while (s.Fetch()) row(s);
        return true;
      }
    }
    cOdbcStatement s(connection_);
    if (!s.Made()) return Failed(s, what, error);
    for (cTableRows& rows : tables_) {
      cOwnerArgs o = ArgsFor(rows.table.schema);
      std::string table = rows.table.name;
      if (!Succeeded(call(s.Handle(), o, table))) return Failed(s, what, error);
      while (s.Fetch()) row(s);
      s.Close();
    }
    return true;
  }

  bool ReadPrimaryKeys(std::string& error) {
    auto call = [](SQLHSTMT h, cOwnerArgs& o, std::string& table) {
      return SQLPrimaryKeys(h, Arg(o.catalog), ArgLength(o.catalog), Arg(o.schema),
                            ArgLength(o.schema), Arg(table), ArgLength(table));
    };
    auto row = [&](cOdbcStatement& s) {
      std::string owner = Owner(s, 1), table = s.Text(3), column = s.Text(4);
      long sequence = s.Number(5);
      std::string name = s.Text(6);
      cTableRows* rows = Find(owner, table);
      if (!rows) return;
      rows->primaryKey.push_back({column, sequence});
      rows->primaryKeyName = name;
    };
    if (!ForWholeSchema("primary keys", queries_.primaryKeys, call, row, error)) return false;
    for (cTableRows& rows : tables_)
      std::stable_sort(
          rows.primaryKey.begin(), rows.primaryKey.end(),
          [](const cKeyColumn& a, const cKeyColumn& b) { return a.sequence < b.sequence; });
    return true;
  }

  bool ReadIndexes(std::string& error) {
    auto call = [](SQLHSTMT h, cOwnerArgs& o, std::string& table) {
      return SQLStatistics(h, Arg(o.catalog), ArgLength(o.catalog), Arg(o.schema),
                           ArgLength(o.schema), Arg(table), ArgLength(table), SQL_INDEX_ALL,
                           SQL_QUICK);
    };
    auto row = [&](cOdbcStatement& s) {
      std::string owner = Owner(s, 1), table = s.Text(3);
      long nonUnique = s.Number(4, 1);
      s.Text(5);
      std::string name = s.Text(6);
      long type = s.Number(7);
      long position = s.Number(8);
      std::string column = s.Text(9);
      std::string order = s.Text(10);
      cTableRows* rows = Find(owner, table);
      if (!rows || type == SQL_TABLE_STAT || name.empty()) return;
      auto index = std::find_if(rows->indexes.begin(), rows->indexes.end(),
                                [&](const cIndexRows& i) { return i.name == name; });
      if (index == rows->indexes.end()) {
        rows->indexes.push_back({name, nonUnique == 0, type == SQL_INDEX_CLUSTERED, {}});
        index = rows->indexes.end() - 1;
      }
      // An index on an expression names no column: it has no place in the model.
      index->columns.push_back({column, position, order == "D"});
    };
    if (!ForWholeSchema("indexes", queries_.indexes, call, row, error)) return false;
    for (cTableRows& rows : tables_) {
      // The standard's order, which not every driver keeps: unique ones first, then by name.
      std::stable_sort(rows.indexes.begin(), rows.indexes.end(),
                       [](const cIndexRows& a, const cIndexRows& b) {
                         return a.unique != b.unique ? a.unique : a.name < b.name;
                       });
      for (cIndexRows& index : rows.indexes)
        std::stable_sort(
            index.columns.begin(), index.columns.end(),
            [](const cIndexColumn& a, const cIndexColumn& b) { return a.position < b.position; });
    }
    return true;
  }

  bool ReadForeignKeys(std::string& error) {
    auto call = [](SQLHSTMT h, cOwnerArgs& o, std::string& table) {
      return SQLForeignKeys(h, nullptr, 0, nullptr, 0, nullptr, 0, Arg(o.catalog),
                            ArgLength(o.catalog), Arg(o.schema), ArgLength(o.schema), Arg(table),
                            ArgLength(table));
    };
    auto row = [&](cOdbcStatement& s) {
      std::string parentOwner = Owner(s, 1), parentTable = s.Text(3), parentColumn = s.Text(4);
      std::string owner = Owner(s, 5), table = s.Text(7), column = s.Text(8);
      long sequence = s.Number(9);
      s.Text(10);
      int rule = static_cast<int>(s.Number(11, SQL_NO_ACTION));
      std::string name = s.Text(12);
      cTableRows* rows = Find(owner, table);
      if (!rows) return;
      // Rows come key by key; an unnamed key (SQLite) starts again at 1.
      cForeignKeyRows* key = nullptr;
      for (auto k = rows->foreignKeys.rbegin(); k != rows->foreignKeys.rend() && !key; ++k)
        if (k->name == name && k->parentTable == parentTable && k->parentSchema == parentOwner)
          key = &*k;
      if (!key || (name.empty() && sequence <= 1)) {
        rows->foreignKeys.push_back({name, parentOwner, parentTable, rule, {}});
        key = &rows->foreignKeys.back();
      }
      key->columns.push_back({sequence, {column, parentColumn}});
    };
    if (!ForWholeSchema("foreign keys", queries_.foreignKeys, call, row, error)) return false;
    for (cTableRows& rows : tables_) {
      for (cForeignKeyRows& key : rows.foreignKeys)
        std::stable_sort(key.columns.begin(), key.columns.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
      std::stable_sort(
          rows.foreignKeys.begin(), rows.foreignKeys.end(),
          [](const cForeignKeyRows& a, const cForeignKeyRows& b) { return a.name < b.name; });
    }
    return true;
  }

  const cOdbcConnection& connection_;
  std::string owner_;  // the schema, or for MySQL the catalog, read; empty: all
  bool byCatalog_;
  cSchemaQueries queries_;
  std::vector<cTableRows> tables_;
  std::unordered_map<std::string, std::size_t> byKey_;
};

const char* DeleteRuleText(int rule) {
  switch (rule) {
    case SQL_CASCADE:
      return "CASCADE";
    case SQL_SET_NULL:
      return "SET NULL";
    case SQL_SET_DEFAULT:
      return "SET DEFAULT";
    case SQL_RESTRICT:
      return "RESTRICT";
    default:
      return "NO ACTION";
  }
}

// The option text the script reader gives a column of these properties.
std::string ColumnOption(bool notNull, const std::string& defaultText) {
  // MariaDB says "NULL" for a column without a default.
  const bool hasDefault = !defaultText.empty() && defaultText != "NULL";
  if (notNull) return hasDefault ? "NOT NULL DEFAULT " + defaultText : "NOT NULL";
  return hasDefault ? "WITH DEFAULT" : "NULL";
}

// The index that the server made for the primary key: the model keeps it as the
// entity's key index, not as an index of its own.
bool IsPrimaryKeyIndex(const cTableRows& rows, const cIndexRows& index) {
  if (rows.primaryKey.empty() || !index.unique) return false;
  if (!rows.primaryKeyName.empty() && index.name == rows.primaryKeyName) return true;
  if (index.name == "PRIMARY") return true;  // MySQL / MariaDB
  // SQLite's automatic index of the key.
  if (index.name.rfind("sqlite_autoindex_", 0) != 0) return false;
  if (index.columns.size() != rows.primaryKey.size()) return false;
  for (std::size_t i = 0; i < index.columns.size(); ++i)
    if (index.columns[i].column != rows.primaryKey[i].column) return false;
  return true;
}

// MySQL / MariaDB give every foreign key an index of its columns, named after
// the key, when no index serves it: the server's, not the designer's.
bool IsForeignKeyIndex(const cTableRows& rows, const cIndexRows& index) {
  if (index.unique) return false;
  for (const cForeignKeyRows& key : rows.foreignKeys) {
    if (key.name != index.name || key.columns.size() != index.columns.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < index.columns.size(); ++i)
      same = same && index.columns[i].column == key.columns[i].second.first;
    if (same) return true;
  }
  return false;
}

// The catalogue's texts (UTF-8) become model texts as they enter the tree.
void BuildTree(cScriptNode* root, std::vector<cTableRows>& tables, int32_t server,
               std::size_t& passedOver) {
  std::unordered_set<std::string> read;
  for (const cTableRows& rows : tables) read.insert(TableKey(rows.table.schema, rows.table.name));
  for (cTableRows& rows : tables) {
    cScriptNode* table = AppendNode(root, NODE_TABLE, ModelTextOfUtf8(rows.table.name));
    for (const auto& column : rows.columns) {
      cScriptNode* node = AppendNode(table, NODE_COLUMN, ModelTextOfUtf8(column.name));
      AppendNode(node, NODE_TYPE, ModelTextOfUtf8(CatalogueTypeText(column.type, server)));
      AppendNode(node, NODE_OPTION,
                 ModelTextOfUtf8(ColumnOption(column.notNull, column.defaultText)));
    }
    if (!rows.primaryKey.empty()) {
      // MySQL calls every key PRIMARY: the model then names it after its table.
      const std::string name = rows.primaryKeyName == "PRIMARY" ? "" : rows.primaryKeyName;
      cScriptNode* key = AppendNode(table, NODE_PRIMARY_KEY, ModelTextOfUtf8(name));
      for (const cKeyColumn& c : rows.primaryKey)
        AppendNode(key, NODE_COLUMN, ModelTextOfUtf8(c.column));
    }
    for (const cIndexRows& index : rows.indexes) {
      if (IsPrimaryKeyIndex(rows, index)) continue;
      if (server == SERVER_MYSQL && IsForeignKeyIndex(rows, index)) continue;
      bool expression = false;
      for (const cIndexColumn& c : index.columns) expression = expression || c.column.empty();
      if (expression || index.columns.empty()) {
        ++passedOver;
        continue;
      }
      cScriptNode* node = AppendNode(table, NODE_INDEX, ModelTextOfUtf8(index.name));
      AppendNode(node, NODE_OPTION, index.unique ? "UNIQUE" : "NON UNIQUE");
      AppendNode(node, NODE_STORAGE, index.clustered ? "CLUSTERED" : "BTREE");
      for (const cIndexColumn& c : index.columns)
        AppendNode(AppendNode(node, NODE_COLUMN, ModelTextOfUtf8(c.column)), NODE_OPTION,
                   c.descending ? "DESC" : "ASC");
    }
    for (const cForeignKeyRows& key : rows.foreignKeys) {
      // A parent outside the schema read has no entity to be the parent.
      if (!read.count(TableKey(key.parentSchema, key.parentTable))) {
        ++passedOver;
        continue;
      }
      cScriptNode* node = AppendNode(table, NODE_FOREIGN_KEY, ModelTextOfUtf8(key.name));
      for (const auto& c : key.columns)
        AppendNode(node, NODE_COLUMN, ModelTextOfUtf8(c.second.first));
      cScriptNode* references = AppendNode(node, NODE_REFERENCES, ModelTextOfUtf8(key.parentTable));
      // Without the parent's columns (SQLite's REFERENCES t) the key pairs with
      // the parent's primary key by position.
      bool named = true;
      for (const auto& c : key.columns) named = named && !c.second.second.empty();
      if (named)
        for (const auto& c : key.columns)
          AppendNode(references, NODE_COLUMN, ModelTextOfUtf8(c.second.second));
      AppendNode(node, NODE_DELETE_RULE, DeleteRuleText(key.deleteRule));
    }
  }
}

}  // namespace

bool ReadLiveModel(const cLiveSource& source, cReverseSummary& summary, std::string& error,
                   const cLiveReadOptions& options) {
  cOdbcConnection connection;
  if (!connection.Open(source, error)) return false;
  const int32_t server = ServerOfDbms(connection.InfoText(SQL_DBMS_NAME));
  // The whole catalogue is read before the model is touched.
  cCatalogueReader reader(connection, source.schema, server, !options.catalogueFunctionsOnly);
  if (!reader.Read(error)) return false;
  // The type names are looked up in the catalogue of the server they come from.
  if (server != 0) gModel.stamp.server = server;
  BuildDataTypes();
  std::size_t passedOver = 0;
  cScriptContext context;
  cScriptTree root(NewScriptNode());
  BuildTree(root.get(), reader.Tables(), server, passedOver);
  SortScriptTree(root.get());
  ResolveScript(context, root.get());
  ImportScriptTree(context, root.get());
  PlaceNewModel();  // arranged as a script's import is; on the grid when the layout refuses
  summary = SummarizeImport(context);
  summary.passedOver += passedOver;
  return true;
}
