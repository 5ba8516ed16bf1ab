// The program as people use it today: keys beside the menu items, keys and the wheel that scroll,
// the recent model files, the status bar, finding an entity, exporting and printing the diagram.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "dialogs/model_dialogs.h"
#include "modelfile/model_file.h"
#include "resources/control_ids.h"
#include "resources/resources.h"
#include "shell/render.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/dialog_script.h"

namespace {

const std::string kShop = std::string(KDM_SOURCE_DIR) + "/examples/shop.ker";

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The example model copied into the test's folder, opened from the command line.
class HabitsTest : public ShellTest {
 protected:
  std::vector<std::string> dialogsOpened;
  std::function<void(HWND, const std::string&)> onDialog;

  void SetUp() override {
    ShellTest::SetUp();
    shop = File("shop.ker");
    std::filesystem::copy_file(kShop, shop);
    commandLine = shop;
    TestAnswerDialogs([this](HWND d, const std::string& name) {
      dialogsOpened.push_back(name);
      if (onDialog) onDialog(d, name);
    });
    StartProgram();
    ASSERT_EQ(gModel.entities.Count(), 4);
    gShell.modified = 0;
  }
  void TearDown() override {
    TestAnswerDialogs(nullptr);
    ShellTest::TearDown();
  }
  void Key(int vk, bool ctrl = false, bool shift = false) {
    TestKey(vk, Canvas(), ctrl, shift);
    PumpMessages();
  }
  int Vertical() const { return DiagramPanel(Canvas())->verticalPosition; }
  int Horizontal() const { return DiagramPanel(Canvas())->horizontalPosition; }
  std::string Status(int part) const { return GetStatusText(main, part); }
  // The Model menu's recent files, as shown.
  std::vector<std::string> RecentItems() {
    std::vector<std::string> texts;
    const auto bar = MenuBar();
    for (const auto& item : bar[0].second)
      if (item.id >= CMD_RECENT_FILE && item.id < CMD_RECENT_FILE + RECENT_FILE_COUNT)
        texts.push_back(item.text);
    return texts;
  }
  std::string shop;
};

}  // namespace

TEST_F(HabitsTest, KeysChooseTheCommandsOfTheirMenuItemsFromAnyWindowOfTheProgram) {
  struct {
    const char* name;
    int vk;
    bool ctrl, shift;
    const char* box;     // the message box the command shows first, if any
    const char* file;    // the file dialog it opens, if any
    const char* dialog;  // the dialog it opens, if any
  } rows[] = {
      {"Ctrl+O", 'O', true, false, nullptr, "Open model:", nullptr},
      {"Ctrl+Shift+S", 'S', true, true, nullptr, "Save model as:", nullptr},
      {"Ctrl+F", 'F', true, false, nullptr, nullptr, "DLG_FindEntity"},
      {"F1", VK_F1, false, false, nullptr, nullptr, "DLG_About"},
      {"Ctrl+P", 'P', true, false, "Fit the diagram to one page?", nullptr, nullptr},
      {"Ctrl+Q", 'Q', true, false, "Save changes?", nullptr, nullptr},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    boxes.clear();
    fileDialogs.clear();
    dialogsOpened.clear();
    gShell.modified = row.vk == 'Q' ? 1 : 0;  // Ctrl+Q asks, and is cancelled
    boxAnswers = {IDCANCEL};
    // From the box that was clicked last, as from the canvas.
    TestKey(row.vk, Box(10001)->window, row.ctrl, row.shift);
    PumpMessages();
    ASSERT_TRUE(IsWindow(main));
    if (row.box) {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0].text.rfind(row.box, 0), 0u) << boxes[0].text;
    } else {
      EXPECT_TRUE(boxes.empty());
    }
    EXPECT_EQ(fileDialogs.empty() ? "" : fileDialogs[0].title, row.file ? row.file : "");
    EXPECT_EQ(dialogsOpened.empty() ? "" : dialogsOpened[0], row.dialog ? row.dialog : "");
    boxAnswers.clear();
  }
  // Ctrl+S saves the modified model to its file; Ctrl+N then starts an untitled one.
  gShell.modified = 1;
  std::filesystem::remove(shop);
  Key('S', true);
  EXPECT_TRUE(std::filesystem::exists(shop));
  EXPECT_EQ(gShell.modified, 0);
  EXPECT_EQ(Status(0), "Model saved: " + shop);
  Key('N', true);
  EXPECT_EQ(gModel.entities.Count(), 0);
  EXPECT_EQ(gShell.currentFile, "");
  // A plain letter is no accelerator.
  fileDialogs.clear();
  Key('S');
  EXPECT_TRUE(fileDialogs.empty());
}

