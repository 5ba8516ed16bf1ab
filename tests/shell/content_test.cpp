// What the boxes show by view and level, the main menu, the colour sets and the fonts, on the
// example model opened from the command line.
#include "resources/resources.h"
#include "tests/shell/shell_fixture.h"

namespace {

const std::string kShop = std::string(KDM_SOURCE_DIR) + "/examples/shop.ker";

// Turns menu items into short strings that a whole menu can be compared with in one check: the id,
// then "g" if grayed, then "c" if checked. An item with id 571 that is checked becomes "571c"; an
// item with id 0, such as a separator, becomes "-".
std::vector<std::string> Ids(const std::vector<cTestMenuItem>& items) {
  std::vector<std::string> out;
  for (const auto& i : items)
    out.push_back(i.id ? std::to_string(i.id) + (i.grayed ? "g" : "") + (i.checked ? "c" : "")
                       : "-");
  return out;
}

}  // namespace

// Starts the program on the example model before each test, so every test begins with a loaded
// model and its own window state.
class ShopTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // Must be set before StartProgram, which is when the model named here gets opened.
    commandLine = kShop;
    StartProgram();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can count on the
    // four entities and their fixed ids.
    ASSERT_EQ(gModel.entities.Count(), 4);
  }
};

TEST_F(ShopTest, CommandLineModelIsOpenedAndDrawn) {
  // The example was saved with its relationship nodes placed: opening it changes nothing.
  EXPECT_EQ(Title(), "Kor Data Modeller - [" + kShop + "]");
  EXPECT_EQ(gShell.currentFile, kShop);
  EXPECT_TRUE(boxes.empty());
  for (const cEntity* e : gModel.entities) {
    // Stops the test before the next line would dereference a null box.
    ASSERT_NE(Box(e->id), nullptr);
    EXPECT_EQ(Box(e->id)->x, e->x);
  }
  for (const cRelationship* r : gModel.relationships) {
    ASSERT_NE(Object(r->id), nullptr);
    EXPECT_EQ(Object(r->id)->x, r->x);
  }
  EXPECT_EQ(BoxTexts(STAMP_BOX_ID)[2], "DB SERVER: Microsoft SQL Server");
}

// The cases build on each other, so their order matters: each command changes either the view or
// the level and leaves the other as the previous case set it. CMD_PHYSICAL_VIEW, for instance,
// expects only "ORDERS" because the entity level is still on from the case before.
TEST_F(ShopTest, ViewsAndLevelsChangeTheTextsNotThePositions) {
  // Cleared here so that the check at the end proves that switching views and levels does not mark
  // the model as changed.
  gShell.modified = 0;
  struct {
    UINT command;
    std::vector<std::string> orders;  // what the ORDERS box shows
  } cases[] = {
      {CMD_LOGICAL_VIEW, {"Order", "Order id", "Order date", "Status", "Customer id"}},
      {CMD_DEFINITION_LEVEL, {"Order", ">> no description <<"}},
      {CMD_ENTITY_LEVEL, {"Order"}},
      {CMD_PHYSICAL_VIEW, {"ORDERS"}},
      {CMD_ATTRIBUTE_LEVEL,
       {"ORDERS", "ORDER_ID:  INTEGER", "ORDER_DATE:  DATETIME", "STATUS:  CHAR (1)",
        "CUSTOMER_ID:  INTEGER"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    CanvasMenu(1000, 700, c.command);
    EXPECT_EQ(BoxTexts(10002), c.orders);
    EXPECT_EQ(Box(10002)->x, 20);
    EXPECT_EQ(Box(10002)->y, 220);
    // The canvas menu shows the current view and level checked.
    CanvasMenu(1000, 700, 0);
    // Collected from the menu opened last, after the command took effect; the menu the command was
    // chosen from still showed the earlier state.
    std::vector<uintptr_t> checked;
    for (const auto& i : menusShown.back().items)
      if (i.checked) checked.push_back(i.id);
    EXPECT_EQ(checked.size(), 2u);
  }
  EXPECT_EQ(gShell.modified, 0);
  // The loop ends in the physical view, so only the level changes here: the title stays the table
  // name, and the real description replaces the placeholder seen for ORDERS.
  CanvasMenu(1000, 700, CMD_DEFINITION_LEVEL);
  EXPECT_EQ(BoxTexts(10001),
            (std::vector<std::string>{"CUSTOMER", "People and companies that buy in the shop"}));
}

TEST_F(ShopTest, RowsShowKeysNotNullAndForeignKeys) {
  const cEntityBox* line = Box(10004);  // ORDER_LINE: LINE_NO PK, ORDER_ID PK FK, QUANTITY NN,
  ASSERT_NE(line, nullptr);             // PRODUCT_ID FK NN
  // Block 0 of an entity box holds the title, block 1 the column rows.
  const auto& rows = line->blocks[1]->rows;
  // Has to be fatal: the loop below indexes expected by row and would run past its four entries if
  // there were more rows.
  ASSERT_EQ(rows.size(), 4u);
  // Icons are compared by handle, which relies on LoadIcon returning the same handle for the same
  // resource name each time.
  HICON key = LoadIcon(ProgramInstance(), "ICO_KEY");
  HICON nn = LoadIcon(ProgramInstance(), "ICO_NN");
  const struct {
    COLORREF colour;
    HICON icon;
  } expected[] = {{0, key}, {RGB(0, 0, 255), key}, {0, nn}, {RGB(0, 0, 255), nn}};
  // Colour and icon are independent: blue marks a foreign key, black any other column. The key
  // icon wins over the not-null icon, so ORDER_ID, both primary and foreign key, is a blue row
  // with a key.
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i].text);
    EXPECT_EQ(rows[i].colour, expected[i].colour);
    EXPECT_EQ(rows[i].icon, expected[i].icon);
  }
  // A nullable column without key has no icon.
  const auto& customer = Box(10001)->blocks[1]->rows;
  ASSERT_EQ(customer.size(), 3u);
  EXPECT_EQ(customer[2].text, "EMAIL:  VARCHAR (120)");
  EXPECT_EQ(customer[2].icon, nullptr);
}

