// The About, stamp, server, statistics and add-in text dialogs, each through its menu command.
#include "generators/sql_script.h"
#include "model/profile.h"
#include "tests/dialogs/dialog_fixture.h"
#include "tests/support/files.h"

namespace {

RECT ItemRect(HWND d, int id) {
  RECT r{};
  GetWindowRect(GetDlgItem(d, id), &r);  // in the dialog's client coordinates
  return r;
}

}  // namespace

using ModelDialogsTest = ProgramDialogTest;

TEST_F(ModelDialogsTest, AboutShowsIconNameAndVersionInDialogColours) {
  StartProgram();
  // The callback is registered before the menu command that opens the dialog. It inspects the open
  // dialog and ends with a click that closes it, so the checks after Menu see the state the dialog
  // left behind.
  OnDialog("DLG_About", [](HWND d) {
    EXPECT_EQ(GetWindowTextString(d), "Kor Data Modeller");
    EXPECT_EQ(Text(d, IDC_ABOUT_PRODUCT), "Kor Data Modeller");
    EXPECT_EQ(Text(d, IDC_ABOUT_VERSION), "Version 2.1");
    const RECT product = ItemRect(d, IDC_ABOUT_PRODUCT), version = ItemRect(d, IDC_ABOUT_VERSION);
    // The labels start right of the icon: twice the margin plus 32 pixels.
    EXPECT_EQ(product.left, version.left);
    EXPECT_GE(product.left, 2 * 15 + 32);
    const cTestImage shot = GrabWindow(d);
    // Counts the pixels in a strip left of the product label that differ from the dialog colour.
    // With the label at 62 the strip takes in columns 0 to 29, so an icon starting at the margin
    // of 15 shows 15 of its 32 columns there, and the label itself stays out of the count.
    int iconPixels = 0;
    for (int y = product.top; y < product.top + 32 && y < shot.height; ++y)
      for (int x = 0; x < product.left - 32 && x < shot.width; ++x)
        if (shot.At(x, y) != gColours.dialog) ++iconPixels;
    EXPECT_GT(iconPixels, 50);
    // Black is the value 0, so text starts at 1: a call that left it unwritten would fail the
    // check instead of passing by chance.
    COLORREF text = 1, background = 0;
    ASSERT_TRUE(TestControlColours(d, IDC_ABOUT_PRODUCT, &text, &background));
    EXPECT_EQ(text, RGB(0, 0, 0));
    EXPECT_EQ(background, gColours.dialog);
    ClickOn(d, IDOK);
  });
  const int gdiBefore = TestGdiObjectCount();
  Menu(CMD_ABOUT);
  EXPECT_EQ(opened, std::vector<std::string>{"DLG_About"});
  EXPECT_EQ(TestGdiObjectCount(), gdiBefore);  // the dialog brush is gone with the dialog
  EXPECT_EQ(gShell.modified, 0);
}

TEST_F(ModelDialogsTest, StampStoresTrimmedTextsAndRebuildsTheStampBox) {
  StartProgram();
  OnDialog("DLG_Razitko", [](HWND d) {
    EXPECT_EQ(GetWindowTextString(d), "Edit stamp");
    EXPECT_EQ(Text(d, IDC_STAMP_SERVER), "Centura SQLBase");
    EXPECT_EQ(Text(d, IDC_STAMP_CREATED), gModel.stamp.created);
    for (int id : {IDC_STAMP_CREATED, IDC_STAMP_MODIFIED, IDC_STAMP_SERVER})
      EXPECT_FALSE(Enabled(d, id)) << id;
    // Trailing blanks and tabs are dropped on OK, which is why the stored project is plain "Shop"
    // further down.
    Type(d, IDC_STAMP_PROJECT, "Shop   \t");
    Type(d, IDC_STAMP_VERSION, std::string(40, 'V'));  // only 30 can be typed
    Type(d, IDC_STAMP_AUTHOR, "Ann");
    Type(d, IDC_STAMP_COMPANY, "Kor");
    EXPECT_EQ(Text(d, IDC_STAMP_VERSION).size(), 30u);
    ClickOn(d, IDOK);
  });
  RightClick(STAMP_BOX_ID, CMD_EDIT_STAMP);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_STREQ(gModel.stamp.project, "Shop");
  EXPECT_EQ(std::string(gModel.stamp.version), std::string(30, 'V'));
  EXPECT_STREQ(gModel.stamp.author, "Ann");
  EXPECT_STREQ(gModel.stamp.company, "Kor");
  // The box in the diagram has to be rebuilt from the new stamp; its first text is the project,
  // and the server test reads the third.
  EXPECT_EQ(BoxTexts(STAMP_BOX_ID)[0], "PROJECT: Shop");
  EXPECT_EQ(gShell.modified, 1);

  // Cancel keeps the stamp, and the model is marked modified all the same.
  gShell.modified = 0;
  OnDialog("DLG_Razitko", [](HWND d) {
    Type(d, IDC_STAMP_PROJECT, "Other");
    ClickOn(d, IDCANCEL);
  });
  RightClick(STAMP_BOX_ID, CMD_EDIT_STAMP);
  EXPECT_STREQ(gModel.stamp.project, "Shop");
  // The flag was cleared before the second opening, so this 1 comes from the cancelled dialog
  // alone.
  EXPECT_EQ(gShell.modified, 1);
}

