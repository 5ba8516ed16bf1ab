// The attribute editor: the physical-name proposal, its three modes and the checks of saving,
// typed and clicked as a person would.
#include <string>

#include "dialogs/attribute_editor.h"
#include "tests/dialogs/dialog_fixture.h"

namespace {

// Compared with the message box as a whole string, so the blank line and the dash are part of the
// check. Two rows of RefusalsWithTheirMessages share it.
const char* const kIncorrectName =
    "Incorrect physical name of attribute\n\n- name can contain only characters A-Z, 0-9 and _";

// The proposal only replaces characters and does not make a name valid: "1st name" becomes
// "1st_name", still with its leading digit, and the editor turns that down on saving (see
// RefusalsWithTheirMessages).
TEST(ProposePhysicalName, AccentsBecomePlainLettersAndOtherCharactersUnderscores) {
  // The literal for Größe is split after \xDF because a hex escape takes in every hex digit that
  // follows, and the e would become part of the number. The other escapes stand before letters
  // such as s, t or p, which end them.
  const struct {
    const char* logical;  // Windows-1250 bytes
    const char* physical;
  } cases[] = {
      {"\xC8\xEDslo \xFA\xE8tu", "Cislo_uctu"},  // Číslo účtu
      {"Gr\xF6\xDF"
       "e 2",
       "Grose_2"},  // Größe 2
      {"1st name", "1st_name"},
      {"A-b.c/d", "A_b_c_d"},
      {"\xE4pfel", "_pfel"},  // ä is not in the table
      {"__x", "__x"},
  };
  for (const auto& c : cases) EXPECT_EQ(ProposePhysicalName(c.logical), c.physical) << c.logical;
}

TEST(ProposePhysicalName, EveryLetterOfTheAccentTable) {
  // Three groups: fifteen lower-case letters, the same fifteen in upper case, then five more. The
  // expected string must keep the same order, since each byte gives one letter at the same
  // position: 35 bytes in, 35 letters out.
  const std::string accented =
      "\xE1\xE8\xEF\xE9\xEC\xED\xF2\xF3\xF8\x9A\x9D\xFA\xF9\xFD\x9E"
      "\xC1\xC8\xCF\xC9\xCC\xCD\xD2\xD3\xD8\x8A\x8D\xDA\xD9\xDD\x8E"
      "\xF6\xFC\xDF\xD6\xDC";
  EXPECT_EQ(ProposePhysicalName(accented), "acdeeinorstuuyzACDEEINORSTUUYZousOU");
}

// Each test hands Run a script that plays the user inside the open editor, then checks gModel once
// the editor has returned. A failed ASSERT in a script leaves only the lambda, so the checks after
// Run still execute.
class AttributeEditorTest : public DialogTest {
 protected:
  // Runs the editor with the context set for the mode; the script acts on it.
  LRESULT Run(int16_t attributeId, int16_t mode, cScript script) {
    // The script has to be registered before the editor is started, because RunAttributeEditor
    // does not return until the dialog is over.
    Script("DLG_NewAtr", std::move(script));
    // The two fields together choose the mode: id 0 with mode 0 creates a root attribute, an id
    // with mode 0 derives from that attribute, and an id with mode 1 edits it.
    gEditContext.attributeId = attributeId;
    gEditContext.attributeEditorMode = mode;
    const LRESULT result = RunAttributeEditor(nullptr);
    // The editor must clear the context however it was closed, cancelling included. A leftover id
    // would turn the next plain "new" into a derive or an edit.
    EXPECT_EQ(gEditContext.attributeId, 0);
    EXPECT_EQ(gEditContext.attributeEditorMode, 0);
    return result;
  }
};

TEST_F(AttributeEditorTest, NewModeProposesThePhysicalNameAndSavesARootAttribute) {
  const int16_t plain = FirstTypeOfKind(TYPE_PLAIN);
  const LRESULT result = Run(0, 0, [&](HWND d) {
    // With no type chosen yet there is nothing to say whether a length or decimal places apply, so
    // both fields start disabled.
    EXPECT_FALSE(Enabled(d, IDC_ATR_LENGTH));
    EXPECT_FALSE(Enabled(d, IDC_ATR_DECIMALS));
    EXPECT_EQ(SendDlgItemMessage(d, IDC_ATR_TYPE, CB_GETCURSEL, 0, 0), CB_ERR);
    Type(d, IDC_ATR_LOGICAL, "\xC8\xEDslo \xFA\xE8tu");
    EXPECT_EQ(Text(d, IDC_ATR_PHYSICAL), "Cislo_uctu");
    Type(d, IDC_ATR_LOGICAL, "");
    EXPECT_EQ(Text(d, IDC_ATR_PHYSICAL), "Cislo_uctu") << "clearing keeps the proposal";
    Type(d, IDC_ATR_LOGICAL, "\xC8\xEDslo \xFA\xE8tu");
    ASSERT_TRUE(ChooseItem(d, IDC_ATR_TYPE, plain));
    ASSERT_TRUE(TestClickButton(d, IDOK));
  });
  EXPECT_EQ(result, 1);
  ASSERT_EQ(gModel.attributes.Count(), 1);
  const cAttribute* a = gModel.attributes.At(0);
  EXPECT_EQ(a->logicalName, "\xC8\xEDslo \xFA\xE8tu");
  EXPECT_EQ(a->physicalName, "Cislo_uctu");
  EXPECT_EQ(a->parentId, 0);
  EXPECT_EQ(a->dataTypeId, plain);
  // The script never enters a description, so this is the text the editor stores by default.
  EXPECT_EQ(a->description, "attribute description");
  EXPECT_TRUE(TakeBoxes().empty());
}

// The expected ids are worked out from the model's own type table, so the test survives changes to
// that table. It does count on the fixture's model being set to Oracle.
TEST_F(AttributeEditorTest, TheListOffersTheTypesOfTheModelsServerInTableOrder) {
  Run(0, 0, [&](HWND d) {
    std::vector<int> expected;
    for (int i = 0; i < gModel.dataTypes.Count(); ++i)
      if (TypeOfferedFor(*gModel.dataTypes.At(i), SERVER_ORACLE))
        expected.push_back(gModel.dataTypes.At(i)->id);
    std::vector<int> shown;
    for (const auto& item : ListItems(d, IDC_ATR_TYPE)) {
      shown.push_back(item.second);
      EXPECT_EQ(item.first, FindDataType(item.second)->displayText);
    }
    // Comparing the vectors as a whole checks the order as well as which types are offered.
    EXPECT_EQ(shown, expected);
  });
}

TEST_F(AttributeEditorTest, LengthAndDecimalPlacesOfAPrecisionType) {
  const int16_t precision = FirstTypeOfKind(TYPE_PRECISION);
  ASSERT_NE(precision, 0);
  const LRESULT result = Run(0, 0, [&](HWND d) {
    Type(d, IDC_ATR_LOGICAL, "Amount");
    ASSERT_TRUE(ChooseItem(d, IDC_ATR_TYPE, precision));
    EXPECT_TRUE(Enabled(d, IDC_ATR_LENGTH));
    EXPECT_TRUE(Enabled(d, IDC_ATR_DECIMALS));
    // The last two pairs fix the limit: decimals must be smaller than the length, so 5 with 5 is
    // refused while 5 with 4, typed further down, is saved. The others cover empty fields, a zero
    // length and text that is no number.
    const struct {
      const char *length, *decimals;
    } refused[] = {{"", ""}, {"0", "0"}, {"x", "0"}, {"5", "5"}, {"3", "9"}};
    for (const auto& r : refused) {
      Type(d, IDC_ATR_LENGTH, r.length);
      Type(d, IDC_ATR_DECIMALS, r.decimals);
      ASSERT_TRUE(TestClickButton(d, IDOK));
      // Checked after every attempt, so a pair accepted by mistake is named in the failure. The
      // dialog stays open between attempts, which lets one script try them all.
      EXPECT_EQ(gModel.attributes.Count(), 0) << r.length << "," << r.decimals;
    }
    EXPECT_TRUE(TakeBoxes().empty()) << "refused silently";
    Type(d, IDC_ATR_LENGTH, "5");
    Type(d, IDC_ATR_DECIMALS, "4");
    ASSERT_TRUE(TestClickButton(d, IDOK));
  });
  EXPECT_EQ(result, 1);
  ASSERT_EQ(gModel.attributes.Count(), 1);
  EXPECT_EQ(gModel.attributes.At(0)->length, 5);
  EXPECT_EQ(gModel.attributes.At(0)->decimals, 4);
}

// A type with a length only enables the first number field. Going on to a plain type must also
// remove the 12 already typed, or a stale length would stay in a disabled field.
TEST_F(AttributeEditorTest, ChoosingAPlainTypeEmptiesAndDisablesTheNumbers) {
  Run(0, 0, [&](HWND d) {
    ASSERT_TRUE(ChooseItem(d, IDC_ATR_TYPE, FirstTypeOfKind(TYPE_LENGTH)));
    EXPECT_TRUE(Enabled(d, IDC_ATR_LENGTH));
    EXPECT_FALSE(Enabled(d, IDC_ATR_DECIMALS));
    Type(d, IDC_ATR_LENGTH, "12");
    ASSERT_TRUE(ChooseItem(d, IDC_ATR_TYPE, FirstTypeOfKind(TYPE_PLAIN)));
    EXPECT_EQ(Text(d, IDC_ATR_LENGTH), "");
    EXPECT_FALSE(Enabled(d, IDC_ATR_LENGTH));
  });
}

TEST_F(AttributeEditorTest, RefusalsWithTheirMessages) {
  Attribute("Customer", "CUSTOMER");
  const int16_t plain = FirstTypeOfKind(TYPE_PLAIN);
  // A null physical name leaves the proposal in place. Each duplicate row clashes in one name
  // only, so its message can come from no other check, and the lower-case spelling shows that
  // names are compared without regard to case.
  const struct {
    const char *logical, *physical, *message;
  } cases[] = {
      {"1st name", nullptr, kIncorrectName},  // the proposal begins with a digit
      {"Name", "BAD NAME", kIncorrectName},
      {"customer", "OTHER",
       "Duplicate logical name of attribute\n\n- attribute with the same name exists."},
      {"Other", "customer",
       "Duplicate physical name of attribute\n\n- attribute with the same name exists."},
  };
  for (const auto& c : cases) {
    Run(0, 0, [&](HWND d) {
      Type(d, IDC_ATR_LOGICAL, c.logical);
      // Typed after the logical name, because each logical name typed in new mode overwrites this
      // field with its proposal.
      if (c.physical) Type(d, IDC_ATR_PHYSICAL, c.physical);
      ASSERT_TRUE(ChooseItem(d, IDC_ATR_TYPE, plain));
      ASSERT_TRUE(TestClickButton(d, IDOK));
      EXPECT_EQ(Text(d, IDC_ATR_LOGICAL), c.logical) << "fields stay as they were";
    });
    // TakeBoxes hands over the messages shown so far and empties the list, so each case sees its
    // own box and no other.
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{c.message}) << c.logical;
    EXPECT_EQ(gModel.attributes.Count(), 1);
  }
}

