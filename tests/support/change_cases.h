// A small deployed model and the changes a designer makes to it, one case per
// kind of difference the comparison knows, shared by the suites that compare
// two models, write the script between them and run it on real servers.
//
// The base model (any server): CUSTOMER (CUST_ID SMALLINT key, NAME
// VARCHAR(40) NOT NULL, EMAIL VARCHAR(60), CITY VARCHAR(30), SCORE
// numeric(8,2), CODE SMALLINT), ORDERS (ORDER_ID key, CUST_ID through the
// non-identifying REL_CUST_ORD, NOTE VARCHAR(20)), ORDER_LINE (ORDER_ID
// through the identifying cascade REL_ORD_LINE, LINE_NO SMALLINT key, QTY),
// NOTE_T (NOTE_ID key, BODY VARCHAR(20) NOT NULL), the indexes IX_CUST_NAME
// (NAME) and IX_ORD_NOTE (NOTE).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "compare/compare.h"
#include "model/model.h"
#include "tests/support/model_builders.h"

// Builds a four-table model in the global gModel and supplies edits to it, each with the
// difference lines a comparison should report. BuildCaseBase has to run before a case's change,
// since the edits find tables, columns, relationships and indexes by name in whatever gModel holds
// at that moment. ChangeLines turns a comparison's result into text, and ExpectedChangeLines gives
// the text to hold against it, adjusted for servers that see less. A lookup that finds nothing
// marks the running test as failed but does not stop it.
inline int16_t ChangeTypeId(int32_t server, const char* name, int16_t kind) {
  (void)server;
  const int16_t id = FindDataTypeByName(name, kind);
  EXPECT_NE(id, 0) << name;
  return id;
}

// The numeric type with precision and scale on the server.
inline int16_t ChangeNumericType(int32_t server) {
  // Oracle gets NUMBER, MySQL gets DECIMAL and every other server gets NUMERIC. The kind goes into
  // the lookup together with the name, so both have to fit.
  return ChangeTypeId(server,
                      server == SERVER_ORACLE  ? "NUMBER"
                      : server == SERVER_MYSQL ? "DECIMAL"
                                               : "NUMERIC",
                      TYPE_PRECISION);
}

inline int16_t ChangeVarcharType(int32_t server) {
  return ChangeTypeId(server, "VARCHAR", TYPE_LENGTH);
}

// The base asks for SMALLINT in CUST_ID, CODE and LINE_NO, which leaves the widening cases the
// default INTEGER to move to.
inline int16_t ChangeIntegerType(int32_t server, const char* name = "INTEGER") {
  return ChangeTypeId(server, name, TYPE_PLAIN);
}

// The attribute of the model with this physical name; nullptr (and a failure) when none.
inline cAttribute* ChangeAttribute(const std::string& physical) {
  // The first match wins, so a physical name should belong to one attribute only. A foreign key
  // column is found through its parent's attribute: CUST_ID serves both CUSTOMER and ORDERS.
  for (cAttribute* a : gModel.attributes)
    if (a->physicalName == physical) return a;
  ADD_FAILURE() << "no attribute " << physical;
  return nullptr;
}

// Matches the exact name and takes the first hit. Callers use the pointer at once, so the name
// must exist in the current model.
inline cRelationship* ChangeRelationship(const std::string& name) {
  for (cRelationship* r : gModel.relationships)
    if (r->name == name) return r;
  ADD_FAILURE() << "no relationship " << name;
  return nullptr;
}

inline cIndex* ChangeIndex(const std::string& name) {
  for (cIndex* x : gModel.indexes)
    if (x->name == name) return x;
  ADD_FAILURE() << "no index " << name;
  return nullptr;
}

// A new root attribute of its own for a column.
inline int16_t ChangeColumnAttribute(const std::string& name, int16_t type, int16_t length = 0,
                                     int16_t decimals = 0) {
  return MakeAttribute(name, type, length, decimals, "");
}

