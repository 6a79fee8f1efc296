#pragma once
// Keeps a UI rect clear of a notch: when created on a screen whose safe area is shorter than
// the screen, it sets the rect's top offset to `topOffset` and its bottom offset to
// `bottomOffset` (x offsets kept). A later change of the safe area is not followed.
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/UI/RectTransform.h"

class FullScreenAdapter : public engine::Component {
 public:
  float topOffset = -44.0f;   // canvas units, the y of the rect's maximum offset
  float bottomOffset = 0.0f;  // canvas units, the y of the rect's minimum offset
  engine::Ref<engine::RectTransform> trans;

  template <class V>
  void Visit(V& v) {
    v("topOffset", topOffset);
    v("bottomOffset", bottomOffset);
  }

  void Awake() override;
  void OnChange();
};
