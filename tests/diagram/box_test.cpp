// Entity boxes: blocks and their limits, the size formulas, the painted frame and separators,
// pressing, dragging with its clamp and automatic scrolling, and claimed presses.
#include "tests/diagram/diagram_fixture.h"

namespace {

// The suite adds nothing to DiagramTest. The separate name groups the box tests and keeps them
// apart from the canvas ones.
class BoxTest : public DiagramTest {};

// The width is the text plus 8, with a floor of 24: the empty title would give 0 + 8 = 8 and is
// raised to 24. The height comes from the font by way of "Rp", not from the title, so the empty
// title still gets a full line. The window rectangle is compared too, because the recorded size
// and the real window must agree.
TEST_F(BoxTest, ATitleOnlyBoxIsTheTextWidthPlus8AndTheLineHeightPlus8) {
  struct {
    const char* title;
  } rows[] = {{"Customer order line"}, {"W"}, {""}};
  const LOGFONT lf = Font(12, true);
  int id = 10001;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.title);
    TitledBox(id, 10, 10, row.title);
    const SIZE text = Measure(row.title, lf);
    const SIZE rp = Measure("Rp", lf);
    EXPECT_EQ(Obj(id)->width, std::max(24, static_cast<int>(text.cx) + 8));
    EXPECT_EQ(Obj(id)->height, rp.cy + 8);
    const RECT r = WindowRect(id);
    EXPECT_EQ(r.right - r.left, Obj(id)->width);
    EXPECT_EQ(r.bottom - r.top, Obj(id)->height);
    ++id;
  }
}

// The 20 extra pixels are 8 for the frame, as in a box with one block, plus 6 for each of the two
// gaps between three blocks. Each gap holds 2 pixels of space, a 2-pixel separator and 2 more
// pixels of space.
TEST_F(BoxTest, TitleRowsAndDescriptionAddUpWith20PixelsOfFrameAndSeparators) {
  const LOGFONT title = Font(12, true), rows = Font(9), text = Font(11);
  DiagramAddBox(canvas, 1, 0, 0, 0xFFFFFF);
  int b = DiagramAddBlock(canvas, 1, BLOCK_LINES, 1, DT_CENTER, &title, 0);
  DiagramAddTextLine(canvas, 1, b, "T");
  b = DiagramAddBlock(canvas, 1, BLOCK_ROWS, 3, 0, &rows, 0);
  for (const char* r : {"A", "B", "C"}) DiagramAddIconRow(canvas, 1, b, r, 0, ICON_KEY);
  b = DiagramAddBlock(canvas, 1, BLOCK_TEXT, 1, 0, &text, 0);
  const char* description = "one two three four five six seven eight nine ten eleven twelve";
  DiagramSetBlockText(canvas, 1, b, description);
  DiagramFitBox(canvas, 1);
  const cEntityBox* box = Box(1);
  EXPECT_EQ(box->width, 108) << "the description's 100 pixels are the widest";
  // A row is at least 10 pixels high even in a smaller font, which leaves room for the icon that
  // is centred on the row by starting 5 pixels above its middle.
  const int rowHeight = std::max(10, static_cast<int>(Measure("Rp", rows).cy));
  EXPECT_EQ(box->blocks[1]->lineHeight, rowHeight);
  // The description wraps in the block's width of 100.
  HDC dc = GetDC(canvas);
  HFONT f = CreateFontIndirect(&text);
  HGDIOBJ old = SelectObject(dc, f);
  RECT r{0, 0, 100, 0};
  // DT_CALCRECT measures without drawing and returns the height of the text wrapped at 100 pixels,
  // so the expected value comes from the same GDI rules as a real drawing in that font.
  const int textHeight = DrawText(dc, description, -1, &r, DT_CALCRECT | DT_WORDBREAK);
  // The old font goes back in before the delete, since GDI must not delete a font that is still
  // selected into a device context.
  SelectObject(dc, old);
  DeleteObject(f);
  ReleaseDC(canvas, dc);
  // This guards the test itself: if the description fitted on one line, the height check below
  // would pass without any wrapping.
  EXPECT_GT(textHeight, Measure("Rp", text).cy) << "more than one line";
  EXPECT_EQ(box->height, Measure("Rp", title).cy + 3 * rowHeight + textHeight + 20);
}