inline void BuildChangeBase(int32_t server) {
  StartEmptyModel();
  // Set straight after the reset and ahead of the first type lookup, because ChangeTypeId passes
  // only a name and a kind on to FindDataTypeByName, not the server.
  gModel.stamp.server = server;
  const int16_t small = ChangeIntegerType(server, "SMALLINT");
  const int16_t integer = ChangeIntegerType(server);
  const int16_t varchar = ChangeVarcharType(server);
  cEntity* customer = MakeEntity("CUSTOMER", 10, 10);
  customer->AddColumn(ChangeColumnAttribute("CUST_ID", small), COL_PRIMARY_KEY | COL_NOT_NULL);
  customer->AddColumn(ChangeColumnAttribute("NAME", varchar, 40), COL_NOT_NULL);
  customer->AddColumn(ChangeColumnAttribute("EMAIL", varchar, 60), 0);
  customer->AddColumn(ChangeColumnAttribute("CITY", varchar, 30), 0);
  customer->AddColumn(ChangeColumnAttribute("SCORE", ChangeNumericType(server), 8, 2), 0);
  customer->AddColumn(ChangeColumnAttribute("CODE", small), 0);
  cEntity* orders = MakeEntity("ORDERS", 200, 10);
  orders->AddColumn(ChangeColumnAttribute("ORDER_ID", integer), COL_PRIMARY_KEY | COL_NOT_NULL);
  orders->AddColumn(ChangeColumnAttribute("NOTE", varchar, 20), 0);
  // No AddColumn gives ORDERS its CUST_ID; the relationship brings it in from CUSTOMER's key, so
  // that key column has to be there already. The first 0 makes the relationship non-identifying.
  MakeRelationship(customer, orders, 0, 0, ACTION_RESTRICT, "REL_CUST_ORD");
  cEntity* line = MakeEntity("ORDER_LINE", 400, 10);
  line->AddColumn(ChangeColumnAttribute("LINE_NO", small), COL_PRIMARY_KEY | COL_NOT_NULL);
  line->AddColumn(ChangeColumnAttribute("QTY", integer), 0);
  // The 1 makes this one identifying, so ORDER_ID becomes part of ORDER_LINE's key next to
  // LINE_NO.
  MakeRelationship(orders, line, 1, 0, ACTION_CASCADE, "REL_ORD_LINE");
  cEntity* note = MakeEntity("NOTE_T", 10, 200);
  note->AddColumn(ChangeColumnAttribute("NOTE_ID", integer), COL_PRIMARY_KEY | COL_NOT_NULL);
  note->AddColumn(ChangeColumnAttribute("BODY", varchar, 20), COL_NOT_NULL);
  // Starts with a single column and no flags, so index_columns, index_order and index_unique each
  // have one property to alter.
  cIndex* byName = CreateIndex(gModel.nextIndexId, "IX_CUST_NAME", customer->id, 0);
  byName->AddIndexColumn(ChangeAttribute("NAME")->id, 0);
  cIndex* byNote = CreateIndex(gModel.nextIndexId, "IX_ORD_NOTE", orders->id, 0);
  byNote->AddIndexColumn(ChangeAttribute("NOTE")->id, 0);
}

// Length and decimals are replaced too, and become 0 when left out. A VARCHAR or numeric change
// must therefore pass them, while an integer change can omit them.
inline void ChangeColumnType(const std::string& column, int16_t type, int16_t length = 0,
                             int16_t decimals = 0) {
  cAttribute* a = ChangeAttribute(column);
  a->UpdateAttribute(a->logicalName, a->physicalName, type, length, decimals, a->description);
  // Rebuilds the text for every attribute and not just the updated one, so none keeps a type text
  // from before the change.
  for (cAttribute* other : gModel.attributes) other->BuildTypeText();
}

// Sets bits first and clears them afterwards, so a bit given in both masks ends up cleared. Flags
// in neither mask stay as they were.
inline void ChangeColumnFlags(const std::string& table, const std::string& column, uint16_t set,
                              uint16_t clear) {
  cEntity* e = FindEntityByTable(table);
  // The position is looked up by attribute id within this table and then used as an index, so the
  // column must already belong to the table. For a foreign key column that means calling this
  // after MakeRelationship.
  const int pos = e->ColumnPosition(ChangeAttribute(column)->id);
  e->SetColumnFlags(
      pos, static_cast<uint16_t>((e->columns[static_cast<std::size_t>(pos)].flags | set) & ~clear));
}

