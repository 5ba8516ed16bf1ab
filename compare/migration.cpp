// The migration script, in phases: keys and indexes that go or must be made
// again are dropped; tables and columns are renamed; new tables are created;
// columns are added, changed and dropped (SQLite: tables rebuilt); removed
// tables are dropped; then primary keys, indexes and foreign keys are made.
#include "compare/migration.h"

#include <algorithm>
#include <set>
#include <unordered_map>

#include "generators/sql_script.h"
#include "model/model.h"
#include "model/sqlname.h"

namespace {

struct cMigration {
  const cSchema& oldSchema;
  const cSchema& newSchema;
  const cSchemaDiff& diff;
  bool destructive;
  int32_t server;
  const char* terminator;
  std::string out;

  std::string Fold(std::string_view name) const { return FoldedName(name, server); }
  void Name(std::string_view name) { AppendSqlName(out, name, server); }
  void End() {
    out += terminator;
    out += "\r\n";
  }
  void Comment(const std::string& text) {
    out += "-- ";
    for (char c : text) out += (c == '\r' || c == '\n') ? ' ' : c;
    out += "\r\n";
  }
  // A statement that may lose data: written under its mark, or only named.
  bool MayLose(const std::string& what) {
    Comment((destructive ? "may lose data: " : "left out, may lose data: ") + what);
    return destructive;
  }
  void AlterTable(std::string_view table) {
    out += "ALTER TABLE ";
    Name(table);
    out += ' ';
  }
};

bool IsSqlServerLike(int32_t server) {
  return server == SERVER_MSSQL || server == SERVER_SYBASE;
}

// A name inside a string literal of Transact-SQL: delimited, quotes doubled.
// A new name for sp_rename, which takes it as it stands: undelimited, quotes doubled.
std::string LiteralNewName(std::string_view name) {
  std::string out = "'";
  for (char c : name) out += c == '\'' ? std::string("''") : std::string(1, c);
  return out + "'";
}

std::string LiteralName(std::string_view name, int32_t server) {
  std::string delimited;
  AppendSqlName(delimited, name, server);
  std::string out = "'";
  for (char c : delimited) out += c == '\'' ? std::string("''") : std::string(1, c);
  return out + "'";
}

// Per table of the new schema: what the script does to it.
struct cTablePlan {
  const cTableDiff* diff = nullptr;
  std::set<std::string> affected;  // folded old names of columns changed or dropped
  bool dropKey = false;            // the old primary key goes (and is made again if any)
  bool rebuild = false;            // SQLite: the table is made anew
  bool leftOut = false;            // SQLite: the rebuild may lose data and is not written
};

const cColumn* NewColumn(const cSchemaTable& t, int pos) {
  const cEntity* e = gModel.entities.Find(t.entityId);
  if (!e || pos < 0 || pos >= e->ColumnCount()) return nullptr;
  return &e->columns[static_cast<std::size_t>(pos)];
}

void DropForeignKey(cMigration& m, const cSchemaForeignKey& k) {
  m.AlterTable(k.child);
  m.out += m.server == SERVER_MYSQL || m.server == SERVER_SQLBASE ? "DROP FOREIGN KEY "
                                                                  : "DROP CONSTRAINT ";
  m.Name(k.name);
  m.End();
}

void DropIndex(cMigration& m, const cSchemaIndex& x) {
  m.out += "DROP INDEX ";
  if (m.server == SERVER_SYBASE) {
    m.Name(x.table);
    m.out += '.';
  }
  m.Name(x.name);
  if (m.server == SERVER_MSSQL || m.server == SERVER_MYSQL) {
    m.out += " ON ";
    m.Name(x.table);
  }
  m.End();
}

void DropPrimaryKey(cMigration& m, const cSchemaTable& t) {
  if (m.server == SERVER_POSTGRESQL) {
    m.AlterTable(t.name);
    m.out += "DROP CONSTRAINT ";
    m.Name(t.primaryKeyName.empty() ? t.name + "_pkey" : t.primaryKeyName);
    m.End();
    return;
  }
  if (m.server == SERVER_MYSQL || m.server == SERVER_ORACLE || m.server == SERVER_SQLBASE) {
    m.AlterTable(t.name);
    m.out += "DROP PRIMARY KEY";
    // Oracle: the key's index was made by a statement of its own.
    if (m.server == SERVER_ORACLE) m.out += " DROP INDEX";
    m.End();
  } else if (IsSqlServerLike(m.server)) {
    // The key constraint has the server's own name: look it up.
    if (m.server == SERVER_MSSQL)
      m.out +=
          "DECLARE @name sysname\r\nSELECT @name = name FROM sys.key_constraints WHERE type = 'PK'"
          " AND parent_object_id = OBJECT_ID(" +
          LiteralName(t.name, m.server) + ")\r\n";
    else
      m.out +=
          "declare @name varchar(255)\r\nselect @name = name from sysindexes where id = "
          "object_id(" +
          LiteralName(t.name, m.server) + ") and status & 2048 = 2048\r\n";
    m.out += "EXEC ('ALTER TABLE ";
    std::string table;
    AppendSqlName(table, t.name, m.server);
    for (char c : table) m.out += c == '\'' ? std::string("''") : std::string(1, c);
    m.out += " DROP CONSTRAINT ' + @name)";
    m.End();
  }
  // The unique index the script made beside the key, where it made one.
  if (m.server != SERVER_POSTGRESQL && m.server != SERVER_MYSQL && m.server != SERVER_ORACLE &&
      !t.primaryKeyName.empty()) {
    cSchemaIndex index;
    index.name = t.primaryKeyName;
    index.table = t.name;
    DropIndex(m, index);
  }
}

void RenameTable(cMigration& m, const std::string& from, const std::string& to) {
  if (IsSqlServerLike(m.server)) {
    m.out += "EXEC sp_rename " + LiteralName(from, m.server) + ", " + LiteralNewName(to);
  } else {
    m.AlterTable(from);
    m.out += "RENAME TO ";
    m.Name(to);
  }
  m.End();
}

void RenameColumn(cMigration& m, const std::string& table, const std::string& from,
                  const std::string& to) {
  if (IsSqlServerLike(m.server)) {
    std::string qualified;
    AppendSqlName(qualified, table, m.server);
    qualified += '.';
    AppendSqlName(qualified, from, m.server);
    std::string literal = "'";
    for (char c : qualified) literal += c == '\'' ? std::string("''") : std::string(1, c);
    m.out += "EXEC sp_rename " + literal + "', " + LiteralNewName(to);
    if (m.server == SERVER_MSSQL) m.out += ", 'COLUMN'";
  } else {
    m.AlterTable(table);
    m.out += "RENAME COLUMN ";
    m.Name(from);
    m.out += " TO ";
    m.Name(to);
  }
  m.End();
}

void AddColumn(cMigration& m, const std::string& table, const cColumn& column) {
  m.AlterTable(table);
  const bool parenthesised = m.server == SERVER_ORACLE;
  m.out += m.server == SERVER_POSTGRESQL || m.server == SERVER_MYSQL || m.server == SERVER_SQLITE
               ? "ADD COLUMN "
           : parenthesised ? "ADD ("
                           : "ADD ";
  AppendColumnDefinition(m.out, column, m.server);
  if (parenthesised) m.out += ')';
  m.End();
}

// The column's type (typeStep) or its NULL rule to that of `column`.
void ChangeColumn(cMigration& m, const std::string& table, const cColumn& column, bool typeStep) {
  const std::string name(column.ScriptName());
  const bool notNull = (column.flags & COL_NOT_NULL) != 0;
  m.AlterTable(table);
  switch (m.server) {
    case SERVER_POSTGRESQL:
      m.out += "ALTER COLUMN ";
      m.Name(name);
      if (typeStep) {
        m.out += " TYPE ";
        m.out += column.TypeText() ? column.TypeText() : "";
        m.out += " USING ";
        m.Name(name);
        m.out += "::";
        m.out += column.TypeText() ? column.TypeText() : "";
      } else {
        m.out += notNull ? " SET NOT NULL" : " DROP NOT NULL";
      }
      break;
    case SERVER_ORACLE:
    case SERVER_SQLBASE:
      // Oracle refuses a NULL rule that the column already has, so each step
      // states only its own part.
      m.out += m.server == SERVER_ORACLE ? "MODIFY (" : "MODIFY ";
      m.Name(name);
      m.out += ' ';
      if (typeStep)
        m.out += column.TypeText() ? column.TypeText() : "";
      else
        m.out += notNull ? "NOT NULL" : "NULL";
      if (m.server == SERVER_ORACLE) m.out += ')';
      break;
    default:
      m.out += m.server == SERVER_MSSQL   ? "ALTER COLUMN "
               : m.server == SERVER_MYSQL ? "MODIFY COLUMN "
                                          : "MODIFY ";
      AppendColumnDefinition(m.out, column, m.server);
      break;
  }
  m.End();
}

void DropColumn(cMigration& m, const std::string& table, const std::string& column) {
  m.AlterTable(table);
  m.out += m.server == SERVER_SYBASE || m.server == SERVER_SQLBASE ? "DROP " : "DROP COLUMN ";
  m.Name(column);
  m.End();
}

// The column changes of a table that keeps its shape (every server but SQLite).
void AlterColumns(cMigration& m, const cTableDiff& t) {
  const cSchemaTable& o = m.oldSchema.tables[static_cast<std::size_t>(t.oldTable)];
  const cSchemaTable& n = m.newSchema.tables[static_cast<std::size_t>(t.newTable)];
  for (const cDifference& d : t.items) {
    if (d.item != DIFF_COLUMN) continue;
    if (d.kind == DIFF_ADDED) {
      const cColumn* c = NewColumn(n, d.newPos);
      if (!c) continue;
      cColumn nullable = *c;
      nullable.flags &= static_cast<uint16_t>(~COL_NOT_NULL);
      AddColumn(m, n.name, nullable);
      if (c->flags & COL_NOT_NULL) {
        if (m.MayLose("NOT NULL on " + n.name + "." + d.name +
                      ", which holds NULL in every row there is"))
          ChangeColumn(m, n.name, *c, false);
      }
    } else if (d.kind == DIFF_CHANGED) {
      const cColumn* c = NewColumn(n, d.newPos);
      if (!c) continue;
      const cSchemaColumn& oc = o.columns[static_cast<std::size_t>(d.oldPos)];
      const cSchemaColumn& nc = n.columns[static_cast<std::size_t>(d.newPos)];
      cColumn typed = *c;  // the new type, the old NULL rule
      typed.flags =
          static_cast<uint16_t>((c->flags & ~COL_NOT_NULL) | (oc.notNull ? COL_NOT_NULL : 0));
      if ((d.changes & (CHG_TYPE | CHG_LENGTH | CHG_DECIMALS)) &&
          (!TypeChangeMayLose(oc, nc, m.server) ||
           m.MayLose(oc.typeText + " -> " + nc.typeText + " of " + n.name + "." + d.name)))
        ChangeColumn(m, n.name, typed, true);
      if (d.changes & CHG_NULL) {
        if (!nc.notNull || m.MayLose("NOT NULL on " + n.name + "." + d.name))
          ChangeColumn(m, n.name, *c, false);
      }
      if (d.changes & CHG_DEFAULT)
        m.Comment("the default mark of " + n.name + "." + d.name +
                  " changed; the script holds no default values, so nothing is changed");
    }
  }
  for (const cDifference& d : t.items)
    if (d.item == DIFF_COLUMN && d.kind == DIFF_REMOVED &&
        m.MayLose("drop column " + n.name + "." + d.name))
      DropColumn(m, n.name, d.name);
}

// SQLite: the table made anew under the new definition, the rows copied.
void RebuildTable(cMigration& m, const cTableDiff& t) {
  const cSchemaTable& n = m.newSchema.tables[static_cast<std::size_t>(t.newTable)];
  const cEntity* e = gModel.entities.Find(n.entityId);
  if (!e) return;
  std::string losses;
  for (const cDifference& d : t.items)
    if (d.destructive)
      losses += (losses.empty() ? "" : ", ") + std::string(DiffKindText(d.kind)) + " column " +
                d.name + (d.detail.empty() ? "" : " (" + d.detail + ")");
  m.Comment("rebuild of " + n.name + ": the new table, the rows copied, the old one dropped");
  if (!losses.empty() && !m.MayLose("rebuild of " + n.name + ": " + losses)) return;
  // Columns of both, by their names after the renames ran.
  std::vector<std::string> shared;
  for (const cSchemaColumn& nc : n.columns) {
    bool added = false;
    for (const cDifference& d : t.items)
      if (d.item == DIFF_COLUMN && d.kind == DIFF_ADDED && m.Fold(d.name) == m.Fold(nc.name))
        added = true;
    if (!added) shared.push_back(nc.name);
  }
  const std::string temporary = "kdm_new_" + n.name;
  AppendCreateTableStatement(m.out, *e, m.server, temporary);
  m.out += "INSERT INTO ";
  m.Name(temporary);
  m.out += " (";
  std::string list;
  for (std::size_t i = 0; i < shared.size(); ++i) {
    if (i) list += ", ";
    AppendSqlName(list, shared[i], m.server);
  }
  m.out += list + ")\r\n   SELECT " + list + " FROM ";
  m.Name(n.name);
  m.End();
  m.out += "DROP TABLE ";
  m.Name(n.name);
  m.End();
  RenameTable(m, temporary, n.name);
}

// Tables in an order where every parent (among `tables`) comes before its
// children in `keys`; self-joins and parents outside the set are passed over.
std::vector<int> ParentsFirst(const cSchema& schema, const std::vector<int>& tables,
                              int32_t server) {
  std::vector<int> order;
  std::set<int> placed;
  std::vector<int> rest = tables;
  while (!rest.empty()) {
    std::vector<int> next;
    for (int t : rest) {
      const std::string name = FoldedName(schema.tables[static_cast<std::size_t>(t)].name, server);
      bool ready = true;
      for (const cSchemaForeignKey& k : schema.foreignKeys) {
        if (FoldedName(k.child, server) != name || FoldedName(k.parent, server) == name) continue;
        for (int p : rest)
          if (p != t && !placed.count(p) &&
              FoldedName(schema.tables[static_cast<std::size_t>(p)].name, server) ==
                  FoldedName(k.parent, server))
            ready = false;
      }
      if (ready) {
        order.push_back(t);
        placed.insert(t);
      } else {
        next.push_back(t);
      }
    }
    if (next.size() == rest.size()) {  // a cycle: the rest in their order
      order.insert(order.end(), next.begin(), next.end());
      break;
    }
    rest.swap(next);
  }
  return order;
}

}  // namespace