TEST_F(AttributeEditorTest, EmptyNamesOrNoTypeSaveNothingSilently) {
  const int16_t plain = FirstTypeOfKind(TYPE_PLAIN);
  Run(0, 0, [&](HWND d) {
    ASSERT_TRUE(TestClickButton(d, IDOK));  // everything empty
    Type(d, IDC_ATR_LOGICAL, "Name");
    Type(d, IDC_ATR_PHYSICAL, "");
    ASSERT_TRUE(ChooseItem(d, IDC_ATR_TYPE, plain));
    ASSERT_TRUE(TestClickButton(d, IDOK));  // no physical name
    // A blank inside a name is refused, as with "BAD NAME", so trailing blanks have to be cut
    // before the characters are checked.
    Type(d, IDC_ATR_PHYSICAL, "NAME  ");
    // An index of -1 clears the combo box selection, which returns the dialog to having no type.
    SendDlgItemMessage(d, IDC_ATR_TYPE, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    ASSERT_TRUE(TestClickButton(d, IDOK));  // no type
    EXPECT_EQ(gModel.attributes.Count(), 0);
    ASSERT_TRUE(ChooseItem(d, IDC_ATR_TYPE, plain));
    ASSERT_TRUE(TestClickButton(d, IDOK));
  });
  EXPECT_TRUE(TakeBoxes().empty());
  ASSERT_EQ(gModel.attributes.Count(), 1);
  EXPECT_EQ(gModel.attributes.At(0)->physicalName, "NAME") << "trailing blanks removed";
}

// The root's id with mode 0 means derive. Type, length and decimals are taken from the root and
// locked, and the root's own names may be used again, though not those of an unrelated attribute.
TEST_F(AttributeEditorTest, DeriveModeOffersOnlyTheParentsTypeAndAllowsItsNames) {
  cAttribute* root = Attribute("Amount", "AMOUNT", TYPE_PRECISION);
  Attribute("Other", "OTHER");
  const int16_t rootId = root->id;
  const LRESULT result = Run(rootId, 0, [&](HWND d) {
    const auto items = ListItems(d, IDC_ATR_TYPE);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].second, root->dataTypeId);
    EXPECT_EQ(SendDlgItemMessage(d, IDC_ATR_TYPE, CB_GETCURSEL, 0, 0), 0);
    EXPECT_FALSE(Enabled(d, IDC_ATR_TYPE));
    EXPECT_EQ(Text(d, IDC_ATR_LENGTH), "10");
    EXPECT_EQ(Text(d, IDC_ATR_DECIMALS), "2");
    EXPECT_FALSE(Enabled(d, IDC_ATR_LENGTH));
    EXPECT_FALSE(Enabled(d, IDC_ATR_DECIMALS));
    Type(d, IDC_ATR_LOGICAL, "Other");
    ASSERT_TRUE(TestClickButton(d, IDOK));
    // Typing "Other" also proposes "Other" as the physical name, so both names clash with the
    // second attribute, yet a single box appears.
    EXPECT_EQ(TakeBoxes().size(), 1u) << "another attribute's names are refused";
    Type(d, IDC_ATR_LOGICAL, "Amount");
    EXPECT_EQ(Text(d, IDC_ATR_PHYSICAL), "Amount");
    Type(d, IDC_ATR_PHYSICAL, "AMOUNT");
    ASSERT_TRUE(TestClickButton(d, IDOK));
  });
  EXPECT_EQ(result, 1);
  ASSERT_EQ(gModel.attributes.Count(), 3);
  // Index 2 follows the root and "Other": the refused attempt added nothing.
  const cAttribute* derived = gModel.attributes.At(2);
  EXPECT_EQ(derived->parentId, rootId);
  EXPECT_EQ(derived->physicalName, "AMOUNT");
  EXPECT_EQ(derived->dataTypeId, root->dataTypeId);
  EXPECT_EQ(derived->length, 10);
  EXPECT_EQ(derived->decimals, 2);
}

