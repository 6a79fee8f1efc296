#pragma once
// The guide figure's pose: the animator trigger "Guide_1", "Guide_2" or "Guide_3" for guide
// step 1, 2 or 3 (other steps change nothing).
#include "engine/Core/Component.h"

class GuideModelCtrl : public engine::Component {
 public:
  template <class V>
  void Visit(V&) {}
  void SetModelState(int order);
};