// Box 1 checks the lower limits and box 2 the upper ones, 300 wide and 1600 high. With no blocks
// the height formula gives 8 + 6 * (0 - 1) = 2, which becomes 16.
TEST_F(BoxTest, SizesAreClampedAndBlockWidthsFollowTheBox) {
  const LOGFONT lf = Font(11);
  DiagramAddBox(canvas, 1, 0, 0, 0xFFFFFF);
  DiagramFitBox(canvas, 1);
  EXPECT_EQ(Obj(1)->width, 24) << "16 + 8 with no blocks";
  EXPECT_EQ(Obj(1)->height, 16) << "2 pixels raised to the minimum";

  DiagramAddBox(canvas, 2, 0, 100, 0xFFFFFF);
  const int b = DiagramAddBlock(canvas, 2, BLOCK_ROWS, 200, 0, &lf, 0);
  std::string wide(120, 'W');
  // Without this check, a narrow font could leave the text below 300 and the width limit would go
  // untested.
  ASSERT_GT(Measure(wide.c_str(), lf).cx, 300);
  DiagramAddIconRow(canvas, 2, b, wide.c_str(), 0, ICON_NONE);
  // With the wide row above, these 199 fill the block's capacity of 200 exactly, so none is
  // dropped and the full count enters the height.
  for (int i = 0; i < 199; ++i) DiagramAddIconRow(canvas, 2, b, "x", 0, ICON_NOT_NULL);
  DiagramFitBox(canvas, 2);
  EXPECT_EQ(Obj(2)->width, 300);
  // The block gets the clamped width less the 8 pixels of frame, 300 - 8 = 292, not the width its
  // text asked for.
  EXPECT_EQ(Box(2)->blocks[0]->width, 292);
  // Any line height of 8 or more reaches the limit: 200 * 8 + 8 = 1608, cut to 1600.
  EXPECT_EQ(Obj(2)->height, std::min(1600, 200 * Box(2)->blocks[0]->lineHeight + 8));
}

// Refusals come in three forms: DIAGRAM_BLOCK_NONE when a block cannot be added, a silent drop
// when a line is too many or of the wrong kind, and 0 when the id does not belong to a box.
TEST_F(BoxTest, BlocksRefuseWhatTheyCannotHold) {
  const LOGFONT lf = Font(11);
  DiagramAddBox(canvas, 1, 0, 0, 0xFFFFFF);
  for (int i = 0; i < BOX_MAX_BLOCKS; ++i)
    EXPECT_EQ(DiagramAddBlock(canvas, 1, BLOCK_LINES, 2, 0, &lf, 0), i);
  EXPECT_EQ(DiagramAddBlock(canvas, 1, BLOCK_LINES, 2, 0, &lf, 0), DIAGRAM_BLOCK_NONE);
  // A refused block's index makes later additions no-ops that still succeed.
  EXPECT_EQ(DiagramAddTextLine(canvas, 1, DIAGRAM_BLOCK_NONE, "x"), 1);
  for (const char* line : {"a", "b", "c"}) DiagramAddTextLine(canvas, 1, 0, line);
  EXPECT_EQ(Box(1)->blocks[0]->count, 2) << "lines beyond the capacity are dropped";
  // Rows and text are meant for other kinds of block, so both calls leave the count of this
  // BLOCK_LINES block at 0.
  DiagramAddIconRow(canvas, 1, 1, "row on a lines block", 0, ICON_KEY);
  DiagramSetBlockText(canvas, 1, 1, "text on a lines block");
  EXPECT_EQ(Box(1)->blocks[1]->count, 0);

  struct {
    const char* name;
    int id;
  } missing[] = {{"unknown id", 99}, {"a node's id", 5}};
  // The node must exist before the loop runs. Id 5 is then found in the object table but is no
  // box, which is a different path from id 99, which is not found at all.
  DiagramAddRelationship(canvas, 5, 100, 100, 1, 1);
  for (const auto& m : missing) {
    SCOPED_TRACE(m.name);
    EXPECT_EQ(DiagramAddBlock(canvas, m.id, BLOCK_LINES, 1, 0, &lf, 0), DIAGRAM_BLOCK_NONE);
    EXPECT_EQ(DiagramAddTextLine(canvas, m.id, 0, "x"), 0);
    EXPECT_EQ(DiagramAddIconRow(canvas, m.id, 0, "x", 0, 1), 0);
    EXPECT_EQ(DiagramSetBlockText(canvas, m.id, 0, "x"), 0);
    EXPECT_EQ(DiagramFitBox(canvas, m.id), 0);
    EXPECT_EQ(DiagramClearBox(canvas, m.id), 0);
  }
  // Clearing frees the block slots but keeps the box, so the box that was full a moment ago
  // accepts a block again, numbered from 0.
  EXPECT_EQ(DiagramClearBox(canvas, 1), 1);
  EXPECT_EQ(Box(1)->blockCount, 0);
  EXPECT_EQ(DiagramAddBlock(canvas, 1, BLOCK_TEXT, 1, 0, &lf, 0), 0);
}

