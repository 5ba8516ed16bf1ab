// The attribute repository dialog: its list, picking and managing, the family filter, new,
// derive, edit and delete with both refusals, driven through the grid and the buttons.
#include <string>
#include <vector>

#include "dialogs/attribute_editor.h"
#include "dialogs/attribute_repository.h"
#include "tests/dialogs/dialog_fixture.h"

namespace {

// Tests address rows by creation order: Customer 0, Buyer 1, Name 2, Seller 3. Name stands between
// the two derived attributes on purpose of the family checks, where a filtered list has to skip a
// row in the middle.
class AttributeRepositoryTest : public DialogTest {
 protected:
  // Customer (root), Buyer and Seller derived from it, Name (root).
  void SetUp() override {
    DialogTest::SetUp();
    // The root comes first because Buyer and Seller need its id as their parent.
    customer = Attribute("Customer", "CUSTOMER_ID", TYPE_LENGTH)->id;
    buyer = Attribute("Buyer", "BUYER_ID", TYPE_LENGTH, customer)->id;
    name = Attribute("Name", "NAME")->id;
    seller = Attribute("Seller", "SELLER_ID", TYPE_LENGTH, customer)->id;
  }
  // A filter of 0 lists every attribute, while a root's id limits the list to its family. The
  // result is the id of the chosen attribute, or -1 after Cancel, and the context must be cleared
  // again either way.
  LRESULT Run(LPARAM mode, int16_t filter, cScript script) {
    Script("DLG_AtrRep", std::move(script));
    gEditContext.attributeId = filter;
    const LRESULT result = RunAttributeRepository(nullptr, mode);
    EXPECT_EQ(gEditContext.attributeId, 0);
    return result;
  }
  static std::vector<std::string> Ids(const cGrid* grid) { return Column(grid, 0); }
  static std::string Id(int16_t id) { return std::to_string(id); }
  int16_t customer = 0, buyer = 0, name = 0, seller = 0;
};

TEST_F(AttributeRepositoryTest, RowsShowTheAttributesAndTheirParents) {
  Run(REPOSITORY_MANAGE, 0, [&](HWND d) {
    cGrid* grid = RepositoryGrid();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(Ids(grid), (std::vector<std::string>{Id(customer), Id(buyer), Id(name), Id(seller)}));
    const auto& buyerRow = GridGetRow(grid, 1)->cells;
    EXPECT_EQ(buyerRow, (std::vector<std::string>{Id(buyer), "Buyer", "BUYER_ID",
                                                  FindAttribute(buyer)->typeText, Id(customer),
                                                  "Customer", "CUSTOMER_ID"}));
    const auto& nameRow = GridGetRow(grid, 2)->cells;
    // Joining the three cells gives an empty string only if all of them are empty.
    EXPECT_EQ(nameRow[4] + nameRow[5] + nameRow[6], "") << "a root has no parent cells";
    EXPECT_EQ(GridGetSelection(grid), 0);
    EXPECT_EQ(GetFocus(), GridWindow(grid));
    for (int id : {IDOK, IDC_REP_FAMILY}) {
      // The text colour starts at 1 because black is 0: a call that filled in nothing would
      // otherwise pass the first check.
      COLORREF text = 1, back = 0;
      ASSERT_TRUE(TestControlColours(d, id, &text, &back));
      EXPECT_EQ(text, RGB(0, 0, 0));
      EXPECT_EQ(back, RGB(96, 208, 176));
    }
  });
}

TEST_F(AttributeRepositoryTest, PickingReturnsTheDoubleClickedOrChosenAttribute) {
  EXPECT_EQ(Run(REPOSITORY_PICK, 0, [&](HWND) { DoubleClickRow(RepositoryGrid(), 2); }), name);
  EXPECT_EQ(Run(REPOSITORY_PICK, 0,
                [&](HWND d) {
                  // Row 0 is selected when the dialog opens, so one Down key reaches Buyer.
                  TestKey(VK_DOWN, GridWindow(RepositoryGrid()));
                  ASSERT_TRUE(TestClickButton(d, IDOK));
                }),
            buyer);
  EXPECT_EQ(Run(REPOSITORY_PICK, 0, [&](HWND d) { ASSERT_TRUE(TestClickButton(d, IDCANCEL)); }),
            -1);
  // Three runs opened three repositories and no editor, so a double click while picking returns
  // the row instead of editing it.
  EXPECT_TRUE(opened == std::vector<std::string>(3, "DLG_AtrRep"));
}

TEST_F(AttributeRepositoryTest, ADoubleClickWhileManagingEditsTheAttribute) {
  // Scripts are kept by dialog name. This one waits until the double click in the repository's
  // script opens the editor on top of it.
  Script("DLG_NewAtr", [&](HWND d) {
    EXPECT_EQ(Text(d, IDC_ATR_LOGICAL), "Name");
    ASSERT_TRUE(TestTypeText(d, IDC_ATR_LOGICAL, "Full name"));
    ASSERT_TRUE(TestClickButton(d, IDOK));
  });
  const LRESULT result = Run(REPOSITORY_MANAGE, 0, [&](HWND d) {
    cGrid* grid = RepositoryGrid();
    DoubleClickRow(grid, 2);
    EXPECT_EQ(GridGetRow(grid, 2)->cells[1], "Full name") << "the row is refilled";
    EXPECT_EQ(GridGetSelection(grid), 2);
    ASSERT_TRUE(TestClickButton(d, IDOK));
  });
  // OK returns the selected id when managing too, not just when picking.
  EXPECT_EQ(result, name);
  EXPECT_EQ(FindAttribute(name)->logicalName, "Full name");
}

TEST_F(AttributeRepositoryTest, TheFilterOfARootShowsItsFamilyAndNewDerivesFromIt) {
  Script("DLG_NewAtr", [&](HWND d) {
    const auto items = ListItems(d, IDC_ATR_TYPE);
    // A single offered type shows that New opened the editor in derive mode, with the filter's
    // root as parent.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].second, FindAttribute(customer)->dataTypeId);
    ASSERT_TRUE(TestTypeText(d, IDC_ATR_LOGICAL, "Payer"));
    ASSERT_TRUE(TestClickButton(d, IDOK));
  });
  Run(REPOSITORY_PICK, customer, [&](HWND d) {
    cGrid* grid = RepositoryGrid();
    EXPECT_EQ(Ids(grid), (std::vector<std::string>{Id(customer), Id(buyer), Id(seller)}));
    ASSERT_TRUE(TestClickButton(d, IDC_REP_NEW));
    ASSERT_EQ(GridGetRowCount(grid), 4);
    EXPECT_EQ(GridGetRow(grid, 3)->cells[1], "Payer");
    EXPECT_EQ(GridGetSelection(grid), 3) << "the new attribute is selected";
  });
  const cAttribute* payer = gModel.attributes.At(gModel.attributes.Count() - 1);
  EXPECT_EQ(payer->parentId, customer);
}

TEST_F(AttributeRepositoryTest, DeriveJoinsTheFamilyOfTheSelectedAttribute) {
  Script("DLG_NewAtr", [&](HWND d) {
    ASSERT_TRUE(TestTypeText(d, IDC_ATR_LOGICAL, "Payer"));
    ASSERT_TRUE(TestClickButton(d, IDOK));
  });
  Run(REPOSITORY_MANAGE, 0, [&](HWND d) {
    ClickRow(RepositoryGrid(), 1);  // Buyer, derived from Customer
    ASSERT_TRUE(TestClickButton(d, IDC_REP_DERIVE));
    EXPECT_EQ(GridGetRowCount(RepositoryGrid()), 5);
  });
  // The parent is Customer although Buyer was selected: deriving from a derived attribute goes to
  // its root, so a family stays one level deep.
  EXPECT_EQ(gModel.attributes.At(4)->parentId, customer);
}

// The checks run inside the editor's script, while it is still open. After Payer the list has 5
// rows with row 4 selected, after Debtor 6 rows with row 5 selected.
TEST_F(AttributeRepositoryTest, OkAndNewShowsEachSavedAttributeInTheListAtOnce) {
  Script("DLG_NewAtr", [&](HWND d) {
    for (const char* logical : {"Payer", "Debtor"}) {
      Type(d, IDC_ATR_LOGICAL, logical);
      ASSERT_TRUE(TestClickButton(d, IDC_ATR_OK_NEW));
      // The list behind the open editor already holds it, selected.
      cGrid* grid = RepositoryGrid();
      const int16_t saved = gModel.attributes.At(gModel.attributes.Count() - 1)->id;
      ASSERT_EQ(GridGetRowCount(grid), gModel.attributes.Count()) << logical;
      EXPECT_EQ(Ids(grid).back(), Id(saved)) << logical;
      EXPECT_EQ(GridGetSelection(grid), GridGetRowCount(grid) - 1) << logical;
    }
    ASSERT_TRUE(TestClickButton(d, IDCANCEL));
  });
  Run(REPOSITORY_MANAGE, 0, [&](HWND d) {
    ClickRow(RepositoryGrid(), 0);  // Customer
    ASSERT_TRUE(TestClickButton(d, IDC_REP_DERIVE));
    // Still 6 after the editor was cancelled: the two saved attributes stay listed.
    EXPECT_EQ(GridGetRowCount(RepositoryGrid()), 6);
  });
}

TEST_F(AttributeRepositoryTest, FamilyOnADerivedAttributeShowsTheWholeFamilyAndBack) {
  Run(REPOSITORY_MANAGE, 0, [&](HWND d) {
    cGrid* grid = RepositoryGrid();
    ClickRow(grid, 3);  // Seller
    ASSERT_TRUE(TestClickButton(d, IDC_REP_FAMILY));
    EXPECT_EQ(Ids(grid), (std::vector<std::string>{Id(customer), Id(buyer), Id(seller)}));
    // Name is filtered out, so Seller has moved from row 3 to row 2. The second press of the
    // button brings back the full list and selects its first row.
    ClickRow(grid, 2);
    ASSERT_TRUE(TestClickButton(d, IDC_REP_FAMILY));
    EXPECT_EQ(Ids(grid).size(), 4u);
    EXPECT_EQ(GridGetSelection(grid), 0);
  });
}

TEST_F(AttributeRepositoryTest, DeleteRefusesAttributesInUseOrWithDerivedOnes) {
  cEntity* e = Entity("Order", "ORDERS");
  // Customer now has both reasons against deletion. Only the table use is reported at first, and
  // the derived attributes come up once the column is removed.
  ASSERT_TRUE(e->AddColumn(customer, 0));  // in use and with derived attributes
  const std::string representation =
      "Attribute is in use,\ncannot delete:\n\n- it has representation\nin some table.";
  const std::string derived =
      "Attribute is in use,\ncannot delete:\n\n- it has some derived attributes.";
  Run(REPOSITORY_MANAGE, 0, [&](HWND d) {
    cGrid* grid = RepositoryGrid();
    ASSERT_TRUE(TestClickButton(d, IDC_REP_DELETE));  // row 0: Customer
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{representation});
    // Changed behind the open dialog: the next press of Delete must look at the model afresh.
    ASSERT_TRUE(e->RemoveColumn(0));
    ASSERT_TRUE(TestClickButton(d, IDC_REP_DELETE));
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{derived});
    EXPECT_EQ(GridGetRowCount(grid), 4);
    ClickRow(grid, 1);  // Buyer: neither
    ASSERT_TRUE(TestClickButton(d, IDC_REP_DELETE));
    EXPECT_TRUE(TakeBoxes().empty()) << "no question before deleting";
    EXPECT_EQ(Ids(grid), (std::vector<std::string>{Id(customer), Id(name), Id(seller)}));
    EXPECT_EQ(GridGetSelection(grid), 1) << "the following row is selected";
    ClickRow(grid, 2);
    ASSERT_TRUE(TestClickButton(d, IDC_REP_DELETE));  // the last row
    // Seller was row 2, the last one, and nothing follows it, so the selection falls back to the
    // new last row, Name.
    EXPECT_EQ(GridGetSelection(grid), 1);
  });
  EXPECT_EQ(FindAttribute(buyer), nullptr);
  EXPECT_EQ(FindAttribute(seller), nullptr);
  EXPECT_EQ(gModel.attributes.Count(), 2);
}