TEST_F(HabitsTest, DeleteEnterAndF2ActOnTheEntityLastClicked) {
  Key(VK_DELETE);  // nothing clicked yet
  EXPECT_TRUE(boxes.empty());
  Click(10002);
  boxAnswers = {IDNO};
  Key(VK_DELETE);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Do you really want to delete entity:\nOrder (ORDERS) ?");
  EXPECT_NE(FindEntity(10002), nullptr);
  for (int vk : {VK_RETURN, VK_F2}) {
    SCOPED_TRACE(vk);
    dialogsOpened.clear();
    int edited = 0;
    onDialog = [&](HWND, const std::string&) { edited = gEditContext.entityId; };
    Key(vk);
    ASSERT_EQ(dialogsOpened, std::vector<std::string>{"DLG_Entita"});
    EXPECT_TRUE(edited == 10002 || edited == 0);  // the editor zeroes the context as it opens
  }
  onDialog = nullptr;
  boxAnswers = {IDYES};
  Key(VK_DELETE);
  EXPECT_EQ(FindEntity(10002), nullptr);
  EXPECT_EQ(Object(10002), nullptr);
  dialogsOpened.clear();
  Key(VK_RETURN);  // the selected entity is gone
  EXPECT_TRUE(dialogsOpened.empty());
}

TEST_F(HabitsTest, KeysAndTheWheelScrollTheCanvas) {
  const int maximum = DiagramPanel(Canvas())->verticalMaximum;
  struct {
    const char* name;
    std::function<void()> act;
    int vertical, horizontal;  // positions after it
  } rows[] = {
      {"down arrow", [&] { Key(VK_DOWN); }, 1, 0},
      {"right arrow", [&] { Key(VK_RIGHT); }, 1, 1},
      {"wheel down a notch", [&] { TestWheel(Canvas(), 600, 500, -WHEEL_DELTA); }, 4, 1},
      {"over a box too",
       [&] {
         TestWheel(Canvas(), Object(10004)->x - 20 + 5, Object(10004)->y - 80 + 5, -WHEEL_DELTA);
       },
       7, 1},
      {"wheel up a notch", [&] { TestWheel(Canvas(), 600, 500, WHEEL_DELTA); }, 4, 1},
      {"shift and wheel down", [&] { TestWheel(Canvas(), 600, 500, -WHEEL_DELTA, true); }, 4, 4},
      {"tilt right", [&] { TestWheel(Canvas(), 600, 500, WHEEL_DELTA, false, true); }, 4, 7},
      {"tilt left", [&] { TestWheel(Canvas(), 600, 500, -WHEEL_DELTA, false, true); }, 4, 4},
      {"touchpad: small turns add up",
       [&] {
         for (int i = 0; i < 8; ++i) TestWheel(Canvas(), 600, 500, -15);
       },
       7, 4},
      {"page down", [&] { Key(VK_NEXT); }, 27, 4},
      {"page up", [&] { Key(VK_PRIOR); }, 7, 4},
      {"left arrow", [&] { Key(VK_LEFT); }, 7, 3},
      {"up arrow", [&] { Key(VK_UP); }, 6, 3},
      {"end", [&] { Key(VK_END); }, maximum, 3},
      {"home", [&] { Key(VK_HOME); }, 0, 3},
      {"wheel up at the top", [&] { TestWheel(Canvas(), 600, 500, WHEEL_DELTA); }, 0, 3},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    row.act();
    PumpMessages();
    EXPECT_EQ(Vertical(), row.vertical);
    EXPECT_EQ(Horizontal(), row.horizontal);
    EXPECT_EQ(DiagramPanel(Canvas())->offsetY, row.vertical * DIAGRAM_SCROLL_STEP);
  }
  EXPECT_EQ(gShell.modified, 0);
}

