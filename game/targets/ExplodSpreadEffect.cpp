/*
 * Turns a hit or a death into the same collapse: both handlers go through FallDownEffect and
 * report the same time, even when it finds nothing to release. The collapse runs in a fixed order,
 * from animations to colliders to bodies.
 */
#include "game/targets/ExplodSpreadEffect.h"

#include "engine/Core/GameObject.h"
#include "engine/Reflect/ComponentFactory.h"
#include "game/targets/TargetChunks.h"

BOLTMERE_REGISTER_COMPONENT_BASE(ExplodSpreadEffect, "ExplodSpreadEffect", AnimationPlayer)

namespace {
constexpr float FALL_RETURN = 10.0f;  // seconds the fall reports
constexpr float PUSH_FORCE = 10.0f;   // explosion force on the first of several bodies
constexpr float PUSH_HEIGHT = 10.0f;  // units above the body the push comes from
constexpr float PUSH_RADIUS = 5.0f;

void StopHolding(engine::Animation* anim) {
  if (anim && anim->GetClipCount() > 0) anim->Stop();
}
}  // namespace

float ExplodSpreadEffect::hit(const ShootResult*, const ShootData*, int) {
  FallDownEffect();
  return FALL_RETURN;
}

float ExplodSpreadEffect::death(const ShootResult*, const ShootData*) {
  FallDownEffect();
  return FALL_RETURN;
}

void ExplodSpreadEffect::FallDownEffect() {
  // Both lists must have entries; otherwise the animations keep running and nothing is released.
  if (ExtraBody.empty() || ExtraCollider.empty()) return;
  // Clips stop before the bodies open, because a playing clip would keep writing the poses that
  // physics should now drive.
  StopHolding(GetGameObject()->GetComponent<engine::Animation>());
  for (auto& a : Anims) StopHolding(a.Get());
  for (auto& c : ExtraCollider)
    if (engine::Collider* col = c.Get()) col->SetEnabled(true);
  for (auto& b : ExtraBody) targetpieces::OpenBody(b.Get(), true, false);
  if (ExtraBody.size() > 1)
    if (engine::Rigidbody* first = ExtraBody.front().Get())
      first->AddExplosionForce(PUSH_FORCE, first->GetPosition() + glm::vec3(0.0f, PUSH_HEIGHT, 0.0f), PUSH_RADIUS);
}
