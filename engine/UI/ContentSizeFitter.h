#pragma once
// Sizes its own rect to the layout sizes of its object (a layout group's or a text's
// preferred size, say), per axis, keeping the anchors.
#include "engine/Core/Component.h"
#include "engine/UI/ILayoutElement.h"

namespace engine {

class ContentSizeFitter : public Component, public ILayoutSelfController {
 public:
  ILayoutController* AsLayoutController() override { return this; }
  bool IsLayoutSelfController() const override { return true; }
  enum class FitMode { Unconstrained, MinSize, PreferredSize };

  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  template <class V>
  void Visit(V& v) {
    v("horizontalFit", horizontalFit);
    v("verticalFit", verticalFit);
  }

  void SetLayoutHorizontal() override { Fit(0); }
  void SetLayoutVertical() override { Fit(1); }

 private:
  void Fit(int axis);
};

}  // namespace engine