TEST_F(ModelDialogsTest, ServerSetAsDefaultReachesTheNextNewModel) {
  StartProgram();
  OnDialog("DLG_VyberDB", [](HWND d) {
    EXPECT_EQ(GetWindowTextString(d), "Change database server");
    EXPECT_EQ(Entries(d, IDC_SRV_SERVERS, true),
              (std::vector<std::string>{"Centura SQLBase", "Microsoft SQL Server", "Oracle",
                                        "Sybase", "PostgreSQL", "MySQL / MariaDB", "SQLite"}));
    EXPECT_EQ(ComboSelectionOf(d, IDC_SRV_SERVERS), 0);
    EXPECT_TRUE(Checked(d, IDC_SRV_SET_DEFAULT));
    // Positions in the list are not the stored codes: position 2, Oracle, is stored as 4 and
    // position 3, Sybase, as 8. Both the stamp and the profile hold the code.
    Select(d, IDC_SRV_SERVERS, 2);
    ClickOn(d, IDOK);
  });
  Menu(CMD_CHOOSE_SERVER);
  EXPECT_EQ(gModel.stamp.server, 4);
  EXPECT_EQ(BoxTexts(STAMP_BOX_ID)[2], "DB SERVER: Oracle");
  EXPECT_EQ(GetProfileString("KORDM_ini", "DefaultEngine", "", 16), "4");
  EXPECT_EQ(gShell.modified, 1);

  // Unchecked: the current model only.
  OnDialog("DLG_VyberDB", [](HWND d) {
    EXPECT_EQ(ComboSelectionOf(d, IDC_SRV_SERVERS), 2);
    // The box is checked again at this opening, so one click clears it; the profile then keeps 4
    // while the model goes to 8.
    ClickOn(d, IDC_SRV_SET_DEFAULT);
    Select(d, IDC_SRV_SERVERS, 3);
    ClickOn(d, IDOK);
  });
  Menu(CMD_CHOOSE_SERVER);
  EXPECT_EQ(gModel.stamp.server, 8);
  // The server change has marked the model modified, so New asks first and needs an answer queued.
  boxAnswers.push_back(IDNO);  // "Save changes?"
  Menu(CMD_NEW_MODEL);
  // The new model takes 4 from the profile, not the 8 of the model it replaces.
  EXPECT_EQ(gModel.stamp.server, 4);
  EXPECT_EQ(BoxTexts(STAMP_BOX_ID)[2], "DB SERVER: Oracle");

  // Cancel changes neither the stamp nor the profile.
  OnDialog("DLG_VyberDB", [](HWND d) {
    Select(d, IDC_SRV_SERVERS, 1);
    ClickOn(d, IDCANCEL);
  });
  Menu(CMD_CHOOSE_SERVER);
  EXPECT_EQ(gModel.stamp.server, 4);
  EXPECT_EQ(GetProfileString("KORDM_ini", "DefaultEngine", "", 16), "4");
}

