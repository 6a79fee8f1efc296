#pragma once
// Base of the layout groups: gathers the active child rects, reports the group's own layout
// sizes from them, and places them with the slots the LayoutCalculator computes. The layout
// pass calls it; game code may force a pass with LayoutRebuilder.
#include <vector>

#include "engine/Core/Component.h"
#include "engine/UI/ILayoutElement.h"
#include "engine/UI/LayoutCalculator.h"
#include "engine/UI/RectOffset.h"
#include "engine/UI/TextAnchor.h"

namespace engine {

class RectTransform;

class LayoutGroup : public Component, public ILayoutElement, public ILayoutGroup {
 public:
  ILayoutElement* AsLayoutElement() override { return this; }
  ILayoutController* AsLayoutController() override { return this; }
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  void CalculateLayoutInputHorizontal() override;
  float GetMinWidth() const override { return totals_[0].min; }
  float GetPreferredWidth() const override { return totals_[0].preferred; }
  float GetFlexibleWidth() const override { return totals_[0].flexible; }
  float GetMinHeight() const override { return totals_[1].min; }
  float GetPreferredHeight() const override { return totals_[1].preferred; }
  float GetFlexibleHeight() const override { return totals_[1].flexible; }

  // Active child rects in sibling order, as of the last layout input pass.
  const std::vector<RectTransform*>& GetRectChildren() const { return rectChildren_; }

 protected:
  RectTransform* GetRect() const;
  std::vector<LayoutChildInput> ChildInputs(bool controlWidth, bool controlHeight) const;
  // Applies a slot along an axis: anchors the child to the group's left (x) or top (y) edge.
  static void ApplySlot(RectTransform* child, int axis, const LayoutSlot& slot);

  std::vector<RectTransform*> rectChildren_;
  LayoutTotals totals_[2];
};

}  // namespace engine
