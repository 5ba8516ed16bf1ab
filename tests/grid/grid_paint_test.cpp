// The grid's picture: the raised header, alternating row pairs, the selection bar by focus, the
// grid lines, the partly visible bottom row, and which moves repaint only two rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "fixture.h"

namespace {

constexpr COLORREF kWhite = RGB(0xFF, 0xFF, 0xFF);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kHeader = RGB(0xC0, 0xC0, 0xC0);
constexpr COLORREF kShadow = RGB(0x80, 0x80, 0x80);
constexpr COLORREF kLines = RGB(0xA0, 0xA0, 0xA0);
constexpr COLORREF kFocused = RGB(0x40, 0x40, 0x40);
constexpr COLORREF kUnfocused = RGB(0x80, 0x80, 0x80);
constexpr COLORREF kGreen = RGB(0xE0, 0xF8, 0xF0);  // 0xE0F8F0, the second pair
constexpr COLORREF kMarker = RGB(0xFF, 0, 0);

class GridPaintTest : public GridTest {
 protected:
  // Two pairs as the dialogs set them, rows selected and focused as asked.
  void Fill(int visible, int rows, int selected, bool focus) {
    MakeGrid(visible, rows);
    const uint32_t backs[] = {0xFFFFFF, 0xE0F8F0};
    const uint32_t texts[] = {0x000000, 0x000000};
    GridSetRowColours(grid, 2, backs, texts);
    if (selected >= 0) GridSelectRow(grid, selected);
    if (focus) SetFocus(GridWindow(grid));
    InvalidateRect(GridWindow(grid), nullptr, FALSE);
    image = GrabWindow(GridWindow(grid));
    ASSERT_GT(image.width, 0);
  }
  int Top(int r) const { return (r - grid->firstRow + 1) * RowHeight(); }
  // Whether some pixel of the area differs from `background` (text was drawn there).
  bool Inked(int left, int top, int right, int bottom, COLORREF background) const {
    for (int y = std::max(0, top); y < std::min(bottom, image.height); ++y)
      for (int x = std::max(0, left); x < std::min(right, image.width); ++x)
        if (image.At(x, y) != background) return true;
    return false;
  }
  // Draws a marker pixel into the grid's picture outside painting; it stays until that part of
  // the grid is painted again.
  void Mark(int x, int y) {
    HDC dc = GetDC(GridWindow(grid));
    SetPixel(dc, x, y, kMarker);
    ReleaseDC(GridWindow(grid), dc);
  }
  COLORREF Now(int x, int y) { return GrabWindow(GridWindow(grid)).At(x, y); }
  cTestImage image;
};

TEST_F(GridPaintTest, TheHeaderIsARaisedBarWithEachColumnsTitle) {
  Fill(10, 5, -1, false);
  const int h = RowHeight(), w = kColumnWidth;
  for (int c = 0; c < 3; ++c) {
    SCOPED_TRACE(c);
    const int x = c * w;
    EXPECT_EQ(image.At(x, 0), kWhite);  // light from the top left
    EXPECT_EQ(image.At(x, h - 2), kWhite);
    EXPECT_EQ(image.At(x + w - 2, 0), kWhite);
    EXPECT_EQ(image.At(x + w - 1, 0), kBlack);  // dark right edge
    EXPECT_EQ(image.At(x + w - 1, h - 2), kBlack);
    EXPECT_EQ(image.At(x + 1, h - 2), kShadow);  // inner shadow below and right
    EXPECT_EQ(image.At(x + w - 3, h - 2), kShadow);
    EXPECT_EQ(image.At(x + w - 2, 1), kShadow);
    EXPECT_EQ(image.At(x + 1, 1), kHeader);
    EXPECT_EQ(image.At(x + 2, h - 3), kHeader);
    EXPECT_EQ(image.At(x + 10, h - 1), kBlack);  // the bar's bottom frame
    EXPECT_TRUE(Inked(x + 3, 1, x + w - 3, h - 2, kHeader));
  }
  // Beyond the last column the bar goes on to the right edge, without titles.
  EXPECT_EQ(image.At(3 * w + 5, 3), kHeader);
  EXPECT_EQ(image.At(image.width - 1, 3), kBlack);
  EXPECT_FALSE(Inked(3 * w + 1, 1, image.width - 1, h - 1, kHeader));
}

TEST_F(GridPaintTest, RowsAlternateInPairsAndEndInGridLines) {
  Fill(10, 5, -1, false);
  const int h = RowHeight(), w = kColumnWidth;
  const COLORREF want[] = {kWhite, kGreen, kWhite, kGreen, kWhite};
  for (int r = 0; r < 5; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(image.At(1, Top(r)), want[r]);  // no line between rows
    EXPECT_EQ(image.At(1, Top(r) + h - 2), want[r]);
    EXPECT_EQ(image.At(image.width - 1, Top(r) + 2), want[r]);  // the last column reaches the edge
    for (int c = 0; c < 3; ++c) EXPECT_EQ(image.At(c * w + w - 1, Top(r) + 1), kLines);
    EXPECT_TRUE(Inked(3, Top(r), w - 3, Top(r) + h - 1, want[r]));  // "r<r>c0"
  }
  // The last row closes with a line across the whole width.
  for (int x : {1, w + 5, image.width - 1}) EXPECT_EQ(image.At(x, Top(4) + h - 1), kLines);
  // Rows beyond the last are only filled: no lines, no text.
  for (int r = 5; r <= 10; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(image.At(w - 1, Top(r) + 2), want[r % 2 == 0 ? 0 : 1]);
    EXPECT_FALSE(Inked(0, Top(r) + 1, image.width, Top(r) + h - 1, want[r % 2]));
  }
}

TEST_F(GridPaintTest, TheSelectionBarIsDarkWhileFocusedAndGreyOtherwise) {
  Fill(10, 5, 1, true);
  const int h = RowHeight();
  EXPECT_EQ(image.At(1, Top(1)), kFocused);
  EXPECT_EQ(image.At(1, Top(1) + h - 1), kFocused);
  EXPECT_EQ(image.At(image.width - 1, Top(1) + 1), kFocused);
  EXPECT_EQ(image.At(kColumnWidth - 1, Top(1) + 1), kLines);
  EXPECT_EQ(image.At(1, Top(1) - 1), kWhite);  // row 0 untouched by the bar
  EXPECT_EQ(image.At(1, Top(2)), kWhite);
  EXPECT_TRUE(Inked(3, Top(1), kColumnWidth - 3, Top(1) + h, kFocused));  // white text

  SetFocus(dialog);
  EXPECT_FALSE(grid->focused);
  image = GrabWindow(GridWindow(grid));
  EXPECT_EQ(image.At(1, Top(1)), kUnfocused);
  EXPECT_EQ(image.At(image.width - 1, Top(1) + 1), kUnfocused);
  EXPECT_EQ(image.At(1, Top(2)), kWhite);

  SetFocus(GridWindow(grid));
  EXPECT_EQ(Now(1, Top(1) + 2), kFocused);
}

TEST_F(GridPaintTest, FocusChangesRepaintNothingWithoutASelection) {
  Fill(10, 5, -1, true);
  Mark(1, Top(0) + 1);
  Mark(1, Top(3) + 1);
  SetFocus(dialog);
  SetFocus(GridWindow(grid));
  SetFocus(dialog);
  EXPECT_EQ(Now(1, Top(0) + 1), kMarker);
  EXPECT_EQ(Now(1, Top(3) + 1), kMarker);
}

TEST_F(GridPaintTest, MovingTheSelectionInViewRepaintsOnlyTheTwoRows) {
  Fill(10, 100, 3, true);
  Mark(1, Top(0) + 1);
  Mark(1, Top(9) + 1);
  TestKey(VK_DOWN);
  EXPECT_EQ(Now(1, Top(4) + 1), kFocused);
  EXPECT_EQ(Now(1, Top(3) + 1), kGreen);
  // A repainted row stays inside its own lines: the rows around it keep their colours.
  TestKey(VK_UP);
  EXPECT_EQ(Now(1, Top(3) + RowHeight() - 1), kFocused);
  EXPECT_EQ(Now(1, Top(4)), kWhite);
  EXPECT_EQ(Now(1, Top(5)), kGreen);
  EXPECT_EQ(Now(1, Top(2) + RowHeight() - 1), kWhite);
  TestKey(VK_DOWN);
  Mouse(TEST_LEFT_DOWN, 100, RowY(7));
  EXPECT_EQ(Now(1, Top(7) + 1), kFocused);
  EXPECT_EQ(Now(1, Top(4) + 1), kWhite);
  EXPECT_EQ(Now(1, Top(0) + 1), kMarker);
  EXPECT_EQ(Now(1, Top(9) + 1), kMarker);
  // Scrolling paints everything anew.
  TestKey(VK_NEXT);
  EXPECT_NE(Now(1, Top(grid->firstRow) + 1), kMarker);
  EXPECT_NE(Now(1, RowHeight() + 1), kMarker);
}

TEST_F(GridPaintTest, ThePartlyVisibleBottomRowIsPainted) {
  Fill(10, 100, -1, false);
  const int h = RowHeight();
  ASSERT_EQ(image.height, 11 * h + h / 2);
  const int top = Top(10);
  EXPECT_EQ(image.At(kColumnWidth - 1, top + 1), kLines);
  EXPECT_EQ(image.At(kColumnWidth - 1, image.height - 1), kLines);
  EXPECT_EQ(image.At(1, image.height - 1), kWhite);
  EXPECT_EQ(image.At(image.width - 1, top + 1), kWhite);
  // After one step down it is row 11, a green one.
  SendMessage(GridWindow(grid), WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
  EXPECT_EQ(Now(1, image.height - 1), kGreen);
}

TEST_F(GridPaintTest, ScrolledColumnsStartAtTheLeftEdge) {
  Fill(10, 3, -1, false);
  SendMessage(GridWindow(grid), WM_HSCROLL, MAKEWPARAM(SB_LINERIGHT, 0), 0);
  image = GrabWindow(GridWindow(grid));
  // Two columns left; the second of them now ends where the first one did.
  EXPECT_EQ(image.At(kColumnWidth - 1, Top(0) + 1), kLines);
  EXPECT_EQ(image.At(2 * kColumnWidth - 1, Top(0) + 1), kLines);
  EXPECT_EQ(image.At(3 * kColumnWidth - 1, Top(0) + 1), kWhite);
}

TEST_F(GridPaintTest, AColumnWithItsOwnColoursKeepsThemOutsideTheSelection) {
  MakeGrid(10, 0, 0);
  GridAddColumn(grid, -1, 50, "Own", 0x0000FF, 0xFFFF00);
  GridAddColumn(grid, -1, 50, "Rows", GRID_ROW_COLOUR, GRID_ROW_COLOUR);
  for (int r = 0; r < 3; ++r) GridSetCell(GridAddRow(grid), 0, "WWW");
  GridSelectRow(grid, 1);
  InvalidateRect(GridWindow(grid), nullptr, FALSE);  // filled after its first paint
  image = GrabWindow(GridWindow(grid));
  EXPECT_EQ(image.At(1, Top(0) + 1), RGB(0, 0, 0xFF));
  EXPECT_EQ(image.At(51, Top(0) + 1), kWhite);
  EXPECT_EQ(image.At(1, Top(1) + 1), kUnfocused);
  bool yellowText = false;
  for (int y = Top(0); y < Top(1); ++y)
    for (int x = 3; x < 47; ++x) yellowText |= image.At(x, y) == RGB(0xFF, 0xFF, 0);
  EXPECT_TRUE(yellowText);
}

// The picture of a filled grid as the entity editor shows it, kept for a person to look at.
TEST_F(GridPaintTest, AFilledGridAsTheEntityEditorShowsIt) {
  const int h = RowHeight();
  grid = GridCreate(dialog, kGridId, 10, 10, 560, 8 * h + h / 2 + kFrame);
  const struct {
    const char* title;
    int tenths;
  } columns[] = {{"Atr ID", 7},
                 {"Logical name", 25},
                 {"Physical name", 20},
                 {"Datatype", 16},
                 {"PK", 4},
                 {"FK", 4},
                 {"NN", 4},
                 {"Par.ID", 7},
                 {"Parent logical name", 25},
                 {"Parent physical name", 20}};
  for (const auto& c : columns)
    GridAddColumn(grid, -1, GridTenCharWidth(grid) * c.tenths / 10, c.title, GRID_ROW_COLOUR,
                  GRID_ROW_COLOUR);
  const uint32_t backs[] = {0xFFFFFF, 0xE0F8F0};
  const uint32_t texts[] = {0x000000, 0x000000};
  GridSetRowColours(grid, 2, backs, texts);
  const char* rows[][10] = {
      {"1", "Customer number", "CUST_NO", "INTEGER", "X", "", "X", "", "", ""},
      {"2", "Order number", "ORDER_NO", "INTEGER", "X", "", "X", "", "", ""},
      {"7", "Customer name", "CUST_NAME", "VARCHAR(40)", "", "", "X", "", "", ""},
      {"8", "Street", "STREET", "VARCHAR(60)", "", "", "", "", "", ""},
      {"9", "Číslo účtu", "CISLO_UCTU", "CHAR(24)", "", "", "", "", "", ""},
      {"12", "Region code", "REGION_ID", "SMALLINT", "", "X", "", "3", "Region code", "REGION_ID"},
      {"13", "Country", "COUNTRY_ID", "SMALLINT", "", "X", "", "4", "Country code", "COUNTRY_ID"},
      {"15", "Created", "CREATED_AT", "DATE", "", "", "X", "", "", ""},
      {"16", "Note", "NOTE", "VARCHAR(254)", "", "", "", "", "", ""},
      {"17", "Discount", "DISCOUNT", "DECIMAL(5,2)", "", "", "", "", "", ""}};
  for (const auto& cells : rows) {
    cGridRow* row = GridAddRow(grid);
    // Windows-1250 bytes, as the model keeps them.
    for (int c = 0; c < 10; ++c) {
      std::string text = cells[c];
      if (text == "Číslo účtu") text = "\xC8\xEDslo \xFA\xE8tu";
      GridSetCell(row, c, text);
    }
  }
  GridSelectRow(grid, 2);
  SetFocus(GridWindow(grid));
  image = GrabWindow(dialog);
  // Kept for a person to look at, in a scratch folder of this suite's own.
  const std::filesystem::path scratch =
      std::filesystem::path(::testing::TempDir()) / "kdm_grid_paint";
  std::filesystem::create_directories(scratch);
  EXPECT_TRUE(image.SavePng((scratch / "grid_filled.png").string()));
  const cTestImage own = GrabWindow(GridWindow(grid));
  EXPECT_EQ(own.At(1, Top(2) + 1), kFocused);
  EXPECT_EQ(own.At(1, Top(1) + 1), kGreen);
}

}  // namespace