TEST_F(ModelDialogsTest, ServerIsRefusedOnceTheRepositoryHoldsAnAttribute) {
  // One attribute in the repository is enough for the refusal, even with no table in the model.
  Attr("CODE");
  StartProgram();
  Menu(CMD_CHOOSE_SERVER);
  EXPECT_TRUE(opened.empty());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text,
            "This version limit -\nYou can change database server\nonly in empty model.");
  EXPECT_EQ(boxes[0].caption, "Kor Data Modeller");
  EXPECT_EQ(boxes[0].type, MB_OK | MB_ICONERROR);
  EXPECT_EQ(gShell.modified, 0);
}

TEST_F(ModelDialogsTest, StatisticsCountSharedAttributesOnceAndSkipEmptyIndexes) {
  const int16_t code = Attr("CODE"), name = Attr("NAME");
  Attr("UNUSED");
  // CODE sits in three tables but counts once as used, and UNUSED counts just among the
  // attributes: 3 attributes, 2 used. IX_EMPTY and the key indexes of B and C have no column, so
  // they drop out and the index count is 1.
  cEntity* a = Table("A", {{code, 5}, {name, 0}});
  Table("B", {{code, 0}});
  Table("C", {{code, 0}});  // no key: its primary-key index has no column
  CreateIndex(gModel.nextIndexId, "IX_EMPTY", a->id, 0);
  StartProgram();
  OnDialog("DLG_ModelStat", [](HWND d) {
    EXPECT_EQ(GetWindowTextString(d), "Model statistics");
    EXPECT_EQ(Text(d, IDC_STAT_ATTRIBUTES), "3");
    EXPECT_EQ(Text(d, IDC_STAT_USED), "2");
    EXPECT_EQ(Text(d, IDC_STAT_TABLES), "3");
    EXPECT_EQ(Text(d, IDC_STAT_RELATIONSHIPS), "0");
    EXPECT_EQ(Text(d, IDC_STAT_INDEXES), "1");  // only A's primary-key index has a column
    for (int id = 230; id <= 234; ++id) EXPECT_FALSE(Enabled(d, id)) << id;
    ClickOn(d, IDC_STAT_CLOSE);
  });
  Menu(CMD_MODEL_STATISTICS);
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_EQ(gShell.modified, 0);
}

TEST_F(ModelDialogsTest, AddInTextsReachTheScriptByteForByte) {
  StartProgram();
  OnDialog("DLG_RucniVsuvky", [](HWND d) {
    EXPECT_EQ(GetWindowTextString(d), "User add-in text to script");
    // The first text ends without a line break and the second with one, so a dialog that added or
    // trimmed breaks would be noticed in the stored texts.
    Type(d, IDC_ADDIN_BEGIN, "-- begin\r\nSET NOCOUNT ON");
    Type(d, IDC_ADDIN_END, "-- end\r\n");
    ClickOn(d, IDOK);
  });
  Menu(CMD_ADDIN_TEXT);
  EXPECT_EQ(gModel.addIn.beginText, "-- begin\r\nSET NOCOUNT ON");
  EXPECT_EQ(gModel.addIn.endText, "-- end\r\n");
  EXPECT_EQ(gShell.modified, 1);
  fileAnswers.push_back(File("out.sql"));
  Menu(CMD_SAVE_SQL);
  const std::string script = ReadBytes(File("out.sql"));
  // Searching backwards from position 0 can match at position 0 alone, so this asks whether the
  // script starts with the text.
  EXPECT_EQ(script.rfind("-- begin\r\nSET NOCOUNT ON", 0), 0u) << script.substr(0, 60);
  EXPECT_NE(script.find("-- end\r\n"), std::string::npos);

  // The texts come back into the dialog; emptied, the script begins with its two line breaks.
  OnDialog("DLG_RucniVsuvky", [](HWND d) {
    EXPECT_EQ(Text(d, IDC_ADDIN_BEGIN), "-- begin\r\nSET NOCOUNT ON");
    Type(d, IDC_ADDIN_BEGIN, "");
    Type(d, IDC_ADDIN_END, "");
    ClickOn(d, IDOK);
  });
  Menu(CMD_ADDIN_TEXT);
  EXPECT_EQ(gModel.addIn.beginText, "");
  fileAnswers.push_back(File("empty.sql"));
  boxAnswers.push_back(IDYES);  // replace the file if asked
  Menu(CMD_SAVE_SQL);
  EXPECT_EQ(ReadBytes(File("empty.sql")).substr(0, 4), "\r\n\r\n");
}
