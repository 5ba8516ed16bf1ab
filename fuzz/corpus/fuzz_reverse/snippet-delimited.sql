exec sp_addtype 'money2', 'decimal (12,2)', 'not null'
go
CREATE TABLE [Order Details] ([Unit Price] money2 NOT NULL, "x-y" LONG VARCHAR, dbo.z DOUBLE PRECISION)
go
ALTER TABLE [dbo].[Order Details] WITH NOCHECK ADD CONSTRAINT [PK_OD] PRIMARY KEY CLUSTERED ([Unit Price])
go
/* c */
-- x
ALTER TABLE A FOREIGN KEY R (X) REFERENCES B;
