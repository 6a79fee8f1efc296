#pragma once
// Places its rect at `from` and moves it vertically toward `to.y` (x stays at `from.x`). See
// TweenMoveRectTransform for the step.
#include "game/core/Vanto/TweenMoveRectTransform.h"

namespace Vanto {

class TweenMoveRectTransformY : public TweenMoveRectTransform {
 public:
  glm::vec2 from{1.0f, 1.0f};
  glm::vec2 to{1.0f, 1.0f};

  template <class V>
  void Visit(V& v) {
    v("from", from);
    v("to", to);
    VisitRun(v);
  }

  void Awake() override;

 protected:
  glm::vec2 From() const override { return from; }
  glm::vec2 To() const override { return to; }
};

}  // namespace Vanto
