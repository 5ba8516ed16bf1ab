// The shell's small services: the five kinds of file dialog, and the title with the modified flag.
#include <fstream>

#include "tests/shell/shell_fixture.h"

// Runs the main window on the fixture's scripted answers and checks both what the shell asks for
// and what it keeps. The dialog test queues a path in fileAnswers, calls ChooseFile and reads the
// recorded request back from fileDialogs; the title test calls SetModified and reads the caption;
// the drag test sends mouse messages and compares diagram objects with gModel. StartProgram has to
// come first in each, because the window handle is null until then.
TEST_F(ShellTest, FileDialogKinds) {
  StartProgram();
  struct {
    int kind;
    bool save;
    const char* title;
    const char* filterName;
    const char* pattern;
    const char* extension;
    DWORD flags;
  } kinds[] = {
      {FILE_SAVE_MODEL, true, "Save model as:", "KER files", "*.KER;*.ker", "ker",
       OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY},
      {FILE_OPEN_MODEL, false, "Open model:", "KER files", "*.KER;*.ker", "ker",
       OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST},
      {FILE_SAVE_SCRIPT, true, "Save script as:", "SQL files", "*.SQL;*.sql", "sql",
       OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY},
      {FILE_SAVE_REPORT, true, "Save HTML report as:", "HTM files", "*.HTM;*.htm", "htm",
       OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY},
      {FILE_OPEN_SCRIPT, false, "Open script:", "SQL files", "*.SQL;*.sql", "sql",
       OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST},
      {FILE_SAVE_DOC, true, "Save documentation as:", "HTML files", "*.html;*.HTML;*.htm;*.HTM",
       "html", OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY},
      {FILE_EXPORT_PICTURE, true, "Export diagram as:", "Pictures (PNG, SVG)",
       "*.png;*.PNG;*.svg;*.SVG", "png", OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY},
  };
  // Typing "there" has to lead to there.ker or there.sql, the two extensions the open kinds use.
  // Each temporary stream closes at its semicolon, so the file is on disk before the loop starts.
  std::ofstream(File("there.ker")) << "x";
  std::ofstream(File("there.sql")) << "x";
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.title);
    // The fixture appends each request, so without this the size check would fail in the second
    // round.
    fileDialogs.clear();
    // A name typed without extension gets the default one; open kinds need an existing file.
    const std::string typed = File(k.save ? "new" : "there");
    fileAnswers = {typed};
    char result[SHELL_PATH_LIMIT] = "";
    ASSERT_EQ(ChooseFile(main, k.kind, result), 1);
    ASSERT_EQ(fileDialogs.size(), 1u);
    const cTestFileDialog& d = fileDialogs[0];
    EXPECT_EQ(d.save, k.save);
    EXPECT_EQ(d.title, k.title);
    EXPECT_EQ(d.filter, (std::vector<std::string>{k.filterName, k.pattern}));
    EXPECT_EQ(d.defaultExtension, k.extension);
    EXPECT_EQ(d.flags, k.flags);
    EXPECT_EQ(std::string(result), typed + "." + k.extension);
    EXPECT_EQ(gShell.chosenFile, result);
  }
  fileDialogs.clear();
  char result[SHELL_PATH_LIMIT] = "unchanged";
  // Neither number is a kind, so both are refused before a dialog is shown.
  for (int kind : {0, 8}) EXPECT_EQ(ChooseFile(main, kind, result), 0);
  EXPECT_TRUE(fileDialogs.empty());
  // Cancel, a name with its own extension, a path too long for the buffer.
  EXPECT_EQ(ChooseFile(main, FILE_SAVE_SCRIPT, result), 0);
  // The loop used up every queued answer, so the dialog returned an empty path, which counts as
  // Cancel and must leave the buffer alone.
  EXPECT_STREQ(result, "unchanged");
  fileAnswers = {File("notes.txt")};
  ASSERT_EQ(ChooseFile(main, FILE_SAVE_SCRIPT, result), 1);
  EXPECT_EQ(std::string(result), File("notes.txt"));
  // The run of a's alone fills the buffer, with no room left for the folder, the extension or the
  // terminator.
  fileAnswers = {File((std::string(SHELL_PATH_LIMIT, 'a') + ".sql").c_str())};
  EXPECT_EQ(ChooseFile(main, FILE_SAVE_SCRIPT, result), 0);
}

TEST_F(ShellTest, TitleFollowsTheModifiedFlagOnlyWhenItChanges) {
  StartProgram();
  SetModified(main, 1, 0);
  EXPECT_EQ(Title(), "Kor Data Modeller - [Untitled *]");
  // A marker caption reveals any rewrite, even one that would produce the same title again.
  SetWindowText(main, "marker");
  SetModified(main, 1, 0);  // no change: the title is left alone
  EXPECT_EQ(Title(), "marker");
  gShell.currentFile = "/models/shop.ker";
  SetModified(main, 1, 1);  // forced: the new name shows
  EXPECT_EQ(Title(), "Kor Data Modeller - [/models/shop.ker *]");
  SetModified(main, 0, 0);
  EXPECT_EQ(Title(), "Kor Data Modeller - [/models/shop.ker]");
  gShell.currentFile.clear();
}

TEST_F(ShellTest, DraggedStampAndNodeKeepTheirPositions) {
  StartProgram();
  NewEntityAt(250, 200);
  CanvasMenu(700, 600, CMD_NEW_SELF_JOIN);
  Click(10001);
  ASSERT_EQ(gModel.relationships.Count(), 1);
  // Cleared after the setup, so that the flag has to be raised by dragging.
  gShell.modified = 0;
  struct {
    int id;
    int dx, dy;
  } drags[] = {{STAMP_BOX_ID, 300, 320}, {1, 140, 160}};
  for (const auto& d : drags) {
    SCOPED_TRACE(d.id);
    cDiagramObject* o = Object(d.id);
    ASSERT_NE(o, nullptr);
    // Copied before the press, because the object's own position changes during the drag.
    const int x0 = o->x + 3, y0 = o->y + 3;
    TestMouse(Canvas(), TEST_LEFT_DOWN, x0, y0);
    TestMouse(Canvas(), TEST_MOVE, x0 + d.dx / 2, y0 + d.dy / 2);
    TestMouse(Canvas(), TEST_MOVE, x0 + d.dx, y0 + d.dy);
    TestMouse(Canvas(), TEST_LEFT_UP, x0 + d.dx, y0 + d.dy);
    PumpMessages();
    EXPECT_EQ(gShell.modified, 1);
  }
  EXPECT_EQ(gModel.stamp.x, Object(STAMP_BOX_ID)->x);
  EXPECT_EQ(gModel.stamp.y, Object(STAMP_BOX_ID)->y);
  // Rules out a pass in which neither the object nor the model moved.
  EXPECT_GT(gModel.stamp.x, 200);
  const cRelationship* r = gModel.relationships.At(0);
  EXPECT_EQ(r->x, Object(1)->x);
  EXPECT_EQ(r->y, Object(1)->y);
}
