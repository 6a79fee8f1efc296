/*
 * Measures and places a line of children along one axis at a time, with LayoutCalculator doing the
 * sums. The child inputs are gathered anew for both steps, but the child list is not, so a derived
 * class has to rebuild it before the first CalcAlongAxis.
 */
#include "engine/UI/HorizontalOrVerticalLayoutGroup.h"

#include "engine/UI/RectTransform.h"

namespace engine {

LinearLayoutSettings HorizontalOrVerticalLayoutGroup::Settings() const {
  LinearLayoutSettings s;
  s.vertical = vertical_;
  s.padding = padding;
  s.spacing = spacing;
  s.childAlignment = childAlignment;
  s.childControlWidth = childControlWidth;
  s.childControlHeight = childControlHeight;
  s.childForceExpandWidth = childForceExpandWidth;
  s.childForceExpandHeight = childForceExpandHeight;
  return s;
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis) {
  totals_[axis] = LayoutCalculator::LinearTotals(Settings(), ChildInputs(childControlWidth, childControlHeight), axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
  RectTransform* rt = GetRect();
  if (!rt) return;
  float size = rt->GetRect().size()[axis];
  auto slots = LayoutCalculator::LinearSlots(Settings(), ChildInputs(childControlWidth, childControlHeight), axis, size);
  // Slots come back in child order, one per input, so the index pairs each with its rect.
  for (std::size_t i = 0; i < slots.size() && i < rectChildren_.size(); ++i) ApplySlot(rectChildren_[i], axis, slots[i]);
}

}  // namespace engine
