/*
 * Packs the component's fields into a GridLayoutSettings and leaves the arithmetic to
 * LayoutCalculator. The horizontal input step must come first, because it refreshes the child list
 * whose length the later steps pass on as the cell count.
 */
#include "engine/UI/GridLayoutGroup.h"

#include "engine/UI/RectTransform.h"

namespace engine {

GridLayoutSettings GridLayoutGroup::Settings() const {
  GridLayoutSettings s;
  s.padding = padding;
  s.cellSize = cellSize;
  s.spacing = spacing;
  s.startCorner = startCorner;
  s.startAxis = startAxis;
  s.childAlignment = childAlignment;
  s.constraint = constraint;
  s.constraintCount = constraintCount;
  return s;
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  totals_[0] = LayoutCalculator::GridTotals(Settings(), static_cast<int>(rectChildren_.size()), 0, 0.0f);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  RectTransform* rt = GetRect();
  // This rect's width must already be settled, because under a flexible constraint it decides the
  // columns per row and so the height. Without a rect it counts as zero.
  float width = rt ? rt->GetRect().width : 0.0f;
  totals_[1] = LayoutCalculator::GridTotals(Settings(), static_cast<int>(rectChildren_.size()), 1, width);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
  RectTransform* rt = GetRect();
  if (!rt) return;
  auto cells = LayoutCalculator::GridSlots(Settings(), static_cast<int>(rectChildren_.size()), rt->GetRect().size());
  for (std::size_t i = 0; i < cells.size() && i < rectChildren_.size(); ++i) {
    ApplySlot(rectChildren_[i], axis, axis == 0 ? cells[i].first : cells[i].second);
  }
}

}  // namespace engine
