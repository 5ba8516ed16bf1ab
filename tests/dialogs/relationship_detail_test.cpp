// The relationship detail dialog, opened from the relationship menu's "Edit relationship...".
#include "dialogs/model_dialogs.h"
#include "tests/dialogs/dialog_fixture.h"

namespace {

// Gives each test the same pair of tables, built before StartProgram so that the program opens
// with them. PARENT has two key columns, so a relationship carries both A_ID and B_ID into CHILD,
// next to its own C_ID.
class RelationshipDialogTest : public ProgramDialogTest {
 protected:
  cEntity* parent = nullptr;
  cEntity* child = nullptr;
  int16_t a = 0, b = 0;

  void SetUp() override {
    ProgramDialogTest::SetUp();
    a = Attr("A_ID");
    b = Attr("B_ID");
    parent = Table("PARENT", {{a, 5}, {b, 5}}, 20, 40);
    child = Table("CHILD", {{Attr("C_ID"), 5}}, 400, 300);
  }
  void Edit(const cRelationship* r) { RightClick(r->id, CMD_EDIT_RELATIONSHIP); }
};

}  // namespace

TEST_F(RelationshipDialogTest, IdentifyingRelationshipOffersNoOtherKindAndNoNulls) {
  // The two numbers passed to Relate are the identifying flag and the nulls-allowed flag: 1, 0
  // here, then 0, 1 and 0, 0 in the tests below.
  cRelationship* r = Relate(parent, child, 1, 0, ACTION_CASCADE, "R_KEY");
  r->description = "Owned rows";
  StartProgram();
  OnDialog("DLG_DetailVazby", [](HWND d) {
    EXPECT_EQ(GetWindowTextString(d), "Relationship detail");
    EXPECT_EQ(Text(d, IDC_REL_NAME), "R_KEY");
    EXPECT_EQ(Text(d, IDC_REL_DESCRIPTION), "Owned rows");
    EXPECT_EQ(Text(d, IDC_REL_PARENT), "PARENT");
    EXPECT_EQ(Text(d, IDC_REL_CHILD), "CHILD");
    EXPECT_FALSE(Enabled(d, IDC_REL_PARENT));
    EXPECT_FALSE(Enabled(d, IDC_REL_CHILD));
    EXPECT_EQ(Entries(d, IDC_REL_ATTRIBUTES), (std::vector<std::string>{"A_ID", "B_ID"}));
    EXPECT_TRUE(Checked(d, IDC_REL_IDENTIFYING));
    EXPECT_TRUE(Checked(d, IDC_REL_NO_NULLS));
    EXPECT_TRUE(Checked(d, IDC_REL_CASCADE));
    for (int id : {IDC_REL_NON_IDENTIFYING, IDC_REL_NULLS_ALLOWED, IDC_REL_SET_NULL})
      EXPECT_FALSE(Enabled(d, id)) << id;
    // A click on the disabled button has to be refused, not just drawn grey.
    EXPECT_FALSE(TestClickButton(d, IDC_REL_NULLS_ALLOWED));
    ClickOn(d, IDCANCEL);
  });
  Edit(r);
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_EQ(gShell.modified, 1);  // marked whatever the dialog ended with
}

TEST_F(RelationshipDialogTest, NoNullsReplacesSetNullAndMakesKeysNotNull) {
  cRelationship* r = Relate(parent, child, 0, 1, ACTION_SET_NULL, "R_FK");
  // Strips the carried columns down to the foreign-key flag, so that the NOT NULL found on them at
  // the end can come only from the dialog.
  for (cColumn& c : child->columns)
    if (c.HasSourceOf(r->id)) c.flags = COL_FOREIGN_KEY;
  StartProgram();
  OnDialog("DLG_DetailVazby", [](HWND d) {
    EXPECT_TRUE(Checked(d, IDC_REL_NON_IDENTIFYING));
    EXPECT_FALSE(Enabled(d, IDC_REL_IDENTIFYING));
    EXPECT_TRUE(Checked(d, IDC_REL_NULLS_ALLOWED));
    EXPECT_TRUE(Checked(d, IDC_REL_SET_NULL));
    EXPECT_TRUE(Enabled(d, IDC_REL_SET_NULL));
    // Set null cannot stand once nulls are forbidden, so the choice falls back to Restrict and the
    // button is disabled. Allowing nulls enables the button again; the second switch to no nulls
    // leaves Restrict as the stored action.
    ClickOn(d, IDC_REL_NO_NULLS);
    EXPECT_TRUE(Checked(d, IDC_REL_RESTRICT));
    EXPECT_FALSE(Checked(d, IDC_REL_SET_NULL));
    EXPECT_FALSE(Enabled(d, IDC_REL_SET_NULL));
    ClickOn(d, IDC_REL_NULLS_ALLOWED);
    EXPECT_TRUE(Enabled(d, IDC_REL_SET_NULL));
    ClickOn(d, IDC_REL_NO_NULLS);
    ClickOn(d, IDOK);
  });
  Edit(r);
  EXPECT_EQ(r->nullsAllowed, 0);
  EXPECT_EQ(r->deleteAction, ACTION_RESTRICT);
  for (const char* name : {"A_ID", "B_ID"}) {
    const cColumn* c = ColumnNamed(child, name);
    ASSERT_NE(c, nullptr) << name;
    EXPECT_EQ(c->flags, COL_FOREIGN_KEY | COL_NOT_NULL) << name;
  }
}

