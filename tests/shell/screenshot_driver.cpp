// Screenshots of the running program, made by scripts/screenshots.sh under Xvfb: the example
// model in the physical view at attribute level and in the logical view at definition level,
// switched through the canvas menu. Without KDM_SCREENSHOT_DIR (every ordinary run) it is skipped.
#include <chrono>
#include <cstdlib>
#include <thread>

#include "tests/shell/shell_fixture.h"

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
