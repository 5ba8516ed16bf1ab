// The grid control "cTaxulka": a read-only table inside a dialog, with a row of raised column
// headers above rows of text cells and one selected row. The dialog fills it (columns first, then
// rows and their cells, then GridSelectRow), and hears about selection changes and double-clicks
// through WM_COMMAND notifications, as from a list box.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"

constexpr int GRID_MAX_COLUMNS = 50;
constexpr int GRID_MAX_ROWS = 10000;
constexpr int GRID_MAX_PAIRS = 5;

// Notification codes, in the high word of WM_COMMAND's wParam (the grid id in the low word,
// the grid's window in lParam).
constexpr WORD GRN_SELCHANGE = 1;
constexpr WORD GRN_DBLCLK = 2;

// A column colour that means "the row's alternating colour".
constexpr uint32_t GRID_ROW_COLOUR = 1;

// A column, in display order. Colours are platform colour values, or GRID_ROW_COLOUR.
struct cGridColumn {
  int16_t width;        // pixels
  std::string title;    // Windows-1250 bytes
  COLORREF background;  // GRID_ROW_COLOUR: the alternating background of the row
  COLORREF text;        // GRID_ROW_COLOUR: the alternating text colour of the row
};

// A row: one cell per column that existed when the row was added (columns come first). Cells are
// indexed by column index; a column added later has no cell in older rows and shows empty there.
struct cGridRow {
  std::vector<std::string> cells;  // Windows-1250 bytes; cells.size() is the cell count
};

// One record per grid window, held in slot 0 of the window. Invariants: selectedRow is -1 or a
// row index (-1 whenever rowCount is 0); columns[0, columnCount) and rows[0, rowCount) are set,
// the rest are empty; visibleRows is the number of whole rows under the header.
struct cGrid {
  int16_t textHeight;                 // height of "ABCDEabcde" in the grid font
  int16_t tenCharWidth;               // width of "ABCDEabcde"; dialogs size their columns by it
  int16_t id;                         // control id put into notifications
  int16_t x, y, width, height;        // window rectangle inside the dialog
  int16_t clientWidth, clientHeight;  // client area at creation
  int16_t firstColumn;                // horizontal scroll position, in whole columns
  int16_t firstRow;                   // vertical scroll position, in rows
  int16_t columnCount;                // 0 to GRID_MAX_COLUMNS
  int16_t rowCount;                   // 0 to GRID_MAX_ROWS
  int16_t selectedRow;                // -1 = none
  int16_t visibleRows;                // client height / row height - 1 (the header takes one row)
  int16_t rowHeight;                  // text height + 2
  HWND window;
  HWND parent;  // the dialog that gets the notifications
  HINSTANCE instance;
  std::unique_ptr<cGridColumn> columns[GRID_MAX_COLUMNS];
  std::unique_ptr<cGridRow> rows[GRID_MAX_ROWS];
  COLORREF headerBackground;
  COLORREF headerText;
  COLORREF selectionBackground;  // while focused
  COLORREF selectionText;
  COLORREF selectionBackgroundInactive;  // while another window has the focus
  COLORREF selectionTextInactive;
  COLORREF gridLines;
  COLORREF rowBackgrounds[GRID_MAX_PAIRS];  // row r uses pair r % pairCount
  COLORREF rowTexts[GRID_MAX_PAIRS];
  int16_t pairCount;  // 1 to GRID_MAX_PAIRS
  HFONT font;         // owned
  bool focused;
};

// Creates the record and its child window inside `parent` at the given rectangle (border and
// scroll bars included). None when the window cannot be made. The record is freed when the
// window is destroyed (with its dialog).
cGrid* GridCreate(HWND parent, int id, int x, int y, int width, int height);

// Inserts a column at `position` (below 0 or beyond the count: appends). Colours are 0xRRGGBB or
// GRID_ROW_COLOUR; title none is empty. 1, or 0 when GRID_MAX_COLUMNS columns exist.
int GridAddColumn(cGrid* grid, int position, int width, const char* title, uint32_t background,
                  uint32_t textColour);
// Appends a row with one empty cell per column. The row (owned by the grid), or none when
// GRID_MAX_ROWS rows exist.
cGridRow* GridAddRow(cGrid* grid);
// Replaces a cell with a copy of `text` (none = empty). 1, or 0 outside the row's cells.
int GridSetCell(cGridRow* row, int column, const char* text);
inline int GridSetCell(cGridRow* row, int column, const std::string& text) {
  return GridSetCell(row, column, text.c_str());
}
// The number as decimal text, then as GridSetCell.
int GridSetCellNumber(cGridRow* row, int column, int number);
// The selected row's cell read as a decimal integer (leading blanks, an optional sign, digits up
// to the first other character); 0 when nothing is selected, the cell is missing or has no digits.
int GridGetCellNumber(const cGrid* grid, int column);
// The row at `index`, or none outside 0 to count - 1.
cGridRow* GridGetRow(const cGrid* grid, int index);
// The selected row index; -1 when the grid has no rows.
int GridGetSelection(const cGrid* grid);
int GridGetRowCount(const cGrid* grid);
int GridTenCharWidth(const cGrid* grid);
// Selects the row (outside the rows: no selection), scrolls it into view, sends GRN_SELCHANGE.
void GridSelectRow(cGrid* grid, int index);
// Removes the row; the selection stays on the same index or moves to the new last row. Sends
// GRN_SELCHANGE; the caller repaints. 1, or 0 for an index outside the rows.
int GridDeleteRow(cGrid* grid, int index);
// Frees all rows; no selection. Neither repaints, notifies nor updates the scroll bars: callers
// refill the grid and select a row next.
void GridDeleteAllRows(cGrid* grid);
// Frees all columns, only while the grid has no rows.
void GridDeleteAllColumns(cGrid* grid);
// Sets `count` (clamped to 1 to GRID_MAX_PAIRS) alternating pairs from 0xRRGGBB colours.
void GridSetRowColours(cGrid* grid, int count, const uint32_t* backgrounds,
                       const uint32_t* textColours);
// Paints that one row now, if it is on screen.
void GridRepaintRow(cGrid* grid, int index);
HWND GridWindow(const cGrid* grid);

// Number of live grids in the process.
int GridLiveCount();
