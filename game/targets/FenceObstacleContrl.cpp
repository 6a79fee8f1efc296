/*
 * Plays door clips on request. OnAttacked gives way to a running clip, while OnDie has no such
 * check and can interrupt a hit.
 */
#include "game/targets/FenceObstacleContrl.h"

#include "engine/Reflect/ComponentFactory.h"

BOLTMERE_REGISTER_COMPONENT(FenceObstacleContrl, "FenceObstacleContrl")

void FenceObstacleContrl::OnAttacked() {
  engine::Animation* anim = mAnimation.Get();
  if (!anim || anim->IsPlaying("Door_Hit") || anim->IsPlaying("Door_Die")) return;
  anim->Play("Door_Hit");
}

void FenceObstacleContrl::OnDie() {
  if (engine::Animation* anim = mAnimation.Get()) anim->Play("Door_Die");
}
