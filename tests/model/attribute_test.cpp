/*
 * Checks how attributes are created, derived, changed and destroyed in the global gModel, and how
 * their type text follows the type catalogue. A test usually creates a record under
 * gModel.nextAttributeId, changes it or the catalogue, then reads its fields back. Derived records
 * point to their source through parentId, which is how a root's change finds its children.
 * Entities come in only where a column's use of an attribute matters. Several tests expect ids
 * such as 1 or 63 to be free, so each must start from an empty repository and a freshly built
 * catalogue.
 */
#include <cstdint>
#include <set>
#include <string>

#include "fixture.h"

using AttributeTest = ModelTest;

// The catalogue entry decides which numbers appear: type 7 shows the length alone, 15 shows length
// and decimals, and 17 drops the 5 and 1 it is given. Ids 0 and 500 match no entry, yet the record
// is still made, with the text UNKNOWN.
TEST_F(AttributeTest, TypeText) {
  struct Case {
    int16_t type, length, decimals;
    const char* expected;
  } cases[] = {
      {7, 10, 0, "CHAR (10)"},        {15, 10, 2, "DECIMAL (10,2)"}, {22, 0, 0, "INTEGER"},
      {17, 5, 1, "DOUBLE PRECISION"}, {0, 3, 0, "UNKNOWN"},          {500, 3, 0, "UNKNOWN"},
  };
  for (const Case& c : cases) {
    cAttribute* a =
        CreateAttribute(gModel.nextAttributeId, 0, "L", "P", c.type, c.length, c.decimals, "");
    EXPECT_EQ(a->typeText, c.expected);
  }
}

TEST_F(AttributeTest, UserTypeDisappearsAfterRebuildWithoutFailing) {
  // Built-in types hold ids 1 to 62, so the first user type gets 63.
  cDataType* user = AddUserDataType("GEOMETRY", 0, SERVER_ORACLE);
  ASSERT_EQ(user->id, 63);
  cAttribute* a = CreateAttribute(gModel.nextAttributeId, 0, "G", "G", 63, 0, 0, "");
  EXPECT_EQ(a->typeText, "GEOMETRY");
  BuildDataTypes();
  // The rebuilt catalogue has no 63 while the attribute still carries that id. Its text is a
  // stored field, so it is built again here before it is compared.
  a->BuildTypeText();
  EXPECT_EQ(a->typeText, "UNKNOWN");
  EXPECT_EQ(AddUserDataType("X", 0, 1)->id, 63);
}

TEST_F(AttributeTest, RootTypeChangeReachesDerivedAttributes) {
  int16_t root = MakeAttribute("CUST", 7, 10);
  cAttribute* r = FindAttribute(root);
  int16_t d1 = CreateDerivedAttribute(*r);
  int16_t d2 = CreateDerivedAttribute(*r);
  cAttribute* other = FindAttribute(MakeAttribute("OTHER", 7, 10));
  // The new type and length must reach both children, whose texts become VARCHAR (20). OTHER had
  // the same type and length but is no child of this root, so it keeps CHAR (10): parentage
  // decides, not likeness.
  r->UpdateAttribute("Customer", "CUST", 49, 20, 0, "attribute description");
  for (int16_t d : {d1, d2}) {
    EXPECT_EQ(FindAttribute(d)->typeText, "VARCHAR (20)");
    EXPECT_EQ(FindAttribute(d)->physicalName, "__CUST");
  }
  EXPECT_EQ(other->typeText, "CHAR (10)");
  // A change to a derived attribute stays there; it goes neither up to the root nor across to its
  // sibling.
  FindAttribute(d1)->UpdateAttribute("x", "X", 22, 0, 0, "");
  EXPECT_EQ(FindAttribute(d1)->typeText, "INTEGER");
  EXPECT_EQ(r->typeText, "VARCHAR (20)");
  EXPECT_EQ(FindAttribute(d2)->typeText, "VARCHAR (20)");
}

TEST_F(AttributeTest, DerivedNamesAndFamilies) {
  cAttribute* src =
      CreateAttribute(gModel.nextAttributeId, 0, std::string(30, 'L'), "CUST_ID", 15, 10, 2, "");
  cAttribute* d = FindAttribute(CreateDerivedAttribute(*src));
  // The two-character prefix counts towards a limit of 30, so a source name of 30 letters loses
  // its last two: 2 + 28 = 30.
  EXPECT_EQ(d->logicalName, "__" + std::string(28, 'L'));
  EXPECT_EQ(d->physicalName, "__CUST_ID");
  EXPECT_EQ(d->parentId, src->id);
  EXPECT_EQ(d->typeText, "DECIMAL (10,2)");
  EXPECT_EQ(d->FamilyRootId(), src->id);
  EXPECT_EQ(src->FamilyRootId(), src->id);
  EXPECT_STREQ(d->ParentPhysicalName(), "CUST_ID");
  // Without a parent the name is a null pointer, not an empty text, so a caller has to test it
  // before use.
  EXPECT_EQ(src->ParentLogicalName(), nullptr);
  // Deriving from a derived attribute gives a child of that derived attribute.
  cAttribute* dd = FindAttribute(CreateDerivedAttribute(*d));
  EXPECT_EQ(dd->parentId, d->id);
  EXPECT_EQ(dd->physicalName, "____CUST_ID");
}

