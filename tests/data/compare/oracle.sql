-- ===== case add_table
-- Changes a database made from the old model into the new one (Oracle): 1 difference, changes that may lose data included


CREATE TABLE SHIPMENT (
   SHIP_ID INTEGER NOT NULL,
   ORDER_ID INTEGER NULL
);

CREATE UNIQUE INDEX IPK_SHIPMENT ON SHIPMENT (SHIP_ID ASC);
ALTER TABLE SHIPMENT ADD PRIMARY KEY (SHIP_ID);


CREATE INDEX IX_SHIP_ORDER ON SHIPMENT (ORDER_ID ASC);
ALTER TABLE SHIPMENT ADD CONSTRAINT REL_ORD_SHIP FOREIGN KEY (ORDER_ID)
   REFERENCES ORDERS (ORDER_ID) ON DELETE SET NULL;

-- ===== case drop_table
-- Changes a database made from the old model into the new one (Oracle): 1 difference, changes that may lose data included


-- may lose data: drop table NOTE_T with its rows
DROP TABLE NOTE_T;


-- ===== case add_column
-- Changes a database made from the old model into the new one (Oracle): 1 difference, changes that may lose data included


ALTER TABLE CUSTOMER ADD (PHONE VARCHAR (20) NULL);


-- ===== case add_not_null_column
-- Changes a database made from the old model into the new one (Oracle): 1 difference, changes that may lose data included


ALTER TABLE CUSTOMER ADD (REGION VARCHAR (10) NULL);
-- may lose data: NOT NULL on CUSTOMER.REGION, which holds NULL in every row there is
ALTER TABLE CUSTOMER MODIFY (REGION NOT NULL);


-- ===== case drop_column
-- Changes a database made from the old model into the new one (Oracle): 1 difference, changes that may lose data included


-- may lose data: drop column CUSTOMER.CITY
ALTER TABLE CUSTOMER DROP COLUMN CITY;


-- ===== case widen_varchar
-- Changes a database made from the old model into the new one (Oracle): 1 difference, changes that may lose data included


ALTER TABLE CUSTOMER MODIFY (EMAIL VARCHAR (120));


-- ===== case narrow_varchar
-- Changes a database made from the old model into the new one (Oracle): 1 difference, changes that may lose data included


-- may lose data: VARCHAR (60) -> VARCHAR (30) of CUSTOMER.EMAIL
ALTER TABLE CUSTOMER MODIFY (EMAIL VARCHAR (30));


-- ===== case widen_integer
-- Changes a database made from the old model into the new one (Oracle): 1 difference, changes that may lose data included


ALTER TABLE CUSTOMER MODIFY (CODE INTEGER);


-- ===== case widen_numeric
-- Changes a database made from the old model into the new one (Oracle): 1 difference, changes that may lose data included


ALTER TABLE CUSTOMER MODIFY (SCORE NUMBER (10,3));


-- ===== case narrow_numeric
-- Changes a database made from the old model into the new one (Oracle): 1 difference, changes that may lose data included


-- may lose data: NUMBER (8,2) -> NUMBER (6,1) of CUSTOMER.SCORE
ALTER TABLE CUSTOMER MODIFY (SCORE NUMBER (6,1));


-- ===== case set_not_null
-- Changes a database made from the old model into the new one (Oracle): 1 difference, changes that may lose data included


-- may lose data: NOT NULL on CUSTOMER.CITY
ALTER TABLE CUSTOMER MODIFY (CITY NOT NULL);


-- ===== case drop_not_null
-- Changes a database made from the old model into the new one (Oracle): 1 difference, changes that may lose data included

DROP INDEX IX_CUST_NAME;

ALTER TABLE CUSTOMER MODIFY (NAME NULL);

CREATE INDEX IX_CUST_NAME ON CUSTOMER (NAME ASC);

-- ===== case default_mark
-- Changes a database made from the old model into the new one (Oracle): 1 difference, changes that may lose data included


-- the default mark of CUSTOMER.EMAIL changed; the script holds no default values, so nothing is changed


-- ===== case primary_key
-- Changes a database made from the old model into the new one (Oracle): 1 difference, changes that may lose data included

ALTER TABLE NOTE_T DROP PRIMARY KEY DROP INDEX;


CREATE UNIQUE INDEX IPK_NOTE_T ON NOTE_T (NOTE_ID ASC, BODY ASC);
ALTER TABLE NOTE_T ADD PRIMARY KEY (NOTE_ID,BODY);


