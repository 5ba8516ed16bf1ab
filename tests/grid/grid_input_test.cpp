// The grid driven as a user drives it: keys to the focused grid, clicks and double-clicks at
// points of its rows and header, and the scroll bars; with the notifications its dialog hears.
#include <gtest/gtest.h>

#include "fixture.h"

namespace {

// One key press with the state before and after it. A selected value of -1 leaves the grid without
// a selection, and wantFirst is the first visible row after the key.
struct cKeyCase {
  const char* name;
  int rows;
  int visible;
  int selected;  // selected with GridSelectRow first, which also brings it into view
  int key;
  int wantSelected;
  int wantFirst;
  bool notifies;
};

class GridKeyTest : public GridTest, public ::testing::WithParamInterface<cKeyCase> {};

TEST_P(GridKeyTest, KeyMovesSelectionAndView) {
  const cKeyCase& k = GetParam();
  MakeGrid(k.visible, k.rows);
  // Sets the view as well as the selection. Row 5 is already visible, so the first row stays 0,
  // while row 50 is brought to the top.
  if (k.selected >= 0) GridSelectRow(grid, k.selected);
  SetFocus(GridWindow(grid));
  PumpMessages();
  ASSERT_EQ(GetFocus(), GridWindow(grid));
  // GridSelectRow notifies too, so its note has to go before the key is pressed.
  notes.clear();

  TestKey(k.key);

  EXPECT_EQ(grid->selectedRow, k.wantSelected);
  EXPECT_EQ(grid->firstRow, k.wantFirst);
  EXPECT_EQ(GetScrollPos(GridWindow(grid), SB_VERT), k.wantFirst);
  // Asserted rather than expected, because notes[0] is read next.
  ASSERT_EQ(notes.size(), k.notifies ? 1u : 0u);
  if (k.notifies) {
    EXPECT_EQ(notes[0].id, kGridId);
    EXPECT_EQ(notes[0].code, GRN_SELCHANGE);
    EXPECT_EQ(notes[0].from, GridWindow(grid));
  }
}

// A page step moves the selection by one row less than the view holds: from 5 to 5 + 9 = 14 and
// from 50 back to 41, stopping at rows 0 and 99. With 100 rows and 10 visible, the first row goes
// no higher than 90. Arrow keys scroll just enough: Down from row 9 makes row 1 the first. A key
// that leaves the selection where it was sends nothing.
INSTANTIATE_TEST_SUITE_P(
    Keys, GridKeyTest,
    ::testing::Values(
        cKeyCase{"NextFromRow5Of100", 100, 10, 5, VK_NEXT, 14, 5, true},
        cKeyCase{"NextNearTheEndStopsAtLastRow", 100, 10, 95, VK_NEXT, 99, 90, true},
        cKeyCase{"NextOnLastRowDoesNothing", 100, 10, 99, VK_NEXT, 99, 90, false},
        cKeyCase{"EndOn3RowsKeepsFirstAt0", 3, 10, 0, VK_END, 2, 0, true},
        cKeyCase{"EndOf100ShowsTheLastPage", 100, 10, 5, VK_END, 99, 90, true},
        cKeyCase{"EndOnLastRowDoesNothing", 3, 10, 2, VK_END, 2, 0, false},
        cKeyCase{"PriorGoesBackAPage", 100, 10, 50, VK_PRIOR, 41, 41, true},
        cKeyCase{"PriorNearTheTopStopsAtRow0", 100, 10, 5, VK_PRIOR, 0, 0, true},
        cKeyCase{"PriorOnRow0DoesNothing", 100, 10, 0, VK_PRIOR, 0, 0, false},
        cKeyCase{"HomeGoesToRow0", 100, 10, 50, VK_HOME, 0, 0, true},
        cKeyCase{"HomeOnRow0DoesNothing", 100, 10, 0, VK_HOME, 0, 0, false},
        cKeyCase{"UpWithinTheView", 100, 10, 5, VK_UP, 4, 0, true},
        cKeyCase{"UpFromTheFirstVisibleRowScrollsOne", 100, 10, 50, VK_UP, 49, 49, true},
        cKeyCase{"UpOnRow0DoesNothing", 100, 10, 0, VK_UP, 0, 0, false},
        cKeyCase{"UpWithoutSelectionDoesNothing", 100, 10, -1, VK_UP, -1, 0, false},
        cKeyCase{"DownWithinTheView", 100, 10, 3, VK_DOWN, 4, 0, true},
        cKeyCase{"DownFromTheLastVisibleRowScrollsOne", 100, 10, 9, VK_DOWN, 10, 1, true},
        cKeyCase{"DownOnLastRowDoesNothing", 3, 10, 2, VK_DOWN, 2, 0, false},
        cKeyCase{"DownWithoutSelectionSelectsRow0", 100, 10, -1, VK_DOWN, 0, 0, true},
        cKeyCase{"OtherKeysDoNothing", 100, 10, 5, VK_F3, 5, 0, false}),
    [](const ::testing::TestParamInfo<cKeyCase>& p) { return std::string(p.param.name); });

// Without this answer the dialog keyboard handling would use the arrow keys to move between
// controls, and the grid would not get them.
TEST_F(GridTest, AsksTheDialogForTheArrowKeys) {
  MakeGrid(10, 3);
  EXPECT_EQ(SendMessage(GridWindow(grid), WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS);
}

TEST_F(GridTest, LeftAndRightKeysScrollByWholeColumnsAndStopAtTheEnds) {
  MakeGrid(10, 3, 4);
  GridSelectRow(grid, 1);
  SetFocus(GridWindow(grid));
  notes.clear();
  // The steps build on each other. With four columns the view can go as far as column 3, so the
  // fourth Right changes nothing and the Left after it leads to 2.
  const struct {
    int key;
    int wantFirstColumn;
  } steps[] = {{VK_LEFT, 0},  {VK_RIGHT, 1}, {VK_RIGHT, 2},
               {VK_RIGHT, 3}, {VK_RIGHT, 3}, {VK_LEFT, 2}};
  for (const auto& s : steps) {
    TestKey(s.key);
    EXPECT_EQ(grid->firstColumn, s.wantFirstColumn);
    EXPECT_EQ(GetScrollPos(GridWindow(grid), SB_HORZ), s.wantFirstColumn);
  }
  EXPECT_EQ(grid->selectedRow, 1);
  EXPECT_TRUE(notes.empty());
}

TEST_F(GridTest, AClickSelectsTheRowUnderThePointerAndTakesTheFocus) {
  MakeGrid(10, 20);
  HWND w = GridWindow(grid);
  ASSERT_EQ(GetFocus(), dialog);
  // Three columns of 60 end at x 180, so 350 is in the blank part to their right. The row is hit
  // over the whole width of the grid.
  Mouse(TEST_LEFT_DOWN, 350, RowY(3));
  Mouse(TEST_LEFT_UP, 350, RowY(3));
  EXPECT_EQ(grid->selectedRow, 3);
  EXPECT_EQ(grid->firstRow, 0);
  EXPECT_EQ(GetFocus(), w);
  EXPECT_TRUE(grid->focused);
  ASSERT_EQ(Notes(GRN_SELCHANGE).size(), 1u);

  // Again on the selected row after the focus went elsewhere: no news, but the focus comes back.
  SetFocus(dialog);
  Mouse(TEST_LEFT_DOWN, 5, RowY(3));
  Mouse(TEST_LEFT_UP, 5, RowY(3));
  // Counts notes of every code, so the click on the selected row sent nothing at all.
  EXPECT_EQ(notes.size(), 1u);
  EXPECT_EQ(GetFocus(), w);
}

TEST_F(GridTest, ClicksOnTheHeaderOrBelowTheLastRowChangeNothing) {
  MakeGrid(10, 3);
  GridSelectRow(grid, 1);
  notes.clear();
  // The first two points are in the header. Rows 0 to 2 exist, so RowY(3) is just below the last
  // one, and RowY(10) is in the half row at the bottom edge. None of them may take the focus
  // either.
  for (int y : {2, RowHeight() - 1, RowY(3), RowY(7), RowY(10)}) {
    SCOPED_TRACE(y);
    Mouse(TEST_LEFT_DOWN, 20, y);
    Mouse(TEST_LEFT_UP, 20, y);
    EXPECT_EQ(grid->selectedRow, 1);
    EXPECT_EQ(GetFocus(), dialog);
    EXPECT_FALSE(grid->focused);
  }
  EXPECT_TRUE(notes.empty());
  // This point is on an existing row, so it is the right button that is ignored here, not the
  // place.
  Mouse(TEST_RIGHT_DOWN, 20, RowY(0));
  Mouse(TEST_RIGHT_UP, 20, RowY(0));
  EXPECT_EQ(grid->selectedRow, 1);
  EXPECT_TRUE(notes.empty());
}

TEST_F(GridTest, AClickOnThePartlyVisibleRowSelectsItAndScrollsByExactlyOne) {
  MakeGrid(10, 100);
  GridSelectRow(grid, 2);
  notes.clear();
  HWND w = GridWindow(grid);
  // Row 10 starts 11 row heights down, after the header and ten rows, and half of it shows. The
  // click point is a quarter of a row into it. GridSelectRow would bring row 10 to the top, but a
  // click moves the view by one row only.
  Mouse(TEST_LEFT_DOWN, 30, RowY(10));
  Mouse(TEST_LEFT_UP, 30, RowY(10));
  EXPECT_EQ(grid->selectedRow, 10);
  EXPECT_EQ(grid->firstRow, 1);
  EXPECT_EQ(GetScrollPos(w, SB_VERT), 1);
  EXPECT_EQ(Notes(GRN_SELCHANGE).size(), 1u);
  EXPECT_EQ(GetFocus(), w);
  // Now the partly visible row is row 11, in the same place.
  Mouse(TEST_LEFT_DOWN, 30, RowY(11, 1));
  // Checked before the button is released, so the press alone selects and scrolls.
  EXPECT_EQ(grid->selectedRow, 11);
  EXPECT_EQ(grid->firstRow, 2);
}

TEST_F(GridTest, ADoubleClickOnARowSelectsItAndReportsTheDoubleClick) {
  MakeGrid(10, 5);
  HWND w = GridWindow(grid);
  // The order in which Windows reports a double-click: the second press arrives as the
  // double-click message in place of a button-down. The first press therefore selects the row, and
  // the second adds only GRN_DBLCLK.
  Mouse(TEST_LEFT_DOWN, 30, RowY(2));
  Mouse(TEST_LEFT_UP, 30, RowY(2));
  Mouse(TEST_LEFT_DOUBLE, 30, RowY(2));
  Mouse(TEST_LEFT_UP, 30, RowY(2));
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0].code, GRN_SELCHANGE);
  EXPECT_EQ(notes[1].code, GRN_DBLCLK);
  EXPECT_EQ(notes[1].id, kGridId);
  EXPECT_EQ(notes[1].from, w);
  EXPECT_EQ(grid->selectedRow, 2);