// The two checks are independent: a column makes an attribute used, a child makes it a parent, and
// neither implies the other. Destroying the last child clears the parent's mark at once, so no
// separate count has to be reset.
TEST_F(AttributeTest, DeleteChecksInUseAndDerived) {
  int16_t used = MakeAttribute("USED");
  int16_t parent = MakeAttribute("PARENT");
  MakeEntity("T")->AddColumn(used, 0);
  int16_t child = CreateDerivedAttribute(*FindAttribute(parent));
  EXPECT_TRUE(AttributeInUse(used));
  EXPECT_FALSE(HasDerivedAttributes(used));
  EXPECT_FALSE(AttributeInUse(parent));
  EXPECT_TRUE(HasDerivedAttributes(parent));
  DestroyAttribute(FindAttribute(child));
  EXPECT_FALSE(HasDerivedAttributes(parent));
}

// DestroyAttribute does not refuse an attribute in use, so a caller that wants to keep it must ask
// AttributeInUse first. The column stays in its entity with a null attribute, and KeyList has to
// pass over it even though it is flagged as a primary key.
TEST_F(AttributeTest, DestroyingAnAttributeInUseLeavesNoDanglingColumn) {
  int16_t id = MakeAttribute("ID");
  cEntity* e = MakeEntity("T");
  e->AddColumn(id, COL_PRIMARY_KEY);
  DestroyAttribute(FindAttribute(id));
  EXPECT_EQ(e->columns[0].attribute, nullptr);
  EXPECT_EQ(KeyList(e), "");
}

TEST_F(AttributeTest, CheckAttributeNames) {
  cAttribute* a = CreateAttribute(gModel.nextAttributeId, 0, "Customer", "CUST", 22, 0, 0, "");
  CreateAttribute(gModel.nextAttributeId, 0, "Order", "ORD", 22, 0, 0, "");
  // The result tells which name clashes: 1 for the logical, 2 for the physical, 0 for neither.
  // Letter case is ignored, and the record given last is left out, so an attribute may keep its
  // own names.
  EXPECT_EQ(CheckAttributeNames("customer", "X", nullptr), 1);
  EXPECT_EQ(CheckAttributeNames("X", "ord", nullptr), 2);
  EXPECT_EQ(CheckAttributeNames("Customer", "CUST", a), 0);
  EXPECT_EQ(CheckAttributeNames("x", "y", nullptr), 0);
}

TEST_F(AttributeTest, CountUsedAttributes) {
  int16_t a = MakeAttribute("A"), b = MakeAttribute("B");
  MakeAttribute("UNUSED");
  cEntity* t = MakeEntity("T");
  cEntity* u = MakeEntity("U");
  t->AddColumn(a, COL_PRIMARY_KEY);
  u->AddColumn(a, 0);
  u->AddColumn(b, 0);
  // Three columns use two attributes: A counts once although it stands in both T and U.
  EXPECT_EQ(CountUsedAttributes(), 2);
}

TEST_F(AttributeTest, RepositoryRefusesTheTenThousandAndFirst) {
  for (int i = 0; i < MAX_ATTRIBUTES; ++i)
    ASSERT_NE(CreateAttribute(gModel.nextAttributeId, 0, "A", "A", 22, 0, 0, ""), nullptr);
  // A full repository answers with null, adds one to refused and leaves the count as it was.
  EXPECT_EQ(CreateAttribute(gModel.nextAttributeId, 0, "A", "A", 22, 0, 0, ""), nullptr);
  EXPECT_EQ(gModel.attributes.refused, 1);
  EXPECT_EQ(gModel.attributes.Count(), MAX_ATTRIBUTES);
  // This call returns an id rather than a pointer, so failure shows as 0.
  EXPECT_EQ(CreateDerivedAttribute(*gModel.attributes.At(0)), 0);
}

