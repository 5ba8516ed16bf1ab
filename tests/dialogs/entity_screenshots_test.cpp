// The entity editor, the repository and the attribute editor filled with examples/shop.ker. Every
// run checks the dialog colour of the grabbed background. With KDM_SCREENSHOT_DIR set (under Xvfb,
// where the controls are drawn by the window system) the screen is also photographed into that
// folder.
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "dialogs/attribute_editor.h"
#include "dialogs/attribute_repository.h"
#include "dialogs/entity_editor.h"
#include "modelfile/model_file.h"
#include "tests/dialogs/dialog_fixture.h"

namespace {

class ScreenshotTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    ClearModel();
    ASSERT_TRUE(ReadModelFile(std::string(KDM_SOURCE_DIR) + "/examples/shop.ker", false));
    ASSERT_GT(gModel.entities.Count(), 1);
  }
  // Lets the X server show what was drawn, then photographs the screen.
  static bool Photograph(const std::string& path) {
    for (int i = 0; i < 5; ++i) {
      PumpMessages();
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    const std::string command = "import -window root '" + path + "'";
    return std::system(command.c_str()) == 0;
  }
  // Grabs the dialog (its bottom-left corner is the dialog's own background) and photographs
  // the screen when asked to.
  static void Grab(HWND dialog, const char* file) {
    const cTestImage image = GrabWindow(dialog);
    ASSERT_GT(image.width, 0);
    EXPECT_EQ(image.At(1, image.height - 2), RGB(96, 208, 176)) << file;
    const char* dir = std::getenv("KDM_SCREENSHOT_DIR");
    if (dir && *dir) {
      EXPECT_TRUE(Photograph(std::string(dir) + "/" + file));
    }
  }
};

TEST_F(ScreenshotTest, EntityEditor) {
  Script("DLG_Entita", [&](HWND d) {
    ASSERT_TRUE(TestTypeText(d, IDC_ENT_ATTRIBUTE_NUMBER, "1"));
    Grab(d, "dlg_entita.png");
  });
  gEditContext.entityId = gModel.entities.At(1)->id;
  RunEntityEditor(nullptr);
}

TEST_F(ScreenshotTest, RepositoryAndAttributeEditor) {
  Script("DLG_AtrRep", [&](HWND d) {
    ClickRow(RepositoryGrid(), 1);
    Grab(d, "dlg_atrrep.png");
    ASSERT_TRUE(TestClickButton(d, IDC_REP_EDIT));
  });
  Script("DLG_NewAtr", [&](HWND d) {
    ShowWindow(d, SW_SHOW);
    Grab(d, "dlg_newatr.png");
  });
  RunAttributeRepository(nullptr, REPOSITORY_MANAGE);
}

}  // namespace
