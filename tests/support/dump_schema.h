// A small schema written in each newer server's own SQL, for the tests that
// read back what the servers' dump tools write of it (pg_dump --schema-only,
// mysqldump --no-data, sqlite3 .schema): a self-join with SET NULL, an
// identifying CASCADE relationship, a composite key taken on by a child with
// a composite foreign key, a unique index, a DESC index, and a table whose
// name is a reserved word. The shape of the model read back is compared with
// the one expected for the server.
#pragma once

#include <string>
#include <vector>

#include "model/model.h"

inline const char* DumpSchemaSql(int32_t server) {
  if (server == SERVER_POSTGRESQL)
    return "CREATE TABLE customer (id serial PRIMARY KEY, name varchar(40) NOT NULL, email text, "
           "manager_id integer REFERENCES customer(id) ON DELETE SET NULL);\n"
           "CREATE TABLE \"order\" (customer_id integer NOT NULL REFERENCES customer(id) ON DELETE "
           "CASCADE, order_no integer NOT NULL, placed timestamp with time zone, total "
           "numeric(12,2), PRIMARY KEY (customer_id, order_no));\n"
           "CREATE TABLE order_line (customer_id integer NOT NULL, order_no integer NOT NULL, "
           "line_no smallint NOT NULL, product varchar(30), qty integer, PRIMARY KEY "
           "(customer_id, order_no, line_no), FOREIGN KEY (customer_id, order_no) REFERENCES "
           "\"order\" ON DELETE CASCADE);\n"
           "CREATE UNIQUE INDEX customer_email ON customer (email);\n"
           "CREATE INDEX order_placed ON \"order\" (placed DESC, total);\n";
  if (server == SERVER_MYSQL)
    return "CREATE TABLE customer (id int NOT NULL AUTO_INCREMENT PRIMARY KEY, name varchar(40) "
           "NOT NULL, email varchar(80), manager_id int, FOREIGN KEY (manager_id) REFERENCES "
           "customer(id) ON DELETE SET NULL) ENGINE=InnoDB;\n"
           "CREATE TABLE `order` (customer_id int NOT NULL, order_no int NOT NULL, placed "
           "datetime, total decimal(12,2), PRIMARY KEY (customer_id, order_no), CONSTRAINT "
           "fk_order_customer FOREIGN KEY (customer_id) REFERENCES customer(id) ON DELETE "
           "CASCADE) ENGINE=InnoDB;\n"
           "CREATE TABLE order_line (customer_id int NOT NULL, order_no int NOT NULL, line_no "
           "smallint NOT NULL, product varchar(30), qty int, PRIMARY KEY (customer_id, order_no, "
           "line_no), CONSTRAINT fk_line_order FOREIGN KEY (customer_id, order_no) REFERENCES "
           "`order`(customer_id, order_no) ON DELETE CASCADE) ENGINE=InnoDB;\n"
           "CREATE UNIQUE INDEX customer_email ON customer (email);\n"
           "CREATE INDEX order_placed ON `order` (placed DESC, total);\n";
  return "CREATE TABLE customer (id INTEGER PRIMARY KEY, name VARCHAR(40) NOT NULL, email TEXT, "
         "manager_id INTEGER REFERENCES customer(id) ON DELETE SET NULL);\n"
         "CREATE TABLE \"order\" (customer_id INTEGER NOT NULL REFERENCES customer(id) ON DELETE "
         "CASCADE, order_no INTEGER NOT NULL, placed DATETIME, total NUMERIC(12,2), PRIMARY KEY "
         "(customer_id, order_no)) WITHOUT ROWID;\n"
         "CREATE TABLE order_line (customer_id INTEGER NOT NULL, order_no INTEGER NOT NULL, "
         "line_no SMALLINT NOT NULL, product VARCHAR(30), qty INTEGER, PRIMARY KEY (customer_id, "
         "order_no, line_no), FOREIGN KEY (customer_id, order_no) REFERENCES \"order\" "
         "(customer_id, order_no) ON DELETE CASCADE);\n"
         "CREATE UNIQUE INDEX customer_email ON customer (email);\n"
         "CREATE INDEX order_placed ON \"order\" (placed DESC, total);\n";
}