TEST_F(ShopTest, MainMenuAsTheUserSeesIt) {
  const auto bar = MenuBar();
  ASSERT_EQ(bar.size(), 5u);
  EXPECT_EQ(bar[0].first, "&Model");
  EXPECT_EQ(Ids(bar[0].second), (std::vector<std::string>{
                                    "700g", "701g", "-",   "501", "509", "740", "741", "-",  "502",
                                    "503",  "504",  "505", "-",   "506", "-",   "507", "-",  "508",
                                    "515",  "516",  "-",   "591", "-",   "600", "-",   "592"}));
  EXPECT_EQ(bar[1].first, "&Repository");
  EXPECT_EQ(Ids(bar[1].second),
            (std::vector<std::string>{"520", "521", "-", "522g", "523g", "528", "-", "524"}));
  EXPECT_EQ(bar[2].first, "Report");
  EXPECT_EQ(Ids(bar[2].second), (std::vector<std::string>{"540", "730", "541", "-", "542", "543"}));
  EXPECT_EQ(bar[3].first, "&Settings");
  // The offscreen screen is deeper than 8 bits: true colours.
  EXPECT_EQ(Ids(bar[3].second), (std::vector<std::string>{"560", "561", "-", "570", "571c"}));
  // Separators count as items, so index 3 is item 570, after 560, 561 and the separator.
  EXPECT_EQ(bar[3].second[3].text, "Basic colors (16/256 mode)");
  EXPECT_EQ(bar[4].first, "&View");
  EXPECT_EQ(Ids(bar[4].second), (std::vector<std::string>{"710", "-", "711", "712", "713", "714"}));
  // Print is there to be chosen; the keys stand beside the items.
  EXPECT_TRUE(TestChooseMenuItem(main, CMD_PRINT));
  // Gathered menu by menu from left to right and top to bottom, so the comparison below fixes the
  // order as well as which items have keys. Items without keys are left out.
  std::vector<std::pair<std::string, std::string>> keys;
  for (const auto& popup : bar)
    for (const auto& item : popup.second)
      if (!item.keys.empty()) keys.emplace_back(item.text, item.keys);
  // The model the program opened heads the recent files.
  EXPECT_EQ(bar[0].second[23].text, "&1 " + gShell.currentFile);
  EXPECT_EQ(keys,
            (std::vector<std::pair<std::string, std::string>>{{"&Undo", "Ctrl+Z"},
                                                              {"&Redo", "Ctrl+Y, Ctrl+Shift+Z"},
                                                              {"&New model...", "Ctrl+N"},
                                                              {"&Open model...", "Ctrl+O"},
                                                              {"&Save model", "Ctrl+S"},
                                                              {"Save model &as...", "Ctrl+Shift+S"},
                                                              {"Print...", "Ctrl+P"},
                                                              {"&About...", "F1"},
                                                              {"&Exit", "Ctrl+Q"},
                                                              {"&Find entity...", "Ctrl+F"},
                                                              {"Select &all", "Ctrl+A"},
                                                              {"Zoom &in", "Ctrl++, Ctrl+Num+"},
                                                              {"Zoom &out", "Ctrl+-, Ctrl+Num-"},
                                                              {"Actual size (100 %)", "Ctrl+0"}}));
}

