#pragma once
// Bottle and can props: targets that score by falling. A bottle stands closed (its model body
// kinematic) until a linked prop opens it; it then falls, and its first touch of a "Ground"
// object kills it through the target's hit path: it breaks, adds its first zone's score with
// a "+" popup and asks the battle mediator whether the match is over. Shot in the air it breaks
// at once and opens its own linked props; caught in a blast it breaks and scores.
// PhysicPlayBottleCtrl lives on the bottle template's root as the target's behaviour;
// PhysicPlayBottleCollusionHandler sits on the falling body and reports the landing.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Audio/AudioSource.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/Rigidbody.h"
#include "game/targets/AnimationPlayer.h"

class DelayDisable;

class PhysicPlayBottleCtrl : public AnimationPlayer {
 public:
  template <class V>
  void Visit(V& v) {
    v("isCanned", isCanned);
    v("cannedRealExploreRate", cannedRealExploreRate);
    v("cannedMinUp", cannedMinUp);
    v("cannedMaxUp", cannedMaxUp);
    v("ExplosionForce", ExplosionForce);
    v("dropForce", dropForce);
    v("displayTime", displayTime);
    v("mIsOnGround", mIsOnGround);
    v("hitEffect", hitEffect);
    v("dropDownSound", dropDownSound);
    v("shootSound", shootSound);
    v("dropMass", dropMass);
    v("model", model);
    v("partsModel", partsModel);
  }

  // Starts listening to "OPEN_ALL_RIGIBODY" and "BOOM_DESTROY" (both marked permanent).
  void Awake() override;
  // Takes the hit effect, the model's body and the pieces (hidden).
  void Start() override;
  void OnDestroy() override;

  // The contact handler's report of the first touch of the ground.
  void KilledByDropDown();
  // Breaks into pieces; `sr` is the shot that broke it in the air, null on the ground.
  void Crushing(const ShootResult* sr);
  void DeathEffect();
  // Adds the first zone's score of `target`'s controller (when it is 1 or more) to the battle
  // score and shows "+score" where the eye camera sees the bottle.
  void AddScore(TargetObject* target);

  // "OPEN_ALL_RIGIBODY": the empty (null) list opens every bottle, else those whose row id is
  // listed.
  void OnOpenRigibody(std::vector<std::int32_t> ids);
  // "BOOM_DESTROY": centre, range, power (the power is not used by bottles).
  void OnBoomDestroy(glm::vec3 centre, float range, float power);

  bool isCanned = false;
  float cannedRealExploreRate = 0.5f;
  float cannedMinUp = 0.3f;
  float cannedMaxUp = 0.5f;
  float ExplosionForce = 200.0f;  // per unit of piece direction, a continuous force
  float dropForce = 500.0f;
  float displayTime = 8.0f;  // seconds
  bool mIsOnGround = false;
  engine::Ref<engine::GameObject> hitEffect;
  engine::Ref<engine::AudioSource> dropDownSound;
  engine::Ref<engine::AudioSource> shootSound;
  float dropMass = 1.0f;
  engine::Ref<engine::GameObject> model;
  engine::Ref<engine::Rigidbody> mModelRigi;
  engine::Ref<engine::GameObject> partsModel;
  std::vector<engine::Ref<engine::Transform>> parts;
  engine::Ref<DelayDisable> mHitEffect;

 protected:
  float hit(const ShootResult* sr, const ShootData* data, int life) override;
  float death(const ShootResult* sr, const ShootData* data) override;

 private:
  // Dead, gone, or not in play.
  bool Reacts(const TargetObject* target) const;
  bool listening_ = false;
};

// Reports the bottle's first contact with a "Ground" object. On the bottle's falling body.
class PhysicPlayBottleCollusionHandler : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("bottleCtrl", bottleCtrl);
  }
  void OnCollisionEnter(const engine::Collision& c) override;

  engine::Ref<PhysicPlayBottleCtrl> bottleCtrl;
};
