// "Convert model to server...": the dialog converts the model and lists what
// was lost; the command is refused while a relationship is being drawn.
#include "tests/dialogs/dialog_fixture.h"

using ConvertDialogTest = ProgramDialogTest;

// Dialog scripts are queued with OnDialog first and run inside the Menu call that opens the
// dialog, so the checks after Menu see the model as the closed dialog left it.
TEST_F(ConvertDialogTest, ConvertsAndListsTheLosses) {
  StartProgram();
  gModel.stamp.server = SERVER_MSSQL;
  cEntity* e = Table("EVENT", {{Attr("EVENT_ID"), COL_PRIMARY_KEY | COL_NOT_NULL}});
  CreateAttribute(gModel.nextAttributeId, 0, "At", "AT", 11, 0, 0, "");  // DATETIME
  // Creating the attribute moved nextAttributeId on by one, so the id just used is one less; the
  // typeText check below finds the attribute the same way.
  e->AddColumn(gModel.nextAttributeId - 1, COL_NOT_NULL);
  // Cleared after the model is built, so that the 1 expected at the end can come only from the
  // conversions.
  gShell.modified = 0;

  OnDialog("DLG_Prevod", [](HWND d) {
    EXPECT_EQ(GetWindowTextString(d), "Convert model to server");
    EXPECT_EQ(Entries(d, IDC_CONV_SERVERS, true).size(), 7u);
    EXPECT_EQ(ComboSelectionOf(d, IDC_CONV_SERVERS), 1);  // the model's server
    EXPECT_TRUE(Entries(d, IDC_CONV_LOSSES).empty());
    Select(d, IDC_CONV_SERVERS, 2);  // Oracle
    ClickOn(d, IDOK);
    EXPECT_EQ(Entries(d, IDC_CONV_LOSSES),
              (std::vector<std::string>{"AT: DATETIME -> DATE: fractions of a second are lost"}));
    // The second conversion starts from the Oracle result, not from the original DATETIME, so the
    // loss listed before does not appear again.
    Select(d, IDC_CONV_SERVERS, 4);  // PostgreSQL: Oracle's DATE becomes a TIMESTAMP
    ClickOn(d, IDOK);
    EXPECT_EQ(Entries(d, IDC_CONV_LOSSES), (std::vector<std::string>{"Nothing is lost."}));
    // Cancel only closes the dialog: conversions already made with OK stay in the model.
    ClickOn(d, IDCANCEL);
  });
  Menu(CMD_CONVERT_SERVER);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(gModel.stamp.server, SERVER_POSTGRESQL);
  EXPECT_EQ(FindAttribute(gModel.nextAttributeId - 1)->typeText, "TIMESTAMP");
  EXPECT_EQ(BoxTexts(STAMP_BOX_ID)[2], "DB SERVER: PostgreSQL");
  EXPECT_EQ(gShell.modified, 1);

  // Closed without converting: nothing changes.
  gShell.modified = 0;
  // Choosing another server in the list changes nothing until OK is clicked.
  OnDialog("DLG_Prevod", [](HWND d) {
    Select(d, IDC_CONV_SERVERS, 0);
    ClickOn(d, IDCANCEL);
  });
  Menu(CMD_CONVERT_SERVER);
  EXPECT_EQ(gModel.stamp.server, SERVER_POSTGRESQL);
  EXPECT_EQ(gShell.modified, 0);
}

TEST_F(ConvertDialogTest, RefusedWhileARelationshipIsDrawn) {
  StartProgram();
  CanvasMenu(700, 600, CMD_NEW_RELATIONSHIP_FK);
  // Without a drawing in progress the refusal would not be tested, so the test stops here.
  ASSERT_NE(gShell.drawState, DRAW_IDLE);
  Menu(CMD_CONVERT_SERVER);
  EXPECT_TRUE(opened.empty());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text,
            "A relationship is being drawn -\nfinish or cancel it (right click)\nbefore converting "
            "the model.");
  EXPECT_EQ(boxes[0].type & MB_ICONERROR, MB_ICONERROR);
}