  notes.clear();
  // The header, and the place just below the last of the five rows. A double-click that hits no
  // row is not reported.
  for (int y : {3, RowY(5)}) {
    Mouse(TEST_LEFT_DOWN, 30, y);
    Mouse(TEST_LEFT_UP, 30, y);
    Mouse(TEST_LEFT_DOUBLE, 30, y);
    Mouse(TEST_LEFT_UP, 30, y);
  }
  EXPECT_TRUE(notes.empty());
}

TEST_F(GridTest, ADialogThatClosesTheGridOnANotificationIsSafe) {
  MakeGrid(10, 5);
  // Kept because the grid record goes with its window, so grid must not be used after the click.
  HWND w = GridWindow(grid);
  destroyOnNote = true;
  // The selection notification destroys the window inside the grid's own mouse handling, which
  // must not touch the record once the notification returns.
  Mouse(TEST_LEFT_DOWN, 30, RowY(1));
  EXPECT_FALSE(IsWindow(w));
  EXPECT_EQ(notes.size(), 1u);
  // Delivers anything still queued after the grid has gone.
  PumpMessages();
}

struct cScrollCase {
  const char* name;
  int startFirst;  // set with a thumb position first
  cTestScroll action;
  int position;  // for drags and releases
  int wantFirst;
};