// Records come from blocks of their kind and freed ones are taken again: live
// records never share memory, across block boundaries and after reuse.
TEST_F(AttributeTest, RecordsKeepTheirContentsThroughReuse) {
  // The fixed part alone has 35 characters, and CreateAttribute is expected to keep the whole
  // text, whereas a derived name is cut to 30.
  auto Long = [](int i) { return "attribute with a long logical name " + std::to_string(i); };
  // Every field follows from i, so the last loop can work out what each record must hold. For i =
  // 250 the length is 1 + 250 % 200 = 51 and the description is empty, as 250 % 50 is 0.
  for (int i = 0; i < 1000; ++i)
    ASSERT_NE(CreateAttribute(i + 1, 0, Long(i), "A" + std::to_string(i), 7,
                              static_cast<int16_t>(1 + i % 200), 0, std::string(i % 50, 'd')),
              nullptr);
  // Free every third one, then fill the gaps with new records.
  for (int i = 0; i < 1000; i += 3) DestroyAttribute(FindAttribute(i + 1));
  // The freed ids are given out again with the same contents, so the final check needs no special
  // case for refilled records.
  for (int i = 0; i < 1000; i += 3)
    ASSERT_NE(CreateAttribute(i + 1, 0, Long(i), "A" + std::to_string(i), 7,
                              static_cast<int16_t>(1 + i % 200), 0, std::string(i % 50, 'd')),
              nullptr);
  std::set<const cAttribute*> seen;
  for (int i = 0; i < 1000; ++i) {
    const cAttribute* a = FindAttribute(i + 1);
    ASSERT_NE(a, nullptr) << i;
    EXPECT_TRUE(seen.insert(a).second) << "two live records at one address";
    // Records cut from a shared block must still start at an address that suits their type.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(a) % alignof(cAttribute), 0u);
    EXPECT_EQ(a->logicalName, Long(i));
    EXPECT_EQ(a->physicalName, "A" + std::to_string(i));
    EXPECT_EQ(a->typeText, "CHAR (" + std::to_string(1 + i % 200) + ")");
    EXPECT_EQ(a->description, std::string(i % 50, 'd'));
  }
}

// Removed attributes are kept for the next ones: nothing of an old record may
// show through in a new one (shorter and empty texts, another type, parent).
TEST_F(AttributeTest, AMadeAgainRecordKeepsNothingOfTheOld) {
  // Long texts and non-zero length and decimals make anything left behind visible in the sparse
  // record made later.
  cAttribute* old = CreateAttribute(1, 0, std::string(30, 'L'), std::string(30, 'P'), 15, 10, 2,
                                    std::string(254, 'd'));
  cAttribute* parent = CreateAttribute(2, 0, "Parent", "PARENT", 22, 0, 0, "");
  ASSERT_NE(old, nullptr);
  ASSERT_NE(parent, nullptr);
  DestroyAttribute(old);
  cAttribute* fresh = CreateAttribute(3, 2, "x", "", 22, 0, 0, "");
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->id, 3);
  EXPECT_EQ(fresh->parentId, 2);
  EXPECT_EQ(fresh->logicalName, "x");
  EXPECT_EQ(fresh->physicalName, "");
  EXPECT_EQ(fresh->description, "");
  EXPECT_EQ(fresh->typeText, "INTEGER");
  EXPECT_EQ(fresh->length, 0);
  EXPECT_EQ(fresh->decimals, 0);
  // Two records are live by now, so the new one stands at 1, not 2: the destroyed record leaves no
  // gap in the table.
  EXPECT_EQ(fresh->tablePos, 1);
  EXPECT_EQ(FindAttribute(1), nullptr);
  EXPECT_EQ(FindAttribute(3), fresh);
}

// Type texts are kept by type, length and decimals between attributes: a
// catalogue made again must never give the text of a type that was there before.
TEST_F(AttributeTest, TypeTextFollowsACatalogueMadeAgain) {
  ASSERT_EQ(AddUserDataType("GEOMETRY", TYPE_LENGTH, SERVER_ORACLE)->id, 63);
  EXPECT_EQ(CreateAttribute(gModel.nextAttributeId, 0, "A", "A", 63, 4, 0, "")->typeText,
            "GEOMETRY (4)");
  BuildDataTypes();
  // POINT gets the same id 63, and the attribute below has the same length 4 and decimals 0 as
  // before. A kept text looked up by those three numbers would still say GEOMETRY (4), so
  // rebuilding the catalogue has to discard the kept texts.
  ASSERT_EQ(AddUserDataType("POINT", TYPE_LENGTH, SERVER_ORACLE)->id, 63);
  EXPECT_EQ(CreateAttribute(gModel.nextAttributeId, 0, "B", "B", 63, 4, 0, "")->typeText,
            "POINT (4)");
  BuildDataTypes();
  EXPECT_EQ(CreateAttribute(gModel.nextAttributeId, 0, "C", "C", 63, 4, 0, "")->typeText,
            "UNKNOWN");
  // The same type, length and decimals over and over give the same text.
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(CreateAttribute(gModel.nextAttributeId, 0, "D", "D", 15, 10, 2, "")->typeText,
              "DECIMAL (10,2)");
}