TEST_F(AttributeEditorTest, EditModeShowsTheAttributeAndKeepsThePhysicalName) {
  cAttribute* a = Attribute("Price", "PRICE", TYPE_PRECISION);
  // Mode 1 edits the attribute itself. Unlike in the other modes, a new logical name does not
  // propose a physical one here, so a name already in use is not changed by accident.
  const LRESULT result = Run(a->id, 1, [&](HWND d) {
    char caption[64] = {};
    GetWindowText(d, caption, sizeof caption);
    EXPECT_STREQ(caption, "Edit attribute");
    EXPECT_EQ(Text(d, IDC_ATR_LOGICAL), "Price");
    EXPECT_EQ(Text(d, IDC_ATR_PHYSICAL), "PRICE");
    EXPECT_EQ(Text(d, IDC_ATR_LENGTH), "10");
    EXPECT_TRUE(Enabled(d, IDC_ATR_LENGTH)) << "a root attribute's numbers may change";
    EXPECT_FALSE(Enabled(d, IDC_ATR_OK_NEW));
    const LRESULT sel = SendDlgItemMessage(d, IDC_ATR_TYPE, CB_GETCURSEL, 0, 0);
    EXPECT_EQ(SendDlgItemMessage(d, IDC_ATR_TYPE, CB_GETITEMDATA, static_cast<WPARAM>(sel), 0),
              a->dataTypeId);
    Type(d, IDC_ATR_LOGICAL, "Unit price");
    EXPECT_EQ(Text(d, IDC_ATR_PHYSICAL), "PRICE");
    Type(d, IDC_ATR_LENGTH, "12");
    ASSERT_TRUE(TestClickButton(d, IDOK));
  });
  EXPECT_EQ(result, 1);
  // Read through the pointer taken before the dialog: saving writes into the existing attribute,
  // and the count stays at 1.
  EXPECT_EQ(a->logicalName, "Unit price");
  EXPECT_EQ(a->physicalName, "PRICE");
  EXPECT_EQ(a->length, 12);
  EXPECT_EQ(gModel.attributes.Count(), 1);
}

