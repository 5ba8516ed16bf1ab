// The catalogue of a live source read into a script tree like the one the
// script reader builds (tables with their columns, primary keys, indexes and
// foreign keys), which then goes through the script import's own resolution and
// import, so that a schema read live and the same schema read from its script
// give the same model.
//
// Each catalogue function is called once for the whole schema; a driver that
// refuses that (the standard lets SQLPrimaryKeys, SQLForeignKeys and
// SQLStatistics require a table name) or answers it with no row for any table is
// asked table by table.
#include <algorithm>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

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

class cCatalogueReader {
 public:
  cCatalogueReader(const cOdbcConnection& connection, const std::string& schema, int32_t server)
      : connection_(connection), schema_(schema), server_(server) {}

  bool Read(std::string& error) {
    return ReadTables(error) && ReadColumns(error) && ReadPrimaryKeys(error) &&
           ReadIndexes(error) && ReadForeignKeys(error);
  }
  std::vector<cTableRows>& Tables() { return tables_; }

 private:
  cTableRows* Find(const std::string& schema, const std::string& name) {
    auto found = byKey_.find(TableKey(schema, name));
    return found == byKey_.end() ? nullptr : &tables_[found->second];
  }

  bool Failed(const cOdbcStatement& statement, const char* what, std::string& error) {
    error = std::string("cannot read the catalogue (") + what + "): " + statement.Diagnostic();
    return false;
  }

