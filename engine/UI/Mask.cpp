/*
 * Decides whether a screen point may hit what lies under the mask; a disabled mask or one without
 * a rect accepts it.
 */
#include "engine/UI/Mask.h"

#include "engine/UI/RectTransform.h"
#include "engine/UI/RectTransformUtility.h"

namespace engine {

bool Mask::IsRaycastLocationValid(glm::vec2 sp, Component* eventCamera) const {
  if (!MaskEnabled()) return true;
  auto* rt = dynamic_cast<const RectTransform*>(GetTransform());
  return !rt || RectTransformUtility::RectangleContainsScreenPoint(rt, sp, eventCamera);
}

}  // namespace engine
