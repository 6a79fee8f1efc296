#pragma once
// One spent casing thrown out of a gun: spun and pushed out of the casing outlet, then parked
// back in the object pool half a second later, with the casing sound. Lives on a casing
// template of the weapon models; the weapon arm spawns copies from its animation event.
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/Rigidbody.h"

class GunShellController : public engine::Component {
 public:
  static constexpr const char* CASING_SOUND = "casing_45mm";
  static constexpr float shelloutForce = 25.0f;

  template <class V>
  void Visit(V& v) {
    v("lifetime", lifetime);
    v("shellRigi", shellRigi);
  }

  void Awake() override;

  // A pooled copy at the outlet, pushed sideways at random (isDisorderly) or along the
  // outlet's forward axis; nothing without a template.
  static void SpawnFromWeapon(engine::Transform* shellOuter, engine::GameObject* shellObj, bool isDisorderly);
  // A new copy (not pooled), pushed along the outlet's forward axis.
  static void SpawnFromWeapon(engine::Transform* shellOuter, engine::GameObject* shellObj);

  void Configure(glm::vec3 outForce);
  void AddTorque(float value);
  // Parks the casing in 0.5 s; plays the casing sound 0.2 s later unless it already plays.
  void RemoveShell();
  void ReturnObjToPool();

  float lifetime = 2.0f;
  engine::Ref<engine::Rigidbody> shellRigi;
  engine::Ref<engine::Transform> shellTrans;

 private:
  static glm::vec3 OutForce(engine::Transform* shellOuter, bool isDisorderly);
  static void PlayCasingSound();
};