std::string BuildMigrationScript(const cSchema& oldSchema, const cSchema& newSchema,
                                 const cSchemaDiff& diff, bool destructive) {
  const int32_t server = newSchema.server;
  cMigration m{oldSchema, newSchema, diff, destructive, server, SqlTerminator(server), {}};
  const bool sqlite = SqlKeysInline(server);
  m.Comment("Changes a database made from the old model into the new one (" +
            std::string(ServerName(server)) + "): " + std::to_string(diff.Count()) +
            (diff.Count() == 1 ? " difference" : " differences") +
            (destructive ? ", changes that may lose data included" : ""));
  m.out += "\r\n";
  if (diff.Empty()) return m.out;

  // What happens to each table of the new schema.
  std::vector<cTablePlan> plans(newSchema.tables.size());
  std::vector<int> addedTables;
  std::vector<int> removedTables;  // old positions
  for (const cTableDiff& t : diff.tables) {
    if (t.kind == DIFF_REMOVED) {
      removedTables.push_back(t.oldTable);
      continue;
    }
    cTablePlan& plan = plans[static_cast<std::size_t>(t.newTable)];
    plan.diff = &t;
    if (t.kind == DIFF_ADDED) {
      addedTables.push_back(t.newTable);
      continue;
    }
    const cSchemaTable& o = oldSchema.tables[static_cast<std::size_t>(t.oldTable)];
    for (const cDifference& d : t.items) {
      if (d.item == DIFF_COLUMN && d.kind != DIFF_ADDED &&
          (d.kind == DIFF_REMOVED ||
           (d.changes & (CHG_TYPE | CHG_LENGTH | CHG_DECIMALS | CHG_NULL))))
        plan.affected.insert(m.Fold(o.columns[static_cast<std::size_t>(d.oldPos)].name));
      if (d.item == DIFF_PRIMARY_KEY && !o.primaryKey.empty()) plan.dropKey = true;
      if (sqlite && (d.item == DIFF_PRIMARY_KEY || d.item == DIFF_FOREIGN_KEY ||
                     (d.item == DIFF_COLUMN && d.kind == DIFF_REMOVED) ||
                     (d.item == DIFF_COLUMN && d.kind == DIFF_CHANGED &&
                      (d.changes & ~(CHG_RENAME | CHG_DEFAULT)) != 0)))
        plan.rebuild = true;
    }
    for (const std::string& k : o.primaryKey)
      if (plan.affected.count(m.Fold(k))) plan.dropKey = true;
    if (sqlite) {
      // A column SQLite's ADD COLUMN cannot take: NOT NULL without a default, a key.
      for (const cDifference& d : t.items)
        if (d.item == DIFF_COLUMN && d.kind == DIFF_ADDED) {
          const cSchemaColumn& nc = newSchema.tables[static_cast<std::size_t>(t.newTable)]
                                        .columns[static_cast<std::size_t>(d.newPos)];
          if (nc.notNull || nc.primaryKey) plan.rebuild = true;
        }
      // The table and its indexes stay as they are when its rebuild is left out.
      for (const cDifference& d : t.items)
        if (plan.rebuild && d.destructive && !destructive) plan.leftOut = true;
    }
  }
  // The plan of an old table that stays; nullptr for one removed. An
  // unchanged table's plan has no diff.
  std::unordered_map<std::string, int> oldByName;
  for (std::size_t i = 0; i < oldSchema.tables.size(); ++i)
    oldByName.emplace(m.Fold(oldSchema.tables[i].name), static_cast<int>(i));
  auto planOfOld = [&](const std::string& oldTable) -> const cTablePlan* {
    auto it = oldByName.find(m.Fold(oldTable));
    if (it == oldByName.end()) return nullptr;
    const int n = diff.newTableOfOld[static_cast<std::size_t>(it->second)];
    return n < 0 ? nullptr : &plans[static_cast<std::size_t>(n)];
  };

  // Foreign keys and indexes of the old schema that go, or go and come back.
  std::vector<bool> remakeKey(newSchema.foreignKeys.size(), false);
  std::vector<bool> remakeIndex(newSchema.indexes.size(), false);
  if (sqlite) {
    m.out += "PRAGMA foreign_keys = OFF;\r\nBEGIN TRANSACTION;\r\n\r\n";
  } else if (server == SERVER_POSTGRESQL) {
    m.out += "BEGIN;\r\n\r\n";
  }
  // The old indexes that go: listed as removed or changed, or on a changed column.
  std::vector<bool> dropIndex(oldSchema.indexes.size(), false);
  for (std::size_t i = 0; i < oldSchema.indexes.size(); ++i) {
    const cSchemaIndex& x = oldSchema.indexes[i];
    const cTablePlan* plan = planOfOld(x.table);
    if (!plan || !plan->diff || plan->leftOut) continue;  // dropped with its table, or unchanged
    const int j = diff.newIndexOfOld[i];
    // An index only one side has but not listed is a foreign key's own (MySQL).
    bool drop = false;
    for (const cDifference& d : plan->diff->items)
      if (d.item == DIFF_INDEX && d.oldPos == static_cast<int>(i)) drop = true;
    if (j >= 0)
      for (const cSchemaIndexColumn& c : x.columns)
        if (plan->affected.count(m.Fold(c.name))) drop = true;
    if (j >= 0 && (drop || plan->rebuild)) remakeIndex[static_cast<std::size_t>(j)] = true;
    dropIndex[i] = drop && !plan->rebuild;  // a rebuilt table's go with it
  }
  // InnoDB refuses to drop an index a foreign key leads with: such a key goes first.
  auto needsDroppedIndex = [&](const cSchemaForeignKey& k) {
    if (server != SERVER_MYSQL) return false;
    for (std::size_t i = 0; i < oldSchema.indexes.size(); ++i) {
      const cSchemaIndex& x = oldSchema.indexes[i];
      if (!dropIndex[i] || m.Fold(x.table) != m.Fold(k.child) ||
          x.columns.size() < k.columns.size())
        continue;
      bool leads = !k.columns.empty();
      for (std::size_t c = 0; c < k.columns.size() && leads; ++c)
        leads = m.Fold(x.columns[c].name) == m.Fold(k.columns[c]);
      if (leads) return true;
    }
    return false;
  };
  if (!sqlite) {
    for (std::size_t i = 0; i < oldSchema.foreignKeys.size(); ++i) {
      const cSchemaForeignKey& k = oldSchema.foreignKeys[i];
      const int j = diff.newKeyOfOld[i];
      const cTablePlan* child = planOfOld(k.child);
      const cTablePlan* parent = planOfOld(k.parent);
      bool drop = j < 0 || !child || !parent;
      if (!drop) {
        if (child->diff)
          for (const cDifference& d : child->diff->items)
            if (d.item == DIFF_FOREIGN_KEY && d.oldPos == static_cast<int>(i)) drop = true;
        for (const std::string& c : k.columns)
          if (child->affected.count(m.Fold(c))) drop = true;
        for (const std::string& c : k.parentColumns)
          if (parent->affected.count(m.Fold(c))) drop = true;
        if (parent->dropKey || needsDroppedIndex(k)) drop = true;
        if (drop) remakeKey[static_cast<std::size_t>(j)] = true;
      }
      // A removed table keeps its keys while its drop is left out.
      if (!child && !destructive) drop = false;
      if (drop) DropForeignKey(m, k);
    }
  }
  for (std::size_t i = 0; i < oldSchema.indexes.size(); ++i)
    if (dropIndex[i]) DropIndex(m, oldSchema.indexes[i]);
  if (!sqlite)
    for (std::size_t n = 0; n < plans.size(); ++n)
      if (plans[n].dropKey) {
        const cTableDiff* t = plans[n].diff;
        DropPrimaryKey(m, oldSchema.tables[static_cast<std::size_t>(t->oldTable)]);
      }

  // Renames, so that every later statement uses the new names.
  for (const cTableDiff& t : diff.tables) {
    if (t.kind != DIFF_CHANGED) continue;
    if (m.Fold(t.oldName) != m.Fold(t.name)) RenameTable(m, t.oldName, t.name);
    const cSchemaTable& o = oldSchema.tables[static_cast<std::size_t>(t.oldTable)];
    for (const cDifference& d : t.items)
      if (d.item == DIFF_COLUMN && d.kind == DIFF_CHANGED && (d.changes & CHG_RENAME))
        RenameColumn(m, t.name, o.columns[static_cast<std::size_t>(d.oldPos)].name, d.name);
  }
  m.out += "\r\n";

  for (int n : ParentsFirst(newSchema, addedTables, server)) {
    const cEntity* e = gModel.entities.Find(newSchema.tables[static_cast<std::size_t>(n)].entityId);
    if (!e) continue;
    AppendCreateTableStatement(m.out, *e, server);
    AppendPrimaryKeyStatements(m.out, *e, server);
  }

  for (std::size_t n = 0; n < plans.size(); ++n) {
    const cTablePlan& plan = plans[n];
    if (!plan.diff || plan.diff->kind != DIFF_CHANGED) continue;
    if (plan.rebuild) {
      RebuildTable(m, *plan.diff);
    } else if (sqlite) {
      const cSchemaTable& t = newSchema.tables[n];
      for (const cDifference& d : plan.diff->items)
        if (d.item == DIFF_COLUMN && d.kind == DIFF_ADDED)
          if (const cColumn* c = NewColumn(t, d.newPos)) AddColumn(m, t.name, *c);
    } else {
      AlterColumns(m, *plan.diff);
    }
  }

  // Children first.
  std::vector<int> drops = ParentsFirst(oldSchema, removedTables, server);
  std::reverse(drops.begin(), drops.end());
  for (int o : drops) {
    const std::string& name = oldSchema.tables[static_cast<std::size_t>(o)].name;
    if (!m.MayLose("drop table " + name + " with its rows")) continue;
    m.out += "DROP TABLE ";
    m.Name(name);
    m.End();
  }
  m.out += "\r\n";

  if (!sqlite)
    for (std::size_t n = 0; n < plans.size(); ++n) {
      const cTablePlan& plan = plans[n];
      if (!plan.diff || plan.diff->kind != DIFF_CHANGED) continue;
      bool keyChanged = plan.dropKey;
      for (const cDifference& d : plan.diff->items)
        if (d.item == DIFF_PRIMARY_KEY && d.kind == DIFF_ADDED) keyChanged = true;
      if (!keyChanged) continue;
      if (const cEntity* e = gModel.entities.Find(newSchema.tables[n].entityId))
        AppendPrimaryKeyStatements(m.out, *e, server);
    }

  // What is made: marked for making again, listed as added or changed, or of an added table.
  std::vector<bool> makeIndex = remakeIndex;
  std::vector<bool> makeKey = remakeKey;
  std::unordered_map<std::string, int> newByName;
  for (std::size_t n = 0; n < newSchema.tables.size(); ++n)
    newByName.emplace(m.Fold(newSchema.tables[n].name), static_cast<int>(n));
  for (const cTableDiff& t : diff.tables)
    for (const cDifference& d : t.items) {
      if (d.newPos < 0) continue;
      if (d.item == DIFF_INDEX) makeIndex[static_cast<std::size_t>(d.newPos)] = true;
      if (d.item == DIFF_FOREIGN_KEY) makeKey[static_cast<std::size_t>(d.newPos)] = true;
    }
  auto ofAddedTable = [&](const std::string& table) {
    auto it = newByName.find(m.Fold(table));
    if (it == newByName.end()) return false;
    const cTableDiff* t = plans[static_cast<std::size_t>(it->second)].diff;
    return t && t->kind == DIFF_ADDED;
  };
  auto ofLeftOutTable = [&](const std::string& table) {
    auto it = newByName.find(m.Fold(table));
    return it != newByName.end() && plans[static_cast<std::size_t>(it->second)].leftOut;
  };
  for (std::size_t j = 0; j < newSchema.indexes.size(); ++j) {
    const cSchemaIndex& x = newSchema.indexes[j];
    if ((!makeIndex[j] && !ofAddedTable(x.table)) || ofLeftOutTable(x.table)) continue;
    if (const cIndex* index = gModel.indexes.Find(x.indexId))
      index->AppendIndexStatement(m.out, m.terminator, server);
  }
  if (!sqlite)
    for (std::size_t j = 0; j < newSchema.foreignKeys.size(); ++j) {
      const cSchemaForeignKey& k = newSchema.foreignKeys[j];
      if (!makeKey[j] && !ofAddedTable(k.child)) continue;
      if (const cRelationship* r = gModel.relationships.Find(k.relationshipId))
        AppendForeignKeyStatement(m.out, *r, server);
    }
  m.out += "\r\n";
  if (sqlite) {
    m.out += "PRAGMA foreign_key_check;\r\nCOMMIT;\r\nPRAGMA foreign_keys = ON;\r\n";
  } else if (server == SERVER_POSTGRESQL) {
    m.out += "COMMIT;\r\n";
  }
  return std::move(m.out);
}