// The model as lines: each table with its columns ("name TYPE(length,decimals)
// PK FK NN") and key, its other indexes, then the relationships. The names
// the servers give keys and relationships of their own are left out.
inline std::vector<std::string> DumpModelShape() {
  std::vector<std::string> out;
  for (const cEntity* e : gModel.entities) {
    std::string line = "TABLE " + e->tableName + ":";
    for (const cColumn& c : e->columns) {
      const cAttribute* a = c.attribute;
      const cDataType* type = a ? FindDataType(a->dataTypeId) : nullptr;
      line += " " + std::string(c.PhysicalName() ? c.PhysicalName() : "?") + " " +
              (type ? type->name : std::string("?"));
      if (a && a->length)
        line += "(" + std::to_string(a->length) + "," + std::to_string(a->decimals) + ")";
      if (c.flags & COL_PRIMARY_KEY) line += " PK";
      if (c.flags & COL_FOREIGN_KEY) line += " FK";
      if (c.flags & COL_NOT_NULL) line += " NN";
      line += ",";
    }
    out.push_back(line);
    for (const cIndex* x : IndexesOfTable(e->id)) {
      if (x == e->primaryKeyIndex) continue;
      std::string text = "  INDEX " + x->name + ((x->flags & IDX_UNIQUE) ? " UNIQUE:" : ":");
      for (int i = 0; i < x->columnCount; ++i) {
        const cAttribute* a = FindAttribute(x->columns[i]);
        text += " " + std::string(a ? a->physicalName : "?") + (x->descending[i] ? " DESC" : "");
      }
      out.push_back(text);
    }
  }
  for (const cRelationship* r : gModel.relationships) {
    const cEntity* parent = FindEntity(r->parentEntityId);
    const cEntity* child = FindEntity(r->childEntityId);
    out.push_back("REL " + (parent ? parent->tableName : "?") + " -> " +
                  (child ? child->tableName : "?") + " action " + std::to_string(r->deleteAction) +
                  (r->identifying ? " identifying" : "") + (r->nullsAllowed ? " nulls" : ""));
  }
  return out;
}

// What DumpModelShape gives for the schema as the server's dump tool writes it.
inline std::vector<std::string> ExpectedDumpShape(int32_t server) {
  struct cTypes {
    const char *integer, *small, *email, *placed, *total;
  };
  const cTypes t =
      server == SERVER_POSTGRESQL
          ? cTypes{"INTEGER", "SMALLINT", "TEXT", "TIMESTAMP WITH TIME ZONE", "NUMERIC"}
      : server == SERVER_MYSQL ? cTypes{"INT", "SMALLINT", "VARCHAR(80,0)", "DATETIME", "DECIMAL"}
                               : cTypes{"INTEGER", "SMALLINT", "TEXT", "DATETIME", "NUMERIC"};
  const std::string i = t.integer;
  std::vector<std::string> out = {"TABLE customer: id " + i +
                                      " PK NN, name VARCHAR(40,0) NN, email " + t.email +
                                      ", manager_id " + i + " FK,",
                                  "  INDEX customer_email UNIQUE: email"};
  // InnoDB gives a foreign key an index of its own when no index leads with its columns.
  if (server == SERVER_MYSQL) out.push_back("  INDEX manager_id: manager_id");
  out.insert(out.end(),
             {"TABLE order: customer_id " + i + " PK FK NN, order_no " + i + " PK NN, placed " +
                  t.placed + ", total " + t.total + "(12,2),",
              "  INDEX order_placed: placed DESC total",
              "TABLE order_line: customer_id " + i + " PK FK NN, order_no " + i +
                  " PK FK NN, line_no " + t.small + " PK NN, product VARCHAR(30,0), qty " + i + ",",
              "REL customer -> customer action " + std::to_string(ACTION_SET_NULL) + " nulls",
              "REL customer -> order action " + std::to_string(ACTION_CASCADE) + " identifying",
              "REL order -> order_line action " + std::to_string(ACTION_CASCADE) + " identifying"});
  return out;
}
