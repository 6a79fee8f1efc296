#pragma once
// Sits on a target's animated object and answers the events of its clips: "PlayFx" starts the
// linked human target's fireworks with the firecracker sound; "AnimationEvent" does nothing.
#include <cstdint>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

#include "game/targets/TargetExplodEffect.h"

class FXAnimationEvent : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("wemonExplodEffect", wemonExplodEffect);
    v.Method("PlayFx", &FXAnimationEvent::PlayFx);
    v.Method("AnimationEvent", &FXAnimationEvent::AnimationEvent);
  }

  void PlayFx();
  void AnimationEvent(std::int32_t sound) { (void)sound; }

  engine::Ref<TargetExplodEffect> wemonExplodEffect;
};
