// The diagram's context-menu object.
#include "tests/diagram/diagram_fixture.h"

namespace {

class PopupMenuTest : public DiagramTest {
 protected:
  void TearDown() override {
    TestAnswerPopupMenus(nullptr);
    DiagramTest::TearDown();
  }
};

TEST_F(PopupMenuTest, AMenuOpensAtTheCursorAndSendsTheChosenCommandToItsOwner) {
  cPopupMenu menu;
  ASSERT_TRUE(menu.Create());
  menu.AppendItem(401, "New entity");
  menu.AppendItem(0, nullptr);
  menu.AppendItem(410, "Logical view");
  menu.CheckItem(410, true);
  cTestMenuShown shown{};
  TestAnswerPopupMenus([&](const cTestMenuShown& s) {
    shown = s;
    return uintptr_t{401};
  });
  // The right click happened elsewhere; the menu follows the cursor as it is now.
  TestMouse(canvas, TEST_RIGHT_DOWN, 10, 10);
  SetCursorPos(321, 123);
  menu.Show(main);
  EXPECT_EQ(shown.x, 321);
  EXPECT_EQ(shown.y, 123);
  ASSERT_EQ(shown.items.size(), 3u);
  EXPECT_EQ(shown.items[1].id, 0u) << "command 0 is a separator";
  EXPECT_TRUE(shown.items[2].checked);
  menu.CheckItem(410, false);

  std::vector<UINT> commands;
  // The command is posted to the owner; the fixture's main window passes it on untouched, so it
  // is seen through a subclassing procedure.
  static std::vector<UINT>* seen;
  static WNDPROC previous;
  seen = &commands;
  previous = reinterpret_cast<WNDPROC>(SetWindowLongPtr(
      main, GWLP_WNDPROC,
      reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m == WM_COMMAND) seen->push_back(LOWORD(w));
        return CallWindowProc(previous, h, m, w, l);
      })));
  PumpMessages();
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0], 401u);
  menu.Show(main);
  EXPECT_FALSE(shown.items[2].checked);
  menu.Destroy();
  EXPECT_EQ(menu.menu, nullptr);
}

TEST_F(PopupMenuTest, AMenuNeverCreatedDoesNothing) {
  cPopupMenu menu;
  bool asked = false;
  TestAnswerPopupMenus([&](const cTestMenuShown&) {
    asked = true;
    return uintptr_t{0};
  });
  menu.AppendItem(401, "New entity");
  menu.CheckItem(401, true);
  menu.Show(main);
  EXPECT_FALSE(asked);
  menu.Destroy();
  ASSERT_TRUE(menu.Create());
  ASSERT_TRUE(menu.Create()) << "a second create replaces the first menu";
  menu.Show(main);
  EXPECT_TRUE(asked);
  menu.Destroy();
}

}  // namespace