// ChangeCases fills this by position, so the order of the fields matters. A new field belongs at
// the end with a default, or the existing cases would put their values in the wrong places.
struct cChangeCase {
  // More than a label: ExpectedChangeLines and ExpectedDestructive test for "delete_rule" and the
  // prefix "narrow_", so renaming a case can change what is expected of it.
  const char* name;
  std::function<void(int32_t server)> change;  // applied to the base model
  // Written without regard to server; ExpectedChangeLines makes the exceptions. The order of the
  // lines counts, as ChangeLines puts each table line before its items.
  std::vector<std::string> expected;           // ChangeLines of the comparison
  // Agrees with the lines above: it is true in exactly those cases where an expected line ends in
  // " !".
  bool destructive;                            // some statement may lose data
  bool live;                                   // the case can be run on a database holding rows
  // One rename per line, the old name, a space and the new name, with a column written as
  // TABLE.COLUMN. Lines starting with # are remarks.
  const char* renames = "";                    // the rename map's text
  // Applied to the base model before the change, for the old model as well.
  std::function<void(int32_t server)> base = nullptr;
};

// The base model of the case: BuildChangeBase and the case's own base.
inline void BuildCaseBase(const cChangeCase& c, int32_t server) {
  // The common base comes first because a case's own base looks up tables in it. Most cases have
  // none, and an empty std::function tests as false.
  BuildChangeBase(server);
  if (c.base) c.base(server);
}

// "TABLE item NAME kind", with " !" where it may lose data.
inline std::vector<std::string> ChangeLines(const cSchemaDiff& diff) {
  std::vector<std::string> out;
  for (const cTableDiff& t : diff.tables) {
    // A table line is marked only when the whole table goes. Dropping CITY leaves "CUSTOMER table
    // changed" plain and puts the mark on the column's own line.
    out.push_back(t.name + " table " + DiffKindText(t.kind) + (t.kind == DIFF_REMOVED ? " !" : ""));
    for (const cDifference& d : t.items)
      out.push_back(t.name + " " + DiffItemText(d.item) + " " + d.name + " " +
                    DiffKindText(d.kind) + (d.destructive ? " !" : ""));
  }
  return out;
}

// What the comparison finds of the case on the server: Sybase ASE keeps no
// delete rule, and SQLite keeps any value whatever length a type declares.
inline std::vector<std::string> ExpectedChangeLines(const cChangeCase& c, int32_t server) {
  // Held as a std::string so that == compares the text and not two pointers.
  const std::string name = c.name;
  // With the rule not kept, the two models look the same, so even the "ORDERS table changed" line
  // must be absent.
  if (server == SERVER_SYBASE && name == "delete_rule") return {};
  std::vector<std::string> lines = c.expected;
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test. For narrow_varchar, "CUSTOMER column EMAIL changed !" loses its last two characters and
  // becomes "CUSTOMER column EMAIL changed".
  if (server == SERVER_SQLITE && name.rfind("narrow_", 0) == 0)
    for (std::string& line : lines)
      if (line.size() > 2 && line.compare(line.size() - 2, 2, " !") == 0)
        line.resize(line.size() - 2);
  return lines;
}
// Has to use the same exception as ExpectedChangeLines, or the flag and the marks would disagree
// on SQLite. The Sybase exception needs no counterpart, since delete_rule is not destructive
// anyway.
inline bool ExpectedDestructive(const cChangeCase& c, int32_t server) {
  if (server == SERVER_SQLITE && std::string(c.name).rfind("narrow_", 0) == 0) return false;
  return c.destructive;
}

