// The operations a dialog calls: columns, rows, cells and numbers, selection, deletion, the
// scroll ranges they keep, and the lifetime of the record with its window.
#include <gtest/gtest.h>

#include <climits>

#include "fixture.h"

namespace {

// Joins the titles from left to right. With titles of one letter, a single string shows the order
// of the columns.
std::string Titles(const cGrid* g) {
  std::string s;
  for (int c = 0; c < g->columnCount; ++c) s += g->columns[c]->title;
  return s;
}

// Positions 0 to 2 insert before the column that stands there. A position of -1, one equal to the
// count (3) or one beyond it (7) appends.
TEST_F(GridTest, AColumnIsInsertedAtItsPositionOrAppended) {
  const struct {
    int position;
    const char* want;
  } cases[] = {{-1, "ABCX"}, {0, "XABC"}, {1, "AXBC"}, {2, "ABXC"}, {3, "ABCX"}, {7, "ABCX"}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.position);
    cGrid* g = GridCreate(dialog, 1, 0, 0, 300, 200);
    for (const char* t : {"A", "B", "C"}) GridAddColumn(g, -1, 40, t, GRID_ROW_COLOUR, 0);
    EXPECT_EQ(GridAddColumn(g, k.position, 40, "X", GRID_ROW_COLOUR, 0), 1);
    EXPECT_EQ(Titles(g), k.want);
    // Every case builds a grid of its own, so this one goes before the next is made.
    DestroyWindow(GridWindow(g));
  }
}

TEST_F(GridTest, TheFiftyFirstColumnIsRefused) {
  MakeGrid(10, 0, 0);
  for (int c = 0; c < GRID_MAX_COLUMNS; ++c)
    ASSERT_EQ(GridAddColumn(grid, -1, 30, nullptr, GRID_ROW_COLOUR, GRID_ROW_COLOUR), 1);
  EXPECT_EQ(GridAddColumn(grid, 0, 30, "late", GRID_ROW_COLOUR, GRID_ROW_COLOUR), 0);
  EXPECT_EQ(grid->columnCount, GRID_MAX_COLUMNS);
  // The refused column was meant for position 0, so this shows that nothing was shifted. It also
  // shows that a null title is stored as an empty one.
  EXPECT_EQ(grid->columns[0]->title, "");
  int low = -1, high = -1;
  GetScrollRange(GridWindow(grid), SB_HORZ, &low, &high);
  EXPECT_EQ(low, 0);
  // The bar counts columns, and its range ends at the last index, so even the last column can
  // become the leftmost.
  EXPECT_EQ(high, GRID_MAX_COLUMNS - 1);
}

// Callers give colours as 0xRRGGBB, while RGB() keeps red in the lowest byte: 0x102030 is stored
// as 0x302010. GRID_ROW_COLOUR is a marker and must pass unconverted, or it would no longer be
// recognised.
TEST_F(GridTest, ColumnColoursAreConvertedUnlessTheyTakeTheRowsColours) {
  MakeGrid(10, 0, 0);
  GridAddColumn(grid, -1, 30, "a", 0x102030, 0x405060);
  GridAddColumn(grid, -1, 30, "b", GRID_ROW_COLOUR, GRID_ROW_COLOUR);
  EXPECT_EQ(grid->columns[0]->background, RGB(0x10, 0x20, 0x30));
  EXPECT_EQ(grid->columns[0]->text, RGB(0x40, 0x50, 0x60));
  EXPECT_EQ(grid->columns[1]->background, GRID_ROW_COLOUR);
  EXPECT_EQ(grid->columns[1]->text, GRID_ROW_COLOUR);
}