// The pixels are checked from the outside in: a black outline, then the bevel ring one pixel in,
// then the fill from two pixels in. Coordinates given to the lambda are relative to the box, whose
// corner is at (40, 30) on the canvas.
TEST_F(BoxTest, TheFrameIsBlackWithAWhiteAndGreyBevelAndBlocksAreEtchedApart) {
  const LOGFONT lf = Font(11);
  DiagramAddBox(canvas, 1, 40, 30, 0xFFFF80);  // light yellow
  int b = DiagramAddBlock(canvas, 1, BLOCK_LINES, 1, DT_CENTER, &lf, 0);
  DiagramAddTextLine(canvas, 1, b, "Title");
  b = DiagramAddBlock(canvas, 1, BLOCK_LINES, 1, DT_LEFT, &lf, 0);
  // The empty line leaves the second block without glyphs, so no text can disturb the pixels
  // sampled below the separator.
  DiagramAddTextLine(canvas, 1, b, "");
  DiagramFitBox(canvas, 1);
  const cEntityBox* box = Box(1);
  const int w = box->width, h = box->height;
  const cTestImage img = GrabWindow(canvas);
  auto at = [&](int x, int y) { return img.At(40 + x, 30 + y); };
  const COLORREF black = RGB(0, 0, 0), white = RGB(255, 255, 255), grey = RGB(128, 128, 128);
  const COLORREF fill = ColourFromRgb(0xFFFF80);
  // This pins the conversion on its own. Red and blue differ in 0xFFFF80, so a missing swap would
  // give RGB(0x80, 0xFF, 0xFF) and fail here.
  EXPECT_EQ(fill, RGB(0xFF, 0xFF, 0x80));
  for (int x : {0, w / 2, w - 1}) {
    EXPECT_EQ(at(x, 0), black);
    EXPECT_EQ(at(x, h - 1), black);
  }
  for (int y : {0, h / 2, h - 1}) {
    EXPECT_EQ(at(0, y), black);
    EXPECT_EQ(at(w - 1, y), black);
  }
  EXPECT_EQ(at(1, 1), white);
  EXPECT_EQ(at(w - 2, 1), white) << "the white top ends one short of the outline";
  // White takes the lower left and upper right corners of the bevel ring, so the grey bottom and
  // right edges begin at 2 instead of 1.
  EXPECT_EQ(at(1, h - 2), white);
  EXPECT_EQ(at(2, h - 2), grey);
  EXPECT_EQ(at(w - 2, h - 2), grey);
  EXPECT_EQ(at(w - 2, 2), grey);
  EXPECT_EQ(at(2, 2), fill);
  EXPECT_EQ(at(w - 3, h - 3), fill);
  // The separator lies right after the first block and its 2-pixel gap.
  const int sep = 4 + box->blocks[0]->height + 2;
  // The samples run from 2 to w - 3, the full width inside the bevel. Fill on both sides shows
  // that the separator is exactly two pixels thick, grey above white.
  for (int x : {2, w / 2, w - 3}) {
    EXPECT_EQ(at(x, sep), grey) << x;
    EXPECT_EQ(at(x, sep + 1), white) << x;
    EXPECT_EQ(at(x, sep - 1), fill) << x;
    EXPECT_EQ(at(x, sep + 2), fill) << x;
  }
  EXPECT_EQ(img.At(40 + w, 30 + h / 2), white) << "the canvas beside the box";
}