  bool ReadTables(std::string& error) {
    cOdbcStatement s(connection_);
    std::string schema = schema_, pattern = "%", types = "TABLE";
    if (!s.Made() ||
        !Succeeded(SQLTables(s.Handle(), nullptr, 0, Arg(schema), ArgLength(schema), Arg(pattern),
                             ArgLength(pattern), Arg(types), ArgLength(types))))
      return Failed(s, "tables", error);
    while (s.Fetch()) {
      s.Text(1);
      cTableName name{s.Text(2), s.Text(3)};
      if (name.name.empty()) continue;
      // Schemas of the server's own, should a driver list them as tables.
      if (schema_.empty() && (name.schema == "information_schema" || name.schema == "pg_catalog" ||
                              name.schema == "sys" || name.schema == "INFORMATION_SCHEMA"))
        continue;
      if (!byKey_.emplace(TableKey(name.schema, name.name), tables_.size()).second) continue;
      tables_.push_back({name, {}, {}, {}, {}, {}});
    }
    // Catalogue order: by schema, then by name.
    std::vector<std::size_t> order(tables_.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      const cTableName& x = tables_[a].table;
      const cTableName& y = tables_[b].table;
      return x.schema != y.schema ? x.schema < y.schema : x.name < y.name;
    });
    std::vector<cTableRows> sorted;
    for (std::size_t i : order) sorted.push_back(std::move(tables_[i]));
    tables_ = std::move(sorted);
    byKey_.clear();
    for (std::size_t i = 0; i < tables_.size(); ++i)
      byKey_.emplace(TableKey(tables_[i].table.schema, tables_[i].table.name), i);
    return true;
  }

  bool ReadColumns(std::string& error) {
    cOdbcStatement s(connection_);
    std::string schema = schema_, table = "%", column = "%";
    if (!s.Made() ||
        !Succeeded(SQLColumns(s.Handle(), nullptr, 0, Arg(schema), ArgLength(schema), Arg(table),
                              ArgLength(table), Arg(column), ArgLength(column))))
      return Failed(s, "columns", error);
    SQLSMALLINT resultColumns = 0;
    SQLNumResultCols(s.Handle(), &resultColumns);
    while (s.Fetch()) {
      // Read in column order: a driver may give its fields only so.
      s.Text(1);
      std::string schemaName = s.Text(2), tableName = s.Text(3);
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
      cTableRows* rows = Find(schemaName, tableName);
      if (rows) rows->columns.push_back(std::move(row));
    }
    for (cTableRows& rows : tables_)
      std::stable_sort(rows.columns.begin(), rows.columns.end(),
                       [](const auto& a, const auto& b) { return a.position < b.position; });
    return true;
  }

  // Runs `call` for the whole schema (table argument nullptr), then table by
  // table for a driver that refuses that or finds nothing with it. `row` reads
  // one fetched row and says whether it belonged to a known table.
  template <typename Call, typename Row>
  bool ForWholeSchema(const char* what, Call call, Row row, std::string& error) {
    if (tables_.empty()) return true;
    {
      cOdbcStatement s(connection_);
      if (!s.Made()) return Failed(s, what, error);
      std::string schema = schema_;
      if (Succeeded(call(s.Handle(), schema, nullptr))) {
        bool any = false;
        while (s.Fetch()) any = row(s) || any;
        if (any) return true;
      }
    }
    cOdbcStatement s(connection_);
    if (!s.Made()) return Failed(s, what, error);
    for (cTableRows& rows : tables_) {
      std::string schema = rows.table.schema, table = rows.table.name;
      if (!Succeeded(call(s.Handle(), schema, &table))) return Failed(s, what, error);
      while (s.Fetch()) row(s);
      s.Close();
    }
    return true;
  }

  bool ReadPrimaryKeys(std::string& error) {
    auto call = [](SQLHSTMT h, std::string& schema, std::string* table) {
      return SQLPrimaryKeys(h, nullptr, 0, Arg(schema), ArgLength(schema),
                            table ? Arg(*table) : nullptr, table ? ArgLength(*table) : 0);
    };
    auto row = [&](cOdbcStatement& s) {
      s.Text(1);
      std::string schema = s.Text(2), table = s.Text(3), column = s.Text(4);
      long sequence = s.Number(5);
      std::string name = s.Text(6);
      cTableRows* rows = Find(schema, table);
      if (!rows) return false;
      // A row seen twice (the table asked for again) is not a second key column.
      for (const cKeyColumn& k : rows->primaryKey)
        if (k.column == column) return true;
      rows->primaryKey.push_back({column, sequence});
      rows->primaryKeyName = name;
      return true;
    };
    if (!ForWholeSchema("primary keys", call, row, error)) return false;
    for (cTableRows& rows : tables_)
      std::stable_sort(
          rows.primaryKey.begin(), rows.primaryKey.end(),
          [](const cKeyColumn& a, const cKeyColumn& b) { return a.sequence < b.sequence; });
    return true;
  }

  bool ReadIndexes(std::string& error) {
    auto call = [](SQLHSTMT h, std::string& schema, std::string* table) {
      return SQLStatistics(h, nullptr, 0, Arg(schema), ArgLength(schema),
                           table ? Arg(*table) : nullptr, table ? ArgLength(*table) : 0,
                           SQL_INDEX_ALL, SQL_QUICK);
    };
    auto row = [&](cOdbcStatement& s) {
      s.Text(1);
      std::string schema = s.Text(2), table = s.Text(3);
      long nonUnique = s.Number(4, 1);
      s.Text(5);
      std::string name = s.Text(6);
      long type = s.Number(7);
      long position = s.Number(8);
      std::string column = s.Text(9);
      std::string order = s.Text(10);
      cTableRows* rows = Find(schema, table);
      if (!rows) return false;
      if (type == SQL_TABLE_STAT || name.empty()) return true;
      // An index on an expression names no column: it has no place in the model.
      auto index = std::find_if(rows->indexes.begin(), rows->indexes.end(),
                                [&](const cIndexRows& i) { return i.name == name; });
      if (index == rows->indexes.end()) {
        rows->indexes.push_back({name, nonUnique == 0, type == SQL_INDEX_CLUSTERED, {}});
        index = rows->indexes.end() - 1;
      }
      for (const cIndexColumn& c : index->columns)
        if (c.position == position) return true;
      index->columns.push_back({column, position, order == "D"});
      return true;
    };
    if (!ForWholeSchema("indexes", call, row, error)) return false;
    for (cTableRows& rows : tables_)
      for (cIndexRows& index : rows.indexes)
        std::stable_sort(
            index.columns.begin(), index.columns.end(),
            [](const cIndexColumn& a, const cIndexColumn& b) { return a.position < b.position; });
    return true;
  }

  bool ReadForeignKeys(std::string& error) {
    auto call = [](SQLHSTMT h, std::string& schema, std::string* table) {
      return SQLForeignKeys(h, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, Arg(schema),
                            ArgLength(schema), table ? Arg(*table) : nullptr,
                            table ? ArgLength(*table) : 0);
    };
    auto row = [&](cOdbcStatement& s) {
      s.Text(1);
      std::string parentSchema = s.Text(2), parentTable = s.Text(3), parentColumn = s.Text(4);
      s.Text(5);
      std::string schema = s.Text(6), table = s.Text(7), column = s.Text(8);
      long sequence = s.Number(9);
      s.Text(10);
      int rule = static_cast<int>(s.Number(11, SQL_NO_ACTION));
      std::string name = s.Text(12);
      cTableRows* rows = Find(schema, table);
      if (!rows) return false;
      auto key = std::find_if(
          rows->foreignKeys.begin(), rows->foreignKeys.end(), [&](const cForeignKeyRows& k) {
            return k.name == name && k.parentTable == parentTable && k.parentSchema == parentSchema;
          });
      if (key == rows->foreignKeys.end()) {
        rows->foreignKeys.push_back({name, parentSchema, parentTable, rule, {}});
        key = rows->foreignKeys.end() - 1;
      }
      for (const auto& c : key->columns)
        if (c.first == sequence) return true;
      key->columns.push_back({sequence, {column, parentColumn}});
      return true;
    };
    if (!ForWholeSchema("foreign keys", call, row, error)) return false;
    for (cTableRows& rows : tables_) {
      for (cForeignKeyRows& key : rows.foreignKeys)
        std::stable_sort(key.columns.begin(), key.columns.end());
      std::stable_sort(
          rows.foreignKeys.begin(), rows.foreignKeys.end(),
          [](const cForeignKeyRows& a, const cForeignKeyRows& b) { return a.name < b.name; });
    }
    return true;
  }

  const cOdbcConnection& connection_;
  std::string schema_;
  int32_t server_;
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