// The program starts in true colours, so the basic set comes first; that way both cases really
// switch the mode.
TEST_F(ShopTest, ColourModesRecolourCanvasAndBoxes) {
  gShell.modified = 0;
  // Taken before any switch, as the reference that recolouring must leave the box's texts alone.
  const auto texts = BoxTexts(10001);
  struct {
    UINT command;
    COLORREF canvas, entity, stamp;
    const char* checked;
  } cases[] = {
      {CMD_BASIC_COLOURS, RGB(255, 255, 255), RGB(192, 192, 192), RGB(192, 192, 192), "570c"},
      {CMD_TRUE_COLOURS, RGB(200, 224, 240), RGB(255, 228, 224), RGB(176, 196, 222), "571c"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    Menu(c.command);
    const cTestImage picture = GrabWindow(Canvas());
    EXPECT_EQ(picture.At(1000, 700), c.canvas);
    const cDiagramObject* box = Object(10001);
    // Six pixels in from the lower right corner, clear of the frame, where the box shows its plain
    // fill.
    EXPECT_EQ(picture.At(box->x + box->width - 6, box->y + box->height - 6), c.entity);
    const cDiagramObject* stamp = Object(STAMP_BOX_ID);
    EXPECT_EQ(picture.At(stamp->x + 150, stamp->y + 8), c.stamp);
    // Read again after each switch, because the check mark moves between items 570 and 571. The
    // "c" in the expected string makes the search fail if the item is present but unchecked.
    const auto bar = MenuBar();
    ASSERT_EQ(bar.size(), 5u);
    const auto ids = Ids(bar[3].second);
    EXPECT_NE(std::find(ids.begin(), ids.end(), c.checked), ids.end());
    EXPECT_EQ(BoxTexts(10001), texts);
  }
  EXPECT_EQ(gShell.modified, 0);
}

TEST_F(ShopTest, FontsOfTitlesAndAttributes) {
  gShell.modified = 0;
  // Titles: a larger italic font in red.
  TestAnswerFontDialogs([](LOGFONT& font, COLORREF& colour) {
    // These checks run inside the dialog's answer, so they test the font and colour the program
    // hands to the dialog, before the answer overwrites them.
    EXPECT_EQ(std::string(font.lfFaceName), "MS Sans Serif");
    EXPECT_EQ(font.lfWeight, FW_BOLD);
    EXPECT_EQ(colour, RGB(0, 0, 0));
    // A negative lfHeight asks for a character height, a positive one for a cell height.
    font.lfHeight = -16;
    font.lfItalic = 1;
    colour = RGB(255, 0, 0);
    return true;
  });
  Menu(CMD_FONT_TITLES);
  const cTextBlock* title = Box(10001)->blocks[0];
  EXPECT_EQ(title->font.lfHeight, -16);
  EXPECT_EQ(title->font.lfItalic, 1);
  EXPECT_EQ(title->colour, RGB(255, 0, 0));

  // Attributes: red is chosen but dropped; the font is taken.
  TestAnswerFontDialogs([](LOGFONT& font, COLORREF& colour) {
    EXPECT_EQ(colour, RGB(0, 0, 0));  // the attributes font has no colour of its own
    font.lfHeight = -14;
    colour = RGB(255, 0, 0);
    return true;
  });
  Menu(CMD_FONT_ATTRIBUTES);
  const cTextBlock* rows = Box(10001)->blocks[1];
  EXPECT_EQ(rows->font.lfHeight, -14);
  // Still black although the answer above set red.
  EXPECT_EQ(rows->colour, 0u);
  // The title keeps the red chosen earlier, so the attributes command has not touched the title's
  // settings.
  EXPECT_EQ(Box(10001)->blocks[0]->colour, RGB(255, 0, 0));

  // Cancelling changes nothing.
  TestAnswerFontDialogs([](LOGFONT& font, COLORREF& colour) {
    // Values unlike the current -16 and red, so that anything taken over from the cancelled dialog
    // would show in the checks below.
    font.lfHeight = -30;
    colour = RGB(0, 255, 0);
    return false;
  });
  Menu(CMD_FONT_TITLES);
  EXPECT_EQ(Box(10001)->blocks[0]->font.lfHeight, -16);
  EXPECT_EQ(Box(10001)->blocks[0]->colour, RGB(255, 0, 0));
  // Covers all three dialogs: fonts, like views and colours, do not count as a change to the
  // model.
  EXPECT_EQ(gShell.modified, 0);
}
