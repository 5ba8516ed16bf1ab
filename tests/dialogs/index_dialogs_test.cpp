// The index list and the index editor, opened from the entity menu's "Indexes on table...".
#include "dialogs/model_dialogs.h"
#include "tests/dialogs/dialog_fixture.h"

namespace {

// Drives the index list and the index editor through scripted handlers, then checks the stored
// model. SetUp builds two tables and one extra index before a test starts the program. OnDialog
// handlers have to be registered before OpenIndexes, because that call runs the whole dialog
// session and the model is examined after it. The editor opens from inside the list's handler, so
// a click on New or Edit comes back only when the editor's own handler has finished. Pointers to
// tables and indexes are borrowed from gModel.
class IndexDialogTest : public ProgramDialogTest {
 protected:
  cEntity* ord = nullptr;
  cEntity* other = nullptr;
  int16_t cust = 0, date = 0, note = 0;

  void SetUp() override {
    ProgramDialogTest::SetUp();
    cust = Attr("CUST_ID");
    date = Attr("ORDER_DATE");
    note = Attr("NOTE");
    other = Table("ABC", {{Attr("ABC_ID"), 5}}, 400, 200);
    ord = Table("ORD", {{cust, 5}, {date, 0}, {note, 0}}, 20, 200);
    ord->SetLogicalName("Order");
    // With the two key indexes this makes three in the model, the count later tests expect when
    // nothing may be added or lost. It sits on ABC so that name clashes across tables can be
    // tried.
    CreateIndex(gModel.nextIndexId, "IX_A", other->id, 0)
        ->AddIndexColumn(other->columns[0].attributeId, 0);
  }

  void OpenIndexes(const cEntity* e) { RightClick(e->id, CMD_ENTITY_INDEXES); }

  // Compares names exactly, case included, unlike the editor's duplicate check, which takes "ix_a"
  // for IX_A. Returns nullptr when no index matches, so callers test the result before using it.
  const cIndex* IndexNamed(const std::string& name) const {
    for (int i = 0; i < gModel.indexes.Count(); ++i)
      if (gModel.indexes.At(i)->name == name) return gModel.indexes.At(i);
    return nullptr;
  }
};

}  // namespace

TEST_F(IndexDialogTest, NewIndexIsListedLastAndSelected) {
  StartProgram();
  OnDialog("DLG_Indexy", [](HWND d) {
    EXPECT_EQ(GetWindowTextString(d), "Indexes");
    EXPECT_EQ(Entries(d, IDC_IDXLIST_TABLES, true), (std::vector<std::string>{"ABC", "ORD"}));
    // The list opens on the table whose menu was used: ORD, at position 1.
    EXPECT_EQ(ComboSelectionOf(d, IDC_IDXLIST_TABLES), 1);
    EXPECT_EQ(Text(d, IDC_IDXLIST_LOGICAL_NAME), "Order");
    EXPECT_EQ(Entries(d, IDC_IDXLIST_INDEXES), std::vector<std::string>{"IPK_ORD   (CUST_ID ASC)"});
    EXPECT_EQ(Selection(d, IDC_IDXLIST_INDEXES), 0);
    EXPECT_FALSE(Enabled(d, IDC_IDXLIST_DELETE));  // the primary-key index is protected
    // The DLG_NewIndex handler below runs during this click, so the entries read next already
    // include the new index.
    ClickOn(d, IDC_IDXLIST_NEW);
    EXPECT_EQ(Entries(d, IDC_IDXLIST_INDEXES),
              (std::vector<std::string>{"IPK_ORD   (CUST_ID ASC)",
                                        "IX_ORD_CUST   (CUST_ID ASC, ORDER_DATE DESC)"}));
    EXPECT_EQ(Selection(d, IDC_IDXLIST_INDEXES), 1);
    EXPECT_TRUE(Enabled(d, IDC_IDXLIST_DELETE));
    ClickOn(d, IDC_IDXLIST_CLOSE);
  });
  OnDialog("DLG_NewIndex", [](HWND d) {
    EXPECT_EQ(GetWindowTextString(d), "New index on table:  ORD");
    EXPECT_FALSE(Checked(d, IDC_IDX_UNIQUE));
    EXPECT_TRUE(Checked(d, IDC_IDX_ASC));
    // The direction buttons act on the selected right-hand column, and a new index has none yet.
    EXPECT_FALSE(Enabled(d, IDC_IDX_ASC));
    EXPECT_FALSE(Enabled(d, IDC_IDX_DESC));
    EXPECT_EQ(Entries(d, IDC_IDX_LEFT),
              (std::vector<std::string>{"CUST_ID", "ORDER_DATE", "NOTE"}));
    EXPECT_EQ(Selection(d, IDC_IDX_LEFT), 0);
    Type(d, IDC_IDX_NAME, "IX_ORD_CUST");
    ClickOn(d, IDC_IDX_ADD);  // CUST_ID, the selected entry
    // The selection stays at 0 while the list shrinks, so it now rests on ORDER_DATE and a second
    // Add takes that column.
    EXPECT_EQ(Selection(d, IDC_IDX_LEFT), 0);
    ClickOn(d, IDC_IDX_ADD);  // ORDER_DATE
    EXPECT_EQ(Entries(d, IDC_IDX_LEFT), std::vector<std::string>{"NOTE"});
    EXPECT_EQ(Entries(d, IDC_IDX_RIGHT), (std::vector<std::string>{"CUST_ID", "ORDER_DATE"}));
    // The column just added is selected, so the Descending click below applies to ORDER_DATE and
    // leaves CUST_ID ascending.
    EXPECT_EQ(Selection(d, IDC_IDX_RIGHT), 1);
    EXPECT_TRUE(Enabled(d, IDC_IDX_DESC));
    ClickOn(d, IDC_IDX_DESC);
    ClickOn(d, IDOK);
  });
  OpenIndexes(ord);
  EXPECT_EQ(opened, (std::vector<std::string>{"DLG_Indexy", "DLG_NewIndex"}));
  const cIndex* ix = IndexNamed("IX_ORD_CUST");
  ASSERT_NE(ix, nullptr);
  EXPECT_EQ(ix->tableId, ord->id);
  EXPECT_EQ(ix->flags, 0);
  ASSERT_EQ(ix->columnCount, 2);
  // columns and descending run in parallel: entry i of one belongs to entry i of the other, in
  // index order.
  EXPECT_EQ(ix->columns[0], cust);
  EXPECT_EQ(ix->descending[0], 0);
  EXPECT_EQ(ix->columns[1], date);
  EXPECT_EQ(ix->descending[1], 1);
  EXPECT_EQ(gShell.modified, 1);
}

