// The grid test fixture: the recording dialog, the row-height probe and the grid filler.
#include "fixture.h"

// Static because DialogProc is a plain function without a fixture object. Both outlive a single
// test, so SetUp resets them.
std::vector<cGridNote> GridTest::notes;
bool GridTest::destroyOnNote = false;

namespace {

LRESULT DialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_COMMAND) {
    GridTest::notes.push_back({LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)});
    // The note is recorded first. The sender is then destroyed while its notification is still
    // being handled, so the grid's own code resumes after its window has gone.
    if (GridTest::destroyOnNote) DestroyWindow(reinterpret_cast<HWND>(lParam));
    return 0;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace

void GridTest::SetUp() {
  notes.clear();
  destroyOnNote = false;
  WNDCLASS wc{};
  wc.lpfnWndProc = DialogProc;
  wc.cbWndExtra = 4;
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.lpszClassName = "tGridDialog";
  RegisterClass(&wc);
  dialog = CreateWindowEx(0, "tGridDialog", "dialog", WS_OVERLAPPEDWINDOW, 0, 0, 700, 500, nullptr,
                          nullptr, nullptr, nullptr);
  ASSERT_NE(dialog, nullptr);
  ShowWindow(dialog, SW_SHOW);
  // Tests rely on the focus starting here, to see a click move it to the grid.
  SetFocus(dialog);
  PumpMessages();
}

void GridTest::TearDown() {
  DestroyWindow(dialog);
  PumpMessages();
}

// Zero means not measured yet. The probe goes away with its parent, so it leaves no window behind.
int GridTest::RowHeight() {
  static int height = 0;
  if (height == 0) {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "tGridProbe";
    RegisterClass(&wc);
    HWND probeParent = CreateWindowEx(0, "tGridProbe", "", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200,
                                      nullptr, nullptr, nullptr, nullptr);
    cGrid* probe = GridCreate(probeParent, 1, 0, 0, 100, 100);
    height = probe->rowHeight;
    DestroyWindow(probeParent);
    PumpMessages();
  }
  return height;
}

cGrid* GridTest::MakeGrid(int visible, int rows, int columns) {
  const int h = RowHeight();
  // Header, visible rows and half a row: with 10 rows of height 16 that is 11 * 16 + 8 = 184, and
  // 184 / 16 - 1 gives 10 again.
  const int clientHeight = (visible + 1) * h + h / 2;
  grid = GridCreate(dialog, kGridId, kGridX, kGridY, 400, clientHeight + kFrame);
  EXPECT_NE(grid, nullptr);
  EXPECT_EQ(grid->visibleRows, visible);
  for (int c = 0; c < columns; ++c) {
    const std::string title = "Col " + std::to_string(c);
    GridAddColumn(grid, -1, kColumnWidth, title.c_str(), GRID_ROW_COLOUR, GRID_ROW_COLOUR);
  }
  for (int r = 0; r < rows; ++r) {
    cGridRow* row = GridAddRow(grid);
    for (int c = 0; c < columns; ++c)
      GridSetCell(row, c, "r" + std::to_string(r) + "c" + std::to_string(c));
  }
  PumpMessages();
  // Drops whatever building the grid caused, so tests count from zero.
  notes.clear();
  return grid;
}

std::vector<cGridNote> GridTest::Notes(WORD code) const {
  std::vector<cGridNote> result;
  for (const cGridNote& n : notes)
    if (n.code == code) result.push_back(n);
  return result;
}
