#pragma once
// STAND-IN for the exploding fruit behaviour, which another branch builds in full: only what a
// human target's death calls on the fruit it carries (FallDown). Delete at merge and include
// the real header instead.
#include <vector>

#include "engine/Core/Ref.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Rigidbody.h"
#include "game/targets/AnimationPlayer.h"

class ExplodingFruit : public AnimationPlayer {
 public:
  template <class V>
  void Visit(V& v) {
    v("ExtraBody", ExtraBody);
    v("ExtraCollider", ExtraCollider);
  }
  // Nothing without a body or colliders; otherwise the colliders switch on and the body falls
  // under gravity.
  void FallDown();

  engine::Ref<engine::Rigidbody> ExtraBody;
  std::vector<engine::Ref<engine::Collider>> ExtraCollider;
};
