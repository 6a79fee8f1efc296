#pragma once
// Fades its canvas group from `from` to `to` along a curve over `during` seconds of unscaled
// time; the group blocks ray casts only while its final alpha is not 0. Set up from its
// template; starts itself when `playOnAwake`.
#include "engine/Animation/AnimationCurve.h"
#include "engine/Core/Ref.h"
#include "engine/UI/CanvasGroup.h"
#include "game/core/Vanto/UnscaledTween.h"

namespace Vanto {

class TweenCanvasAlpha : public UnscaledTween {
 public:
  float from = 1.0f;
  float to = 1.0f;
  engine::AnimationCurve animationCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  float during = 0.0f;  // seconds
  float delay = 0.0f;   // seconds, before the first run only
  bool playOnAwake = false;
  engine::Ref<engine::CanvasGroup> canvasGroup;

  template <class V>
  void Visit(V& v) {
    v("from", from);
    v("to", to);
    v("animationCurve", animationCurve);
    v("during", during);
    v("delay", delay);
    v("playOnAwake", playOnAwake);
    v("canvasGroup", canvasGroup);
  }

  void Awake() override;
  void Update() override;
};

}  // namespace Vanto
