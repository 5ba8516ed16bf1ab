// The grid's record and the operations its dialog calls: creation, columns, rows and cells,
// selection, deletion, colours, and the scroll ranges and notifications they keep up to date.
#include "grid/grid.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "grid/grid_internal.h"

namespace {

// Counts grids whose window was created. GridCreate raises it only after that succeeds,
// GridCountGone lowers it, and at zero the next GridCreate registers the window class.
int g_liveGrids = 0;

const char kClassName[] = "cTaxulka";
const char kMeasureText[] = "ABCDEabcde";

void RegisterGridClass(HINSTANCE instance) {
  WNDCLASS wc{};
  // CS_DBLCLKS is needed for double-click messages to arrive; the redraw flags invalidate the
  // whole client area when its size changes.
  wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = GridProc;
  wc.cbWndExtra = 4;
  wc.hInstance = instance;
  wc.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
  wc.lpszMenuName = nullptr;
  wc.lpszClassName = kClassName;
  // Already registered by an earlier grid of the run: the class is kept, so this fails harmlessly.
  RegisterClass(&wc);
}

HFONT CreateGridFont() {
  LOGFONT lf{};
  // A negative height asks for the character height, without the internal leading that a positive
  // cell height would include.
  lf.lfHeight = -11;
  lf.lfCharSet = 0;  // ANSI
  // The copy stops one short of the array, so the zero left by the initialiser still ends the
  // name.
  std::strncpy(lf.lfFaceName, "MS Sans Serif", LF_FACESIZE - 1);
  return CreateFontIndirect(&lf);
}

bool IsVisibleRow(const cGrid* grid, int r) {
  return r >= grid->firstRow && r <= grid->firstRow + grid->visibleRows - 1;
}

}  // namespace

int GridLiveCount() {
  return g_liveGrids;
}

void GridCountGone() {
  --g_liveGrids;
}

// The largest firstRow that still fills the view: 25 rows with 10 visible give 15, and fewer rows
// than fit give 0.
int GridLastFirstRow(const cGrid* grid) {
  return std::max(0, grid->rowCount - grid->visibleRows);
}

// Works from the current counts and first positions, so call it after they change. The horizontal
// bar counts whole columns, not pixels.
void GridUpdateScrollRanges(cGrid* grid) {
  SetScrollRange(grid->window, SB_VERT, 0, GridLastFirstRow(grid), TRUE);
  SetScrollPos(grid->window, SB_VERT, grid->firstRow, TRUE);
  SetScrollRange(grid->window, SB_HORZ, 0, std::max(0, grid->columnCount - 1), TRUE);
  SetScrollPos(grid->window, SB_HORZ, grid->firstColumn, TRUE);
}

// SendMessage returns only after the parent has handled the code, so the grid must be consistent
// before this call: the handler may read it at once.
void GridNotify(const cGrid* grid, WORD code) {
  SendMessage(grid->parent, WM_COMMAND, MAKEWPARAM(grid->id, code),
              reinterpret_cast<LPARAM>(grid->window));
}

