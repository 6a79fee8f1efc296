#pragma once
// Moves its rect up or down by `offset.y` from where the template placed it (the x part of
// the offset has no effect). See TweenMoveRectTransform for the step.
#include "game/core/Vanto/TweenMoveRectTransform.h"

namespace Vanto {

class TweenMoveRectTransformOffset : public TweenMoveRectTransform {
 public:
  glm::vec2 offset{0.0f};

  template <class V>
  void Visit(V& v) {
    v("offset", offset);
    VisitRun(v);
  }

  void Awake() override;

 protected:
  glm::vec2 From() const override { return from; }
  glm::vec2 To() const override { return to; }

 private:
  glm::vec2 from{0.0f};
  glm::vec2 to{0.0f};
};

}  // namespace Vanto
