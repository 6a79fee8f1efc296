/*
 * Checks the arithmetic that places children in a layout, using plain structs instead of scene
 * objects. The linear tests ask for totals or slots one axis at a time, where axis 0 is horizontal
 * and 1 is vertical. Insets are measured from the left or top edge. The grid test gets a pair for
 * each cell, horizontal slot first.
 */
#include "engine/UI/LayoutCalculator.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
// Sets both sizes alike, so the expected numbers hold whichever of the two the calculator reads.
LayoutChildInput Fixed(float w, float h) {
  LayoutChildInput c;
  c.sizeDelta = {w, h};
  c.preferred = {w, h};
  return c;
}
}  // namespace

TEST(LayoutCalculator, VerticalGroupWithPaddingSpacingAndCentredChildren) {
  LinearLayoutSettings s;
  s.vertical = true;
  // Left, right, top, bottom: the totals below add 10 + 20 across and 5 + 15 down.
  s.padding = {10, 20, 5, 15};
  s.spacing = 4;
  s.childAlignment = TextAnchor::UpperCenter;
  s.childControlWidth = s.childControlHeight = false;
  s.childForceExpandWidth = s.childForceExpandHeight = false;
  std::vector<LayoutChildInput> kids{Fixed(100, 50), Fixed(80, 30), Fixed(120, 40)};

  LayoutTotals ty = LayoutCalculator::LinearTotals(s, kids, 1);
  EXPECT_FLOAT_EQ(ty.preferred, 5 + 50 + 4 + 30 + 4 + 40 + 15);
  // Across the stacking direction the widest child counts, not the sum, and spacing plays no part.
  LayoutTotals tx = LayoutCalculator::LinearTotals(s, kids, 0);
  EXPECT_FLOAT_EQ(tx.preferred, 10 + 120 + 20);

  auto ys = LayoutCalculator::LinearSlots(s, kids, 1, 300);
  ASSERT_EQ(ys.size(), 3u);
  EXPECT_FLOAT_EQ(ys[0].inset, 5);
  EXPECT_FLOAT_EQ(ys[1].inset, 59);
  EXPECT_FLOAT_EQ(ys[2].inset, 93);
  EXPECT_FALSE(ys[0].controlSize);
  auto xs = LayoutCalculator::LinearSlots(s, kids, 0, 200);
  // Centred in the 170 units between the paddings.
  EXPECT_FLOAT_EQ(xs[0].inset, 45);
  EXPECT_FLOAT_EQ(xs[1].inset, 55);
  EXPECT_FLOAT_EQ(xs[2].inset, 35);

  // Lower alignment moves the whole column down by the surplus.
  s.childAlignment = TextAnchor::LowerCenter;
  ys = LayoutCalculator::LinearSlots(s, kids, 1, 300);
  EXPECT_FLOAT_EQ(ys[0].inset, 5 + (300 - 148));
}

TEST(LayoutCalculator, ControlledChildrenExpandIntoSurplusAndShrinkTowardMinimum) {
  LinearLayoutSettings s;  // horizontal, controls and expands both axes
  s.spacing = 10;
  LayoutChildInput a, b;
  a.preferred = {50, 20};
  b.preferred = {100, 30};
  std::vector<LayoutChildInput> kids{a, b};
  auto wide = LayoutCalculator::LinearSlots(s, kids, 0, 400);
  EXPECT_FLOAT_EQ(wide[0].size, 170);  // 240 surplus shared by two flexible children
  EXPECT_FLOAT_EQ(wide[1].inset, 180);
  EXPECT_FLOAT_EQ(wide[1].size, 220);
  // Preferred sizes need 160 and minimum sizes only the 10 of spacing, so 85 lies (85 - 10) / (160
  // - 10) = 0.5 of the way.
  auto narrow = LayoutCalculator::LinearSlots(s, kids, 0, 85);
  EXPECT_FLOAT_EQ(narrow[0].size, 25);  // halfway from minimum (0) to preferred
  EXPECT_FLOAT_EQ(narrow[1].inset, 35);
  EXPECT_FLOAT_EQ(narrow[1].size, 50);
  auto tall = LayoutCalculator::LinearSlots(s, kids, 1, 60);
  EXPECT_FLOAT_EQ(tall[0].size, 60);  // expanded across the row
  EXPECT_TRUE(tall[0].controlSize);
}

TEST(LayoutCalculator, GridFillsRowsFromTheStartCorner) {
  GridLayoutSettings s;
  s.cellSize = {100, 50};
  s.spacing = {10, 5};
  s.padding = {5, 0, 5, 0};
  auto cells = LayoutCalculator::GridSlots(s, 7, {330, 200});
  ASSERT_EQ(cells.size(), 7u);  // three columns fit
  // Cell 4 is column 1, row 1: 5 + 110 across and 5 + 55 down.
  EXPECT_FLOAT_EQ(cells[4].first.inset, 115);
  EXPECT_FLOAT_EQ(cells[4].second.inset, 60);
  EXPECT_FLOAT_EQ(cells[6].first.inset, 5);
  EXPECT_FLOAT_EQ(cells[6].second.inset, 115);
  EXPECT_FLOAT_EQ(cells[0].first.size, 100);
  EXPECT_FLOAT_EQ(LayoutCalculator::GridTotals(s, 7, 1, 330).preferred, 165);

  // Cell 0 now takes the last column and row of the 3 x 3 block: 5 + 2 * 110 = 225 and 5 + 2 * 55
  // = 115.
  s.startCorner = GridCorner::LowerRight;
  cells = LayoutCalculator::GridSlots(s, 7, {330, 200});
  EXPECT_FLOAT_EQ(cells[0].first.inset, 225);
  EXPECT_FLOAT_EQ(cells[0].second.inset, 115);

  s.startCorner = GridCorner::UpperLeft;
  s.startAxis = GridAxis::Vertical;
  // Two fixed rows filled downward: five cells need three columns, the last one half full.
  s.constraint = GridConstraint::FixedRowCount;
  s.constraintCount = 2;
  cells = LayoutCalculator::GridSlots(s, 5, {330, 200});
  EXPECT_FLOAT_EQ(cells[3].first.inset, 115);  // column 1, row 1
  EXPECT_FLOAT_EQ(cells[3].second.inset, 60);
  EXPECT_FLOAT_EQ(LayoutCalculator::GridTotals(s, 5, 0, 0).preferred, 5 + 3 * 110 - 10);
}