TEST_F(HabitsTest, RecentModelFilesAreKeptInTheProfileAndAGoneOneIsTakenOut) {
  // The model opened from the command line heads the list.
  EXPECT_EQ(RecentItems(), std::vector<std::string>{"&1 " + shop});
  // Saved under nine more names: the newest eight are listed, newest first.
  for (int i = 0; i < 9; ++i) {
    fileAnswers = {File(("copy" + std::to_string(i) + ".ker").c_str())};
    Menu(CMD_SAVE_MODEL_AS);
  }
  std::vector<std::string> expected;
  for (int i = 8; i >= 1; --i)
    expected.push_back("&" + std::to_string(9 - i) + " " +
                       File(("copy" + std::to_string(i) + ".ker").c_str()));
  EXPECT_EQ(RecentItems(), expected);
  EXPECT_EQ(RecentFiles().size(), 8u);
  // The list is the profile's: a program started again shows it.
  EXPECT_NE(ReadAll(std::getenv("KORDM_PROFILE")).find("File1=" + File("copy8.ker")),
            std::string::npos);
  // Choosing an older one opens it and puts it first.
  Menu(CMD_RECENT_FILE + 2);  // copy6
  EXPECT_EQ(gShell.currentFile, File("copy6.ker"));
  EXPECT_EQ(gModel.entities.Count(), 4);
  EXPECT_EQ(RecentItems().front(), "&1 " + File("copy6.ker"));
  // One gone since: a message, and it is taken out.
  std::filesystem::remove(File("copy7.ker"));
  const std::string current = gShell.currentFile;
  Menu(CMD_RECENT_FILE + 2);  // copy7 is third now: copy6, copy8, copy7
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "The model file\n" + File("copy7.ker") +
                               "\nno longer exists. It is removed from the list.");
  EXPECT_EQ(gShell.currentFile, current);
  EXPECT_EQ(RecentItems().size(), 7u);
  for (const auto& text : RecentItems()) EXPECT_EQ(text.find("copy7"), std::string::npos);
  // "Exit" stays the last item, with one separator above it.
  const auto model = MenuBar()[0].second;
  EXPECT_EQ(model.back().id, static_cast<uintptr_t>(CMD_EXIT));
  EXPECT_EQ(model[model.size() - 2].id, 0u);
  EXPECT_NE(model[model.size() - 3].id, 0u);
}

TEST_F(HabitsTest, TheStatusBarShowsCountsViewDrawingAndEachWrite) {
  EXPECT_EQ(Status(1), "4 tables, 11 attributes, 3 relationships, 7 indexes");
  EXPECT_EQ(Status(2), "Physical view, attribute level");
  CanvasMenu(700, 600, CMD_LOGICAL_VIEW);
  CanvasMenu(700, 600, CMD_DEFINITION_LEVEL);
  EXPECT_EQ(Status(2), "Logical view, definition level");
  CanvasMenu(700, 600, CMD_NEW_RELATIONSHIP_FK);
  EXPECT_EQ(Status(0), "Click the parent entity. Right-click to cancel.");
  Click(10001);
  EXPECT_EQ(Status(0), "Click the child entity. Right-click to cancel.");
  CanvasMenu(700, 600, 0);  // right click: cancelled
  EXPECT_EQ(Status(0), "");
  CanvasMenu(700, 600, CMD_NEW_ENTITY);
  // A new entity comes with its primary-key index.
  EXPECT_EQ(Status(1), "5 tables, 11 attributes, 3 relationships, 8 indexes");

  struct {
    UINT command;
    std::string path, message;
  } writes[] = {
      {CMD_SAVE_SQL, File("shop.sql"),
       "SQL script written: " + File("shop.sql") + " (5 tables, 3 relationships)"},
      {CMD_SAVE_HTML, File("shop.htm"),
       "HTML report written: " + File("shop.htm") + " (5 tables, 3 relationships)"},
      {CMD_SAVE_SQL, File("no/such/folder/shop.sql"),
       "SQL script not written: " + File("no/such/folder/shop.sql")},
  };
  for (const auto& w : writes) {
    SCOPED_TRACE(w.path);
    fileAnswers = {w.path};
    Menu(w.command);
    EXPECT_EQ(Status(0), w.message);
  }
}

