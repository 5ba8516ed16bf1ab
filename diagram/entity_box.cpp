// Entity boxes: their text blocks, measuring and fitting, and painting.
#include "diagram/entity_box.h"

#include <algorithm>

#include "diagram/diagram_panel.h"
#include "diagram/relationship_node.h"

namespace {

// An index outside the blocks in use gives nullptr, and the functions that add a line, a row or a
// text then do nothing.
cTextBlock* BlockAt(cEntityBox* box, int index) {
  return index >= 0 && index < box->blockCount ? box->blocks[index] : nullptr;
}

// Text smaller than this many pixels at the zoom is not drawn letter by letter.
constexpr int BOX_LEGIBLE_PIXELS = 5;

// The needed width of a block in its own font; keeps each line's width for painting.
int NeededWidth(HDC dc, cTextBlock& block) {
  // Wrapped text has no width of its own: it asks for the 100 set in BoxAddBlock, and BlockHeight
  // later finds the height that follows from the final width.
  if (block.kind == BLOCK_TEXT) return block.minimumWidth;
  int widest = 0;
  HFONT font = CreateFontIndirect(&block.font);
  HGDIOBJ old = SelectObject(dc, font);
  SIZE size;
  if (block.kind == BLOCK_LINES) {
    // A box can be measured repeatedly; without clearing, old widths would stay in front and no
    // longer match their lines by index.
    block.lineWidths.clear();
    for (const std::string& line : block.lines) {
      GetTextExtentPoint(dc, line.c_str(), static_cast<int>(line.size()), &size);
      block.lineWidths.push_back(size.cx);
      widest = std::max(widest, static_cast<int>(size.cx));
    }
  } else if (block.kind == BLOCK_ROWS) {
    for (cIconRow& row : block.rows) {
      GetTextExtentPoint(dc, row.text.c_str(), static_cast<int>(row.text.size()), &size);
      row.width = size.cx;
      // The 20 extra units hold the icon, as painting starts row text at x + 20: text 50 wide
      // needs 70.
      widest = std::max(widest, static_cast<int>(size.cx) + 20);
    }
  }
  // The font must leave the context before it is deleted, since GDI does not free an object that
  // is still selected.
  SelectObject(dc, old);
  DeleteObject(font);
  return widest;
}

// Lines and rows need no context: 3 rows of 16 give 48. Wrapped text is laid out by DrawText
// without drawing (DT_CALCRECT), so block.width must already hold the final width.
int BlockHeight(HDC dc, const cTextBlock& block) {
  if (block.kind != BLOCK_TEXT) return block.lineHeight * block.count;
  if (block.count == 0) return 0;
  HFONT font = CreateFontIndirect(&block.font);
  HGDIOBJ old = SelectObject(dc, font);
  RECT r{0, 0, block.width, 0};
  const int height = DrawText(dc, block.text.c_str(), -1, &r, DT_CALCRECT | DT_WORDBREAK);
  SelectObject(dc, old);
  DeleteObject(font);
  return height;
}

// A line of text too small to read: a stroke of its colour halfway to grey over its width,
// a third of the line high. Drawing the glyphs would cost much more and show no more.
void PaintStroke(HDC dc, int x, int top, int width, int lineHeight, COLORREF colour) {
  if (width <= 0) return;
  // Each channel moves halfway to 128: black becomes 64, 64, 64 and white 191, 191, 191.
  const COLORREF light = RGB((GetRValue(colour) + 128) / 2, (GetGValue(colour) + 128) / 2,
                             (GetBValue(colour) + 128) / 2);
  HBRUSH brush = CreateSolidBrush(light);
  const RECT r{x, top + lineHeight / 3, x + width, top + lineHeight * 2 / 3 + 1};
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

// Works from the widths that BoxMeasure stored, so no font is created here.
void PaintSmallBlock(HDC dc, const cTextBlock& block, int x, int y) {
  if (block.kind == BLOCK_LINES) {
    for (int i = 0; i < block.count; ++i) {
      // A line added since the last measuring has no stored width yet; it counts as 0 and
      // PaintStroke skips it.
      const int w = i < static_cast<int>(block.lineWidths.size()) ? block.lineWidths[i] : 0;
      const int left = (block.format & DT_CENTER) ? x + (block.width - w) / 2 : x;
      PaintStroke(dc, left, y + i * block.lineHeight, std::min(w, block.width), block.lineHeight,
                  block.colour);
    }
  } else if (block.kind == BLOCK_ROWS) {
    for (int i = 0; i < block.count; ++i) {
      const cIconRow& row = block.rows[i];
      const int top = y + i * block.lineHeight;
      if (row.icon) DrawIcon(dc, x, top + block.lineHeight / 2 - 5, row.icon);
      PaintStroke(dc, x + 20, top, std::min(row.width, block.width - 20), block.lineHeight,
                  row.colour);
    }
  } else if (block.kind == BLOCK_TEXT && block.count > 0) {
    // One full-width stroke for each whole line that fits: height 50 with lines of 16 gives
    // strokes at 0, 16 and 32.
    for (int top = y; top + block.lineHeight <= y + block.height; top += block.lineHeight)
      PaintStroke(dc, x, top, block.width, block.lineHeight, block.colour);
  }
}

void PaintBlock(HDC dc, const cTextBlock& block, int x, int y, int zoom) {
  // Compares the line height as it appears on screen: 16 units at 25 % are 4 pixels and become
  // strokes, at 50 % they are 8 and get real letters.
  if (block.lineHeight * zoom / 100 < BOX_LEGIBLE_PIXELS) {
    PaintSmallBlock(dc, block, x, y);
    return;
  }
  HFONT font = CreateFontIndirect(&block.font);
  HGDIOBJ old = SelectObject(dc, font);
  SetTextColor(dc, block.colour);
  SetBkMode(dc, TRANSPARENT);
  if (block.kind == BLOCK_LINES) {
    for (int i = 0; i < block.count; ++i) {
      RECT r{x, y + i * block.lineHeight, x + block.width, y + (i + 1) * block.lineHeight};
      DrawText(dc, block.lines[i].c_str(), -1, &r, static_cast<UINT>(block.format));
    }
  } else if (block.kind == BLOCK_ROWS) {
    for (int i = 0; i < block.count; ++i) {
      const cIconRow& row = block.rows[i];
      const int top = y + i * block.lineHeight;
      if (row.icon) DrawIcon(dc, x, top + block.lineHeight / 2 - 5, row.icon);
      // Replaces the block's colour set above, since each row carries its own.
      SetTextColor(dc, row.colour);
      TextOut(dc, x + 20, top, row.text.c_str(), static_cast<int>(row.text.size()));
    }
  } else if (block.kind == BLOCK_TEXT && block.count > 0) {
    RECT r{x, y, x + block.width, y + block.height};
    DrawText(dc, block.text.c_str(), -1, &r, DT_WORDBREAK);
  }
  SelectObject(dc, old);
  DeleteObject(font);
}

}  // namespace

// The new block is empty and has no width or height until BoxMeasure runs. The box's window must
// exist already, because its context measures the line height.
int BoxAddBlock(cEntityBox* box, int kind, int capacity, int format, const LOGFONT& font,
                COLORREF colour) {
  if (box->blockCount >= BOX_MAX_BLOCKS) return DIAGRAM_BLOCK_NONE;
  auto* block = new cTextBlock{};
  block->boxWindow = box->window;
  block->kind = kind;
  block->count = 0;
  // A negative capacity becomes 0, so every line or row is refused; a text block does not look at
  // its capacity.
  block->capacity = std::max(0, capacity);
  block->font = font;
  block->format = format;
  block->minimumWidth = kind == BLOCK_TEXT ? 100 : 0;
  block->colour = colour;
  HDC dc = GetDC(box->window);
  SetMapMode(dc, MM_TEXT);
  HFONT f = CreateFontIndirect(&block->font);
  HGDIOBJ old = SelectObject(dc, f);
  SIZE size{0, 0};
  GetTextExtentPoint(dc, "Rp", 2, &size);
  SelectObject(dc, old);
  DeleteObject(f);
  ReleaseDC(box->window, dc);
  block->lineHeight = kind == BLOCK_ROWS ? std::max(10, static_cast<int>(size.cy)) : size.cy;
  box->blocks[box->blockCount] = block;
  return box->blockCount++;
}

// Refuses silently on a bad index, another kind of block or a full one. A null text becomes an
// empty line that still takes up height. The box keeps its old size until it is measured again.
void BoxAddLine(cEntityBox* box, int index, const char* text) {
  cTextBlock* block = BlockAt(box, index);
  if (!block || block->kind != BLOCK_LINES || block->count >= block->capacity) return;
  block->lines.emplace_back(text ? text : "");
  block->count++;
}

void BoxAddRow(cEntityBox* box, int index, const char* text, uint32_t colour, HICON icon) {
  cTextBlock* block = BlockAt(box, index);
  if (!block || block->kind != BLOCK_ROWS || block->count >= block->capacity) return;
  block->rows.push_back({text ? text : "", ColourFromRgb(colour), icon});
  block->count++;
}

// Replaces any earlier text. The count becomes 1 even for a null text, and that count is what
// measuring and painting check.
void BoxSetText(cEntityBox* box, int index, const char* text) {
  cTextBlock* block = BlockAt(box, index);
  if (!block || block->kind != BLOCK_TEXT) return;
  block->text = text ? text : "";
  block->count = 1;
}

// Block indices handed out earlier are void after this, and BlockAt refuses them until new blocks
// take their places.
void BoxClear(cEntityBox* box) {
  for (int i = 0; i < box->blockCount; ++i) {
    delete box->blocks[i];
    box->blocks[i] = nullptr;
  }
  box->blockCount = 0;
}

// Widths come first, over all blocks, because the height of wrapped text depends on the final
// width.
void BoxMeasure(cEntityBox* box) {
  HDC dc = GetDC(box->window);
  SetMapMode(dc, MM_TEXT);
  int widest = box->minimumWidth;
  for (int i = 0; i < box->blockCount; ++i)
    widest = std::max(widest, NeededWidth(dc, *box->blocks[i]));
  // The 8 is a margin of 4 on either side: a widest block of 150 gives a box of 158, unless the
  // limits cut it.
  box->width = std::clamp(widest + 8, box->minimumWidth, box->maximumWidth);
  int height = 0;
  for (int i = 0; i < box->blockCount; ++i) {
    cTextBlock* block = box->blocks[i];
    block->width = box->width - 8;
    block->height = BlockHeight(dc, *block);
    height += block->height;
  }
  // Must match the steps in Paint: 4 above, 2 after each block, 4 for each separator. Blocks of 40
  // and 20 give 60 + 12 + 2 = 74, which leaves 4 below the last one.
  height += 6 * box->blockCount + 2;
  box->height = std::clamp(height, box->minimumHeight, box->maximumHeight);
  ReleaseDC(box->window, dc);
  UpdateCentre(box);
  RouteLinks(box);
}

// Measuring comes first, since the window, the reach of the drawing area and the line ends all use
// the new size.
void BoxFit(cEntityBox* box) {
  BoxMeasure(box);
  PlaceObjectWindow(box, FALSE);
  if (box->panel) PanelReach(box->panel, box->x + box->width, box->y + box->height);
  InvalidateRect(box->window, nullptr, TRUE);
  SendMessage(box->canvas, DGM_REDRAWLINES, 1, 0);
}

void cEntityBox::Paint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  HPEN grey = CreatePen(PS_SOLID, 1, RGB(0x80, 0x80, 0x80));
  SetMapMode(dc, MM_TEXT);
  // The frame in pixels, so that its outline and bevel stay whole at every zoom.
  RECT client;
  GetClientRect(window, &client);
  PaintFrame(dc, client.right, client.bottom, fillColour, grey);
  ApplyObjectZoom(dc, this);
  int top = 4;
  for (int i = 0; i < blockCount; ++i) {
    PaintBlock(dc, *blocks[i], 4, top, panel ? panel->zoom : 100);
    top += blocks[i]->height + 2;
    if (i + 1 < blockCount) {
      // Etched separator: grey above white.
      HGDIOBJ old = SelectObject(dc, grey);
      MoveToEx(dc, 1, top, nullptr);
      LineTo(dc, width - 1, top);
      SelectObject(dc, GetStockObject(WHITE_PEN));
      MoveToEx(dc, 1, top + 1, nullptr);
      LineTo(dc, width - 1, top + 1);
      // Puts the context's own pen back, so that the grey pen is free to be deleted at the end.
      SelectObject(dc, old);
      top += 4;
    }
  }
  if (selected) PaintSelectionFrame(dc, this);
  DeleteObject(grey);
  EndPaint(window, &ps);
}
