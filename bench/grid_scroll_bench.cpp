// Cost of the grid's steps on a full grid (10000 rows of the entity editor's ten columns):
// a selection move within the view (two rows repainted), a page step with its full repaint,
// and a refill of all rows as a dialog does it.
#include <benchmark/benchmark.h>

#include <string>

#include "grid/grid.h"
#include "platform/platform.h"

namespace {

struct cFullGrid {
  HWND dialog = nullptr;
  cGrid* grid = nullptr;

  cFullGrid() {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "tBenchDialog";
    RegisterClass(&wc);
    dialog = CreateWindowEx(0, "tBenchDialog", "", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, nullptr,
                            nullptr, nullptr, nullptr);
    ShowWindow(dialog, SW_SHOW);
    grid = GridCreate(dialog, 1, 5, 5, 760, 500);
    const int tenths[] = {7, 25, 20, 16, 4, 4, 4, 7, 25, 20};
    for (int t : tenths)
      GridAddColumn(grid, -1, GridTenCharWidth(grid) * t / 10, "Title", GRID_ROW_COLOUR,
                    GRID_ROW_COLOUR);
    Refill();
    GridSelectRow(grid, 0);
    SetFocus(GridWindow(grid));
    PumpMessages();
  }
  ~cFullGrid() {
    DestroyWindow(dialog);
    PumpMessages();
  }
  void Refill() {
    GridDeleteAllRows(grid);
    for (int r = 0; r < GRID_MAX_ROWS; ++r) {
      cGridRow* row = GridAddRow(grid);
      GridSetCellNumber(row, 0, r);
      for (int c = 1; c < 10; ++c) GridSetCell(row, c, "CUSTOMER_NUMBER");
    }
  }
  void Key(int vk) { SendMessage(GridWindow(grid), WM_KEYDOWN, static_cast<WPARAM>(vk), 1); }
};

void BM_GridSelectionStepInView(benchmark::State& state) {
  cFullGrid g;
  for (auto _ : state) {
    g.Key(VK_DOWN);
    g.Key(VK_UP);
  }
  state.SetItemsProcessed(2 * state.iterations());
}
BENCHMARK(BM_GridSelectionStepInView);

void BM_GridPageStepWithRepaint(benchmark::State& state) {
  cFullGrid g;
  for (auto _ : state) {
    g.Key(GridGetSelection(g.grid) >= GRID_MAX_ROWS - 1 ? VK_HOME : VK_NEXT);
    UpdateWindow(GridWindow(g.grid));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GridPageStepWithRepaint);

void BM_GridRefillAllRows(benchmark::State& state) {
  cFullGrid g;
  for (auto _ : state) g.Refill();
  state.SetItemsProcessed(state.iterations() * GRID_MAX_ROWS);
}
BENCHMARK(BM_GridRefillAllRows)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
