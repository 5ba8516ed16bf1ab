CREATE TABLE customer (id INTEGER PRIMARY KEY, name VARCHAR(40) NOT NULL, email TEXT, manager_id INTEGER REFERENCES customer(id) ON DELETE SET NULL);
CREATE TABLE IF NOT EXISTS "order" (customer_id INTEGER NOT NULL REFERENCES customer(id) ON DELETE CASCADE, order_no INTEGER NOT NULL, placed DATETIME, total NUMERIC(12,2), PRIMARY KEY (customer_id, order_no)) WITHOUT ROWID;
CREATE TABLE order_line (customer_id INTEGER NOT NULL, order_no INTEGER NOT NULL, line_no SMALLINT NOT NULL, product VARCHAR(30), qty INTEGER, PRIMARY KEY (customer_id, order_no, line_no), FOREIGN KEY (customer_id, order_no) REFERENCES "order" (customer_id, order_no) ON DELETE CASCADE);
CREATE UNIQUE INDEX customer_email ON customer (email);
CREATE INDEX order_placed ON "order" (placed DESC, total);
