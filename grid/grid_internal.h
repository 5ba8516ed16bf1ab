// What the grid's own files share: painting, scroll ranges, notifications and the procedure.
#pragma once

#include "grid/grid.h"

// 0xRRGGBB to a platform colour value: the lowest and the third byte change places.
constexpr COLORREF GridColour(uint32_t rrggbb) {
  return RGB((rrggbb >> 16) & 0xFF, (rrggbb >> 8) & 0xFF, rrggbb & 0xFF);
}

// Sets both scroll ranges and positions from the counts and the first visible row and column.
void GridUpdateScrollRanges(cGrid* grid);
// Sends WM_COMMAND with `code` to the parent, as a list box does.
void GridNotify(const cGrid* grid, WORD code);
// The largest first visible row that still fills the visible rows (0 when all fit).
int GridLastFirstRow(const cGrid* grid);

// The header and the rows from the first visible row to first + visibleRows, into `dc`.
void GridPaint(const cGrid* grid, HDC dc);
// Row `r` alone, if it lies between the first visible row and first + visibleRows.
void GridPaintRow(const cGrid* grid, HDC dc, int r);

// Counts a destroyed grid out of the live ones.
void GridCountGone();

LRESULT GridProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