TEST_F(IndexDialogTest, EditRenamesReordersAndMovesColumnsBackToTheEnd) {
  cIndex* ix = CreateIndex(gModel.nextIndexId, "IX_OLD", ord->id, IDX_UNIQUE);
  // NOTE comes before ORDER_DATE here but after it in the table, so the editor's right list must
  // show index order, not table order.
  ix->AddIndexColumn(note, 1);
  ix->AddIndexColumn(date, 0);
  StartProgram();
  OnDialog("DLG_Indexy", [](HWND d) {
    ASSERT_EQ(Entries(d, IDC_IDXLIST_INDEXES).size(), 2u);
    ASSERT_TRUE(TestDoubleClickListItem(d, IDC_IDXLIST_INDEXES, 1));
    // The right list went from NOTE, ORDER_DATE to NOTE alone, then to NOTE, CUST_ID. NOTE keeps
    // its descending flag throughout, and the added column starts ascending.
    EXPECT_EQ(Entries(d, IDC_IDXLIST_INDEXES)[1], "IX_NEW   (NOTE DESC, CUST_ID ASC)");
    EXPECT_EQ(Selection(d, IDC_IDXLIST_INDEXES), 1);  // the position is kept
    ClickOn(d, IDC_IDXLIST_CLOSE);
  });
  OnDialog("DLG_NewIndex", [](HWND d) {
    EXPECT_EQ(GetWindowTextString(d), "Edit index on table:  ORD");
    EXPECT_EQ(Text(d, IDC_IDX_NAME), "IX_OLD");
    EXPECT_TRUE(Checked(d, IDC_IDX_UNIQUE));
    EXPECT_EQ(Entries(d, IDC_IDX_LEFT), std::vector<std::string>{"CUST_ID"});
    EXPECT_EQ(Entries(d, IDC_IDX_RIGHT), (std::vector<std::string>{"NOTE", "ORDER_DATE"}));
    EXPECT_EQ(Selection(d, IDC_IDX_RIGHT), 0);
    EXPECT_TRUE(Checked(d, IDC_IDX_DESC));  // NOTE is descending
    Select(d, IDC_IDX_RIGHT, 1);
    // The direction buttons follow the selection: ORDER_DATE is ascending where NOTE was
    // descending.
    EXPECT_TRUE(Checked(d, IDC_IDX_ASC));
    ClickOn(d, IDC_IDX_DOWN);  // already at the bottom: nothing happens
    EXPECT_EQ(Entries(d, IDC_IDX_RIGHT), (std::vector<std::string>{"NOTE", "ORDER_DATE"}));
    ClickOn(d, IDC_IDX_REMOVE);  // ORDER_DATE goes to the end of the left list
    EXPECT_EQ(Entries(d, IDC_IDX_LEFT), (std::vector<std::string>{"CUST_ID", "ORDER_DATE"}));
    Select(d, IDC_IDX_LEFT, 0);
    ClickOn(d, IDC_IDX_ADD);
    // The box was ticked on opening, so this click clears it and the stored flags end at 0.
    ClickOn(d, IDC_IDX_UNIQUE);
    // The two trailing blanks must be trimmed before the name is stored.
    Type(d, IDC_IDX_NAME, "IX_NEW  ");
    ClickOn(d, IDOK);
  });
  OpenIndexes(ord);
  // ix was taken before the dialogs opened, so the edit has to change that same index object and
  // not replace it.
  EXPECT_EQ(ix->name, "IX_NEW");
  EXPECT_EQ(ix->flags, 0);
  ASSERT_EQ(ix->columnCount, 2);
  EXPECT_EQ(ix->columns[0], note);
  EXPECT_EQ(ix->descending[0], 1);
  EXPECT_EQ(ix->columns[1], cust);
}

