-- ===== case add_table
-- Changes a database made from the old model into the new one (Microsoft SQL Server): 1 difference, changes that may lose data included


CREATE TABLE SHIPMENT (
   SHIP_ID INTEGER NOT NULL,
   ORDER_ID INTEGER NULL
)
go

CREATE UNIQUE INDEX IPK_SHIPMENT ON SHIPMENT (SHIP_ID ASC)
go
ALTER TABLE SHIPMENT ADD PRIMARY KEY (SHIP_ID)
go


CREATE INDEX IX_SHIP_ORDER ON SHIPMENT (ORDER_ID ASC)
go
ALTER TABLE SHIPMENT ADD CONSTRAINT REL_ORD_SHIP FOREIGN KEY (ORDER_ID)
   REFERENCES ORDERS (ORDER_ID) ON DELETE SET NULL
go

-- ===== case drop_table
-- Changes a database made from the old model into the new one (Microsoft SQL Server): 1 difference, changes that may lose data included


-- may lose data: drop table NOTE_T with its rows
DROP TABLE NOTE_T
go


-- ===== case add_column
-- Changes a database made from the old model into the new one (Microsoft SQL Server): 1 difference, changes that may lose data included


ALTER TABLE CUSTOMER ADD PHONE VARCHAR (20) NULL
go


-- ===== case add_not_null_column
-- Changes a database made from the old model into the new one (Microsoft SQL Server): 1 difference, changes that may lose data included


ALTER TABLE CUSTOMER ADD REGION VARCHAR (10) NULL
go
-- may lose data: NOT NULL on CUSTOMER.REGION, which holds NULL in every row there is
ALTER TABLE CUSTOMER ALTER COLUMN REGION VARCHAR (10) NOT NULL
go


-- ===== case drop_column
-- Changes a database made from the old model into the new one (Microsoft SQL Server): 1 difference, changes that may lose data included


-- may lose data: drop column CUSTOMER.CITY
ALTER TABLE CUSTOMER DROP COLUMN CITY
go


-- ===== case widen_varchar
-- Changes a database made from the old model into the new one (Microsoft SQL Server): 1 difference, changes that may lose data included


ALTER TABLE CUSTOMER ALTER COLUMN EMAIL VARCHAR (120) NULL
go


-- ===== case narrow_varchar
-- Changes a database made from the old model into the new one (Microsoft SQL Server): 1 difference, changes that may lose data included


-- may lose data: VARCHAR (60) -> VARCHAR (30) of CUSTOMER.EMAIL
ALTER TABLE CUSTOMER ALTER COLUMN EMAIL VARCHAR (30) NULL
go


-- ===== case widen_integer
-- Changes a database made from the old model into the new one (Microsoft SQL Server): 1 difference, changes that may lose data included


ALTER TABLE CUSTOMER ALTER COLUMN CODE INTEGER NULL
go


-- ===== case widen_numeric
-- Changes a database made from the old model into the new one (Microsoft SQL Server): 1 difference, changes that may lose data included


ALTER TABLE CUSTOMER ALTER COLUMN SCORE NUMERIC (10,3) NULL
go


-- ===== case narrow_numeric
-- Changes a database made from the old model into the new one (Microsoft SQL Server): 1 difference, changes that may lose data included


-- may lose data: NUMERIC (8,2) -> NUMERIC (6,1) of CUSTOMER.SCORE
ALTER TABLE CUSTOMER ALTER COLUMN SCORE NUMERIC (6,1) NULL
go


-- ===== case set_not_null
-- Changes a database made from the old model into the new one (Microsoft SQL Server): 1 difference, changes that may lose data included


-- may lose data: NOT NULL on CUSTOMER.CITY
ALTER TABLE CUSTOMER ALTER COLUMN CITY VARCHAR (30) NOT NULL
go


-- ===== case drop_not_null
-- Changes a database made from the old model into the new one (Microsoft SQL Server): 1 difference, changes that may lose data included

DROP INDEX IX_CUST_NAME ON CUSTOMER
go

ALTER TABLE CUSTOMER ALTER COLUMN NAME VARCHAR (40) NULL
go

CREATE INDEX IX_CUST_NAME ON CUSTOMER (NAME ASC)
go

-- ===== case default_mark
-- Changes a database made from the old model into the new one (Microsoft SQL Server): 1 difference, changes that may lose data included


-- the default mark of CUSTOMER.EMAIL changed; the script holds no default values, so nothing is changed


-- ===== case primary_key
-- Changes a database made from the old model into the new one (Microsoft SQL Server): 1 difference, changes that may lose data included

DECLARE @name sysname
SELECT @name = name FROM sys.key_constraints WHERE type = 'PK' AND parent_object_id = OBJECT_ID('NOTE_T')
EXEC ('ALTER TABLE NOTE_T DROP CONSTRAINT ' + @name)
go
DROP INDEX IPK_NOTE_T ON NOTE_T
go


CREATE UNIQUE INDEX IPK_NOTE_T ON NOTE_T (NOTE_ID ASC, BODY ASC)
go
ALTER TABLE NOTE_T ADD PRIMARY KEY (NOTE_ID,BODY)
go


-- ===== case key_column_type
-- Changes a database made from the old model into the new one (Microsoft SQL Server): 1 difference, changes that may lose data included

