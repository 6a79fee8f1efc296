#pragma once
// Targets hung or stacked together in a round: shooting one down in the air makes every other
// living target of the round drop; each one that lands on the "Ground" layer is killed by the
// landing, crushes with heavier throws and scores its points (not on timed levels). Lives on
// the target's template root, with the target's own rigid body.
#include "engine/Audio/AudioSource.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "game/targets/ChunkCrusher.h"

class DropDownTarget : public ChunkCrusher {
 public:
  template <class V>
  void Visit(V& v) {
    ChunkCrusher::Visit(v);
    v("damageTextTrans", damageTextTrans);
    v("displayTime", displayTime);
    v("dropDownSound", dropDownSound);
    v("dropForce", dropForce);
    v("dropMass", dropMass);
  }

  // The target's own body gets gravity and leaves kinematic control.
  virtual void OpenRigiAndDropDown();
  // After a landing the chunks fly with dropForce and weigh dropMass.
  void modifyDropInfo();
  void OnCollisionEnter(const engine::Collision& c) override;

  engine::Ref<engine::Transform> damageTextTrans;
  float displayTime = 8.0f;
  bool mIsOnGround = false;
  engine::Ref<engine::AudioSource> dropDownSound;
  float dropForce = 500.0f;
  float dropMass = 1.0f;

 protected:
  float hit(const ShootResult* sr, const ShootData* data, int life) override;
  float death(const ShootResult* sr, const ShootData* data) override;

 private:
  void Crushing();
  // The landing kill's score: the battle score, its pop-up over the target, the early-end check.
  void ScoreLanding(std::int32_t score);
};
