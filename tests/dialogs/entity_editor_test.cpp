// The entity editor: entry and grid mode, the number field and the picker, inserting, the key
// and NULL options, deleting, moving within the groups, role names and closing with its checks.
#include "dialogs/entity_editor.h"

#include <string>
#include <vector>

#include "dialogs/attribute_repository.h"
#include "tests/dialogs/dialog_fixture.h"

namespace {

// Runs the entity editor on a small ORDERS table and acts on it from inside the modal call. A test
// hands Run a script, Run passes the entity through gEditContext, and the script's checks execute
// while the dialog is open; checks after Run see what stayed in the model. Column changes reach
// the model at once, while the names and the description wait for Close. The second fixture adds a
// chain of relationships, so that a foreign key column can be renamed and the change followed into
// the child table and the indexes.
class EntityEditorTest : public DialogTest {
 protected:
  // ORDERS: Order id (key), Date, Code; the attributes Note and Customer are unused.
  void SetUp() override {
    DialogTest::SetUp();
    // The order of creation matters: Note comes fourth, which gives it id 4 and row 3 in the
    // picker, and tests below use both numbers.
    orderId = Attribute("Order id", "ORDER_ID")->id;
    date = Attribute("Date", "ORDER_DATE")->id;
    code = Attribute("Code", "CODE", TYPE_LENGTH)->id;
    note = Attribute("Note", "NOTE")->id;
    customer = Attribute("Customer", "CUSTOMER_ID")->id;
    orders = Entity("Order", "ORDERS");
    ASSERT_TRUE(orders->AddColumn(orderId, COL_PRIMARY_KEY | COL_NOT_NULL));
    ASSERT_TRUE(orders->AddColumn(date, 0));
    ASSERT_TRUE(orders->AddColumn(code, COL_NOT_NULL));
  }
  // The script is queued first because RunEntityEditor does not return until the dialog has ended.
  // The editor takes its entity from gEditContext and must set the id back to 0. The result is 1
  // after a successful Close and 0 after Escape.
  LRESULT Run(cEntity* entity, cScript script) {
    Script("DLG_Entita", std::move(script));
    gEditContext.entityId = entity->id;
    const LRESULT result = RunEntityEditor(nullptr);
    EXPECT_EQ(gEditContext.entityId, 0);
    return result;
  }
  // Gives the order held in the model, to compare with the order the grid shows. Each column needs
  // an attribute with a physical name, since a string cannot be made from null.
  static std::vector<std::string> Names(const cEntity* e) {
    std::vector<std::string> names;
    for (const cColumn& c : e->columns) names.push_back(c.PhysicalName());
    return names;
  }
  // The order is Insert, Delete, Rolename, Up, Down. Entry mode reads {true, false, false, false,
  // false}; a selected column that is no foreign key reads {false, true, false, true, true}.
  static std::vector<bool> Buttons(HWND d) {
    return {Enabled(d, IDC_ENT_INSERT), Enabled(d, IDC_ENT_DELETE), Enabled(d, IDC_ENT_ROLENAME),
            Enabled(d, IDC_ENT_UP), Enabled(d, IDC_ENT_DOWN)};
  }
  int16_t orderId = 0, date = 0, code = 0, note = 0, customer = 0;
  cEntity* orders = nullptr;
};

TEST_F(EntityEditorTest, OpensInEntryModeWithTheEntityShown) {
  orders->SetDescription("All orders");
  Run(orders, [&](HWND d) {
    EXPECT_EQ(Text(d, IDC_ENT_LOGICAL), "Order");
    EXPECT_EQ(Text(d, IDC_ENT_TABLE), "ORDERS");
    EXPECT_EQ(Text(d, IDC_ENT_DESCRIPTION), "All orders");
    cGrid* grid = EntityEditorGrid();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(Column(grid, 2), (std::vector<std::string>{"ORDER_ID", "ORDER_DATE", "CODE"}));
    // Joins the key mark "PK" and the NOT NULL mark "NN" to check both cells at once.
    EXPECT_EQ(GridGetRow(grid, 0)->cells[4] + GridGetRow(grid, 0)->cells[6], "PKNN");
    EXPECT_EQ(GetFocus(), GetDlgItem(d, IDC_ENT_ATTRIBUTE_NUMBER));
    EXPECT_EQ(GridGetSelection(grid), -1);
    EXPECT_EQ(Buttons(d), (std::vector<bool>{true, false, false, false, false}));
    EXPECT_FALSE(Enabled(d, IDC_ENT_FOREIGN_KEY));
    EXPECT_FALSE(Enabled(d, IDC_ENT_ATTRIBUTE_NAME));
    // The start values differ from the expected colours (black is 0, so text starts at 1); a call
    // that left them untouched would fail the checks.
    COLORREF text = 1, back = 0;
    ASSERT_TRUE(TestControlColours(d, IDC_ENT_ATTRIBUTE_NUMBER, &text, &back));
    EXPECT_EQ(text, RGB(0, 0, 0));
    EXPECT_EQ(back, RGB(255, 255, 128));
    ASSERT_TRUE(TestControlColours(d, IDC_ENT_PRIMARY_KEY, &text, &back));
    EXPECT_EQ(back, RGB(96, 208, 176));
  });
}

TEST_F(EntityEditorTest, TheNumberFieldShowsTheAttributeAndInsertsIt) {
  Run(orders, [&](HWND d) {
    Type(d, IDC_ENT_ATTRIBUTE_NUMBER, std::to_string(note).c_str());
    EXPECT_EQ(Text(d, IDC_ENT_ATTRIBUTE_NAME), "Note");
    Type(d, IDC_ENT_ATTRIBUTE_NUMBER, "999");
    EXPECT_EQ(Text(d, IDC_ENT_ATTRIBUTE_NAME), "");
    ClickOn(d, IDC_ENT_INSERT);
    EXPECT_EQ(orders->ColumnCount(), 3) << "no attribute 999";
    Type(d, IDC_ENT_ATTRIBUTE_NUMBER, "65540");  // wraps onto attribute 4 in 16 bits
    ClickOn(d, IDC_ENT_INSERT);
    // Attribute ids have 16 bits and 65540 - 65536 = 4, the id of Note. Note is not in ORDERS yet,
    // so a number cut to 16 bits would insert it and give 4 columns.
    EXPECT_EQ(orders->ColumnCount(), 3);
    Type(d, IDC_ENT_ATTRIBUTE_NUMBER, std::to_string(note).c_str());
    // In entry mode the option belongs to the column about to be inserted. The insert stores it
    // and then clears it together with the number.
    ClickOn(d, IDC_ENT_NOT_NULL);
    TestKey(VK_RETURN, GetDlgItem(d, IDC_ENT_ATTRIBUTE_NUMBER));  // the default button
    EXPECT_EQ(Text(d, IDC_ENT_ATTRIBUTE_NUMBER), "");
    EXPECT_FALSE(Checked(d, IDC_ENT_NOT_NULL));
    EXPECT_EQ(Column(EntityEditorGrid(), 2).back(), "NOTE");
    Type(d, IDC_ENT_ATTRIBUTE_NUMBER, std::to_string(date).c_str());
    ClickOn(d, IDC_ENT_INSERT);
    // Exactly one box also shows that the two inserts with unknown numbers above were refused
    // without a message.
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{"Duplicate attribute in table\n\n- this "
                                                    "attribute has been already used in this "
                                                    "table."});
  });
  ASSERT_EQ(orders->ColumnCount(), 4);
  // Note went in behind the three existing columns, at index 3, and the refused duplicate added
  // nothing.
  EXPECT_EQ(orders->columns[3].flags, COL_NOT_NULL);
}

