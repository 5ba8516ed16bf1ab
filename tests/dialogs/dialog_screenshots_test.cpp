// Pictures of the model dialogs (indexes, relationship, stamp, server, statistics, add-in texts,
// About, reverse engineering, star schema) and of the main window after "Reengineering..." of a
// large script and after "New multidim. model...": offscreen grabs (which leave out what the
// controls draw themselves) into KDM_DIALOG_SHOTS, and, under Xvfb, photographs of the screen into
// KDM_SCREENSHOT_DIR. Without either folder (every ordinary run) it is skipped. KDM_CORPUS_DIR
// names the folder of the large script, by default the corpus beside the repository's folder;
// without the script the test is skipped.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "dialogs/model_dialogs.h"
#include "tests/dialogs/dialog_fixture.h"

namespace {

std::string Folder(const char* variable) {
  const char* folder = std::getenv(variable);
  return folder ? folder : "";
}

class DialogShotsTest : public ProgramDialogTest {
 protected:
  std::string grabs = Folder("KDM_DIALOG_SHOTS"), photos = Folder("KDM_SCREENSHOT_DIR");

  void Picture(HWND window, const std::string& name) {
    if (!grabs.empty()) {
      EXPECT_TRUE(GrabWindow(window).SavePng(grabs + "/" + name + ".png")) << name;
    }
    if (photos.empty()) return;
    ShowWindow(window, SW_SHOW);  // a dialog answered by a test is not shown by itself
    // Lets the X server show what was drawn, then photographs the screen.
    for (int i = 0; i < 5; ++i) {
      PumpMessages();
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    RECT r{};
    GetWindowRect(window, &r);  // on the screen, for a top-level window
    const std::string crop = std::to_string(r.right - r.left) + "x" +
                             std::to_string(r.bottom - r.top) + "+" + std::to_string(r.left) + "+" +
                             std::to_string(r.top);
    const std::string command =
        "import -window root -crop " + crop + " '" + photos + "/" + name + ".png'";
    EXPECT_EQ(std::system(command.c_str()), 0) << name;
  }
  cDialogAction Shot(const std::string& name, cDialogAction then = nullptr) {
    return [this, name, then](HWND d) {
      if (then) then(d);
      PumpMessages();
      Picture(d, name);
    };
  }
};

}  // namespace

TEST_F(DialogShotsTest, EveryDialogAndTheReplacedModels) {
  if (grabs.empty() && photos.empty()) GTEST_SKIP() << "pictures only on request";
  const char* corpus = std::getenv("KDM_CORPUS_DIR");
  const std::string source =
      std::string(corpus ? corpus : KDM_SOURCE_DIR "/../shared/corpus") + "/mssql-northwind.sql";
  if (!std::filesystem::exists(source))
    GTEST_SKIP() << "the script corpus is not there: " << source << " (set KDM_CORPUS_DIR)";
  const std::string script = File("mssql-northwind.sql");
  std::filesystem::copy_file(source, script);
  const int16_t id = Attr("ORDER_ID"), date = Attr("ORDER_DATE"), cust = Attr("CUST_ID");
  cEntity* customer = Table("CUSTOMER", {{cust, 5}}, 20, 200);
  cEntity* order = Table("ORDERS", {{id, 5}, {date, 4}}, 300, 200);
  CreateIndex(gModel.nextIndexId, "IX_ORDER_DATE", order->id, 0)->AddIndexColumn(date, 1);
  cRelationship* r = Relate(customer, order, 0, 1, ACTION_SET_NULL, "R_CUSTOMER_ORDERS");
  gModel.addIn.beginText = "-- generated\r\nSET NOCOUNT ON";
  StartProgram();
  OnDialog("DLG_About", Shot("dlg_about"));
  Menu(CMD_ABOUT);
  OnDialog("DLG_Razitko", Shot("dlg_razitko", [](HWND d) { Type(d, IDC_STAMP_PROJECT, "Shop"); }));
  RightClick(STAMP_BOX_ID, CMD_EDIT_STAMP);
  OnDialog("DLG_ModelStat", Shot("dlg_modelstat"));
  Menu(CMD_MODEL_STATISTICS);
  OnDialog("DLG_RucniVsuvky", Shot("dlg_rucnivsuvky"));
  Menu(CMD_ADDIN_TEXT);
  OnDialog("DLG_Indexy", Shot("dlg_indexy", [](HWND d) {
             Select(d, IDC_IDXLIST_INDEXES, 1);
             ClickOn(d, IDC_IDXLIST_EDIT);
           }));
  OnDialog("DLG_NewIndex", Shot("dlg_newindex"));
  RightClick(order->id, CMD_ENTITY_INDEXES);
  OnDialog("DLG_DetailVazby", Shot("dlg_detailvazby"));
  RightClick(r->id, CMD_EDIT_RELATIONSHIP);

  boxAnswers.push_back(IDNO);
  Menu(CMD_NEW_MODEL);  // the server dialog needs an empty repository
  OnDialog("DLG_VyberDB", Shot("dlg_vyberdb"));
  Menu(CMD_CHOOSE_SERVER);

  boxAnswers.push_back(IDNO);
  fileAnswers.push_back(script);
  OnDialog("DLG_Reeng", [this](HWND d) {
    ClickOn(d, IDC_REENG_BROWSE);
    Select(d, IDC_REENG_SERVERS, 1);
    Shot("dlg_reeng")(d);
    ClickOn(d, IDOK);
  });
  Menu(CMD_REENGINEERING);
  Picture(main, "main_after_reengineering");
  EXPECT_GT(gModel.entities.Count(), 0);

  boxAnswers.push_back(IDNO);
  OnDialog("DLG_Multidim", [this](HWND d) {
    for (const char* dim : {"Time", "Place"}) {
      Type(d, IDC_MDIM_DIMENSION_NAME, dim);
      ClickOn(d, IDC_MDIM_ADD_DIMENSION);
      const std::vector<std::string> tables = std::string(dim) == "Time"
                                                  ? std::vector<std::string>{"DAY", "MONTH", "YEAR"}
                                                  : std::vector<std::string>{"CITY", "COUNTRY"};
      for (const std::string& t : tables) {
        Type(d, IDC_MDIM_TABLE_NAME, t);
        ClickOn(d, IDC_MDIM_ADD_TABLE);
      }
    }
    Shot("dlg_multidim")(d);
    ClickOn(d, IDOK);
  });
  Menu(CMD_NEW_MULTIDIM);
  Picture(main, "main_after_multidim");
}
