// The grid's window procedure: painting, keys, mouse, scroll bars, focus and destruction.
// A move of the selection within the visible rows repaints just the two rows involved; only
// scrolling invalidates the whole grid, without erasing.
#include <algorithm>

#include "grid/grid_internal.h"

namespace {

// The vertical scroll position follows the first visible row; the whole grid is painted anew.
void ShowScrolled(cGrid* grid) {
  SetScrollPos(grid->window, SB_VERT, grid->firstRow, TRUE);
  InvalidateRect(grid->window, nullptr, FALSE);
}

void Scroll(cGrid* grid) {
  ShowScrolled(grid);
  GridNotify(grid, GRN_SELCHANGE);
}

// Moves the selection to `t`, which is a row; `first` is where the view goes when t is not
// visible.
void MoveSelection(cGrid* grid, int t, int first) {
  const int old = grid->selectedRow;
  grid->selectedRow = static_cast<int16_t>(t);
  if (t < grid->firstRow || t > grid->firstRow + grid->visibleRows - 1) {
    grid->firstRow = static_cast<int16_t>(first);
    ShowScrolled(grid);
  } else {
    GridRepaintRow(grid, old);
    GridRepaintRow(grid, t);
  }
  GridNotify(grid, GRN_SELCHANGE);
}

void OnKey(cGrid* grid, int key) {
  const int sel = grid->selectedRow, n = grid->rowCount, vis = grid->visibleRows;
  switch (key) {
    case VK_PRIOR:
      if (sel > 0) {
        grid->selectedRow = static_cast<int16_t>(std::max(0, sel - vis + 1));
        grid->firstRow = grid->selectedRow;
        Scroll(grid);
      }
      break;
    case VK_NEXT:
      if (sel < n - 1) {
        grid->selectedRow = static_cast<int16_t>(std::min(n - 1, sel + vis - 1));
        grid->firstRow = static_cast<int16_t>(std::max(0, grid->selectedRow - vis + 1));
        Scroll(grid);
      }
      break;
    case VK_END:
      if (sel < n - 1) {
        grid->selectedRow = static_cast<int16_t>(n - 1);
        grid->firstRow = static_cast<int16_t>(std::max(0, n - vis));
        Scroll(grid);
      }
      break;
    case VK_HOME:
      if (sel > 0) {
        grid->selectedRow = 0;
        grid->firstRow = 0;
        Scroll(grid);
      }
      break;
    case VK_UP:
      if (sel - 1 >= 0)
        MoveSelection(grid, sel - 1, std::clamp(sel - 1, 0, GridLastFirstRow(grid)));
      break;
    case VK_DOWN:
      if (sel + 1 <= n - 1) MoveSelection(grid, sel + 1, std::max(0, sel + 1 - vis + 1));
      break;
    case VK_LEFT:
      SendMessage(grid->window, WM_HSCROLL, MAKEWPARAM(SB_LINELEFT, 0), 0);
      break;
    case VK_RIGHT:
      SendMessage(grid->window, WM_HSCROLL, MAKEWPARAM(SB_LINERIGHT, 0), 0);
      break;
    default:
      break;
  }
}

// The row under client point y: the header gives firstRow - 1.
int RowAt(const cGrid* grid, int y) {
  return grid->firstRow + y / grid->rowHeight - 1;
}

void OnLeftDown(cGrid* grid, int y) {
  const int r = RowAt(grid, y);
  if (r < grid->firstRow || r > grid->rowCount - 1) return;
  HWND hwnd = grid->window;
  if (r > grid->firstRow + grid->visibleRows - 1) {
    // The partly visible bottom row comes fully into view.
    grid->selectedRow = static_cast<int16_t>(r);
    ++grid->firstRow;
    Scroll(grid);
  } else if (r != grid->selectedRow) {
    const int old = grid->selectedRow;
    grid->selectedRow = static_cast<int16_t>(r);
    GridRepaintRow(grid, old);
    GridRepaintRow(grid, r);
    GridNotify(grid, GRN_SELCHANGE);
  }
  // The dialog may have closed in answer to the notification.
  if (IsWindow(hwnd) && GetFocus() != hwnd) SetFocus(hwnd);
}

void OnLeftDouble(cGrid* grid, int y) {
  const int r = RowAt(grid, y);
  if (r >= grid->firstRow && r <= grid->rowCount - 1) GridNotify(grid, GRN_DBLCLK);
}

void OnVScroll(cGrid* grid, int code, int thumb) {
  const int first = grid->firstRow, last = GridLastFirstRow(grid);
  const int n = grid->rowCount, vis = grid->visibleRows;
  int next = first;
  switch (code) {
    case SB_LINEUP:
      if (first <= 0) return;
      next = first - 1;
      break;
    case SB_LINEDOWN:
      if (first >= n - vis) return;
      next = first + 1;
      break;
    case SB_PAGEUP:
      next = std::max(0, first - vis);
      break;
    case SB_PAGEDOWN:
      next = std::max(0, std::min(first + vis, n - vis));
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      // A thumb position comes from the bar's own range; one sent from elsewhere is kept in it.
      next = std::clamp(thumb, 0, last);
      break;
    default:
      break;
  }
  grid->firstRow = static_cast<int16_t>(next);
  ShowScrolled(grid);
}

void OnHScroll(cGrid* grid, int code, int thumb) {
  const int first = grid->firstColumn, last = std::max(0, grid->columnCount - 1);
  int next = first;
  switch (code) {
    case SB_LINELEFT:
      if (first <= 0) return;
      next = first - 1;
      break;
    case SB_LINERIGHT:
      if (first >= grid->columnCount - 1) return;
      next = first + 1;
      break;
    case SB_PAGELEFT:
      next = std::max(0, first - 3);
      break;
    case SB_PAGERIGHT:
      // Not below 0 either: a grid without columns has no column -1 to start from.
      next = std::clamp(first + 3, 0, last);
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      next = std::clamp(thumb, 0, last);
      break;
    default:
      break;
  }
  grid->firstColumn = static_cast<int16_t>(next);
  SetScrollPos(grid->window, SB_HORZ, grid->firstColumn, TRUE);
  InvalidateRect(grid->window, nullptr, FALSE);
}

void Destroy(HWND hwnd, cGrid* grid) {
  DeleteObject(grid->font);
  GridDeleteAllRows(grid);
  GridDeleteAllColumns(grid);
  SetWindowLongPtr(hwnd, 0, 0);
  delete grid;
}

}  // namespace

