// The main window's "Edit entity..." and "Attribute Repository..." commands: they run the
// dialogs, then refresh the diagram and mark the model modified whatever the dialog returned.
#include <algorithm>
#include <functional>
#include <string>

#include "dialogs/attribute_editor.h"
#include "dialogs/entity_editor.h"
#include "tests/dialogs/dialog_fixture.h"

namespace {

// Runs the main window's entity and repository commands from the menu to the redrawn box. The
// fixture starts the program with one entity and one attribute not yet in it; a test queues its
// dialog answers before it issues the command, since the command returns after the dialog has
// ended. The checks then look at the model, the texts of the box and the modified flag.
class DialogCommandTest : public ProgramDialogTest {
 protected:
  void SetUp() override {
    ProgramDialogTest::SetUp();
    StartProgram();
    NewEntityAt(250, 160);
    ASSERT_EQ(menusShown.size(), 1u) << boxes.size();
    ASSERT_EQ(gModel.entities.Count(), 1);
    entity = FindEntity(FIRST_ENTITY_ID);
    ASSERT_NE(entity, nullptr);
    int16_t type = 0;
    // Runs backwards without a break, so the lowest matching index wins: matches at 5 and 2 leave
    // the id of entry 2.
    for (int i = gModel.dataTypes.Count() - 1; i >= 0; --i)
      if (gModel.dataTypes.At(i)->kind == TYPE_PLAIN &&
          TypeOfferedFor(*gModel.dataTypes.At(i), gModel.stamp.server))
        type = gModel.dataTypes.At(i)->id;
    ASSERT_NE(
        CreateAttribute(gModel.nextAttributeId, 0, "Customer", "CUSTOMER_ID", type, 0, 0, "d"),
        nullptr);
    // Setting up the model counts as a change; the later checks for 1 need a start at 0.
    SetModified(main, 0, 1);
  }
  // Whether a text of the box starts with `text` (rows go on with the type).
  bool BoxShows(const std::string& text) const {
    // rfind from position 0 can match only at the start, so "CUSTOMERS" does not match a row
    // "CUSTOMER_ID".
    for (const std::string& t : BoxTexts(FIRST_ENTITY_ID))
      if (t.rfind(text, 0) == 0) return true;
    return false;
  }
  cEntity* entity = nullptr;
};

TEST_F(DialogCommandTest, EditEntityStoresTheEditAndRefreshesTheBox) {
  OnDialog("DLG_Entita", [](HWND d) {
    ASSERT_TRUE(TestTypeText(d, IDC_ENT_ATTRIBUTE_NUMBER, "1"));
    ASSERT_TRUE(TestClickButton(d, IDC_ENT_INSERT));
    ASSERT_TRUE(TestTypeText(d, IDC_ENT_TABLE, "CUSTOMERS"));
    ASSERT_TRUE(TestClickButton(d, IDC_ENT_CLOSE));
  });
  RightClick(FIRST_ENTITY_ID, CMD_EDIT_ENTITY);
  EXPECT_EQ(opened, std::vector<std::string>{"DLG_Entita"});
  EXPECT_EQ(entity->tableName, "CUSTOMERS");
  EXPECT_TRUE(BoxShows("CUSTOMERS"));
  EXPECT_TRUE(BoxShows("CUSTOMER_ID"));
  EXPECT_EQ(gShell.modified, 1);
}

TEST_F(DialogCommandTest, EscapeFromTheEntityEditorStillRefreshesAndMarksModified) {
  OnDialog("DLG_Entita", [](HWND d) {
    ASSERT_TRUE(TestTypeText(d, IDC_ENT_ATTRIBUTE_NUMBER, "1"));
    ASSERT_TRUE(TestClickButton(d, IDC_ENT_INSERT));
    // Insert has already changed the entity, so the box must be redrawn although Escape drops the
    // texts.
    TestKey(VK_ESCAPE, GetDlgItem(d, IDC_ENT_TABLE));
  });
  RightClick(FIRST_ENTITY_ID, CMD_EDIT_ENTITY);
  EXPECT_TRUE(BoxShows("CUSTOMER_ID"));
  EXPECT_EQ(gShell.modified, 1);
}

TEST_F(DialogCommandTest, TheRepositoryCommandRefreshesTheNamesOnTheDiagram) {
  ASSERT_TRUE(entity->AddColumn(1, 0));
  // Draws CUSTOMER_ID first, so CLIENT_ID can appear later only through the command's own refresh.
  RefreshDiagram(Canvas(), FILL_REFRESH);
  OnDialog("DLG_AtrRep", [](HWND d) { ASSERT_TRUE(TestClickButton(d, IDC_REP_EDIT)); });
  OnDialog("DLG_NewAtr", [](HWND d) {
    ASSERT_TRUE(TestTypeText(d, IDC_ATR_PHYSICAL, "CLIENT_ID"));
    ASSERT_TRUE(TestClickButton(d, IDOK));
  });
  Menu(CMD_REPOSITORY);
  EXPECT_EQ(opened, (std::vector<std::string>{"DLG_AtrRep", "DLG_NewAtr"}));
  EXPECT_TRUE(BoxShows("CLIENT_ID"));
  EXPECT_EQ(gShell.modified, 1);
}

}  // namespace