DECLARE @name sysname
SELECT @name = name FROM sys.key_constraints WHERE type = 'PK' AND parent_object_id = OBJECT_ID('ORDER_LINE')
EXEC ('ALTER TABLE ORDER_LINE DROP CONSTRAINT ' + @name)
go
DROP INDEX IPK_ORDER_LINE ON ORDER_LINE
go

ALTER TABLE ORDER_LINE ALTER COLUMN LINE_NO INTEGER NOT NULL
go

CREATE UNIQUE INDEX IPK_ORDER_LINE ON ORDER_LINE (LINE_NO ASC, ORDER_ID ASC)
go
ALTER TABLE ORDER_LINE ADD PRIMARY KEY (LINE_NO,ORDER_ID)
go


-- ===== case key_type_through_relationship
-- Changes a database made from the old model into the new one (Microsoft SQL Server): 2 differences, changes that may lose data included

ALTER TABLE ORDERS DROP CONSTRAINT REL_CUST_ORD
go
DECLARE @name sysname
SELECT @name = name FROM sys.key_constraints WHERE type = 'PK' AND parent_object_id = OBJECT_ID('CUSTOMER')
EXEC ('ALTER TABLE CUSTOMER DROP CONSTRAINT ' + @name)
go
DROP INDEX IPK_CUSTOMER ON CUSTOMER
go

ALTER TABLE CUSTOMER ALTER COLUMN CUST_ID INTEGER NOT NULL
go
ALTER TABLE ORDERS ALTER COLUMN CUST_ID INTEGER NOT NULL
go

CREATE UNIQUE INDEX IPK_CUSTOMER ON CUSTOMER (CUST_ID ASC)
go
ALTER TABLE CUSTOMER ADD PRIMARY KEY (CUST_ID)
go

ALTER TABLE ORDERS ADD CONSTRAINT REL_CUST_ORD FOREIGN KEY (CUST_ID)
   REFERENCES CUSTOMER (CUST_ID)
go

-- ===== case add_relationship
-- Changes a database made from the old model into the new one (Microsoft SQL Server): 2 differences, changes that may lose data included


ALTER TABLE NOTE_T ADD CUST_ID SMALLINT NULL
go

ALTER TABLE NOTE_T ADD CONSTRAINT REL_CUST_NOTE FOREIGN KEY (CUST_ID)
   REFERENCES CUSTOMER (CUST_ID) ON DELETE SET NULL
go

-- ===== case drop_relationship
-- Changes a database made from the old model into the new one (Microsoft SQL Server): 2 differences, changes that may lose data included

ALTER TABLE ORDERS DROP CONSTRAINT REL_CUST_ORD
go

-- may lose data: drop column ORDERS.CUST_ID
ALTER TABLE ORDERS DROP COLUMN CUST_ID
go


-- ===== case delete_rule
-- Changes a database made from the old model into the new one (Microsoft SQL Server): 1 difference, changes that may lose data included

ALTER TABLE ORDERS DROP CONSTRAINT REL_CUST_ORD
go


ALTER TABLE ORDERS ADD CONSTRAINT REL_CUST_ORD FOREIGN KEY (CUST_ID)
   REFERENCES CUSTOMER (CUST_ID) ON DELETE CASCADE
go

-- ===== case add_index
-- Changes a database made from the old model into the new one (Microsoft SQL Server): 1 difference, changes that may lose data included



CREATE UNIQUE INDEX IX_CUST_EMAIL ON CUSTOMER (EMAIL ASC)
go

-- ===== case drop_index
-- Changes a database made from the old model into the new one (Microsoft SQL Server): 1 difference, changes that may lose data included

DROP INDEX IX_ORD_NOTE ON ORDERS
go



-- ===== case index_columns
-- Changes a database made from the old model into the new one (Microsoft SQL Server): 1 difference, changes that may lose data included

DROP INDEX IX_CUST_NAME ON CUSTOMER
go


CREATE INDEX IX_CUST_NAME ON CUSTOMER (NAME ASC, CITY DESC)
go

-- ===== case index_order
-- Changes a database made from the old model into the new one (Microsoft SQL Server): 1 difference, changes that may lose data included

DROP INDEX IX_CUST_NAME ON CUSTOMER
go


CREATE INDEX IX_CUST_NAME ON CUSTOMER (NAME DESC)
go

-- ===== case index_unique
-- Changes a database made from the old model into the new one (Microsoft SQL Server): 1 difference, changes that may lose data included

DROP INDEX IX_CUST_NAME ON CUSTOMER
go


CREATE UNIQUE INDEX IX_CUST_NAME ON CUSTOMER (NAME ASC)
go

-- ===== case rename_table
-- Changes a database made from the old model into the new one (Microsoft SQL Server): 1 difference, changes that may lose data included

EXEC sp_rename 'NOTE_T', 'MEMO'
go



-- ===== case drop_foreign_key_index
-- Changes a database made from the old model into the new one (Microsoft SQL Server): 1 difference, changes that may lose data included

DROP INDEX IX_ORD_CUST ON ORDERS
go



-- ===== case rename_column
-- Changes a database made from the old model into the new one (Microsoft SQL Server): 1 difference, changes that may lose data included

EXEC sp_rename 'CUSTOMER.EMAIL', 'E_MAIL', 'COLUMN'
go



