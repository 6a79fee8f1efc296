/*
 * Sets the rect's size along one axis to the minimum or preferred layout size; an unconstrained
 * axis, or an object without a RectTransform, is left alone.
 */
#include "engine/UI/ContentSizeFitter.h"

#include "engine/UI/LayoutUtility.h"
#include "engine/UI/RectTransform.h"

namespace engine {

void ContentSizeFitter::Fit(int axis) {
  FitMode mode = axis == 0 ? horizontalFit : verticalFit;
  auto* rt = dynamic_cast<RectTransform*>(GetTransform());
  if (!rt || mode == FitMode::Unconstrained) return;
  float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
  rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

}  // namespace engine
