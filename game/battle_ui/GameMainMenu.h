#pragma once
// Slides menu elements in: on its first frame every rectangle of ani_Rect moves to the anchored
// origin in 0.3 s (linear). Lives with the menu it animates.
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/UI/RectTransform.h"

class GameMainMenu : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("ani_Rect", ani_Rect);
  }
  void Start() override;

  std::vector<engine::Ref<engine::RectTransform>> ani_Rect;
};