LRESULT GridProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* grid = reinterpret_cast<cGrid*>(GetWindowLongPtr(hwnd, 0));
  if (!grid) return DefWindowProc(hwnd, msg, wParam, lParam);
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      GridPaint(grid, dc);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS;
    case WM_KEYDOWN:
      OnKey(grid, static_cast<int>(wParam));
      return 0;
    case WM_LBUTTONDOWN:
      OnLeftDown(grid, GET_Y_LPARAM(lParam));
      return 0;
    case WM_LBUTTONDBLCLK:
      OnLeftDouble(grid, GET_Y_LPARAM(lParam));
      return 0;
    case WM_RBUTTONDOWN:
      return 0;
    case WM_VSCROLL:
      OnVScroll(grid, LOWORD(wParam), static_cast<int16_t>(HIWORD(wParam)));
      return 0;
    case WM_HSCROLL:
      OnHScroll(grid, LOWORD(wParam), static_cast<int16_t>(HIWORD(wParam)));
      return 0;
    case WM_SETFOCUS:
      grid->focused = true;
      GridRepaintRow(grid, grid->selectedRow);
      return 0;
    case WM_KILLFOCUS:
      grid->focused = false;
      GridRepaintRow(grid, grid->selectedRow);
      return 0;
    case WM_DESTROY:
      Destroy(hwnd, grid);
      GridCountGone();
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}
