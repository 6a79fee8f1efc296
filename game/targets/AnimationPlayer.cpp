/*
 * Turns a target's animation state into a call of the matching virtual slot and hands back that
 * slot's seconds, so behaviours override slots and share this dispatch. Only the hit slot also
 * receives the remaining life.
 */
#include "game/targets/AnimationPlayer.h"

#include "engine/Reflect/ComponentFactory.h"
#include "game/targets/TargetObject.h"

BOLTMERE_REGISTER_COMPONENT(AnimationPlayer, "AnimationPlayer")
BOLTMERE_REGISTER_COMPONENT_BASE(TargetStateManager, "TargetStateManager", AnimationPlayer)

float AnimationPlayer::PlayAnimation(TargetObjAniState anim, const ShootResult* sr, const ShootData* data, int life) {
  switch (anim) {
    case TargetObjAniState::idle:
      return idle();
    case TargetObjAniState::reaction:
      return reaction();
    case TargetObjAniState::hit:
      return hit(sr, data, life);
    case TargetObjAniState::death:
      return death(sr, data);
    default:
      return 0.0f;
  }
}

TargetObject* AnimationPlayer::GetTargetObj() const { return targetObj.Get(); }
