// Screenshots of the running program, made by scripts/screenshots.sh under Xvfb: the example
// model in the physical view at attribute level and in the logical view at definition level,
// switched through the canvas menu; a model of 300 tables at 100 % and 25 % and with a rubber band.
// Without KDM_SCREENSHOT_DIR (every ordinary run) they are skipped.
#include <chrono>
#include <cstdlib>
#include <thread>

#include "modelfile/model_file.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/model_builders.h"

namespace {

// Lets the X server show what the program drew, then photographs the screen.
bool Photograph(const std::string& path) {
  for (int i = 0; i < 5; ++i) {
    PumpMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  const std::string command = "import -window root '" + path + "'";
  return std::system(command.c_str()) == 0;
}

}  // namespace

TEST_F(ShellTest, ScreenshotsOfTheRunningProgram) {
  const char* out = std::getenv("KDM_SCREENSHOT_DIR");
  if (!out || !*out) GTEST_SKIP() << "made by scripts/screenshots.sh";
  commandLine = std::string(KDM_SOURCE_DIR) + "/examples/shop.ker";
  StartProgram();
  ASSERT_EQ(gModel.entities.Count(), 4);
  // A bare X server has no window manager to maximise the window; it is given the screen here.
  MoveWindow(main, 0, 0, 1280, 800, TRUE);
  ASSERT_TRUE(Photograph(std::string(out) + "/kordm-physical-attribute.png"));
  CanvasMenu(1000, 600, CMD_LOGICAL_VIEW);
  CanvasMenu(1000, 600, CMD_DEFINITION_LEVEL);
  ASSERT_EQ(BoxTexts(10002).front(), "Order");
  ASSERT_TRUE(Photograph(std::string(out) + "/kordm-logical-definition.png"));
}

// A model of 300 tables, each with a key and three columns, each but the first row's a child of
// the table above it, 20 to a row: at 100 % a corner of it, at 25 % the whole, and a rubber band
// drawn over a part.
TEST_F(ShellTest, ScreenshotsOfZoomAndSelection) {
  const char* out = std::getenv("KDM_SCREENSHOT_DIR");
  if (!out || !*out) GTEST_SKIP() << "made by scripts/screenshots.sh";
  StartEmptyModel();
  std::vector<cEntity*> tables;
  for (int i = 0; i < 300; ++i) {
    cEntity* e = MakeEntity("TABLE_" + std::to_string(i), static_cast<int16_t>(20 + (i % 20) * 230),
                            static_cast<int16_t>(80 + (i / 20) * 260));
    ASSERT_NE(e, nullptr);
    for (const char* column : {"ID", "NAME", "CREATED", "AMOUNT"}) {
      const int16_t a = MakeAttribute(std::string(column) + "_" + std::to_string(i));
      ASSERT_TRUE(e->AddColumn(a, std::string(column) == "ID" ? COL_PRIMARY_KEY : 0));
    }
    tables.push_back(e);
  }
  for (int i = 20; i < 300; ++i) ASSERT_NE(MakeRelationship(tables[i - 20], tables[i], 0), nullptr);
  const std::string path = dir.string() + "/tables300.ker";
  ASSERT_TRUE(WriteModelFile(path));
  commandLine = path;
  StartProgram();
  ASSERT_EQ(gModel.entities.Count(), 300);
  MoveWindow(main, 0, 0, 1280, 800, TRUE);
  ASSERT_TRUE(Photograph(std::string(out) + "/kordm-zoom-100.png"));
  Menu(CMD_ZOOM_FIT);
  ASSERT_TRUE(Photograph(std::string(out) + "/kordm-zoom-fit.png"));
  DiagramSetZoom(Canvas(), 25, 0, 0);
  ASSERT_TRUE(Photograph(std::string(out) + "/kordm-zoom-25.png"));
  // A band from empty canvas across the second and third rows' first five tables.
  DiagramSetZoom(Canvas(), 50, 0, 0);
  TestMouse(Canvas(), TEST_LEFT_DOWN, 5, 160);
  TestMouse(Canvas(), TEST_MOVE, 300, 250);
  TestMouse(Canvas(), TEST_MOVE, 580, 300);
  ASSERT_TRUE(Photograph(std::string(out) + "/kordm-rubber-band.png"));
  TestMouse(Canvas(), TEST_LEFT_UP, 580, 300);
  EXPECT_GT(DiagramSelectionCount(Canvas()), 0);
}