-- ===== case key_column_type
-- Changes a database made from the old model into the new one (Oracle): 1 difference, changes that may lose data included

ALTER TABLE ORDER_LINE DROP PRIMARY KEY DROP INDEX;

ALTER TABLE ORDER_LINE MODIFY (LINE_NO INTEGER);

CREATE UNIQUE INDEX IPK_ORDER_LINE ON ORDER_LINE (LINE_NO ASC, ORDER_ID ASC);
ALTER TABLE ORDER_LINE ADD PRIMARY KEY (LINE_NO,ORDER_ID);


-- ===== case key_type_through_relationship
-- Changes a database made from the old model into the new one (Oracle): 2 differences, changes that may lose data included

ALTER TABLE ORDERS DROP CONSTRAINT REL_CUST_ORD;
ALTER TABLE CUSTOMER DROP PRIMARY KEY DROP INDEX;

ALTER TABLE CUSTOMER MODIFY (CUST_ID INTEGER);
ALTER TABLE ORDERS MODIFY (CUST_ID INTEGER);

CREATE UNIQUE INDEX IPK_CUSTOMER ON CUSTOMER (CUST_ID ASC);
ALTER TABLE CUSTOMER ADD PRIMARY KEY (CUST_ID);

ALTER TABLE ORDERS ADD CONSTRAINT REL_CUST_ORD FOREIGN KEY (CUST_ID)
   REFERENCES CUSTOMER (CUST_ID);

-- ===== case add_relationship
-- Changes a database made from the old model into the new one (Oracle): 2 differences, changes that may lose data included


ALTER TABLE NOTE_T ADD (CUST_ID SMALLINT NULL);

ALTER TABLE NOTE_T ADD CONSTRAINT REL_CUST_NOTE FOREIGN KEY (CUST_ID)
   REFERENCES CUSTOMER (CUST_ID) ON DELETE SET NULL;

-- ===== case drop_relationship
-- Changes a database made from the old model into the new one (Oracle): 2 differences, changes that may lose data included

ALTER TABLE ORDERS DROP CONSTRAINT REL_CUST_ORD;

-- may lose data: drop column ORDERS.CUST_ID
ALTER TABLE ORDERS DROP COLUMN CUST_ID;


-- ===== case delete_rule
-- Changes a database made from the old model into the new one (Oracle): 1 difference, changes that may lose data included

ALTER TABLE ORDERS DROP CONSTRAINT REL_CUST_ORD;


ALTER TABLE ORDERS ADD CONSTRAINT REL_CUST_ORD FOREIGN KEY (CUST_ID)
   REFERENCES CUSTOMER (CUST_ID) ON DELETE CASCADE;

-- ===== case add_index
-- Changes a database made from the old model into the new one (Oracle): 1 difference, changes that may lose data included



CREATE UNIQUE INDEX IX_CUST_EMAIL ON CUSTOMER (EMAIL ASC);

-- ===== case drop_index
-- Changes a database made from the old model into the new one (Oracle): 1 difference, changes that may lose data included

DROP INDEX IX_ORD_NOTE;



-- ===== case index_columns
-- Changes a database made from the old model into the new one (Oracle): 1 difference, changes that may lose data included

DROP INDEX IX_CUST_NAME;


CREATE INDEX IX_CUST_NAME ON CUSTOMER (NAME ASC, CITY DESC);

-- ===== case index_order
-- Changes a database made from the old model into the new one (Oracle): 1 difference, changes that may lose data included

DROP INDEX IX_CUST_NAME;


CREATE INDEX IX_CUST_NAME ON CUSTOMER (NAME DESC);

-- ===== case index_unique
-- Changes a database made from the old model into the new one (Oracle): 1 difference, changes that may lose data included

DROP INDEX IX_CUST_NAME;


CREATE UNIQUE INDEX IX_CUST_NAME ON CUSTOMER (NAME ASC);

-- ===== case rename_table
-- Changes a database made from the old model into the new one (Oracle): 1 difference, changes that may lose data included

ALTER TABLE NOTE_T RENAME TO MEMO;



-- ===== case drop_foreign_key_index
-- Changes a database made from the old model into the new one (Oracle): 1 difference, changes that may lose data included

DROP INDEX IX_ORD_CUST;



-- ===== case rename_column
-- Changes a database made from the old model into the new one (Oracle): 1 difference, changes that may lose data included

ALTER TABLE CUSTOMER RENAME COLUMN EMAIL TO E_MAIL;