// The functions capture nothing and look everything up when they run, so a case can be applied to
// a freshly built model as often as needed. Each case counts on the plain base and not on the
// edits of another.
inline std::vector<cChangeCase> ChangeCases() {
  return {
      {"add_table",
       [](int32_t server) {
         cEntity* ship = MakeEntity("SHIPMENT", 400, 200);
         ship->AddColumn(ChangeColumnAttribute("SHIP_ID", ChangeIntegerType(server)),
                         COL_PRIMARY_KEY | COL_NOT_NULL);
         // Comes before the flag change and the index below, because SHIPMENT has no ORDER_ID
         // column until the relationship adds it.
         cRelationship* r = MakeRelationship(FindEntityByTable("ORDERS"), ship, 0, 1,
                                             ACTION_SET_NULL, "REL_ORD_SHIP");
         (void)r;
         // ACTION_SET_NULL writes a null into the column when the order is deleted, so it must
         // accept nulls.
         ChangeColumnFlags("SHIPMENT", "ORDER_ID", 0, COL_NOT_NULL);
         // The index and the foreign key of a new table get no lines of their own; a single
         // "SHIPMENT table added" covers them.
         cIndex* x = CreateIndex(gModel.nextIndexId, "IX_SHIP_ORDER", ship->id, 0);
         x->AddIndexColumn(ChangeAttribute("ORDER_ID")->id, 0);
       },
       {"SHIPMENT table added"},
       false,
       true},
      {"drop_table",
       [](int32_t) { DeleteEntity(FindEntityByTable("NOTE_T")); },
       {"NOTE_T table removed !"},
       true,
       true},
      {"add_column",
       [](int32_t server) {
         // Flags of 0 let existing rows hold null in the new column, so nothing is marked.
         FindEntityByTable("CUSTOMER")
             ->AddColumn(ChangeColumnAttribute("PHONE", ChangeVarcharType(server), 20), 0);
       },
       {"CUSTOMER table changed", "CUSTOMER column PHONE added"},
       false,
       true},
      {"add_not_null_column",
       [](int32_t server) {
         // Rows already in the table have no value for a NOT NULL column without a default. That
         // is why the line is marked and the case is kept off databases holding rows.
         FindEntityByTable("CUSTOMER")
             ->AddColumn(ChangeColumnAttribute("REGION", ChangeVarcharType(server), 10),
                         COL_NOT_NULL);
       },
       {"CUSTOMER table changed", "CUSTOMER column REGION added !"},
       true,
       false},
      {"drop_column",
       [](int32_t) {
         // CITY is in no key, index or relationship of the base, so its removal gives one column
         // line and nothing else.
         cEntity* e = FindEntityByTable("CUSTOMER");
         e->RemoveColumn(e->ColumnPosition(ChangeAttribute("CITY")->id));
       },
       {"CUSTOMER table changed", "CUSTOMER column CITY removed !"},
       true,
       true},
      {"widen_varchar",
       [](int32_t server) { ChangeColumnType("EMAIL", ChangeVarcharType(server), 120); },
       {"CUSTOMER table changed", "CUSTOMER column EMAIL changed"},
       false,
       true},
      {"narrow_varchar",
       [](int32_t server) { ChangeColumnType("EMAIL", ChangeVarcharType(server), 30); },
       {"CUSTOMER table changed", "CUSTOMER column EMAIL changed !"},
       true,
       true},
      {"widen_integer",
       [](int32_t server) { ChangeColumnType("CODE", ChangeIntegerType(server)); },
       {"CUSTOMER table changed", "CUSTOMER column CODE changed"},
       false,
       true},
      {"widen_numeric",
       [](int32_t server) { ChangeColumnType("SCORE", ChangeNumericType(server), 10, 3); },
       {"CUSTOMER table changed", "CUSTOMER column SCORE changed"},
       false,
       true},
      {"narrow_numeric",
       [](int32_t server) { ChangeColumnType("SCORE", ChangeNumericType(server), 6, 1); },
       {"CUSTOMER table changed", "CUSTOMER column SCORE changed !"},
       true,
       true},
      {"set_not_null",
       [](int32_t) { ChangeColumnFlags("CUSTOMER", "CITY", COL_NOT_NULL, 0); },
       {"CUSTOMER table changed", "CUSTOMER column CITY changed !"},
       true,
       true},
      {"drop_not_null",
       [](int32_t) { ChangeColumnFlags("CUSTOMER", "NAME", 0, COL_NOT_NULL); },
       {"CUSTOMER table changed", "CUSTOMER column NAME changed"},
       false,
       true},
      {"default_mark",
       [](int32_t) { ChangeColumnFlags("CUSTOMER", "EMAIL", COL_WITH_DEFAULT, 0); },
       {"CUSTOMER table changed", "CUSTOMER column EMAIL changed"},
       false,
       false},
      {"primary_key",
       [](int32_t) { ChangeColumnFlags("NOTE_T", "BODY", COL_PRIMARY_KEY, 0); },
       {"NOTE_T table changed", "NOTE_T primary key IPK_NOTE_T changed"},
       false,
       true},
      {"key_column_type",
       [](int32_t server) { ChangeColumnType("LINE_NO", ChangeIntegerType(server)); },
       {"ORDER_LINE table changed", "ORDER_LINE column LINE_NO changed"},
       false,
       true},
      {"key_type_through_relationship",
       [](int32_t server) { ChangeColumnType("CUST_ID", ChangeIntegerType(server)); },
       {"CUSTOMER table changed", "CUSTOMER column CUST_ID changed", "ORDERS table changed",
        "ORDERS column CUST_ID changed"},
       false,
       true},
      {"add_relationship",
       [](int32_t) {
         MakeRelationship(FindEntityByTable("CUSTOMER"), FindEntityByTable("NOTE_T"), 0, 1,
                          ACTION_SET_NULL, "REL_CUST_NOTE");
         // Nullable for the same reason as in add_table. It also keeps the new column's line
         // unmarked, unlike REGION in add_not_null_column.
         ChangeColumnFlags("NOTE_T", "CUST_ID", 0, COL_NOT_NULL);
       },
       {"NOTE_T table changed", "NOTE_T column CUST_ID added",
        "NOTE_T foreign key REL_CUST_NOTE added"},
       false,
       true},
      {"drop_relationship",
       [](int32_t) { DeleteRelationship(ChangeRelationship("REL_CUST_ORD")); },
       {"ORDERS table changed", "ORDERS column CUST_ID removed !",
        "ORDERS foreign key REL_CUST_ORD removed"},
       true,
       true},
      {"delete_rule",
       [](int32_t) {
         // Passing back the current null setting, name and description leaves the step from
         // restrict to cascade as the only difference.
         cRelationship* r = ChangeRelationship("REL_CUST_ORD");
         r->UpdateRelationship(r->nullsAllowed, ACTION_CASCADE, r->name, r->description);
       },
       {"ORDERS table changed", "ORDERS foreign key REL_CUST_ORD changed"},
       false,
       true},
      {"add_index",
       [](int32_t) {
         // Even a unique index is added without a mark, since no stored value is lost with it.
         cIndex* x = CreateIndex(gModel.nextIndexId, "IX_CUST_EMAIL",
                                 FindEntityByTable("CUSTOMER")->id, IDX_UNIQUE);
         x->AddIndexColumn(ChangeAttribute("EMAIL")->id, 0);
       },
       {"CUSTOMER table changed", "CUSTOMER index IX_CUST_EMAIL added"},
       false,
       true},
      {"drop_index",
       [](int32_t) { DestroyIndex(ChangeIndex("IX_ORD_NOTE")); },
       {"ORDERS table changed", "ORDERS index IX_ORD_NOTE removed"},
       false,
       true},
      {"index_columns",
       [](int32_t) { ChangeIndex("IX_CUST_NAME")->AddIndexColumn(ChangeAttribute("CITY")->id, 1); },
       {"CUSTOMER table changed", "CUSTOMER index IX_CUST_NAME changed"},
       false,
       true},
      {"index_order",
       [](int32_t) { ChangeIndex("IX_CUST_NAME")->descending[0] = 1; },
       {"CUSTOMER table changed", "CUSTOMER index IX_CUST_NAME changed"},
       false,
       true},
      {"index_unique",
       [](int32_t) { ChangeIndex("IX_CUST_NAME")->SetIndexFlags(IDX_UNIQUE); },
       {"CUSTOMER table changed", "CUSTOMER index IX_CUST_NAME changed"},
       false,
       true},
      {"rename_table",
       [](int32_t) { FindEntityByTable("NOTE_T")->SetTableName("MEMO"); },
       {"MEMO table changed"},
       false,
       true,
       "NOTE_T MEMO\n"},
      {"drop_foreign_key_index",
       [](int32_t) { DestroyIndex(ChangeIndex("IX_ORD_CUST")); },
       {"ORDERS table changed", "ORDERS index IX_ORD_CUST removed"},
       false,
       true,
       "",
       [](int32_t) {
         // Runs as the case's base, so the old model has the index as well. Without it there the
         // comparison would have no removal to report.
         cIndex* x =
             CreateIndex(gModel.nextIndexId, "IX_ORD_CUST", FindEntityByTable("ORDERS")->id, 0);
         x->AddIndexColumn(ChangeAttribute("CUST_ID")->id, 0);
       }},
      {"rename_column",
       [](int32_t) {
         // Type, length and decimals are handed back as they are, so only the physical name
         // differs. The rename map pairs EMAIL with E_MAIL, which is why one changed line is
         // expected in place of a removal and an addition.
         cAttribute* a = ChangeAttribute("EMAIL");
         a->UpdateAttribute(a->logicalName, "E_MAIL", a->dataTypeId, a->length, a->decimals,
                            a->description);
       },
       {"CUSTOMER table changed", "CUSTOMER column E_MAIL changed"},
       false,
       true,
       "# confirmed by the designer\nCUSTOMER.EMAIL E_MAIL\n"},
  };
}