// The number of cells is fixed when the row is added, and a later column does not extend older
// rows. Code that walks the columns has to check the cell count of each row.
TEST_F(GridTest, ARowHasOneEmptyCellPerColumnThatExistedWhenItWasAdded) {
  MakeGrid(10, 0, 2);
  cGridRow* early = GridAddRow(grid);
  GridAddColumn(grid, -1, 30, "late", GRID_ROW_COLOUR, GRID_ROW_COLOUR);
  cGridRow* later = GridAddRow(grid);
  ASSERT_EQ(early->cells.size(), 2u);
  EXPECT_EQ(later->cells.size(), 3u);
  EXPECT_EQ(early->cells[1], "");
  EXPECT_EQ(GridSetCell(early, 1, "text"), 1);
  EXPECT_EQ(early->cells[1], "text");
  EXPECT_EQ(GridSetCell(early, 1, nullptr), 1);
  EXPECT_EQ(early->cells[1], "");
  // Column 2 exists in the grid by now, but this row has no cell for it, so the call returns 0 and
  // changes nothing.
  EXPECT_EQ(GridSetCell(early, 2, "no such cell"), 0);
  EXPECT_EQ(GridSetCell(early, -1, "no such cell"), 0);
  EXPECT_EQ(GridSetCell(nullptr, 0, "no row"), 0);
  EXPECT_EQ(GridSetCellNumber(later, 2, -1234), 1);
  EXPECT_EQ(later->cells[2], "-1234");
  EXPECT_EQ(GridSetCellNumber(later, 3, 5), 0);
  // The grid still paints the row without the late column's cell.
  PumpMessages();
}

TEST_F(GridTest, TheTenThousandFirstRowIsRefused) {
  MakeGrid(10, 0, 1);
  for (int r = 0; r < GRID_MAX_ROWS; ++r) ASSERT_NE(GridAddRow(grid), nullptr);
  EXPECT_EQ(GridAddRow(grid), nullptr);
  EXPECT_EQ(GridGetRowCount(grid), GRID_MAX_ROWS);
  EXPECT_NE(GridGetRow(grid, GRID_MAX_ROWS - 1), nullptr);
  EXPECT_EQ(GridGetRow(grid, GRID_MAX_ROWS), nullptr);
  EXPECT_EQ(GridGetRow(grid, -1), nullptr);
  int low = -1, high = -1;
  GetScrollRange(GridWindow(grid), SB_VERT, &low, &high);
  // The highest first row is the row count less the ten visible rows.
  EXPECT_EQ(high, GRID_MAX_ROWS - 10);
}

// The range ends at the rows less the visible ones, and not below 0: 11 rows give 1, 100 give 90,
// and up to ten rows give 0.
TEST_F(GridTest, TheVerticalRangeEndsWhereTheLastRowsFillTheView) {
  const struct {
    int rows;
    int wantHigh;
  } cases[] = {{0, 0}, {3, 0}, {10, 0}, {11, 1}, {100, 90}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.rows);
    MakeGrid(10, k.rows);
    int low = -1, high = -1;
    GetScrollRange(GridWindow(grid), SB_VERT, &low, &high);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, k.wantHigh);
    // MakeGrid only overwrites the pointer, so the grid of this case is destroyed here.
    DestroyWindow(GridWindow(grid));
  }
}

// Leading blanks and a sign are accepted, then digits are read up to the first other character.
// Text without digits gives 0, a leading zero does not mean octal (" 0042" is 42), and values out
// of range stop at INT_MAX or INT_MIN.
TEST_F(GridTest, TheSelectedCellReadsAsANumber) {
  const struct {
    const char* text;
    int want;
  } cases[] = {{"12abc", 12},
               {"", 0},
               {"  -34x", -34},
               {"+7", 7},
               {"abc", 0},
               {"-", 0},
               {"99999999999", INT_MAX},
               {" 0042", 42},
               {"-99999999999", INT_MIN}};
  MakeGrid(10, 0, 2);
  for (const auto& k : cases) {
    SCOPED_TRACE(k.text);
    GridSetCell(GridAddRow(grid), 1, k.text);
    // GridGetCellNumber takes a column only and reads the selected row, so the new row has to be
    // selected first.
    GridSelectRow(grid, grid->rowCount - 1);
    EXPECT_EQ(GridGetCellNumber(grid, 1), k.want);
  }
  GridSetCellNumber(GridGetRow(grid, 0), 0, -77);
  GridSelectRow(grid, 0);
  EXPECT_EQ(GridGetCellNumber(grid, 0), -77);
  EXPECT_EQ(GridGetCellNumber(grid, 2), 0);  // no such cell
  GridSelectRow(grid, -1);
  EXPECT_EQ(GridGetCellNumber(grid, 0), 0);  // nothing selected
}