TEST_F(RelationshipDialogTest, AllowingNullsClearsNotNullFromNonKeyColumnsOnly) {
  cRelationship* r = Relate(parent, child, 0, 0, ACTION_RESTRICT, "R_FK");
  const cColumn* fa = ColumnNamed(child, "A_ID");
  ASSERT_NE(fa, nullptr);
  const int posA = child->ColumnPosition(a);
  // A_ID is a plain foreign key, while B_ID is also part of the child's primary key. Allowing
  // nulls takes both NOT NULL and WITH DEFAULT from A_ID, leaving the foreign-key flag, but B_ID
  // keeps all three of its flags.
  child->SetColumnFlags(posA, COL_FOREIGN_KEY | COL_NOT_NULL | COL_WITH_DEFAULT);
  child->SetColumnFlags(child->ColumnPosition(b), COL_PRIMARY_KEY | COL_FOREIGN_KEY | COL_NOT_NULL);
  const uint16_t otherKey = child->columns[0].flags;
  StartProgram();
  OnDialog("DLG_DetailVazby", [](HWND d) {
    EXPECT_FALSE(Enabled(d, IDC_REL_SET_NULL));
    // This click has to come first: Set null is disabled until nulls are allowed.
    ClickOn(d, IDC_REL_NULLS_ALLOWED);
    ClickOn(d, IDC_REL_SET_NULL);
    Type(d, IDC_REL_DESCRIPTION, "May be absent");
    ClickOn(d, IDOK);
  });
  Edit(r);
  EXPECT_EQ(r->nullsAllowed, 1);
  EXPECT_EQ(r->deleteAction, ACTION_SET_NULL);
  EXPECT_EQ(r->description, "May be absent");
  EXPECT_EQ(ColumnNamed(child, "A_ID")->flags, COL_FOREIGN_KEY);
  EXPECT_EQ(ColumnNamed(child, "B_ID")->flags, COL_PRIMARY_KEY | COL_FOREIGN_KEY | COL_NOT_NULL);
  EXPECT_EQ(ColumnNamed(child, "C_ID")->flags, otherKey);  // not a column of this relationship
}

TEST_F(RelationshipDialogTest, NamesAreTrimmedCheckedAndMayRepeat) {
  cRelationship* first = Relate(parent, child, 0, 0, ACTION_RESTRICT, "R_ONE");
  cEntity* third = Table("THIRD", {}, 700, 300);
  cRelationship* second = Relate(parent, third, 0, 0, ACTION_RESTRICT, "R_TWO");
  StartProgram();
  OnDialog("DLG_DetailVazby", [](HWND d) {
    struct {
      const char* name;
      bool refused;  // with the message, else silently
    } cases[] = {{"   ", true}, {"9LIVES", true}, {"R ONE", true}, {"", false}};
    // Each refused name leaves the dialog open for the next one. A field of three spaces still
    // brings the message, whereas an empty field is refused silently, so four attempts give three
    // boxes.
    for (const auto& c : cases) {
      Type(d, IDC_REL_NAME, c.name);
      ClickOn(d, IDOK);
      EXPECT_TRUE(IsWindow(d)) << c.name;
    }
    Type(d, IDC_REL_NAME, std::string(40, 'X'));
    EXPECT_EQ(Text(d, IDC_REL_NAME).size(), 30u);
    // Trimmed to R_TWO, the name of the other relationship, and accepted: names need not be
    // unique.
    Type(d, IDC_REL_NAME, "R_TWO  \t");
    ClickOn(d, IDOK);
  });
  Edit(first);
  ASSERT_EQ(boxes.size(), 3u);
  for (const auto& box : boxes) {
    EXPECT_EQ(box.text, MSG_INCORRECT_RELATIONSHIP_NAME);
    EXPECT_EQ(box.caption, "Kor Data Modeller");
    EXPECT_EQ(box.type, MB_OK | MB_ICONERROR);
  }
  EXPECT_EQ(first->name, "R_TWO");
  EXPECT_EQ(second->name, "R_TWO");
}
