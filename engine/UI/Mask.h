#pragma once
// Clips its children to its rect: nothing outside it is drawn or takes ray casts. The mask's
// own graphic is shown only with showMaskGraphic.
#include "engine/Core/Component.h"
#include "engine/UI/ICanvasRaycastFilter.h"

namespace engine {

class Mask : public Component, public ICanvasRaycastFilter {
 public:
  bool showMaskGraphic = true;

  template <class V>
  void Visit(V& v) {
    v("showMaskGraphic", showMaskGraphic);
  }

  // True when the mask clips (enabled on an active object).
  bool MaskEnabled() const { return IsActiveAndEnabled(); }
  bool IsRaycastLocationValid(glm::vec2 screenPoint, Component* eventCamera) const override;
};

}  // namespace engine