TEST_F(GridTest, SelectingARowScrollsItIntoViewAndAlwaysNotifies) {
  MakeGrid(10, 100);
  // The steps build on each other. A row in view does not scroll; one outside goes to the top as
  // far as the range allows, so 10 gives 10 but 95 gives 90. An index outside the rows, such as -5
  // or 100, clears the selection, keeps the view and still notifies.
  const struct {
    int index;
    int wantSelected;
    int wantFirst;
  } steps[] = {{4, 4, 0},    {9, 9, 0},    {10, 10, 10},  {95, 95, 90},
               {91, 91, 90}, {-5, -1, 90}, {100, -1, 90}, {0, 0, 0}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.index);
    notes.clear();
    GridSelectRow(grid, s.index);
    EXPECT_EQ(grid->selectedRow, s.wantSelected);
    EXPECT_EQ(grid->firstRow, s.wantFirst);
    EXPECT_EQ(GetScrollPos(GridWindow(grid), SB_VERT), s.wantFirst);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].code, GRN_SELCHANGE);
  }
}

TEST_F(GridTest, DeletingTheSelectedLastRowSelectsTheNewLastRow) {
  MakeGrid(10, 20);
  TestKey(VK_END, GridWindow(grid));  // row 19 selected, rows 10 to 19 in view
  ASSERT_EQ(grid->firstRow, 10);
  notes.clear();
  EXPECT_EQ(GridDeleteRow(grid, 19), 1);
  EXPECT_EQ(GridGetRowCount(grid), 19);
  // Index 19 no longer exists, so the selection falls back to 18. The highest first row drops from
  // 20 - 10 = 10 to 9, and the view and the bar follow it.
  EXPECT_EQ(GridGetSelection(grid), 18);
  EXPECT_EQ(grid->firstRow, 9);
  EXPECT_EQ(GetScrollPos(GridWindow(grid), SB_VERT), 9);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].code, GRN_SELCHANGE);
}

TEST_F(GridTest, DeletingARowMovesTheFollowingRowsUp) {
  MakeGrid(10, 5);
  GridSelectRow(grid, 3);
  notes.clear();
  EXPECT_EQ(GridDeleteRow(grid, 1), 1);
  ASSERT_EQ(GridGetRowCount(grid), 4);
  const char* want[] = {"r0c0", "r2c0", "r3c0", "r4c0"};
  for (int r = 0; r < 4; ++r) EXPECT_EQ(GridGetRow(grid, r)->cells[0], want[r]);
  EXPECT_EQ(GridGetSelection(grid), 3);  // the same index, now the next row
  EXPECT_EQ(grid->firstRow, 0);
  // The index stayed the same but another row is under it, r4 instead of r3, so the dialog has to
  // be told.
  EXPECT_EQ(notes.size(), 1u);

  notes.clear();
  EXPECT_EQ(GridDeleteRow(grid, 4), 0);
  EXPECT_EQ(GridDeleteRow(grid, -1), 0);
  EXPECT_EQ(GridGetRowCount(grid), 4);
  EXPECT_TRUE(notes.empty());

  // Deletes from the front until the grid is empty, which must end without a selection and not at
  // index 0.
  for (int i = 0; i < 4; ++i) GridDeleteRow(grid, 0);
  EXPECT_EQ(GridGetSelection(grid), -1);
  EXPECT_EQ(grid->selectedRow, -1);
}

TEST_F(GridTest, DeletingAllRowsLeavesNoSelectionAndTellsNobody) {
  MakeGrid(10, 30);
  // Row 25 is out of view and goes to the top as far as it can: 30 rows less 10 visible make 20
  // the first row.
  GridSelectRow(grid, 25);
  notes.clear();
  // Unlike GridDeleteRow, this clears the selection without a notification. A dialog hears of the
  // change when it selects a row after the refill, and that selection also brings the view back.
  GridDeleteAllRows(grid);
  EXPECT_EQ(GridGetRowCount(grid), 0);
  EXPECT_EQ(GridGetSelection(grid), -1);
  EXPECT_EQ(GridGetRow(grid, 0), nullptr);
  EXPECT_EQ(grid->firstRow, 20);  // stays until the refill selects a row
  EXPECT_TRUE(notes.empty());

  // The refill as the dialogs do it.
  for (int r = 0; r < 3; ++r) GridAddRow(grid);
  GridSelectRow(grid, 0);
  EXPECT_EQ(grid->firstRow, 0);
  EXPECT_EQ(GridGetSelection(grid), 0);
}

