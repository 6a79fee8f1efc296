/*
 * Drops the carried fruit by enabling its colliders before the body turns dynamic with gravity.
 */
#include "game/targets/ExplodingFruitStandIn.h"

void ExplodingFruit::FallDown() {
  engine::Rigidbody* body = ExtraBody.Get();
  if (!body || ExtraCollider.empty()) return;
  for (const auto& c : ExtraCollider)
    if (c) c->SetEnabled(true);
  body->SetIsKinematic(false);
  body->SetUseGravity(true);
}