class GridVScrollTest : public GridTest, public ::testing::WithParamInterface<cScrollCase> {};

TEST_P(GridVScrollTest, TheVerticalBarScrollsRowsAndLeavesTheSelection) {
  const cScrollCase& s = GetParam();
  MakeGrid(10, 100);
  // Comes before the thumb message, since selecting row 3 could move the view again. With a start
  // of 20 the selected row is out of sight, and it must stay selected.
  GridSelectRow(grid, 3);
  HWND w = GridWindow(grid);
  SendMessage(w, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, s.startFirst), 0);
  notes.clear();
  TestScrollBar(w, SB_VERT, s.action, s.position);
  EXPECT_EQ(grid->firstRow, s.wantFirst);
  EXPECT_EQ(GetScrollPos(w, SB_VERT), s.wantFirst);
  EXPECT_EQ(grid->selectedRow, 3);
  EXPECT_TRUE(notes.empty());
}

// A page of the bar is the full ten rows, from 20 to 30, while the Page Down key moves by nine.
// Every move ends within 0 and 90, so a page from 85 stops at 90.
INSTANTIATE_TEST_SUITE_P(
    Bar, GridVScrollTest,
    ::testing::Values(cScrollCase{"LineDown", 0, TEST_SCROLL_LINE_DOWN, 0, 1},
                      cScrollCase{"LineDownAtTheEnd", 90, TEST_SCROLL_LINE_DOWN, 0, 90},
                      cScrollCase{"LineUp", 5, TEST_SCROLL_LINE_UP, 0, 4},
                      cScrollCase{"LineUpAtTheTop", 0, TEST_SCROLL_LINE_UP, 0, 0},
                      cScrollCase{"PageDown", 20, TEST_SCROLL_PAGE_DOWN, 0, 30},
                      cScrollCase{"PageDownNearTheEnd", 85, TEST_SCROLL_PAGE_DOWN, 0, 90},
                      cScrollCase{"PageUpNearTheTop", 5, TEST_SCROLL_PAGE_UP, 0, 0},
                      cScrollCase{"ThumbDrag", 0, TEST_SCROLL_DRAG, 40, 40},
                      cScrollCase{"ThumbRelease", 0, TEST_SCROLL_RELEASE, 60, 60}),
    [](const ::testing::TestParamInfo<cScrollCase>& p) { return std::string(p.param.name); });