TEST_F(EntityEditorTest, ALetterF3OrTheQuestionMarkOpenThePicker) {
  // One script for each way of opening the picker. They are queued before Run adds the one for
  // DLG_Entita, although the editor opens first, so scripts are matched by dialog name and not by
  // overall order.
  for (int i = 0; i < 3; ++i)
    Script("DLG_AtrRep", [&](HWND) { DoubleClickRow(RepositoryGrid(), 3); });  // Note
  Run(orders, [&](HWND d) {
    HWND field = GetDlgItem(d, IDC_ENT_ATTRIBUTE_NUMBER);
    Type(d, IDC_ENT_ATTRIBUTE_NUMBER, "n");
    EXPECT_EQ(Text(d, IDC_ENT_ATTRIBUTE_NUMBER), std::to_string(note));
    EXPECT_EQ(Text(d, IDC_ENT_ATTRIBUTE_NAME), "Note");
    // Emptied between the picks, so that "Note" can come back only from the next pick.
    Type(d, IDC_ENT_ATTRIBUTE_NUMBER, "");
    EXPECT_EQ(Text(d, IDC_ENT_ATTRIBUTE_NAME), "");
    TestKey(VK_F3, field);
    EXPECT_EQ(Text(d, IDC_ENT_ATTRIBUTE_NAME), "Note");
    Type(d, IDC_ENT_ATTRIBUTE_NUMBER, "");
    ClickOn(d, IDC_ENT_PICK);
    EXPECT_EQ(Text(d, IDC_ENT_ATTRIBUTE_NAME), "Note");
    EXPECT_EQ(GetFocus(), field);
  });
  EXPECT_EQ(opened,
            (std::vector<std::string>{"DLG_Entita", "DLG_AtrRep", "DLG_AtrRep", "DLG_AtrRep"}));
}

