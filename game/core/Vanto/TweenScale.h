#pragma once
// Scales its object between `from` and `to` through the tweening package (on the package's
// scaled time), while its own run of `during` seconds is timed on unscaled time. Each frame of
// the run re-aims the scale tween, replacing the previous one rather than stacking them.
#include <glm/vec3.hpp>

#include "engine/Tween/Tweener.h"
#include "game/core/Vanto/UnscaledTween.h"

namespace Vanto {

class TweenScale : public UnscaledTween {
 public:
  glm::vec3 from{1.0f};
  glm::vec3 to{1.0f};
  float during = 0.0f;  // seconds
  bool playOnAwake = false;
  float delay = 0.0f;  // seconds, before the first run only

  template <class V>
  void Visit(V& v) {
    v("from", from);
    v("to", to);
    v("during", during);
    v("playOnAwake", playOnAwake);
    v("delay", delay);
  }

  void Awake() override;
  void Update() override;

 private:
  engine::TweenHandle mTween;
};

}  // namespace Vanto