// The counterpart of the root in the test above, whose length could be changed: a derived
// attribute's type and numbers cannot be edited on their own.
TEST_F(AttributeEditorTest, EditingADerivedAttributeLocksItsType) {
  cAttribute* root = Attribute("Price", "PRICE", TYPE_PRECISION);
  cAttribute* derived = Attribute("Sale price", "SALE_PRICE", TYPE_PRECISION, root->id);
  Run(derived->id, 1, [&](HWND d) {
    EXPECT_FALSE(Enabled(d, IDC_ATR_TYPE));
    EXPECT_FALSE(Enabled(d, IDC_ATR_LENGTH));
    EXPECT_FALSE(Enabled(d, IDC_ATR_DECIMALS));
    ASSERT_TRUE(TestClickButton(d, IDCANCEL));
  });
}

TEST_F(AttributeEditorTest, OkAndNewEmptiesNamesTypeAndNumbersInNewMode) {
  const int16_t length = FirstTypeOfKind(TYPE_LENGTH);
  Run(0, 0, [&](HWND d) {
    Type(d, IDC_ATR_LOGICAL, "Name");
    ASSERT_TRUE(ChooseItem(d, IDC_ATR_TYPE, length));
    Type(d, IDC_ATR_LENGTH, "40");
    ASSERT_TRUE(TestClickButton(d, IDC_ATR_OK_NEW));
    EXPECT_EQ(Text(d, IDC_ATR_LOGICAL), "");
    EXPECT_EQ(Text(d, IDC_ATR_PHYSICAL), "");
    EXPECT_EQ(SendDlgItemMessage(d, IDC_ATR_TYPE, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(Text(d, IDC_ATR_LENGTH), "");
    EXPECT_FALSE(Enabled(d, IDC_ATR_LENGTH));
    ASSERT_TRUE(TestClickButton(d, IDCANCEL));
  });
  // OK and New stores the attribute at once, so cancelling afterwards only closes the dialog and
  // takes nothing back.
  ASSERT_EQ(gModel.attributes.Count(), 1) << "kept although the dialog was cancelled";
  EXPECT_EQ(gModel.attributes.At(0)->length, 40);
}

TEST_F(AttributeEditorTest, OkAndNewKeepsTheTypeInDeriveMode) {
  cAttribute* root = Attribute("Code", "CODE", TYPE_LENGTH);
  Run(root->id, 0, [&](HWND d) {
    Type(d, IDC_ATR_LOGICAL, "Code 2");
    ASSERT_TRUE(TestClickButton(d, IDC_ATR_OK_NEW));
    EXPECT_EQ(Text(d, IDC_ATR_LOGICAL), "");
    EXPECT_EQ(Text(d, IDC_ATR_PHYSICAL), "");
    // In derive mode the list's single type stays selected and the length stays at 10. Only the
    // names are emptied, ready for the next sibling.
    EXPECT_EQ(SendDlgItemMessage(d, IDC_ATR_TYPE, CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(Text(d, IDC_ATR_LENGTH), "10");
    Type(d, IDC_ATR_LOGICAL, "Code 3");
    ASSERT_TRUE(TestClickButton(d, IDOK));
  });
  ASSERT_EQ(gModel.attributes.Count(), 3);
  EXPECT_EQ(gModel.attributes.At(1)->physicalName, "Code_2");
  // The second attribute hangs from the root too, not from "Code 2", so the parent must outlast OK
  // and New.
  EXPECT_EQ(gModel.attributes.At(2)->parentId, root->id);
}

TEST_F(AttributeEditorTest, AFullRepositoryIsReportedAndTheDialogStaysOpen) {
  // Names are built from the next id, which keeps them unique. The assertion ends the loop if an
  // attribute cannot be added before the model reports itself full.
  while (!gModel.attributes.Full())
    ASSERT_NE(Attribute("A" + std::to_string(gModel.nextAttributeId),
                        "A" + std::to_string(gModel.nextAttributeId)),
              nullptr);
  const LRESULT result = Run(0, 0, [&](HWND d) {
    Type(d, IDC_ATR_LOGICAL, "One more");
    ASSERT_TRUE(ChooseItem(d, IDC_ATR_TYPE, FirstTypeOfKind(TYPE_PLAIN)));
    ASSERT_TRUE(TestClickButton(d, IDOK));
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{"Attribute repository is full\n\n- the "
                                                    "attribute has not been saved."});
    ASSERT_TRUE(TestClickButton(d, IDCANCEL));
  });
  // 0 tells the caller that nothing was saved, where the earlier tests get 1 after a successful
  // OK.
  EXPECT_EQ(result, 0);
}

}  // namespace
