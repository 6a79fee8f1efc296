/*
 * Gathers the child rects a group works on, measures them for the calculator and writes its slots
 * back. The list is rebuilt only in the horizontal input step; measuring and placing reuse it, so
 * sibling order stays the same throughout a pass.
 */
#include "engine/UI/LayoutGroup.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/LayoutUtility.h"
#include "engine/UI/RectTransform.h"

namespace engine {

RectTransform* LayoutGroup::GetRect() const { return RectTransform::Of(GetTransform()); }

void LayoutGroup::CalculateLayoutInputHorizontal() {
  rectChildren_.clear();
  Transform* t = GetTransform();
  for (int i = 0, n = t->GetChildCount(); i < n; ++i) {
    auto* rt = RectTransform::Of(t->GetChild(i));
    // Skipped children take no slot, so the others close up over them.
    if (!rt || rt->IsDestroyed() || !rt->GetGameObject()->GetActiveInHierarchy()) continue;
    rectChildren_.push_back(rt);
  }
}

std::vector<LayoutChildInput> LayoutGroup::ChildInputs(bool controlWidth, bool controlHeight) const {
  std::vector<LayoutChildInput> out;
  out.reserve(rectChildren_.size());
  for (RectTransform* rt : rectChildren_) {
    LayoutChildInput in;
    in.sizeDelta = rt->GetSizeDelta();
    for (int axis = 0; axis < 2; ++axis) {
      // An uncontrolled axis keeps zeros here, because the calculator then reads only sizeDelta.
      if (axis == 0 ? controlWidth : controlHeight) {
        in.min[axis] = LayoutUtility::GetMinSize(rt, axis);
        in.preferred[axis] = LayoutUtility::GetPreferredSize(rt, axis);
        in.flexible[axis] = LayoutUtility::GetFlexibleSize(rt, axis);
      }
    }
    out.push_back(in);
  }
  return out;
}

void LayoutGroup::ApplySlot(RectTransform* child, int axis, const LayoutSlot& slot) {
  if (!child || child->IsDestroyed()) return;
  // The setter needs a size even when only the position should change, so an uncontrolled child is
  // handed its own back.
  float size = slot.controlSize ? slot.size : child->GetSizeDelta()[axis];
  child->SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, slot.inset,
                                       size);
}

}  // namespace engine