TEST_F(AttributeRepositoryTest, AnEmptyRepositoryOnlyCancelsOrCreates) {
  // Drops the four attributes made in SetUp, so the ids held by the fixture must not be used in
  // this test.
  ResetModel();
  Script("DLG_NewAtr", [&](HWND d) {
    ASSERT_TRUE(TestTypeText(d, IDC_ATR_LOGICAL, "First"));
    ASSERT_TRUE(ChooseItem(d, IDC_ATR_TYPE, FirstTypeOfKind(TYPE_PLAIN)));
    ASSERT_TRUE(TestClickButton(d, IDOK));
  });
  const LRESULT result = Run(REPOSITORY_MANAGE, 0, [&](HWND d) {
    // With no row to act on, even OK leaves the dialog open, or the later presses in this loop
    // would fail.
    for (int id : {IDOK, IDC_REP_EDIT, IDC_REP_DERIVE, IDC_REP_DELETE, IDC_REP_FAMILY})
      ASSERT_TRUE(TestClickButton(d, id));
    EXPECT_EQ(opened.size(), 1u) << "no editor was opened";
    ASSERT_TRUE(TestClickButton(d, IDC_REP_NEW));
    EXPECT_EQ(GridGetRowCount(RepositoryGrid()), 1);
    ASSERT_TRUE(TestClickButton(d, IDCANCEL));
  });
  // Cancel gives up the choice, not the work: the attribute created through New remains in the
  // model.
  EXPECT_EQ(result, -1);
  EXPECT_EQ(gModel.attributes.Count(), 1);
}

}  // namespace