TEST_F(HabitsTest, FindEntityFiltersAsOneTypesAndBringsTheChosenBoxIntoView) {
  // A table far down and to the right, out of view.
  ASSERT_NE(CreateEntity(gModel.nextEntityId, "Warehouse", "STOCK_PLACE", 3000, 4200, ""), nullptr);
  const int far = gModel.entities.At(gModel.entities.Count() - 1)->id;
  RefreshDiagram(Canvas(), FILL_BUILD);
  PumpMessages();
  std::vector<std::vector<std::string>> lists;
  onDialog = [&](HWND d, const std::string& name) {
    ASSERT_EQ(name, "DLG_FindEntity");
    auto entries = [&] {
      std::vector<std::string> texts;
      const int n = static_cast<int>(SendDlgItemMessage(d, IDC_FIND_LIST, LB_GETCOUNT, 0, 0));
      for (int i = 0; i < n; ++i) {
        char text[200] = "";
        SendDlgItemMessage(d, IDC_FIND_LIST, LB_GETTEXT, static_cast<WPARAM>(i),
                           reinterpret_cast<LPARAM>(text));
        texts.push_back(text);
      }
      return texts;
    };
    lists.push_back(entries());
    // Keys go to the field, which has the focus as the dialog opens.
    for (int vk : {'O', 'R', 'D'}) TestKey(vk, GetDlgItem(d, IDC_FIND_FILTER));
    EXPECT_EQ(GetDlgItemString(d, IDC_FIND_FILTER), "ORD");
    lists.push_back(entries());
    for (const char* typed : {"stock", "xyz", "ware"}) {
      TestTypeText(d, IDC_FIND_FILTER, typed);
      lists.push_back(entries());
    }
    ClickOn(d, IDOK);
  };
  Key('F', true);
  ASSERT_EQ(lists.size(), 5u);
  EXPECT_EQ(lists[0].size(), 5u);
  EXPECT_EQ(lists[0][0], "Customer (CUSTOMER)");
  EXPECT_EQ(lists[1], (std::vector<std::string>{"Order (ORDERS)", "Order line (ORDER_LINE)"}));
  EXPECT_EQ(lists[2], std::vector<std::string>{"Warehouse (STOCK_PLACE)"});
  EXPECT_TRUE(lists[3].empty());
  EXPECT_EQ(lists[4], std::vector<std::string>{"Warehouse (STOCK_PLACE)"});
  // In view and selected: Delete now asks about it.
  const cDiagramPanel* panel = DiagramPanel(Canvas());
  const cDiagramObject* box = Object(far);
  RECT client;
  GetClientRect(Canvas(), &client);
  EXPECT_GE(box->x, panel->offsetX);
  EXPECT_GE(box->y, panel->offsetY);
  EXPECT_LE(box->x + box->width, panel->offsetX + client.right);
  EXPECT_LE(box->y + box->height, panel->offsetY + client.bottom);
  EXPECT_EQ(gShell.selectedEntity, far);
  boxAnswers = {IDNO};
  Key(VK_DELETE);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("STOCK_PLACE"), std::string::npos);
}