TEST_F(EntityEditorTest, ACancelledPickLeavesTheFieldsEmpty) {
  Script("DLG_AtrRep", [&](HWND d) { ClickOn(d, IDCANCEL); });
  Run(orders, [&](HWND d) {
    // A valid number is entered first, so that the empty fields afterwards show that cancelling
    // clears them.
    Type(d, IDC_ENT_ATTRIBUTE_NUMBER, std::to_string(note).c_str());
    ClickOn(d, IDC_ENT_PICK);
    EXPECT_EQ(Text(d, IDC_ENT_ATTRIBUTE_NUMBER), "");
    EXPECT_EQ(Text(d, IDC_ENT_ATTRIBUTE_NAME), "");
  });
}

TEST_F(EntityEditorTest, GridModeSetsTheOptionsAndButtonsOfTheSelectedColumn) {
  Run(orders, [&](HWND d) {
    cGrid* grid = EntityEditorGrid();
    // Leaves an entry half made; selecting a row must throw it away.
    Type(d, IDC_ENT_ATTRIBUTE_NUMBER, std::to_string(note).c_str());
    ClickRow(grid, 0);
    EXPECT_EQ(Text(d, IDC_ENT_ATTRIBUTE_NUMBER), "");
    EXPECT_EQ(Text(d, IDC_ENT_ATTRIBUTE_NAME), "");
    EXPECT_TRUE(Checked(d, IDC_ENT_PRIMARY_KEY));
    EXPECT_TRUE(Checked(d, IDC_ENT_NOT_NULL));
    EXPECT_FALSE(Enabled(d, IDC_ENT_NOT_NULL)) << "a key column is NOT NULL";
    // Up is enabled even on the first row: the buttons do not reflect the position, the move
    // itself is refused.
    EXPECT_EQ(Buttons(d), (std::vector<bool>{false, true, false, true, true}));
    // Moves to ORDER_DATE, which has no flags, so both options must change from checked to
    // unchecked.
    TestKey(VK_DOWN, GridWindow(grid));
    EXPECT_FALSE(Checked(d, IDC_ENT_PRIMARY_KEY));
    EXPECT_FALSE(Checked(d, IDC_ENT_NOT_NULL));
    EXPECT_TRUE(Enabled(d, IDC_ENT_NOT_NULL));
    DoubleClickRow(grid, 2);  // ignored: no dialog opens
    EXPECT_EQ(opened, std::vector<std::string>{"DLG_Entita"});
    EXPECT_EQ(GridGetSelection(grid), 2);
    // Focus on the number field is enough to leave grid mode; pending messages are handled before
    // the selection is read.
    SetFocus(GetDlgItem(d, IDC_ENT_ATTRIBUTE_NUMBER));
    PumpMessages();
    EXPECT_EQ(GridGetSelection(grid), -1) << "back in entry mode";
    EXPECT_EQ(Buttons(d), (std::vector<bool>{true, false, false, false, false}));
  });
}

