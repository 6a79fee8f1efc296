#pragma once
// Shared step of the two rect move tweens: moves the anchored position's y between the
// tween's two points along a curve over `during` seconds of unscaled time, keeping x; with
// `forever` it turns round at each end (ping-pong), else it stops there. There is no final
// snap: the last position set is kept.
#include <glm/vec2.hpp>

#include "engine/Animation/AnimationCurve.h"
#include "engine/Core/Ref.h"
#include "engine/UI/RectTransform.h"
#include "game/core/Vanto/UnscaledTween.h"

namespace Vanto {

class TweenMoveRectTransform : public UnscaledTween {
 public:
  engine::AnimationCurve animationCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  float during = 0.0f;  // seconds
  bool playOnAwake = false;
  bool forever = false;
  float delay = 0.0f;  // seconds, before the first run only

  // The run settings, in the order the templates list them after the tween's own points.
  template <class V>
  void VisitRun(V& v) {
    v("animationCurve", animationCurve);
    v("during", during);
    v("playOnAwake", playOnAwake);
    v("forever", forever);
    v("delay", delay);
  }

  void Stop() { mDoUpdate = false; }
  void Update() override;

 protected:
  // The own rect transform (null when the object has none).
  engine::RectTransform* OwnRect() const;
  virtual glm::vec2 From() const = 0;
  virtual glm::vec2 To() const = 0;

  engine::Ref<engine::RectTransform> rectTrans;
  glm::vec2 mPos{0.0f};
};

}  // namespace Vanto
