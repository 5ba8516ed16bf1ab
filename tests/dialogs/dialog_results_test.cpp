// What each dialog ends with: 1 for its confirming button, 0 for Escape; and that each paints its
// buttons black on the dialog colour.
#include "dialogs/model_dialogs.h"
#include "tests/dialogs/dialog_fixture.h"

using DialogResultsTest = ProgramDialogTest;

TEST_F(DialogResultsTest, DialogsEndWithOneOnTheirButtonAndZeroOnEscape) {
  StartProgram();  // the colour set of the main window
  const int16_t key = Attr("K_ID");
  cEntity* parent = Table("P", {{key, 5}});
  cEntity* child = Table("C", {});
  const cRelationship* r = Relate(parent, child, 0, 0, ACTION_RESTRICT, "R_PC");
  struct cCase {
    const char* name;
    std::function<LRESULT()> run;
    int button;
  } cases[] = {
      {"DLG_About", [] { return RunAboutDialog(nullptr); }, IDOK},
      {"DLG_Razitko", [] { return RunStampDialog(nullptr, gModel.stamp); }, IDOK},
      {"DLG_VyberDB", [] { return RunServerDialog(nullptr, gModel.stamp); }, IDOK},
      {"DLG_ModelStat", [] { return RunStatisticsDialog(nullptr); }, IDC_STAT_CLOSE},
      {"DLG_RucniVsuvky", [] { return RunAddInDialog(nullptr, gModel.addIn); }, IDOK},
      {"DLG_Indexy",
       [&] {
         gEditContext.entityId = parent->id;
         return RunIndexList(nullptr);
       },
       IDC_IDXLIST_CLOSE},
      {"DLG_DetailVazby",
       [&] {
         gEditContext.relationshipId = r->id;
         return RunRelationshipDetail(nullptr);
       },
       IDOK},
  };
  for (const cCase& c : cases) {
    OnDialog(c.name, [&](HWND d) {
      COLORREF text = 1, background = 0;
      EXPECT_TRUE(TestControlColours(d, c.button, &text, &background)) << c.name;
      EXPECT_EQ(text, RGB(0, 0, 0)) << c.name;
      EXPECT_EQ(background, gColours.dialog) << c.name;
      ClickOn(d, c.button);
    });
    EXPECT_EQ(c.run(), 1) << c.name;
    OnDialog(c.name, [](HWND d) { TestKey(VK_ESCAPE, d); });
    EXPECT_EQ(c.run(), 0) << c.name;
    // Each dialog read the edit context and zeroed it.
    EXPECT_EQ(gEditContext.entityId, 0) << c.name;
    EXPECT_EQ(gEditContext.relationshipId, 0) << c.name;
  }
  EXPECT_EQ(opened.size(), 2 * std::size(cases));
}