TEST_F(EntityEditorTest, CheckingPrimaryKeyMovesTheColumnToTheEndOfTheKeyGroup) {
  Run(orders, [&](HWND d) {
    cGrid* grid = EntityEditorGrid();
    ClickRow(grid, 2);  // CODE
    ClickOn(d, IDC_ENT_PRIMARY_KEY);
    // The key group held only ORDER_ID, so CODE goes from row 2 to row 1 and the selection goes
    // with it.
    EXPECT_EQ(Column(grid, 2), (std::vector<std::string>{"ORDER_ID", "CODE", "ORDER_DATE"}));
    EXPECT_EQ(GridGetSelection(grid), 1);
    EXPECT_TRUE(Checked(d, IDC_ENT_NOT_NULL));
    EXPECT_FALSE(Enabled(d, IDC_ENT_NOT_NULL));
    EXPECT_EQ(GridGetRow(grid, 1)->cells[4], "PK");
    ClickOn(d, IDC_ENT_PRIMARY_KEY);  // and out again, behind the key group
    // Leaving the key puts the column right behind the remaining keys, which is row 1 again, and
    // not back at its old row 2.
    EXPECT_EQ(Column(grid, 2), (std::vector<std::string>{"ORDER_ID", "CODE", "ORDER_DATE"}));
    EXPECT_TRUE(Enabled(d, IDC_ENT_NOT_NULL));
    EXPECT_EQ(GridGetRow(grid, 1)->cells[4], "");
  });
  // The primary key index must shrink with the key group, from two columns back to one.
  EXPECT_EQ(orders->primaryKeyCount, 1);
  EXPECT_EQ(orders->primaryKeyIndex->columnCount, 1);
}

TEST_F(EntityEditorTest, NotNullWithDefaultOnlyForCenturaAndOnlyWithNotNull) {
  Run(orders, [&](HWND d) { EXPECT_FALSE(Visible(d, IDC_ENT_WITH_DEFAULT)); });
  // Changed between two runs, because the option's visibility is checked on a newly opened dialog.
  gModel.stamp.server = SERVER_SQLBASE;
  Run(orders, [&](HWND d) {
    EXPECT_TRUE(Visible(d, IDC_ENT_WITH_DEFAULT));
    ClickRow(EntityEditorGrid(), 1);  // Date, nullable
    EXPECT_FALSE(Enabled(d, IDC_ENT_WITH_DEFAULT));
    ClickOn(d, IDC_ENT_NOT_NULL);
    EXPECT_TRUE(Enabled(d, IDC_ENT_WITH_DEFAULT));
    ClickOn(d, IDC_ENT_WITH_DEFAULT);
    // Read while the dialog is still open: the options are written to the model as they are
    // clicked, without waiting for Close.
    EXPECT_EQ(orders->columns[1].flags, COL_NOT_NULL | COL_WITH_DEFAULT);
    // Taking NOT NULL away must take the default option with it, or the column would keep
    // COL_WITH_DEFAULT alone; the final check expects flags of 0.
    ClickOn(d, IDC_ENT_NOT_NULL);
    EXPECT_FALSE(Checked(d, IDC_ENT_WITH_DEFAULT));
    EXPECT_FALSE(Enabled(d, IDC_ENT_WITH_DEFAULT));
  });
  EXPECT_EQ(orders->columns[1].flags, 0);
}