TEST_F(IndexDialogTest, PrimaryKeyIndexMayBeRenamedReorderedAndSwitchedOnly) {
  // A second key column is needed to have something to reorder; the key's index follows the column
  // flags, as the count of 2 below confirms.
  ord->SetColumnFlags(1, 5);  // ORDER_DATE joins the key
  StartProgram();
  ASSERT_EQ(ord->primaryKeyIndex->columnCount, 2);
  const int16_t keyFlags = ord->primaryKeyIndex->flags;
  ASSERT_TRUE(keyFlags & IDX_PRIMARY);
  OnDialog("DLG_Indexy", [](HWND d) {
    // Delete is disabled for the key's index: refused by the platform as by a person.
    EXPECT_FALSE(TestClickButton(d, IDC_IDXLIST_DELETE));
    // Entry 0, the key's index, is selected when the list opens, so Edit works on it without a
    // Select.
    ClickOn(d, IDC_IDXLIST_EDIT);
  });
  OnDialog("DLG_NewIndex", [](HWND d) {
    for (int id : {IDC_IDX_ADD, IDC_IDX_REMOVE, IDC_IDX_UNIQUE, IDC_IDX_LEFT})
      EXPECT_FALSE(Enabled(d, id)) << id;
    EXPECT_EQ(Selection(d, IDC_IDX_LEFT), -1);
    EXPECT_FALSE(TestDoubleClickListItem(d, IDC_IDX_LEFT, 0));
    ASSERT_TRUE(TestDoubleClickListItem(d, IDC_IDX_RIGHT, 0));  // "<<" is not offered
    EXPECT_EQ(Entries(d, IDC_IDX_RIGHT).size(), 2u);
    Select(d, IDC_IDX_RIGHT, 1);
    ClickOn(d, IDC_IDX_UP);
    // The selection travels with the moved column, so the second Up meets the top edge and
    // Descending then applies to ORDER_DATE, not CUST_ID.
    EXPECT_EQ(Selection(d, IDC_IDX_RIGHT), 0);
    ClickOn(d, IDC_IDX_UP);  // at the top: nothing happens
    ClickOn(d, IDC_IDX_DESC);
    Type(d, IDC_IDX_NAME, "PK_ORDERS");
    ClickOn(d, IDOK);
  });
  OpenIndexes(ord);
  const cIndex* pk = ord->primaryKeyIndex;
  EXPECT_EQ(pk->name, "PK_ORDERS");
  EXPECT_EQ(pk->flags, keyFlags);  // "Unique" is shown, not offered
  ASSERT_EQ(pk->columnCount, 2);
  EXPECT_EQ(pk->columns[0], date);
  EXPECT_EQ(pk->descending[0], 1);
  EXPECT_EQ(pk->columns[1], cust);
  // IPK_ABC, IPK_ORD and IX_A: the edit neither added an index nor dropped one.
  EXPECT_EQ(gModel.indexes.Count(), 3);
}

