// Entity boxes: a column of text blocks (title lines, attribute rows with icons, a word-wrapped
// description, the stamp's lines) separated by etched lines, sized from the measured text.
#pragma once

#include <string>
#include <vector>

#include "diagram/diagram_object.h"

constexpr int BOX_MAX_BLOCKS = 10;

struct cIconRow {
  std::string text;
  COLORREF colour;  // converted from the 0xRRGGBB value given
  HICON icon;       // or none
  int width = 0;    // of the text in the block's font, set when the box is measured
};

// One section of a box. Invariant: count <= capacity; lines are used by BLOCK_LINES only, rows by
// BLOCK_ROWS only, text by BLOCK_TEXT only (count 1 once a text is set).
struct cTextBlock {
  HWND boxWindow;  // measures the line height
  int kind;        // BLOCK_LINES, BLOCK_ROWS, BLOCK_TEXT
  int count;
  int capacity;
  std::vector<std::string> lines;
  std::vector<int> lineWidths;  // of each line in the font, set when the box is measured
  std::vector<cIconRow> rows;
  std::string text;
  LOGFONT font;       // a full copy
  int lineHeight;     // height of "Rp" in the font; at least 10 for BLOCK_ROWS
  int format;         // DrawText format of BLOCK_LINES (DT_CENTER for titles)
  int width, height;  // set when the box is fitted
  int minimumWidth;   // 100 for BLOCK_TEXT, else 0
  COLORREF colour;    // text colour, a platform colour value taken as given
};

struct cEntityBox final : cDiagramObject {
  void Paint() override;

  int blockCount = 0;                       // 0..10
  cTextBlock* blocks[BOX_MAX_BLOCKS] = {};  // owned
};

// Block index 0..9, or DIAGRAM_BLOCK_NONE when the box already has 10 blocks.
int BoxAddBlock(cEntityBox* box, int kind, int capacity, int format, const LOGFONT& font,
                COLORREF colour);
void BoxAddLine(cEntityBox* box, int block, const char* text);
void BoxAddRow(cEntityBox* box, int block, const char* text, uint32_t colour, HICON icon);
void BoxSetText(cEntityBox* box, int block, const char* text);
void BoxClear(cEntityBox* box);
// Measures the box from its blocks (width and height within the object's minimum and maximum,
// OBJECT_MIN_SIZE..OBJECT_MAX_WIDTH and OBJECT_MIN_SIZE..OBJECT_MAX_HEIGHT) and re-routes
// its links; no window is touched.
void BoxMeasure(cEntityBox* box);
// Measures, resizes the window, repaints the box and redraws all lines of the canvas.
void BoxFit(cEntityBox* box);