cGrid* GridCreate(HWND parent, int id, int x, int y, int width, int height) {
  auto* grid = new cGrid{};
  grid->parent = parent;
  grid->id = static_cast<int16_t>(id);
  grid->x = static_cast<int16_t>(x);
  grid->y = static_cast<int16_t>(y);
  grid->width = static_cast<int16_t>(width);
  grid->height = static_cast<int16_t>(height);
  // The layer keeps no module per window; the dialogs all live in the one program module.
  grid->instance = nullptr;
  grid->selectedRow = -1;
  grid->headerBackground = RGB(0xC0, 0xC0, 0xC0);
  grid->headerText = RGB(0, 0, 0);
  grid->selectionBackground = RGB(0x40, 0x40, 0x40);
  grid->selectionText = RGB(0xFF, 0xFF, 0xFF);
  grid->selectionBackgroundInactive = RGB(0x80, 0x80, 0x80);
  grid->selectionTextInactive = RGB(0xFF, 0xFF, 0xFF);
  grid->gridLines = RGB(0xA0, 0xA0, 0xA0);
  grid->rowBackgrounds[0] = RGB(0xFF, 0xFF, 0xFF);
  grid->rowTexts[0] = RGB(0, 0, 0);
  grid->pairCount = 1;

  if (g_liveGrids == 0) RegisterGridClass(grid->instance);
  const DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER | WS_VSCROLL |
                      WS_HSCROLL | WS_GROUP | WS_TABSTOP;
  grid->window = CreateWindowEx(0, kClassName, "", style, x, y, width, height, parent, nullptr,
                                grid->instance, nullptr);
  // Nothing has been counted or attached to a window yet, so freeing the record is the whole
  // cleanup.
  if (!grid->window) {
    delete grid;
    return nullptr;
  }
  ++g_liveGrids;
  // Messages sent while the window is being created arrive before this line, when the window does
  // not yet carry its record.
  SetWindowLongPtr(grid->window, 0, reinterpret_cast<LONG_PTR>(grid));

  grid->font = CreateGridFont();
  RECT client{};
  GetClientRect(grid->window, &client);
  grid->clientWidth = static_cast<int16_t>(client.right);
  grid->clientHeight = static_cast<int16_t>(client.bottom);
  HDC dc = GetDC(grid->window);
  SetMapMode(dc, MM_TEXT);
  // The sample must be measured in the grid's own font. The old font goes back before the device
  // context is released.
  HGDIOBJ oldFont = SelectObject(dc, grid->font);
  SIZE extent{};
  GetTextExtentPoint(dc, kMeasureText, static_cast<int>(std::strlen(kMeasureText)), &extent);
  SelectObject(dc, oldFont);
  ReleaseDC(grid->window, dc);
  grid->textHeight = static_cast<int16_t>(extent.cy);
  grid->tenCharWidth = static_cast<int16_t>(extent.cx);
  grid->rowHeight = static_cast<int16_t>(grid->textHeight + 2);
  // One row fewer than fits: a client height of 200 with text 13 high gives rows of 15, 13 of
  // which fit, so 12 are counted.
  grid->visibleRows = static_cast<int16_t>(grid->clientHeight / grid->rowHeight - 1);
  GridUpdateScrollRanges(grid);
  return grid;
}

// A position outside 0 to the column count appends. Rows that already exist get no extra cell, so
// add the columns before the rows.
int GridAddColumn(cGrid* grid, int position, int width, const char* title, uint32_t background,
                  uint32_t textColour) {
  if (grid->columnCount >= GRID_MAX_COLUMNS) return 0;
  auto column = std::make_unique<cGridColumn>();
  column->width = static_cast<int16_t>(width);
  column->title = title ? title : "";
  // The GRID_ROW_COLOUR marker bypasses GridColour so that it stays recognisable as a marker.
  column->background = background == GRID_ROW_COLOUR ? GRID_ROW_COLOUR : GridColour(background);
  column->text = textColour == GRID_ROW_COLOUR ? GRID_ROW_COLOUR : GridColour(textColour);
  const int count = grid->columnCount;
  if (position < 0 || position > count) position = count;
  // The ranges overlap, so the move runs from the end. With 3 columns and position 1, column 2
  // goes to slot 3, then 1 to 2, which frees slot 1.
  std::move_backward(grid->columns + position, grid->columns + count, grid->columns + count + 1);
  grid->columns[position] = std::move(column);
  grid->columnCount = static_cast<int16_t>(count + 1);
  GridUpdateScrollRanges(grid);
  return 1;
}

// The grid owns the returned row. The pointer survives the deletion of other rows, since only the
// owning pointers shift, and ends with its own row. Returns null when the grid is full.
cGridRow* GridAddRow(cGrid* grid) {
  if (grid->rowCount >= GRID_MAX_ROWS) return nullptr;
  auto row = std::make_unique<cGridRow>();
  row->cells.resize(static_cast<size_t>(grid->columnCount));
  cGridRow* result = row.get();
  grid->rows[grid->rowCount] = std::move(row);
  ++grid->rowCount;
  GridUpdateScrollRanges(grid);
  return result;
}

// A null row is refused with 0, so the result of GridAddRow can be passed on unchecked. Null text
// is stored as an empty cell.
int GridSetCell(cGridRow* row, int column, const char* text) {
  if (!row || column < 0 || column >= static_cast<int>(row->cells.size())) return 0;
  row->cells[static_cast<size_t>(column)] = text ? text : "";
  return 1;
}

int GridSetCellNumber(cGridRow* row, int column, int number) {
  return GridSetCell(row, column, std::to_string(number));
}