TEST_F(IndexDialogTest, DeleteRemovesTheSelectedIndexWithoutAsking) {
  CreateIndex(gModel.nextIndexId, "IX_DATE", ord->id, 0)->AddIndexColumn(date, 0);
  CreateIndex(gModel.nextIndexId, "IX_NOTE", ord->id, 0)->AddIndexColumn(note, 0);
  StartProgram();
  OnDialog("DLG_Indexy", [](HWND d) {
    Select(d, IDC_IDXLIST_INDEXES, 1);
    EXPECT_TRUE(Enabled(d, IDC_IDXLIST_DELETE));
    ClickOn(d, IDC_IDXLIST_DELETE);
    EXPECT_EQ(Entries(d, IDC_IDXLIST_INDEXES),
              (std::vector<std::string>{"IPK_ORD   (CUST_ID ASC)", "IX_NOTE   (NOTE ASC)"}));
    // IX_NOTE moves up from position 2 into the freed position 1 and becomes the selected entry.
    EXPECT_EQ(Selection(d, IDC_IDXLIST_INDEXES), 1);
    // Switching tables shows the other table's indexes, the first selected.
    Select(d, IDC_IDXLIST_TABLES, 0);
    EXPECT_EQ(Text(d, IDC_IDXLIST_LOGICAL_NAME), "ABC");
    EXPECT_EQ(Entries(d, IDC_IDXLIST_INDEXES),
              (std::vector<std::string>{"IPK_ABC   (ABC_ID ASC)", "IX_A   (ABC_ID ASC)"}));
    EXPECT_EQ(Selection(d, IDC_IDXLIST_INDEXES), 0);
    EXPECT_FALSE(Enabled(d, IDC_IDXLIST_DELETE));
  });
  OpenIndexes(ord);
  // No message box appeared at all, so the deletion asked for no confirmation.
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(IndexNamed("IX_DATE"), nullptr);
  EXPECT_NE(IndexNamed("IX_NOTE"), nullptr);
}

TEST_F(IndexDialogTest, NamesAreCheckedBeforeAnythingIsStored) {
  // The names are tried in turn in one open editor. Blanks alone bring an error message, while an
  // empty name is refused without one.
  struct cCase {
    const char* name;
    const char* message;  // none: refused silently, or stored when columns are given
  } cases[] = {
      {"ix_a", MSG_DUPLICATE_INDEX_NAME},  // IX_A exists on another table
      {"ipk_ord", MSG_DUPLICATE_INDEX_NAME},
      {"   ", MSG_INCORRECT_INDEX_NAME},
      {"1AB", MSG_INCORRECT_INDEX_NAME},
      {"IX-B", MSG_INCORRECT_INDEX_NAME},
      {"", nullptr},
      {"IX_B", nullptr},  // no column yet: stays open
  };
  StartProgram();
  OnDialog("DLG_Indexy", [](HWND d) { ClickOn(d, IDC_IDXLIST_NEW); });
  OnDialog("DLG_NewIndex", [&](HWND d) {
    for (const cCase& c : cases) {
      // Boxes pile up across clicks, so they are cleared for each case to let the count of exactly
      // one hold.
      boxes.clear();
      Type(d, IDC_IDX_NAME, c.name);
      ClickOn(d, IDOK);
      if (c.message) {
        ASSERT_EQ(boxes.size(), 1u) << c.name;
        EXPECT_EQ(boxes[0].text, c.message) << c.name;
        EXPECT_EQ(boxes[0].caption, "Kor Data Modeller");
        EXPECT_EQ(boxes[0].type, MB_OK | MB_ICONERROR);
      } else {
        EXPECT_TRUE(boxes.empty()) << c.name;
      }
      EXPECT_TRUE(IsWindow(d)) << c.name;
    }
    ClickOn(d, IDCANCEL);
  });
  OpenIndexes(ord);
  // Still the three indexes from SetUp: no refused name left a half-made index behind.
  EXPECT_EQ(gModel.indexes.Count(), 3);
}

TEST_F(IndexDialogTest, TenColumnsAtMost) {
  cEntity* wide = Table("WIDE", {}, 700, 200);
  // Flag 0 keeps all eleven columns, C0 to C10, out of the key, so the key's index stays empty.
  for (int i = 0; i < 11; ++i) wide->AddColumn(Attr("C" + std::to_string(i)), 0);
  StartProgram();
  OnDialog("DLG_Indexy", [](HWND d) {
    EXPECT_TRUE(
        Entries(d, IDC_IDXLIST_INDEXES).empty());  // a key index without columns is not listed
    ClickOn(d, IDC_IDXLIST_NEW);
    ASSERT_EQ(Entries(d, IDC_IDXLIST_INDEXES).size(), 1u);
    EXPECT_EQ(Selection(d, IDC_IDXLIST_INDEXES), 0);
  });
  OnDialog("DLG_NewIndex", [](HWND d) {
    // Each click takes the first remaining column: ten clicks move C0 to C9, and the eleventh is
    // refused, leaving C10 on the left.
    for (int i = 0; i < 11; ++i) ClickOn(d, IDC_IDX_ADD);
    EXPECT_EQ(Entries(d, IDC_IDX_RIGHT).size(), 10u);
    EXPECT_EQ(Entries(d, IDC_IDX_LEFT), std::vector<std::string>{"C10"});
    Type(d, IDC_IDX_NAME, "IX_WIDE");
    ClickOn(d, IDOK);
  });
  OpenIndexes(wide);
  const cIndex* ix = IndexNamed("IX_WIDE");
  ASSERT_NE(ix, nullptr);
  EXPECT_EQ(ix->columnCount, 10);
}
