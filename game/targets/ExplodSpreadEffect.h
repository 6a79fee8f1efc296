#pragma once
// A target of loose parts held by animations (a stack, a hanging sign): its first hit or death
// stops the animations and lets the parts drop under gravity. Also among the targets an
// oil-drum blast reaches. Lives on the target's template root.
#include <vector>

#include "engine/Animation/Animation.h"
#include "engine/Core/Ref.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Rigidbody.h"
#include "game/targets/AnimationPlayer.h"

class ExplodSpreadEffect : public AnimationPlayer {
 public:
  template <class V>
  void Visit(V& v) {
    v("ExtraCollider", ExtraCollider);
    v("ExtraBody", ExtraBody);
    v("Anims", Anims);
  }

  // Stops the held animations, switches the extra colliders on and releases the bodies; with
  // several bodies the first one is also pushed down and out from above.
  void FallDownEffect();

  std::vector<engine::Ref<engine::Collider>> ExtraCollider;
  std::vector<engine::Ref<engine::Rigidbody>> ExtraBody;
  std::vector<engine::Ref<engine::Animation>> Anims;

 protected:
  float hit(const ShootResult* sr, const ShootData* data, int life) override;
  float death(const ShootResult* sr, const ShootData* data) override;
};
