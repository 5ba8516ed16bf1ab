/*
 * Checks how indexes are created, written as CREATE INDEX statements, compared by name, limited in
 * number and tied to the primary key of their table. Index records live in the global gModel and
 * take their ids from gModel.nextIndexId. An entity points through primaryKeyIndex at the index
 * that mirrors its key columns, so creating or destroying an index must keep that pointer and the
 * index table in step.
 */
#include "fixture.h"

class IndexTest : public ModelTest {
 protected:
  static std::string Statement(const cIndex& index, const char* terminator, int32_t server = 0) {
    std::string out;
    index.AppendIndexStatement(out, terminator, server);
    return out;
  }
};

TEST_F(IndexTest, StatementText) {
  cEntity* e = MakeEntity("ITEM");
  int16_t a = MakeAttribute("A"), b = MakeAttribute("B"), code = MakeAttribute("CODE");
  cIndex* u = CreateIndex(gModel.nextIndexId, "IX_CODE", e->id, IDX_UNIQUE);
  u->AddIndexColumn(code, 0);
  cIndex* two = CreateIndex(gModel.nextIndexId, "IX_AB", e->id, 0);
  two->AddIndexColumn(a, 0);
  // The second argument is the sort direction: 0 gives ASC and 1 gives DESC.
  two->AddIndexColumn(b, 1);
  EXPECT_EQ(Statement(*u, ";"), "CREATE UNIQUE INDEX IX_CODE ON ITEM (CODE ASC);\r\n");
  // The terminator follows the closing parenthesis directly and a line end is added after it, so a
  // terminator that begins with a line end puts the slash on its own line.
  EXPECT_EQ(Statement(*two, "\r\n/"), "CREATE INDEX IX_AB ON ITEM (A ASC, B DESC)\r\n/\r\n");
  EXPECT_EQ(two->IndexColumnText(), "A ASC, B DESC");

  // Appended behind what the script holds already, which stays.
  std::string script = "-- begin\r\n";
  u->AppendIndexStatement(script, ";");
  EXPECT_EQ(script, "-- begin\r\nCREATE UNIQUE INDEX IX_CODE ON ITEM (CODE ASC);\r\n");
}

TEST_F(IndexTest, NamesThatAreNotPlainAreDelimitedPerServer) {
  cEntity* e = MakeEntity("ORDER LINE");
  int16_t a = CreateAttribute(gModel.nextAttributeId, 0, "x", "a]\"b", 22, 0, 0, "")->id;
  cIndex* i = CreateIndex(gModel.nextIndexId, "IX 1", e->id, 0);
  i->AddIndexColumn(a, 0);
  // Only the closing delimiter is doubled inside a name. SQL Server turns a]"b into [a]]"b], while
  // Oracle leaves the bracket and doubles the quote.
  EXPECT_EQ(Statement(*i, ";", SERVER_MSSQL),
            "CREATE INDEX [IX 1] ON [ORDER LINE] ([a]]\"b] ASC);\r\n");
  EXPECT_EQ(Statement(*i, ";", SERVER_ORACLE),
            "CREATE INDEX \"IX 1\" ON \"ORDER LINE\" (\"a]\"\"b\" ASC);\r\n");
  EXPECT_EQ(Statement(*i, ";"), "CREATE INDEX IX 1 ON ORDER LINE (a]\"b ASC);\r\n");
}

TEST_F(IndexTest, EleventhColumnIsRefused) {
  cIndex* i = CreateIndex(gModel.nextIndexId, "I", 10001, 0);
  // The column ids are plain numbers for which this test makes no attribute; only the count limits
  // what is accepted.
  for (int k = 0; k < MAX_INDEX_COLUMNS; ++k) EXPECT_TRUE(i->AddIndexColumn(k + 1, 0));
  EXPECT_FALSE(i->AddIndexColumn(99, 0));
  EXPECT_EQ(i->columnCount, MAX_INDEX_COLUMNS);
}

TEST_F(IndexTest, CheckIndexNameAcrossTables) {
  cEntity* a = MakeEntity("A");
  cEntity* b = MakeEntity("B");
  cIndex* ix = CreateIndex(gModel.nextIndexId, "IX_Name", a->id, 0);
  EXPECT_EQ(CheckIndexName("ix_name", nullptr), 1);
  // Passing the index itself leaves it out of the search, so an index can keep its own name or
  // change only its case.
  EXPECT_EQ(CheckIndexName("IX_NAME", ix), 0);
  // Entity B is there for this line: its primary-key index is named IPK_B, and the comparison
  // ignores case.
  EXPECT_EQ(CheckIndexName("ipk_b", nullptr), 1);
  EXPECT_EQ(CheckIndexName("IX_OTHER", nullptr), 0);
  (void)b;
}

TEST_F(IndexTest, SecondPrimaryIndexReplacesTheFirst) {
  cEntity* e = MakeEntity("T");
  cIndex* old = e->primaryKeyIndex;
  int16_t oldId = old->id;
  cIndex* stored = CreateIndex(50, "IPK_T", e->id, IDX_PRIMARY | IDX_UNIQUE);
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(e->primaryKeyIndex, stored);
  EXPECT_EQ(FindIndex(oldId), nullptr);
  EXPECT_EQ(gModel.indexes.Count(), 1);
  // An explicit id of 50 moves the counter past it, so the next index cannot take the same id.
  EXPECT_EQ(gModel.nextIndexId, 51);
  int16_t id = MakeAttribute("ID");
  e->AddColumn(id, COL_PRIMARY_KEY);
  // A key column added after the swap must reach the new index, not the one that was removed.
  EXPECT_THAT(IndexColumns(stored), ElementsAre(id));
}

TEST_F(IndexTest, DestroyedPrimaryIndexLeavesNoDanglingReference) {
  cEntity* e = MakeEntity("T");
  DestroyIndex(e->primaryKeyIndex);
  EXPECT_EQ(e->primaryKeyIndex, nullptr);
  e->AddColumn(MakeAttribute("ID"), COL_PRIMARY_KEY);  // must not touch the freed index
  e->SetTableName("U");
  EXPECT_EQ(e->primaryKeyCount, 1);
}

TEST_F(IndexTest, TableRefusesTheThreeThousandAndFirst) {
  // Neither the repeated name nor table id 1, for which this test makes no entity, is a reason to
  // refuse; only a full table is.
  for (int i = 0; i < MAX_INDEXES; ++i)
    ASSERT_NE(CreateIndex(gModel.nextIndexId, "I", 1, 0), nullptr);
  EXPECT_EQ(CreateIndex(gModel.nextIndexId, "I", 1, 0), nullptr);
  EXPECT_EQ(gModel.indexes.refused, 1);
  // An entity made now has no room for its primary-key index; it works without one.
  cEntity* e = MakeEntity("T");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->primaryKeyIndex, nullptr);
  e->AddColumn(MakeAttribute("ID"), COL_PRIMARY_KEY);
  EXPECT_EQ(KeyList(e), "ID");
}