TEST_F(HabitsTest, ExportWritesTheWholeDiagramOrThePartInView) {
  struct {
    int answer;
    const char* name;
  } rows[] = {{IDYES, "whole.png"}, {IDNO, "view.png"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    fileAnswers = {File(row.name)};
    boxAnswers = {row.answer};
    Menu(CMD_EXPORT_DIAGRAM);
    ASSERT_TRUE(std::filesystem::exists(File(row.name)));
    EXPECT_EQ(ReadAll(File(row.name)).substr(1, 3), "PNG");
    EXPECT_EQ(Status(0), "Diagram exported: " + File(row.name));
  }
  EXPECT_EQ(fileDialogs.back().title, "Export diagram as:");
  // The whole diagram is cut to the boxes (the stamp lies farthest right); the view is the
  // canvas's client area.
  RECT client;
  GetClientRect(Canvas(), &client);
  auto size = [&](const char* name) {
    const std::string png = ReadAll(File(name));
    auto word = [&](size_t at) {
      return (static_cast<unsigned char>(png[at]) << 24) |
             (static_cast<unsigned char>(png[at + 1]) << 16) |
             (static_cast<unsigned char>(png[at + 2]) << 8) |
             static_cast<unsigned char>(png[at + 3]);
    };
    return std::make_pair(static_cast<long>(word(16)), static_cast<long>(word(20)));
  };
  EXPECT_EQ(size("view.png"),
            std::make_pair(static_cast<long>(client.right), static_cast<long>(client.bottom)));
  EXPECT_LT(size("whole.png").second, client.bottom);
  // The drawing the command-line tool makes, pixel for pixel.
  ASSERT_TRUE(RenderDiagram(File("render.png"), gShell.view, gShell.level, nullptr));
  EXPECT_EQ(ReadAll(File("whole.png")), ReadAll(File("render.png")));
  EXPECT_EQ(gShell.modified, 0);
}

// A name ending in ".svg" exports the vector picture: the whole one as kdm render writes it, or
// the part in view, whose view box is the canvas's client area at its scroll offsets.
TEST_F(HabitsTest, ExportWritesTheVectorPictureForAnSvgName) {
  fileAnswers = {File("whole.svg"), File("view.svg")};
  boxAnswers = {IDYES, IDNO};
  Menu(CMD_EXPORT_DIAGRAM);
  Menu(CMD_EXPORT_DIAGRAM);
  ASSERT_TRUE(RenderDiagram(File("render.svg"), gShell.view, gShell.level, nullptr));
  EXPECT_EQ(ReadAll(File("whole.svg")), ReadAll(File("render.svg")));
  const std::string view = ReadAll(File("view.svg"));
  RECT client;
  GetClientRect(Canvas(), &client);
  const cDiagramPanel* panel = DiagramPanel(Canvas());
  ASSERT_NE(panel, nullptr);
  const std::string w = std::to_string(client.right), h = std::to_string(client.bottom);
  EXPECT_NE(view.find("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" +
                      h + "\" viewBox=\"" + std::to_string(panel->offsetX) + " " +
                      std::to_string(panel->offsetY) + " " + w + " " + h + "\""),
            std::string::npos)
      << view.substr(0, 300);
  // The same shapes as the whole picture: only the root's size and view box differ.
  EXPECT_EQ(view.substr(view.find(" font-family=")),
            ReadAll(File("whole.svg")).substr(ReadAll(File("whole.svg")).find(" font-family=")));
  EXPECT_EQ(Status(0), "Diagram exported: " + File("view.svg"));
}

TEST_F(HabitsTest, PrintGoesThroughThePrintDialogOnOnePageOrAtFullSize) {
  struct {
    int answer;
    const char* pdf;
    int pages;
  } rows[] = {{IDYES, "fitted.pdf", 1}, {IDNO, "full.pdf", 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.pdf);
    printAnswers = {File(row.pdf)};
    boxAnswers = {row.answer};
    Key('P', true);
    ASSERT_EQ(printDialogs.size(), 1u);
    EXPECT_EQ(printDialogs[0], "shop");
    const std::string pdf = ReadAll(File(row.pdf));
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
    // "/Type /Page" also begins "/Type /Pages", the page tree.
    const int pages = Count(pdf, "/Type /Page") - Count(pdf, "/Type /Pages");
    if (row.pages) {
      EXPECT_EQ(pages, row.pages);
    } else {
      EXPECT_GE(pages, 1);
    }
    EXPECT_EQ(Status(0), "Diagram printed: shop");
    printDialogs.clear();
  }
  // Cancelled in the print dialog: nothing is written.
  boxAnswers = {IDYES};
  Key('P', true);
  EXPECT_EQ(printDialogs.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(File("cancelled.pdf")));
}