// The key and the badge are recognised by single pixels at fixed places in their icons, so a
// change to either icon's artwork needs new coordinates here.
TEST_F(BoxTest, RowsShowTheirIconAtTheLeftAndTheirTextInTheirOwnColour) {
  const LOGFONT lf = Font(12);
  DiagramAddBox(canvas, 1, 20, 20, 0xFFFFFF);
  const int b = DiagramAddBlock(canvas, 1, BLOCK_ROWS, 3, 0, &lf, 0);
  DiagramAddIconRow(canvas, 1, b, "KEY_COLUMN", 0x0000FF, ICON_KEY);
  DiagramAddIconRow(canvas, 1, b, "NOT_NULL", 0x0000FF, ICON_NOT_NULL);
  DiagramAddIconRow(canvas, 1, b, "PLAIN", 0x0000FF, ICON_NONE);
  DiagramFitBox(canvas, 1);
  const int lh = Box(1)->blocks[0]->lineHeight;
  const cTestImage img = GrabWindow(canvas);
  // Each icon's top-left corner lies at (4, row top + line height / 2 - 5) inside the box.
  const int x0 = 20 + 4, key = 20 + 4 + lh / 2 - 5, nn = key + lh;
  EXPECT_EQ(img.At(x0 + 2, key), RGB(0, 0, 0)) << "the key's outline";
  EXPECT_EQ(img.At(x0 + 2, key + 1), RGB(255, 204, 0)) << "the key's gold";
  EXPECT_EQ(img.At(x0, nn), RGB(0, 0, 0)) << "the badge's frame";
  EXPECT_EQ(img.At(x0 + 2, nn + 2), RGB(192, 0, 0)) << "an N";
  // The third row's icon column must stay blank rather than close up to the left. ASSERT_EQ stops
  // at the first wrong pixel, which avoids hundreds of failures for one cause.
  for (int y = nn + lh; y < nn + 2 * lh; ++y)
    for (int x = x0; x < x0 + 16; ++x) ASSERT_EQ(img.At(x, y), RGB(255, 255, 255)) << "no icon";
  // Row text is drawn from x + 20 in blue (0x0000FF converted).
  bool blue = false;
  for (int y = 20 + 4; y < 20 + 4 + lh; ++y)
    for (int x = x0 + 20; x < x0 + 60; ++x) {
      const COLORREF c = img.At(x, y);
      // Glyph edges may be blended with the background, so one clearly blue pixel is enough. White
      // fails on its red and green, black fails on its blue, and text with red and blue swapped
      // fails as well.
      blue |= GetBValue(c) > 128 && GetRValue(c) < 100 && GetGValue(c) < 100;
    }
  EXPECT_TRUE(blue);
}

TEST_F(BoxTest, SetFillColourRepaintsTheBox) {
  TitledBox(1, 10, 10);
  SetFillColour(Obj(1), 0xFF0000);
  // The point (12, 12) is two pixels in from the box's corner at (10, 10), the first one past the
  // outline and the bevel, so it shows plain fill.
  EXPECT_EQ(GrabWindow(canvas).At(12, 12), RGB(255, 0, 0));
}

// The drag keeps the grip point under the pointer. A press at (35, 45) on a box at (30, 40) grips
// it at (5, 5), so a move to (60, 95) puts the box at (55, 90), and a move to (-200, -300) would
// give negative values, which are held at 0.
TEST_F(BoxTest, APressReportsTheClickRaisesTheBoxAndADragMovesItClampedAt0) {
  TitledBox(1, 30, 40);
  TitledBox(2, 30, 40);  // covers box 1
  TestMouse(canvas, TEST_LEFT_DOWN, 35, 45);
  ASSERT_EQ(NoticesOf(DGM_OBJECTCLICK).size(), 1u);
  EXPECT_EQ(NoticesOf(DGM_OBJECTCLICK)[0].wParam, 2u);
  EXPECT_EQ(NoticesOf(DGM_OBJECTCLICK)[0].x, 5);
  EXPECT_EQ(NoticesOf(DGM_OBJECTCLICK)[0].y, 5);
  // Capture keeps the moves coming to the box when the pointer leaves it, which the move to (-200,
  // -300) below depends on.
  EXPECT_EQ(GetCapture(), Obj(2)->window);
  TestMouse(canvas, TEST_MOVE, 60, 95);
  EXPECT_EQ(Obj(2)->x, 55);
  EXPECT_EQ(Obj(2)->y, 90);
  EXPECT_EQ(WindowRect(2).left, 55);
  TestMouse(canvas, TEST_MOVE, -200, -300);
  EXPECT_EQ(Obj(2)->x, 0);
  EXPECT_EQ(Obj(2)->y, 0);
  TestMouse(canvas, TEST_LEFT_UP, -200, -300);
  EXPECT_EQ(GetCapture(), nullptr);
  auto moved = NoticesOf(DGM_OBJECTMOVED);
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(moved[0].wParam, 2u);
  EXPECT_EQ(moved[0].x, 0);
  EXPECT_EQ(moved[0].y, 0);
  // The next press lands on box 1, now uncovered; press and release report the same place.
  Notices().clear();
  // A press and release with no move between them still sends DGM_OBJECTMOVED, so a receiver must
  // be ready for a position that has not changed.
  TestMouse(canvas, TEST_LEFT_DOWN, 35, 45);
  TestMouse(canvas, TEST_LEFT_UP, 35, 45);
  ASSERT_EQ(NoticesOf(DGM_OBJECTMOVED).size(), 1u);
  EXPECT_EQ(NoticesOf(DGM_OBJECTMOVED)[0].wParam, 1u);
  EXPECT_EQ(NoticesOf(DGM_OBJECTMOVED)[0].x, 30);
  EXPECT_EQ(NoticesOf(DGM_OBJECTMOVED)[0].y, 40);
}

