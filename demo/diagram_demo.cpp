// Draws a sample diagram offscreen and writes it as a PNG: four entity boxes with titles,
// key and not-null rows and descriptions, three relationships placed automatically and a
// self-join. Usage: diagram_demo [FILE.png]
#include <cstdio>
#include <cstring>

#include "diagram/diagram.h"
#include "platform/platform.h"

namespace {

// Notices the diagram sends to this window, such as DGM_OBJECTMOVED, get the default handling: the
// demo reacts to none, and the zero reply lets a click go on.
LRESULT MainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

// The height is stored negated, which asks for a character height instead of a cell height: 12
// becomes -12. Fields not set here stay zero, so the font mapper uses its defaults.
LOGFONT Font(int height, bool bold) {
  LOGFONT lf{};
  lf.lfHeight = -height;
  lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  std::snprintf(lf.lfFaceName, LF_FACESIZE, "MS Sans Serif");
  return lf;
}

struct cColumnRow {
  const char* text;
  int icon;
};

// Builds one box from top to bottom: a centred bold title, the rows, then the description if there
// is one. Each block is filled through the index DiagramAddBlock has just returned, so `b` is
// reused. `rowCount` must not exceed the length of `rows`, since the pointer carries no size.
void Box(HWND canvas, int id, int x, int y, const char* title, const cColumnRow* rows, int rowCount,
         const char* description) {
  DiagramAddBox(canvas, id, x, y, 0xFFFFE0);
  const LOGFONT bold = Font(12, true), plain = Font(11, false);
  int b = DiagramAddBlock(canvas, id, BLOCK_LINES, 1, DT_CENTER, &bold, RGB(0, 0, 0));
  DiagramAddTextLine(canvas, id, b, title);
  // The capacity is exactly the number of rows, because lines beyond it would be ignored.
  b = DiagramAddBlock(canvas, id, BLOCK_ROWS, rowCount, 0, &plain, RGB(0, 0, 0));
  // Row colours are 0xRRGGBB, so 0x800000 makes key rows dark red; the block colours are platform
  // values and go through RGB().
  for (int i = 0; i < rowCount; ++i)
    DiagramAddIconRow(canvas, id, b, rows[i].text, rows[i].icon == ICON_KEY ? 0x800000 : 0x000000,
                      rows[i].icon);
  if (description) {
    b = DiagramAddBlock(canvas, id, BLOCK_TEXT, 1, 0, &plain, RGB(0, 0, 128));
    DiagramSetBlockText(canvas, id, b, description);
  }
  // Comes last because the box is fitted to the blocks it holds by then.
  DiagramFitBox(canvas, id);
}

}  // namespace

int main(int argc, char** argv) {
  const char* out = argc > 1 ? argv[1] : "diagram_demo.png";
  WNDCLASS wc{};
  wc.lpfnWndProc = MainProc;
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
  wc.lpszClassName = "DemoMain";
  RegisterClass(&wc);
  // Created without WS_VISIBLE and never shown, so the drawing stays off the screen.
  HWND main = CreateWindowEx(0, "DemoMain", "Diagram demo", WS_OVERLAPPEDWINDOW, 0, 0, 760, 560,
                             nullptr, nullptr, nullptr, nullptr);
  // The logical size is passed height first: 4800 high and 3600 wide, far more than the 760 x 560
  // view that the picture covers.
  HWND canvas = DiagramCreate(main, 0, 0, 760, 560, 4800, 3600, 0xFFFFFF);

  const cColumnRow customer[] = {{"CUSTOMER_ID", ICON_KEY}, {"NAME", ICON_NOT_NULL}, {"CITY", 0}};
  const cColumnRow order[] = {
      {"ORDER_ID", ICON_KEY}, {"CUSTOMER_ID", ICON_NOT_NULL}, {"ORDERED", ICON_NOT_NULL}};
  const cColumnRow line[] = {{"ORDER_ID", ICON_KEY},
                             {"LINE_NO", ICON_KEY},
                             {"PRODUCT_ID", ICON_NOT_NULL},
                             {"QUANTITY", 0}};
  const cColumnRow product[] = {
      {"PRODUCT_ID", ICON_KEY}, {"TITLE", ICON_NOT_NULL}, {"PARENT_ID", 0}};
  Box(canvas, 10001, 40, 40, "Customer", customer, 3, "Everyone who has ever placed an order.");
  Box(canvas, 10002, 360, 60, "Order", order, 3, nullptr);
  Box(canvas, 10003, 340, 330, "Order line", line, 4, "One product of an order.");
  Box(canvas, 10004, 40, 330, "Product", product, 3, nullptr);
  // The boxes have to exist before they are linked by id, parent first: Customer (10001) is the
  // parent of Order (10002). The pair (-1, -1) asks for automatic placing.
  DiagramAddRelationship(canvas, 1, -1, -1, 10001, 10002);
  DiagramAddRelationship(canvas, 2, -1, -1, 10002, 10003);
  DiagramAddRelationship(canvas, 3, -1, -1, 10004, 10003);
  // The same id at both ends makes the self-join of Product.
  DiagramAddRelationship(canvas, 4, -1, -1, 10004, 10004);
  // With wParam 1 the canvas is cleared and every line drawn. SendMessage returns only after that
  // is handled, so it precedes the grab.
  SendMessage(canvas, DGM_REDRAWLINES, 1, 0);
  const cWindowImage picture = GrabWindow(canvas);
  if (!picture.SavePng(out)) {
    std::fprintf(stderr, "diagram_demo: cannot write %s\n", out);
    return 1;
  }
  std::printf("wrote %s (%d x %d)\n", out, picture.width, picture.height);
  // Destroying the main window destroys its child windows too, and each box and node frees its own
  // record on WM_DESTROY.
  DestroyWindow(main);
  PumpMessages();
  return 0;
}
