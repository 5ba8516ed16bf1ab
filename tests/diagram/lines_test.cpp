// Relationship nodes and lines: sides and spreading, self-joins, automatic placement, the
// 20-link limit and the undoing of a failed linking, removal, dragging, and the drawn lines.
#include "tests/diagram/diagram_fixture.h"

namespace {

// Each test builds boxes on the fixture's canvas, links them through relationship nodes, and
// checks the result twice: first in the link records (side, attach point, link count), then in
// pixels read from a grabbed picture of the canvas. Attach points are relative to the box, so
// tests add the box's position to find the pixel to read. Passing -1, -1 as a node's position asks
// for automatic placement, which sends DGM_OBJECTMOVED; explicit coordinates send nothing. Tests
// that count notices therefore have to include or clear those sent while setting up.
class LinesTest : public DiagramTest {
 protected:
  // White is the canvas background the fixture passes to DiagramCreate; black is the colour the
  // lines are expected in.
  const COLORREF black = RGB(0, 0, 0), white = RGB(255, 255, 255);
};

TEST_F(LinesTest, AChildStraightBelowItsParentIsEnteredFromTheTopWithTheArrowhead) {
  TitledBox(10001, 100, 50, "Parent");
  TitledBox(10002, 100, 250, "Parent");
  const int w = Obj(10001)->width, h = Obj(10001)->height;
  ASSERT_EQ(DiagramAddRelationship(canvas, 1, -1, -1, 10001, 10002), 1);
  // Placed half-way and reported before the call returned.
  auto moved = NoticesOf(DGM_OBJECTMOVED);
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(moved[0].wParam, 1u);
  EXPECT_EQ(moved[0].x, 100 + w / 2 - 5);
  // The node's centre is half-way between the two box centres, and 5 is taken off to get its
  // top-left corner. Both boxes have the same title and so the same h: with h = 20 the centres lie
  // at 60 and 260, and the node's y is 160 - 5 = 155.
  EXPECT_EQ(moved[0].y, (50 + h / 2 + 250 + h / 2) / 2 - 5);
  EXPECT_EQ(WindowRect(1).left, moved[0].x);

  const cLink* parentEnd = Obj(10001)->links[0];
  const cLink* childEnd = Obj(10002)->links[0];
  EXPECT_EQ(parentEnd->role, LINK_PARENT);
  EXPECT_EQ(parentEnd->side, 'D');
  EXPECT_EQ(parentEnd->attachX, w / 2);
  // End points lie one pixel outside the box: h is the first row below the bottom edge, and -1,
  // checked below for the child, is the row above the top edge.
  EXPECT_EQ(parentEnd->attachY, h);
  EXPECT_EQ(childEnd->role, LINK_CHILD);
  EXPECT_EQ(childEnd->side, 'U');
  EXPECT_EQ(childEnd->attachY, -1);
  // At the node's own end no side is chosen: the link is marked 'X' and attaches at the middle,
  // the same 5 that placement subtracts.
  EXPECT_EQ(Obj(1)->links[0]->side, 'X');
  EXPECT_EQ(Obj(1)->links[0]->attachX, 5);

  const cTestImage img = GrabWindow(canvas);
  const int ex = 100 + w / 2, ey = 249;  // one pixel above the child's top edge
  for (int k = 0; k <= 4; ++k) {
    EXPECT_EQ(img.At(ex - k, ey - k), black) << "left stroke " << k;
    EXPECT_EQ(img.At(ex + k, ey - k), black) << "right stroke " << k;
  }
  EXPECT_EQ(img.At(ex - 5, ey - 5), white) << "strokes leave out their tips";
  EXPECT_EQ(img.At(ex + 5, ey - 5), white);
  // No arrowhead at the parent's end, whose end point itself is left out.
  const int py = 50 + h;
  EXPECT_EQ(img.At(ex, py), white);
  EXPECT_EQ(img.At(ex, py + 1), black);
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(img.At(ex - k, py + k), white) << k;
    EXPECT_EQ(img.At(ex + k, py + k), white) << k;
  }
}

TEST_F(LinesTest, ALineEntersItsSidePerpendicularOverItsLast10Pixels) {
  TitledBox(10001, 100, 50, "Parent");
  TitledBox(10002, 250, 250, "Parent");
  DiagramAddRelationship(canvas, 1, -1, -1, 10001, 10002);
  const cDiagramObject* child = Obj(10002);
  const cLink* end = child->links[0];
  ASSERT_EQ(end->side, 'U');
  const int ex = child->x + end->attachX, ey = child->y + end->attachY;
  const cTestImage img = GrabWindow(canvas);
  for (int k = 0; k <= 10; ++k) EXPECT_EQ(img.At(ex, ey - k), black) << k;
  EXPECT_EQ(img.At(ex - 1, ey - 1), black) << "the arrowhead's first pixels";
  // At height k the arrowhead's strokes stand k pixels either side of the line, so from 3 upwards
  // the columns next to the line are free of them and show its width.
  for (int k : {3, 6, 9}) {
    EXPECT_EQ(img.At(ex - 1, ey - k), white) << "one pixel wide, straight " << k;
    EXPECT_EQ(img.At(ex + 1, ey - k), white) << k;
  }
  EXPECT_EQ(img.At(ex, ey - 14), white) << "before the last 10 pixels the line comes slanting";
}