// Reads the selected row, skipping leading spaces and stopping at the first non-digit: "  -42 kg"
// gives -42. No selection, a missing cell and text without a number all give 0, just like a real
// zero.
int GridGetCellNumber(const cGrid* grid, int column) {
  const cGridRow* row = GridGetRow(grid, grid->selectedRow);
  if (!row || column < 0 || column >= static_cast<int>(row->cells.size())) return 0;
  const std::string& text = row->cells[static_cast<size_t>(column)];
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  // Accumulated wide and saturated, so that a long run of digits cannot overflow.
  long long value = 0;
  // One above the largest int, so that the negated limit is exactly the smallest int; the final
  // clamp brings a positive value back into range.
  constexpr long long kLimit = static_cast<long long>(std::numeric_limits<int>::max()) + 1;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    value = std::min(kLimit, value * 10 + (text[i] - '0'));
  if (negative) value = -value;
  return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

// Index -1 gives null, so selectedRow can be passed without a check.
cGridRow* GridGetRow(const cGrid* grid, int index) {
  if (index < 0 || index >= grid->rowCount) return nullptr;
  return grid->rows[index].get();
}

int GridGetSelection(const cGrid* grid) {
  return grid->rowCount == 0 ? -1 : grid->selectedRow;
}

int GridGetRowCount(const cGrid* grid) {
  return grid->rowCount;
}

int GridTenCharWidth(const cGrid* grid) {
  return grid->tenCharWidth;
}

HWND GridWindow(const cGrid* grid) {
  return grid->window;
}

// An index out of range clears the selection. The parent is notified in every case, even when the
// same row is selected again.
void GridSelectRow(cGrid* grid, int index) {
  const int old = grid->selectedRow;
  if (index < 0 || index > grid->rowCount - 1) {
    grid->selectedRow = -1;
    GridRepaintRow(grid, old);
  } else if (!IsVisibleRow(grid, index)) {
    grid->selectedRow = static_cast<int16_t>(index);
    // The row becomes the top one unless that would scroll past the end: with 100 rows and 10
    // visible, row 40 gives 40 but row 95 gives 90.
    grid->firstRow = static_cast<int16_t>(std::clamp(index, 0, GridLastFirstRow(grid)));
    SetScrollPos(grid->window, SB_VERT, grid->firstRow, TRUE);
    InvalidateRect(grid->window, nullptr, FALSE);
  } else {
    grid->selectedRow = static_cast<int16_t>(index);
    GridRepaintRow(grid, old);
    GridRepaintRow(grid, index);
  }
  GridNotify(grid, GRN_SELCHANGE);
}

int GridDeleteRow(cGrid* grid, int index) {
  if (index < 0 || index >= grid->rowCount) return 0;
  const int count = grid->rowCount;
  grid->rows[index].reset();
  // Closes the gap, so later rows drop by one index and the last slot is left empty.
  std::move(grid->rows + index + 1, grid->rows + count, grid->rows + index);
  grid->rowCount = static_cast<int16_t>(count - 1);
  // If the last row was selected, the selection moves to the row above; deleting the only row
  // gives -1, no selection.
  if (grid->selectedRow > grid->rowCount - 1)
    grid->selectedRow = static_cast<int16_t>(grid->rowCount - 1);
  // One row went, so one step back is enough: with 10 visible and firstRow 10, going from 20 rows
  // to 19 gives firstRow 9.
  if (grid->firstRow > 0 && grid->rowCount < grid->firstRow + grid->visibleRows) --grid->firstRow;
  GridUpdateScrollRanges(grid);
  GridNotify(grid, GRN_SELCHANGE);
  return 1;
}

void GridDeleteAllRows(cGrid* grid) {
  for (int i = 0; i < grid->rowCount; ++i) grid->rows[i].reset();
  grid->rowCount = 0;
  grid->selectedRow = -1;
}

// Refused while rows exist, because their cells were sized to the columns present when they were
// added.
void GridDeleteAllColumns(cGrid* grid) {
  if (grid->rowCount > 0) return;
  for (int i = 0; i < grid->columnCount; ++i) grid->columns[i].reset();
  grid->columnCount = 0;
}

void GridSetRowColours(cGrid* grid, int count, const uint32_t* backgrounds,
                       const uint32_t* textColours) {
  if (!backgrounds || !textColours) return;
  // At least one pair is always stored, so both arrays need an element even when count is 0.
  count = std::clamp(count, 1, GRID_MAX_PAIRS);
  for (int i = 0; i < count; ++i) {
    grid->rowBackgrounds[i] = GridColour(backgrounds[i]);
    grid->rowTexts[i] = GridColour(textColours[i]);
  }
  grid->pairCount = static_cast<int16_t>(count);
}

void GridRepaintRow(cGrid* grid, int index) {
  // The upper bound is one row beyond visibleRows, so a row partly showing at the bottom is
  // painted too. Index -1, as for no previous selection, is ignored.
  if (index < 0 || index < grid->firstRow || index > grid->firstRow + grid->visibleRows) return;
  HDC dc = GetDC(grid->window);
  GridPaintRow(grid, dc, index);
  ReleaseDC(grid->window, dc);
}