TEST_F(BoxTest, AClaimedPressStartsNoDrag) {
  TitledBox(1, 30, 40);
  // The parent's reply to the click notice decides whether a drag begins; a reply of 1 claims the
  // press.
  ClaimReply() = 1;
  TestMouse(canvas, TEST_LEFT_DOWN, 35, 45);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(DiagramDragState(), DRAG_NONE);
  TestMouse(canvas, TEST_MOVE, 100, 100);
  // Without capture, the move above need not reach the box, so this one is sent straight to its
  // window to show that the box itself ignores it.
  SendMessage(Obj(1)->window, WM_MOUSEMOVE, 0, MAKELPARAM(70, 70));
  TestMouse(canvas, TEST_LEFT_UP, 100, 100);
  EXPECT_EQ(Obj(1)->x, 30);
  EXPECT_EQ(Obj(1)->y, 40);
  EXPECT_EQ(NoticesOf(DGM_OBJECTCLICK).size(), 1u);
  EXPECT_TRUE(NoticesOf(DGM_OBJECTMOVED).empty());
}

// The notice carries the point relative to the box: (33 - 30, 47 - 40) = (3, 7). It is the single
// notice sent, and no capture follows, so a right press starts no drag.
TEST_F(BoxTest, ARightPressReportsThePointInTheBox) {
  TitledBox(1, 30, 40);
  TestMouse(canvas, TEST_RIGHT_DOWN, 33, 47);
  ASSERT_EQ(Notices().size(), 1u);
  EXPECT_EQ(Notices()[0].msg, DGM_OBJECTRCLICK);
  EXPECT_EQ(Notices()[0].wParam, 1u);
  EXPECT_EQ(Notices()[0].x, 3);
  EXPECT_EQ(Notices()[0].y, 7);
  EXPECT_EQ(GetCapture(), nullptr);
}

// More objects mean fewer moves for each scroll step: 10 moves make 2 steps with 5 objects (one in
// five), 9 make 3 with 30 (one in three), and 10 make 10 with 50.
TEST_F(BoxTest, TheCanvasScrollsUnderADraggedBoxAtAPaceSetByTheObjectCount) {
  struct {
    int objects, moves, steps;
  } rows[] = {{5, 10, 2}, {30, 9, 3}, {50, 10, 10}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.objects);
    for (int i = 0; i < row.objects; ++i) DiagramAddBox(canvas, 100 + i, 2000 + i * 60, 2000, 0);
    // One scroll unit is 20 pixels, so the offsets are 100 * 20 = 2000 and 95 * 20 = 1900, which
    // bring the box at (2000, 2000) to (0, 100) in the window.
    SendMessage(canvas, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 100), 0);
    SendMessage(canvas, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 95), 0);
    // Box 100 is at window (0, 100); press inside it and hold the pointer left of the canvas.
    TestMouse(canvas, TEST_LEFT_DOWN, 10, 110);
    for (int m = 0; m < row.moves; ++m) TestMouse(canvas, TEST_MOVE, -10, 110);
    TestMouse(canvas, TEST_LEFT_UP, -10, 110);
    EXPECT_EQ(panel->horizontalPosition, 100 - row.steps);
    EXPECT_EQ(panel->verticalPosition, 95) << "left comes before up";
    EXPECT_EQ(WindowRect(100).left, Obj(100)->x - panel->offsetX);
    // The pace depends on the object count, so leftovers would spoil the next row: 5 old boxes
    // would turn its 30 into 35.
    for (int i = 0; i < row.objects; ++i) DiagramRemoveObject(canvas, 100 + i);
    ResetScroll(canvas);
  }
}

// The removal happens with the button still down. Both the drag state and the capture must be
// released, or later mouse input would belong to a box that no longer exists.
TEST_F(BoxTest, RemovingTheDraggedBoxEndsTheDrag) {
  TitledBox(1, 30, 40);
  TestMouse(canvas, TEST_LEFT_DOWN, 35, 45);
  EXPECT_EQ(DiagramDragState(), DRAG_MOVING);
  DiagramRemoveObject(canvas, 1);
  EXPECT_EQ(DiagramDragState(), DRAG_NONE);
  EXPECT_EQ(GetCapture(), nullptr);
}

}  // namespace
