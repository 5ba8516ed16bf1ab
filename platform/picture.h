// Pictures of windows, for `kdm render` and for tests: pending messages and paints
// run to the end, then a window's client area with its visible children over it.
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"

// Dispatches every posted message, paint and deferred deletion until nothing is left.
void PumpMessages();

// A window's client area with its visible child windows over it. Pixels are platform colour
// values, row by row.
struct cWindowImage {
  int width = 0, height = 0;
  std::vector<COLORREF> pixels;
  COLORREF At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  // False when the picture is empty or the file cannot be written.
  bool SavePng(const std::string& path) const;
};
// The picture after all pending paints; empty for a window that is not alive.
cWindowImage GrabWindow(HWND window);