TEST_F(LinesTest, LinesOnOneSideAreSpreadInTheOrderOfTheirNodes) {
  DiagramAddBox(canvas, 10001, 0, 200, 0xFFFFFF);
  DiagramAddBox(canvas, 10002, 0, 1000, 0xFFFFFF);
  // Resized before any link exists, so that the ends are chosen against a side 400 pixels wide.
  Shape(10001, 0, 200, 400, 50);
  DiagramAddRelationship(canvas, 1, 295, 45, 10001, 10002);
  DiagramAddRelationship(canvas, 2, 95, 45, 10001, 10002);
  DiagramAddRelationship(canvas, 3, 195, 45, 10001, 10002);
  EXPECT_TRUE(NoticesOf(DGM_OBJECTMOVED).empty()) << "explicit positions are not reported";
  const cDiagramObject* box = Obj(10001);
  ASSERT_EQ(box->linkCount, 3);
  // Three ends divide the 400 pixels into four parts, giving 100, 200 and 300. The nodes' centres
  // are at x 300, 100 and 200, so the first link created gets the rightmost place. The links array
  // keeps the order of creation; only the attach points follow the nodes.
  const int expectedX[] = {300, 100, 200};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(box->links[i]->side, 'U') << i;
    EXPECT_EQ(box->links[i]->attachY, -1) << i;
    EXPECT_EQ(box->links[i]->attachX, expectedX[i]) << i;
  }
}

TEST_F(LinesTest, ASelfJoinIsPlacedBesideItsBoxWithBothEndsOnTheRight) {
  DiagramAddBox(canvas, 10001, 200, 100, 0xFFFFFF);
  Shape(10001, 200, 100, 100, 60);
  ASSERT_EQ(DiagramAddRelationship(canvas, 7, -1, -1, 10001, 10001), 1);
  const cDiagramObject* node = Obj(7);
  // The node goes 10 pixels past the right edge, 200 + 100 + 10, and level with the middle of the
  // box, 100 + 60 / 2.
  EXPECT_EQ(node->x, 310);
  EXPECT_EQ(node->y, 130);
  auto moved = NoticesOf(DGM_OBJECTMOVED);
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(moved[0].x, 310);
  EXPECT_EQ(moved[0].y, 130);
  const cDiagramObject* box = Obj(10001);
  ASSERT_EQ(box->linkCount, 2);
  EXPECT_EQ(box->links[0]->role, LINK_PARENT);
  EXPECT_EQ(box->links[0]->side, 'R');
  EXPECT_EQ(box->links[0]->attachX, 100);
  // Two ends on a side 60 high divide it into thirds, at 20 and 40, with the parent's end above
  // the child's.
  EXPECT_EQ(box->links[0]->attachY, 20);
  EXPECT_EQ(box->links[1]->role, LINK_CHILD);
  EXPECT_EQ(box->links[1]->side, 'R');
  EXPECT_EQ(box->links[1]->attachY, 40);

  const cTestImage img = GrabWindow(canvas);
  // The child's end (300, 140) has the strokes opening to the right; the parent's (300, 120) not.
  EXPECT_EQ(img.At(301, 140), black);
  EXPECT_EQ(img.At(303, 137), black);
  EXPECT_EQ(img.At(303, 143), black);
  EXPECT_EQ(img.At(301, 120), black);
  EXPECT_EQ(img.At(303, 118), white);
  EXPECT_EQ(img.At(303, 122), white);
}

TEST_F(LinesTest, AnAutomaticNodeMovesOutOfEveryObjectThatCoversIt) {
  for (int id : {10001, 10002, 10003, 10004}) DiagramAddBox(canvas, id, 0, 0, 0xFFFFFF);
  Shape(10001, 0, 0, 100, 40);
  Shape(10002, 400, 0, 100, 40);
  Shape(10003, 200, 0, 100, 100);  // covers the half-way point (245, 15)
  Shape(10004, 290, 90, 50, 50);   // covers the first way out, (300, 100)
  DiagramAddRelationship(canvas, 1, -1, -1, 10001, 10002);
  // Each covering object pushes the node to its own bottom-right corner: (245, 15) goes to (200 +
  // 100, 0 + 100), and (300, 100) to (290 + 50, 90 + 50). Only the final place is reported, hence
  // the single notice below.
  EXPECT_EQ(Obj(1)->x, 340);
  EXPECT_EQ(Obj(1)->y, 140);
  ASSERT_EQ(NoticesOf(DGM_OBJECTMOVED).size(), 1u);
  EXPECT_EQ(NoticesOf(DGM_OBJECTMOVED)[0].x, 340);
}

