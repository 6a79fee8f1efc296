/*
 * Plays an animation clip and, when looped, schedules a delayed call that plays it again and
 * schedules the next.
 */
#include "game/core/UI/GameEnterCtrl.h"

#include "engine/Animation/AnimationState.h"
#include "engine/Reflect/ComponentFactory.h"
#include "game/core/kelvo/Game.h"

BOLTMERE_REGISTER_COMPONENT(GameEnterCtrl, "GameEnterCtrl")

void GameEnterCtrl::PlayAni(engine::Animation* animation, const std::string& clipName, float interval, bool loop) {
  if (!animation) return;
  animation->Play(clipName);
  if (!loop) return;
  engine::AnimationState* state = animation->GetState(clipName);
  // A 1.5 s clip with interval 0.5 restarts every 2 s; without a state for the clip, the interval
  // alone is the period.
  const float period = (state ? state->GetLength() : 0.0f) + interval;
  engine::Ref<engine::Animation> anim(animation);
  // Bound to the animation: the repeats end with it.
  kelvo::Game::DelayedCall(engine::Action<>(animation, [anim, clipName, interval] {
                             PlayAni(anim.Get(), clipName, interval, true);
                           }),
                           period, animation);
}