TEST_F(EntityEditorTest, DeleteRemovesTheColumnAndSelectsTheFollowingRow) {
  Run(orders, [&](HWND d) {
    cGrid* grid = EntityEditorGrid();
    ClickRow(grid, 1);
    ClickOn(d, IDC_ENT_DELETE);
    // CODE moves up into row 1 and becomes the selection. It is NOT NULL and the deleted
    // ORDER_DATE was not, so the checked option shows that the options were read again.
    EXPECT_EQ(Column(grid, 2), (std::vector<std::string>{"ORDER_ID", "CODE"}));
    EXPECT_EQ(GridGetSelection(grid), 1);
    EXPECT_TRUE(Checked(d, IDC_ENT_NOT_NULL)) << "the options follow the new selection";
  });
  EXPECT_EQ(Names(orders), (std::vector<std::string>{"ORDER_ID", "CODE"}));
}

TEST_F(EntityEditorTest, UpAndDownStayWithinTheirGroup) {
  ASSERT_TRUE(orders->AddColumn(note, COL_PRIMARY_KEY));  // ORDER_ID, NOTE | ORDER_DATE, CODE
  Run(orders, [&](HWND d) {
    cGrid* grid = EntityEditorGrid();
    // The steps run in one dialog, so each order is the starting point of the next step. The first
    // four stop at the edge of a group or of the table and change nothing. In the last two the
    // column swaps with its neighbour and stays selected: ORDER_DATE goes down from row 2 to row
    // 3.
    const struct {
      int row, button, selected;
      std::vector<std::string> order;
    } steps[] = {
        {2, IDC_ENT_UP, 2, {"ORDER_ID", "NOTE", "ORDER_DATE", "CODE"}},    // first non-key
        {1, IDC_ENT_DOWN, 1, {"ORDER_ID", "NOTE", "ORDER_DATE", "CODE"}},  // last key
        {0, IDC_ENT_UP, 0, {"ORDER_ID", "NOTE", "ORDER_DATE", "CODE"}},    // first row
        {3, IDC_ENT_DOWN, 3, {"ORDER_ID", "NOTE", "ORDER_DATE", "CODE"}},  // last row
        {1, IDC_ENT_UP, 0, {"NOTE", "ORDER_ID", "ORDER_DATE", "CODE"}},
        {2, IDC_ENT_DOWN, 3, {"NOTE", "ORDER_ID", "CODE", "ORDER_DATE"}},
    };
    for (const auto& s : steps) {
      ClickRow(grid, s.row);
      ClickOn(d, s.button);
      EXPECT_EQ(Names(orders), s.order) << "row " << s.row;
      EXPECT_EQ(Column(grid, 2), s.order);
      EXPECT_EQ(GridGetSelection(grid), s.selected);
    }
  });
  const cIndex* pk = orders->primaryKeyIndex;
  ASSERT_EQ(pk->columnCount, 2);
  EXPECT_EQ(pk->columns[0], note) << "the key index follows the new order";
  EXPECT_EQ(pk->columns[1], orderId);
}