TEST_F(LinesTest, AnObjectRefusesA21stLinkAndAFailedLinkingIsUndone) {
  int next = 10001;
  auto box = [&]() {
    // Spreads the boxes over a grid with 60-pixel steps, 20 to a row: 10001 lands at (60, 0) and
    // 10020 at (0, 60). No box starts at the origin, which the unlinked nodes at the end of the
    // test need.
    DiagramAddBox(canvas, next, (next % 20) * 60, (next / 20 % 20) * 60, 0xFFFFFF);
    return next++;
  };
  const int full = box();
  int rel = 1;
  for (int i = 0; i < OBJECT_MAX_LINKS; ++i)
    DiagramAddRelationship(canvas, rel++, 2000, 2000, full, box());
  ASSERT_EQ(Obj(full)->linkCount, 20);

  struct {
    const char* name;
    int parent, child;
  } rows[] = {{"parent full", full, box()}, {"child full", box(), full}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const int id = rel++;
    // The call still returns 1, because the node itself is created even when its lines are not.
    EXPECT_EQ(DiagramAddRelationship(canvas, id, 2000, 2000, row.parent, row.child), 1);
    EXPECT_EQ(Obj(id)->linkCount, 0) << "no lines at all";
    EXPECT_EQ(Obj(row.parent)->linkCount, row.parent == full ? 20 : 0);
    EXPECT_EQ(Obj(row.child)->linkCount, row.child == full ? 20 : 0);
  }

  const int almost = box();
  for (int i = 0; i < OBJECT_MAX_LINKS - 1; ++i)
    DiagramAddRelationship(canvas, rel++, 2000, 2000, almost, box());
  // A self-join needs two free places and only one is left. rel is not advanced here, so the
  // checks below can find this node by it.
  DiagramAddRelationship(canvas, rel, -1, -1, almost, almost);
  EXPECT_EQ(Obj(almost)->linkCount, 19) << "the self-join's parent end was taken back";
  EXPECT_EQ(Obj(rel)->linkCount, 0);
  EXPECT_EQ(Obj(rel)->x, 0) << "an unlinked node stays at the origin, never negative";
  EXPECT_EQ(Obj(rel)->y, 0);

  EXPECT_EQ(DiagramAddRelationship(canvas, 999, -1, -1, 10001, 55), 1) << "a missing box";
  EXPECT_EQ(Obj(999)->linkCount, 0);
  // The unlinked node above occupies (0, 0) and is 10 pixels wide, so this one is pushed from the
  // origin to x = 10.
  EXPECT_EQ(Obj(999)->x, 10) << "moved out of the other unlinked node";
}

TEST_F(LinesTest, RemovingANodeLeavesBothBoxesAndTheirOtherLines) {
  TitledBox(10001, 20, 20, "Parent");
  TitledBox(10002, 20, 220, "Parent");
  DiagramAddRelationship(canvas, 1, 40, 140, 10001, 10002);
  DiagramAddRelationship(canvas, 2, 150, 140, 10001, 10002);
  const int w = Obj(10001)->width, h = Obj(10001)->height;
  // Five pixels out is inside the 10-pixel straight stretch, so the column depends only on the
  // attach point and not on where the node lies.
  const int below = 20 + h + 5;  // on the perpendicular part under the parent
  cTestImage img = GrabWindow(canvas);
  EXPECT_EQ(img.At(20 + w / 3, below), black);
  EXPECT_EQ(img.At(20 + 2 * (w / 3), below), black);

  EXPECT_EQ(DiagramRemoveObject(canvas, 1), 1);
  // The two boxes and node 2 remain.
  EXPECT_EQ(panel->count, 3);
  EXPECT_EQ(Obj(10001)->linkCount, 1);
  EXPECT_EQ(Obj(10002)->linkCount, 1);
  // With two ends the places were w / 3 and 2 * (w / 3); a single end takes the middle.
  EXPECT_EQ(Obj(10001)->links[0]->attachX, w / 2) << "the remaining end is re-chosen";
  img = GrabWindow(canvas);
  EXPECT_EQ(img.At(20 + w / 3, below), white);
  EXPECT_EQ(img.At(20 + w / 2, below), black);
  const POINT out = OutFromEnd(10002, 0, 3);
  EXPECT_EQ(img.At(out.x, out.y), black) << "the child's line stays";
}