TEST_F(GridTest, TheHorizontalBarScrollsWholeColumnsWithinTheColumns) {
  MakeGrid(10, 3, 8);
  HWND w = GridWindow(grid);
  // Each step starts where the one before ended. A page is three columns here: 0, 3, 6, and then
  // 7, the last of eight columns, instead of 9. The position counts only for the release.
  const struct {
    cTestScroll action;
    int position;
    int wantFirstColumn;
  } steps[] = {{TEST_SCROLL_PAGE_DOWN, 0, 3}, {TEST_SCROLL_PAGE_DOWN, 0, 6},
               {TEST_SCROLL_PAGE_DOWN, 0, 7}, {TEST_SCROLL_LINE_DOWN, 0, 7},
               {TEST_SCROLL_PAGE_UP, 0, 4},   {TEST_SCROLL_LINE_UP, 0, 3},
               {TEST_SCROLL_RELEASE, 1, 1},   {TEST_SCROLL_PAGE_UP, 0, 0}};
  for (const auto& s : steps) {
    TestScrollBar(w, SB_HORZ, s.action, s.position);
    EXPECT_EQ(grid->firstColumn, s.wantFirstColumn);
    EXPECT_EQ(GetScrollPos(w, SB_HORZ), s.wantFirstColumn);
  }
}

TEST_F(GridTest, ScrollPositionsFromMessagesStayWithinTheGrid) {
  MakeGrid(10, 100, 0);
  HWND w = GridWindow(grid);
  SendMessage(w, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 5000), 0);
  EXPECT_EQ(grid->firstRow, 90);
  // The position is 16 bits wide and 0xFFFF counts as -1, so it ends at row 0, where 5000 ended at
  // the last page.
  SendMessage(w, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 0xFFFF), 0);
  EXPECT_EQ(grid->firstRow, 0);
  // Without columns there is no column to scroll to.
  SendMessage(w, WM_HSCROLL, MAKEWPARAM(SB_PAGERIGHT, 0), 0);
  EXPECT_EQ(grid->firstColumn, 0);
  SendMessage(w, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 4), 0);
  EXPECT_EQ(grid->firstColumn, 0);
  PumpMessages();
}

}  // namespace