void BuildTree(cScriptNode* root, std::vector<cTableRows>& tables, int32_t server,
               std::size_t& passedOver) {
  for (cTableRows& rows : tables) {
    cScriptNode* table = AppendNode(root, NODE_TABLE, rows.table.name);
    for (const auto& column : rows.columns) {
      cScriptNode* node = AppendNode(table, NODE_COLUMN, column.name);
      AppendNode(node, NODE_TYPE, CatalogueTypeText(column.type, server));
      AppendNode(node, NODE_OPTION, ColumnOption(column.notNull, column.defaultText));
    }
    if (!rows.primaryKey.empty()) {
      // MySQL calls every key PRIMARY: the model then names it after its table.
      const std::string name = rows.primaryKeyName == "PRIMARY" ? "" : rows.primaryKeyName;
      cScriptNode* key = AppendNode(table, NODE_PRIMARY_KEY, name);
      for (const cKeyColumn& c : rows.primaryKey) AppendNode(key, NODE_COLUMN, c.column);
    }
    for (const cIndexRows& index : rows.indexes) {
      if (IsPrimaryKeyIndex(rows, index)) continue;
      bool expression = false;
      for (const cIndexColumn& c : index.columns) expression = expression || c.column.empty();
      if (expression || index.columns.empty()) {
        ++passedOver;
        continue;
      }
      cScriptNode* node = AppendNode(table, NODE_INDEX, index.name);
      AppendNode(node, NODE_OPTION, index.unique ? "UNIQUE" : "NON UNIQUE");
      AppendNode(node, NODE_STORAGE, index.clustered ? "CLUSTERED" : "BTREE");
      for (const cIndexColumn& c : index.columns)
        AppendNode(AppendNode(node, NODE_COLUMN, c.column), NODE_OPTION,
                   c.descending ? "DESC" : "ASC");
    }
    for (const cForeignKeyRows& key : rows.foreignKeys) {
      // A parent outside the schema read has no entity to be the parent.
      bool inside = false;
      for (const cTableRows& other : tables)
        if (other.table.name == key.parentTable && other.table.schema == key.parentSchema)
          inside = true;
      if (!inside) {
        ++passedOver;
        continue;
      }
      cScriptNode* node = AppendNode(table, NODE_FOREIGN_KEY, key.name);
      for (const auto& c : key.columns) AppendNode(node, NODE_COLUMN, c.second.first);
      cScriptNode* references = AppendNode(node, NODE_REFERENCES, key.parentTable);
      for (const auto& c : key.columns) AppendNode(references, NODE_COLUMN, c.second.second);
      AppendNode(node, NODE_DELETE_RULE, DeleteRuleText(key.deleteRule));
    }
  }
}

}  // namespace

bool ReadLiveModel(const cLiveSource& source, cReverseSummary& summary, std::string& error) {
  cOdbcConnection connection;
  if (!connection.Open(source, error)) return false;
  const int32_t server = ServerOfDbms(connection.InfoText(SQL_DBMS_NAME));
  // The type names are looked up in the catalogue of the server they come from.
  const int32_t previousServer = gModel.stamp.server;
  if (server != 0) gModel.stamp.server = server;
  BuildDataTypes();
  cCatalogueReader reader(connection, source.schema, gModel.stamp.server);
  if (!reader.Read(error)) {
    gModel.stamp.server = previousServer;
    BuildDataTypes();
    return false;
  }
  std::size_t passedOver = 0;
  cScriptContext context;
  cScriptTree root(NewScriptNode());
  BuildTree(root.get(), reader.Tables(), server, passedOver);
  SortScriptTree(root.get());
  ResolveScript(context, root.get());
  ImportScriptTree(context, root.get());
  summary = SummarizeImport(context);
  summary.passedOver += passedOver;
  return true;
}