TEST_F(LinesTest, RemovingABoxLeavesItsNodesWithTheirOtherLine) {
  TitledBox(10001, 20, 20, "Parent");
  TitledBox(10002, 20, 220, "Parent");
  DiagramAddRelationship(canvas, 1, -1, -1, 10001, 10002);
  EXPECT_EQ(DiagramRemoveObject(canvas, 10001), 1);
  ASSERT_EQ(Obj(1)->linkCount, 1);
  // The surviving link is found at index 0 once the removed box's link is gone.
  EXPECT_EQ(Obj(1)->links[0]->other, Obj(10002));
  const POINT out = OutFromEnd(10002, 0, 3);
  EXPECT_EQ(GrabWindow(canvas).At(out.x, out.y), black);
}

TEST_F(LinesTest, DraggingANodeRechoosesTheSidesAtBothBoxes) {
  TitledBox(10001, 20, 20, "A");
  TitledBox(10002, 300, 20, "B");
  DiagramAddRelationship(canvas, 1, -1, -1, 10001, 10002);
  EXPECT_EQ(Obj(10001)->links[0]->side, 'R');
  EXPECT_EQ(Obj(10002)->links[0]->side, 'L');
  const int nx = Obj(1)->x, ny = Obj(1)->y;
  // The press is 5 pixels inside the node, and that grip is kept during the drag, so moving the
  // mouse down 200 moves the node down 200.
  TestMouse(canvas, TEST_LEFT_DOWN, nx + 5, ny + 5);
  TestMouse(canvas, TEST_MOVE, nx + 5, ny + 205);
  TestMouse(canvas, TEST_LEFT_UP, nx + 5, ny + 205);
  EXPECT_EQ(Obj(1)->y, ny + 200);
  EXPECT_EQ(Obj(10001)->links[0]->side, 'D');
  EXPECT_EQ(Obj(10002)->links[0]->side, 'D');
  auto moved = NoticesOf(DGM_OBJECTMOVED);
  // The first notice comes from the automatic placement, the second from the drop.
  ASSERT_EQ(moved.size(), 2u);
  EXPECT_EQ(moved[1].wParam, 1u);
  EXPECT_EQ(moved[1].y, ny + 200);
  // The node's own repaint draws its lines again once the drag is over.
  SendMessage(canvas, DGM_REDRAWLINES, 2, 0);
  InvalidateRect(Obj(1)->window, nullptr, TRUE);
  const POINT out = OutFromEnd(10002, 0, 5);
  EXPECT_EQ(GrabWindow(canvas).At(out.x, out.y), black);
}

TEST_F(LinesTest, CtrlDragOfABoxPlacesEachOfItsNodesOnEveryMove) {
  TitledBox(10001, 20, 20, "A");
  TitledBox(10002, 300, 20, "B");
  TitledBox(10003, 20, 240, "C");
  DiagramAddRelationship(canvas, 1, -1, -1, 10001, 10002);
  DiagramAddRelationship(canvas, 2, -1, -1, 10001, 10003);
  // Drops the two placement notices, so that the count below covers the drag alone.
  Notices().clear();
  TestMouse(canvas, TEST_LEFT_DOWN, 25, 25);
  TestMouse(canvas, TEST_MOVE, 45, 25, true);
  TestMouse(canvas, TEST_MOVE, 65, 25, true);
  // Without Ctrl the box moves on alone from x 60 to 80, and the nodes stay where the second Ctrl
  // move put them.
  TestMouse(canvas, TEST_MOVE, 85, 25, false);
  TestMouse(canvas, TEST_LEFT_UP, 85, 25);
  auto moved = NoticesOf(DGM_OBJECTMOVED);
  ASSERT_EQ(moved.size(), 5u) << "two nodes on each of two Ctrl moves, then the box";
  EXPECT_EQ(moved[0].wParam, 1u);
  EXPECT_EQ(moved[1].wParam, 2u);
  EXPECT_EQ(moved[4].wParam, 10001u);
  EXPECT_EQ(moved[4].x, 80);
  // Node 1 sits half-way between A as it was after the second Ctrl move and B.
  const cDiagramObject *a = Obj(10001), *b = Obj(10002);
  // Uses 60 and not a->x, which is 80 by now: the press was 5 pixels inside the box, so the Ctrl
  // move to 65 put its left edge at 60.
  EXPECT_EQ(Obj(1)->x, (60 + a->width / 2 + b->centreX) / 2 - 5);
  EXPECT_EQ(moved[2].x, Obj(1)->x);
}

}  // namespace