TEST_F(GridTest, ColumnsAreDeletedOnlyWhileTheGridHasNoRows) {
  MakeGrid(10, 2, 3);
  // Existing rows hold cells laid out for the columns, so the call does nothing here and reports
  // nothing. The rows have to go first.
  GridDeleteAllColumns(grid);
  EXPECT_EQ(grid->columnCount, 3);
  GridDeleteAllRows(grid);
  GridDeleteAllColumns(grid);
  EXPECT_EQ(grid->columnCount, 0);
  EXPECT_EQ(grid->columns[0], nullptr);
  // Position 5 lies beyond the end of the empty grid, so the column is appended as the first one.
  EXPECT_EQ(GridAddColumn(grid, 5, 30, "new", GRID_ROW_COLOUR, GRID_ROW_COLOUR), 1);
  EXPECT_EQ(Titles(grid), "new");
}

TEST_F(GridTest, RowColourPairsAreClampedAndConverted) {
  MakeGrid(10, 0, 0);
  const uint32_t backs[] = {0x112233, 0x445566, 0x778899, 0xAABBCC, 0xDDEEFF, 0x010203};
  const uint32_t texts[] = {0x000001, 0x000002, 0x000003, 0x000004, 0x000005, 0x000006};
  const struct {
    int count;
    int want;
  } cases[] = {{0, 1}, {-3, 1}, {2, 2}, {5, 5}, {9, 5}};
  // The count is held between 1 and 5, so the arrays need at least one entry even for a count of
  // 0, and entries after the fifth are not used.
  for (const auto& k : cases) {
    SCOPED_TRACE(k.count);
    GridSetRowColours(grid, k.count, backs, texts);
    EXPECT_EQ(grid->pairCount, k.want);
  }
  // These are the colours left by the last case, where the count of 9 was cut to 5.
  EXPECT_EQ(grid->rowBackgrounds[0], RGB(0x11, 0x22, 0x33));
  EXPECT_EQ(grid->rowBackgrounds[4], RGB(0xDD, 0xEE, 0xFF));
  EXPECT_EQ(grid->rowTexts[1], RGB(0, 0, 2));
}

TEST_F(GridTest, CreationMeasuresTheFontAndSizesTheRows) {
  MakeGrid(7, 0, 0);
  EXPECT_EQ(grid->id, kGridId);
  EXPECT_EQ(grid->parent, dialog);
  EXPECT_GT(grid->textHeight, 0);
  EXPECT_EQ(grid->rowHeight, grid->textHeight + 2);
  EXPECT_GT(GridTenCharWidth(grid), 10);
  EXPECT_EQ(grid->clientWidth, 400 - 2 - SCROLLBAR_SIZE);
  // One row height of the client belongs to the header, hence the 1 taken off.
  EXPECT_EQ(grid->clientHeight / grid->rowHeight - 1, 7);
  EXPECT_EQ(grid->selectedRow, -1);
  EXPECT_EQ(GridGetSelection(grid), -1);
  EXPECT_FALSE(grid->focused);
  EXPECT_EQ(GetParent(GridWindow(grid)), dialog);
  // The window keeps the pointer to its record in its extra bytes at offset 0, which ties a window
  // handle to its grid.
  EXPECT_EQ(reinterpret_cast<cGrid*>(GetWindowLongPtr(GridWindow(grid), 0)), grid);
}

TEST_F(GridTest, DestroyingTheDialogFreesTheGridsFontAndWindows) {
  PumpMessages();
  // The counts start with the dialog already open, which is why the window count ends one lower.
  const int objects = TestGdiObjectCount();
  const int windows = TestWindowCount();
  const int grids = GridLiveCount();
  MakeGrid(10, 50, 5);
  cGrid* second = GridCreate(dialog, 2, 0, 300, 200, 100);
  ASSERT_NE(second, nullptr);
  GridSelectRow(grid, 3);
  SetFocus(GridWindow(grid));
  // Repainting and capturing make the grid draw, so a pen, brush or font left over from painting
  // would show in the object count.
  GridRepaintRow(grid, 3);
  GrabWindow(dialog);
  EXPECT_EQ(GridLiveCount(), grids + 2);
  EXPECT_EQ(TestGdiObjectCount(), objects + 2);  // one font per grid, nothing else left
  DestroyWindow(GridWindow(second));
  EXPECT_EQ(GridLiveCount(), grids + 1);
  DestroyWindow(dialog);
  // TearDown destroys whatever this holds, so the dead handle must not stay in it.
  dialog = nullptr;
  PumpMessages();
  EXPECT_EQ(GridLiveCount(), grids);
  EXPECT_EQ(TestGdiObjectCount(), objects);
  EXPECT_EQ(TestWindowCount(), windows - 1);
}

}  // namespace
