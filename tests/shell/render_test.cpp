// The offscreen picture of kdm render: the used area of the same diagram the window shows.
#include "shell/render.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "model/position.h"
#include "tests/shell/shell_fixture.h"

namespace {

// Width and height from a PNG's header chunk; 0, 0 when the file is no PNG.
std::pair<int, int> PngSize(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char h[24] = {};
  in.read(reinterpret_cast<char*>(h), sizeof h);
  if (!in || h[1] != 'P' || h[2] != 'N' || h[3] != 'G') return {0, 0};
  auto be = [&](int at) {
    return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3];
  };
  return {be(16), be(20)};
}

}  // namespace

TEST_F(ShellTest, RenderWritesTheUsedAreaOfEachViewAndLevel) {
  commandLine = std::string(KDM_SOURCE_DIR) + "/examples/shop.ker";
  StartProgram();
  struct {
    UINT view, level;
  } cases[] = {{CMD_PHYSICAL_VIEW, CMD_ATTRIBUTE_LEVEL},
               {CMD_LOGICAL_VIEW, CMD_DEFINITION_LEVEL},
               {CMD_LOGICAL_VIEW, CMD_ENTITY_LEVEL}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    // The window's own picture of the same view and level gives the expected extent.
    CanvasMenu(1000, 700, c.view);
    CanvasMenu(1000, 700, c.level);
    int width = 0, height = 0;
    HWND canvas = Canvas();
    const cDiagramPanel* panel = DiagramPanel(canvas);
    for (int i = 0; i < panel->count; ++i) {
      width = std::max(width, panel->objects[i]->x + panel->objects[i]->width);
      height = std::max(height, panel->objects[i]->y + panel->objects[i]->height);
    }
    std::string reason;
    ASSERT_TRUE(RenderDiagram(File("d.png"), c.view, c.level, &reason)) << reason;
    EXPECT_EQ(gShell.canvas, canvas);  // the window's own state is given back
    EXPECT_EQ(gShell.view, c.view);
    EXPECT_EQ(PngSize(File("d.png")), std::make_pair(width + 20, height + 20));
  }
  std::string reason;
  EXPECT_FALSE(RenderDiagram(File("none/d.png"), CMD_PHYSICAL_VIEW, CMD_ENTITY_LEVEL, &reason));
  EXPECT_EQ(reason, "cannot write the picture");
}

// A box far out (the model keeps places up to 9999) is in the picture, which reaches past the
// window's first drawing area; a picture of more pixels than the program draws is refused with
// its size, and drawn as SVG instead.
TEST_F(ShellTest, RenderReachesTheFarthestPlacesAndRefusesAPictureTooLarge) {
  commandLine = std::string(KDM_SOURCE_DIR) + "/examples/shop.ker";
  StartProgram();
  const int productWidth = Object(10003)->width, productHeight = Object(10003)->height;
  FindEntity(10003)->SetPosition(9000, 100);
  std::string reason;
  ASSERT_TRUE(RenderDiagram(File("far.png"), CMD_PHYSICAL_VIEW, CMD_ATTRIBUTE_LEVEL, &reason))
      << reason;
  EXPECT_EQ(PngSize(File("far.png")).first, 9000 + productWidth + 20);

  FindEntity(10003)->SetPosition(MODEL_POSITION_MAX, MODEL_POSITION_MAX);
  EXPECT_FALSE(RenderDiagram(File("whole.png"), CMD_PHYSICAL_VIEW, CMD_ATTRIBUTE_LEVEL, &reason));
  const int width = MODEL_POSITION_MAX + productWidth + 20,
            height = MODEL_POSITION_MAX + productHeight + 20;
  EXPECT_EQ(reason, "the picture would be " + std::to_string(width) + " x " +
                        std::to_string(height) +
                        " pixels, more than 40000000; draw it as SVG (a file name ending in .svg)");
  EXPECT_FALSE(std::filesystem::exists(File("whole.png")));
  ASSERT_TRUE(RenderDiagram(File("whole.svg"), CMD_PHYSICAL_VIEW, CMD_ATTRIBUTE_LEVEL, &reason))
      << reason;
  std::ifstream svg(File("whole.svg"));
  const std::string text((std::istreambuf_iterator<char>(svg)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
                      "\""),
            std::string::npos);
}