TEST_F(EntityEditorTest, CloseChecksAndStoresTheTexts) {
  // Supplies the names that the duplicate checks below run into.
  Entity("Customer", "CUSTOMERS");
  const std::string incorrect =
      "Incorrect physical name of table\n\n- name can contain only characters A-Z, 0-9 and _";
  // A digit may not come first, and a blank inside the name is refused. "customers" is reported as
  // a duplicate of CUSTOMERS, so the comparison ignores case. The last case keeps the table's own
  // name ORDERS and is refused for the logical name alone, so an entity does not clash with
  // itself. The messages point into the string above, which must outlive this array.
  const struct {
    const char *logical, *table, *message;
  } refused[] = {
      {"Order", "2ND_TABLE", incorrect.c_str()},
      {"Order", "ORDER ITEMS", incorrect.c_str()},
      {"Order", "customers",
       "Duplicate physical name of table\n\n- table with the same name exists."},
      {"Customer", "ORDERS",
       "Duplicate logical name of entity\n\n- entity with the same name "
       "exists."},
  };
  for (const auto& r : refused) {
    Run(orders, [&](HWND d) {
      Type(d, IDC_ENT_LOGICAL, r.logical);
      Type(d, IDC_ENT_TABLE, r.table);
      ClickOn(d, IDC_ENT_CLOSE);
      EXPECT_EQ(TakeBoxes(), std::vector<std::string>{r.message}) << r.table;
      // A refused Close leaves the dialog open, so the script ends it with Escape and the texts
      // are dropped.
      TestKey(VK_ESCAPE, GetDlgItem(d, IDC_ENT_TABLE));
    });
  }
  EXPECT_EQ(orders->tableName, "ORDERS");
  const LRESULT result = Run(orders, [&](HWND d) {
    Type(d, IDC_ENT_TABLE, "");
    ClickOn(d, IDC_ENT_CLOSE);  // an empty name: nothing happens, nothing is said
    EXPECT_TRUE(TakeBoxes().empty());
    // Blanks at the end are cut before the name is checked; otherwise "ORDER_ITEMS " would be
    // refused like "ORDER ITEMS" above. The description loses its last line break but keeps the
    // one inside.
    Type(d, IDC_ENT_LOGICAL, "Order item ");
    Type(d, IDC_ENT_TABLE, "ORDER_ITEMS ");
    Type(d, IDC_ENT_DESCRIPTION, "Lines\r\nof orders\r\n");
    ClickOn(d, IDC_ENT_CLOSE);
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(orders->logicalName, "Order item");
  EXPECT_EQ(orders->tableName, "ORDER_ITEMS");
  EXPECT_EQ(orders->description, "Lines\r\nof orders");
  // The name of the key index is derived from the table name, so it must follow the rename.
  EXPECT_EQ(orders->primaryKeyIndex->name, "IPK_ORDER_ITEMS");
}

TEST_F(EntityEditorTest, EscapeKeepsColumnChangesButNotTheTexts) {
  const LRESULT result = Run(orders, [&](HWND d) {
    Type(d, IDC_ENT_ATTRIBUTE_NUMBER, std::to_string(note).c_str());
    // Insert adds the fourth column to the model straight away, and Escape does not take it back;
    // the table name would need Close.
    ClickOn(d, IDC_ENT_INSERT);
    Type(d, IDC_ENT_TABLE, "RENAMED");
    TestKey(VK_ESCAPE, GetDlgItem(d, IDC_ENT_TABLE));
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(orders->tableName, "ORDERS");
  EXPECT_EQ(orders->ColumnCount(), 4);
}

// CUSTOMERS -> ORDERS -> ITEMS, both identifying: ORDERS holds Customer as a key and foreign
// key and passes it on to ITEMS.
class RoleNameTest : public EntityEditorTest {
 protected:
  void SetUp() override {
    EntityEditorTest::SetUp();
    // Based on Customer, which puts both in one family; the role name picker offers just that
    // family.
    buyer = Attribute("Buyer", "BUYER_ID", TYPE_PLAIN, customer)->id;
    customers = Entity("Customer", "CUSTOMERS");
    ASSERT_TRUE(customers->AddColumn(customer, COL_PRIMARY_KEY | COL_NOT_NULL));
    items = Entity("Item", "ITEMS");
    // Customer is already the key of CUSTOMERS here, and this relationship comes first, so that
    // ORDERS holds Customer in its own key when the next one passes that key on to ITEMS.
    toOrders = CreateRelationship(gModel.nextRelationshipId, customers->id, orders->id, -1, -1, 1,
                                  0, ACTION_RESTRICT, "", "", false);
    toItems = CreateRelationship(gModel.nextRelationshipId, orders->id, items->id, -1, -1, 1, 0,
                                 ACTION_RESTRICT, "", "", false);
    ASSERT_TRUE(toOrders && toItems);
    // Customer is placed second, behind Date, so that a rename can be seen to change the matching
    // entry and leave the other alone.
    extra = CreateIndex(gModel.nextIndexId, "IX_ORDERS", orders->id, 0);
    ASSERT_TRUE(extra && extra->AddIndexColumn(date, 0) && extra->AddIndexColumn(customer, 0));
    // Looked up and not assumed, since the relationship decides where the key column goes. The
    // value serves both as index in the model and as row in the grid.
    row = orders->ColumnPosition(customer);
    ASSERT_GE(row, 0);
    ASSERT_TRUE(orders->columns[static_cast<size_t>(row)].flags & COL_FOREIGN_KEY);
  }
  int16_t buyer = 0;
  cEntity *customers = nullptr, *items = nullptr;
  cRelationship *toOrders = nullptr, *toItems = nullptr;
  cIndex* extra = nullptr;
  int row = -1;
};

TEST_F(RoleNameTest, ARoleNameRenamesTheKeySourceInTheChildren) {
  Script("DLG_AtrRep", [&](HWND) {
    cGrid* grid = RepositoryGrid();
    EXPECT_EQ(Column(grid, 1), (std::vector<std::string>{"Customer", "Buyer"})) << "the family";
    DoubleClickRow(grid, 1);
  });
  Run(orders, [&](HWND d) {
    cGrid* grid = EntityEditorGrid();
    ClickRow(grid, row);
    // A foreign key column belongs to its relationship: it can be given a role name but not
    // deleted here. The ordinary Date column below has the two buttons the other way round.
    EXPECT_FALSE(Enabled(d, IDC_ENT_DELETE));
    EXPECT_TRUE(Enabled(d, IDC_ENT_ROLENAME));
    ClickOn(d, IDC_ENT_ROLENAME);
    EXPECT_EQ(GridGetRow(grid, row)->cells[2], "BUYER_ID");
    EXPECT_EQ(GridGetRow(grid, row)->cells[8], "Customer") << "the parent's name";
    ClickRow(grid, orders->ColumnPosition(date));
    EXPECT_TRUE(Enabled(d, IDC_ENT_DELETE));
    EXPECT_FALSE(Enabled(d, IDC_ENT_ROLENAME));
  });
  const cColumn& renamed = orders->columns[static_cast<size_t>(row)];
  EXPECT_EQ(renamed.attributeId, buyer);
  // ITEMS still holds its column under Customer. What changes is the source recorded for toItems,
  // which must name Buyer, the attribute ORDERS now has.
  const cColumn& passed = items->columns[static_cast<size_t>(items->ColumnPosition(customer))];
  EXPECT_EQ(passed.FindSource(toItems->id, buyer), 0) << "the source names the new attribute";
  // Both indexes of ORDERS must follow, or they would refer to an attribute the table no longer
  // holds.
  EXPECT_TRUE(orders->primaryKeyIndex->HasIndexColumn(buyer));
  EXPECT_EQ(extra->columns[1], buyer);
  EXPECT_EQ(extra->columns[0], date);
}

TEST_F(RoleNameTest, CancelOrTheSameAttributeChangesNothing) {
  // The two scripts answer the two clicks in this order: the first cancels, the second picks row
  // 0, which is Customer itself.
  Script("DLG_AtrRep", [&](HWND d) { ClickOn(d, IDCANCEL); });
  Script("DLG_AtrRep", [&](HWND) { DoubleClickRow(RepositoryGrid(), 0); });
  Run(orders, [&](HWND d) {
    ClickRow(EntityEditorGrid(), row);
    ClickOn(d, IDC_ENT_ROLENAME);
    ClickOn(d, IDC_ENT_ROLENAME);
  });
  EXPECT_EQ(orders->columns[static_cast<size_t>(row)].attributeId, customer);
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(RoleNameTest, AnAttributeTheTableAlreadyHoldsIsRefused) {
  // Added as an ordinary column, so it goes behind the key group and row still points at Customer.
  // Taking Buyer as the role name would now put the same attribute into the table twice.
  ASSERT_TRUE(orders->AddColumn(buyer, 0));
  Script("DLG_AtrRep", [&](HWND) { DoubleClickRow(RepositoryGrid(), 1); });
  Run(orders, [&](HWND d) {
    ClickRow(EntityEditorGrid(), row);
    ClickOn(d, IDC_ENT_ROLENAME);
  });
  // The refusal is announced with one message, unlike the cancelled and unchanged picks above,
  // which stay silent.
  EXPECT_EQ(TakeBoxes().size(), 1u);
  EXPECT_EQ(orders->columns[static_cast<size_t>(row)].attributeId, customer);
}

}  // namespace
