// A dialog-like top-level window that records the grid's notifications, and grids sized to show
// a chosen number of whole rows and half a row more.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid/grid.h"
#include "platform/platform.h"
#include "platform/testing.h"

struct cGridNote {
  WORD id;
  WORD code;
  HWND from;
};

class GridTest : public ::testing::Test {
 public:
  static std::vector<cGridNote> notes;
  static bool destroyOnNote;  // the dialog destroys the grid when a notification arrives

 protected:
  static constexpr int kGridId = 301;
  static constexpr int kColumnWidth = 60;
  static constexpr int kGridX = 10, kGridY = 10;     // where MakeGrid places the grid
  static constexpr int kFrame = 2 + SCROLLBAR_SIZE;  // border top and bottom, horizontal bar

  void SetUp() override;
  void TearDown() override;

  // A grid of `columns` columns of kColumnWidth with `rows` rows whose cells read "r<row>c<col>";
  // its client shows `visible` whole rows under the header and half a row more.
  cGrid* MakeGrid(int visible, int rows, int columns = 3);
  // The grid's row height, measured once with a probe grid.
  static int RowHeight();
  // A client y inside row `r` while the first visible row is `first`.
  int RowY(int r, int first = 0) const { return (r - first + 1) * RowHeight() + RowHeight() / 4; }
  // Mouse input at a point of the grid's client area, delivered through the dialog as the user's
  // pointer would be.
  void Mouse(cTestMouse what, int x, int y) {
    TestMouse(dialog, what, kGridX + 1 + x, kGridY + 1 + y);
  }
  std::vector<cGridNote> Notes(WORD code) const;

  HWND dialog = nullptr;
  cGrid* grid = nullptr;
};
