#pragma once
// The contact handlers of a breakable prop, each on one of the prop's rigid bodies and
// pointing at the prop through `breakCtrl`: they break it when it pounds or is pounded, when it
// lands hard or after a long fall, rumble while it rolls, and raise dust on a landing. Contacts
// count when they begin (OnCollisionEnter); speeds are the ones the bodies struck with, taken
// before the physics step resolved the contact. Each lives as long as its body's object.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Physics/Collision.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Core/Coroutine.h"
#include "game/targets/PhysicPlayBreakCtrl.h"
#include "game/targets/PropEvents.h"

// The rolling rumble shared by the pounding and the rolling handler: "ph_rockRoll" looping
// for the prop's `rollSoundTime`, at most once per handler. A handler that goes before the
// scheduled stop stops the rumble itself, so it never loops on.
class PropRollSound {
 public:
  void Start(const PhysicPlayBreakCtrl* prop);
  // When the stop is still pending: cancelled, and the rumble stopped now.
  void Cancel();
  const engine::Coroutine& Handle() const { return mSoundCor; }

 private:
  engine::Coroutine mSoundCor;
};

class PhysicPlayBoomCollusionHandler : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("breakCtrl", breakCtrl);
  }
  void Awake() override;
  void OnDestroy() override;
  void OnCollisionEnter(const engine::Collision& c) override;

  PropRollSound mSoundCor;
  bool mCollision = false;
  engine::Ref<engine::Rigidbody> mRigi;
  engine::Ref<PhysicPlayBreakCtrl> breakCtrl;
  float mPoundSpeed = 0.0f;
};

class PhysicPlayRollCollusionHandler : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("breakCtrl", breakCtrl);
    v("viewRadius", viewRadius);
    v("viewAngleStep", viewAngleStep);
  }
  void Awake() override;
  void OnDestroy() override;
  void OnCollisionEnter(const engine::Collision& c) override;
  // Developer aid with no effect on play: the fan of rays against the "Target" layer that a
  // debug view draws, as the end point of each line from the handler (the hit point, else the
  // ray's end). Empty when `viewAngleStep` is negative.
  std::vector<glm::vec3> DrawFieldOfView(glm::vec3 direction) const;

  engine::Ref<PhysicPlayBreakCtrl> breakCtrl;
  PropRollSound mSoundCor;
  engine::Ref<engine::Rigidbody> mRigi;
  float viewRadius = 8.0f;
  float viewAngleStep = 40.0f;
};

class PhysicPlayDropBreakHandler : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("breakCtrl", breakCtrl);
  }
  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& c) override;
  void OnOpenRigibody(PropEvents::IdList ids);

  bool mCollision = false;
  engine::Ref<engine::Rigidbody> mRigi;
  engine::Ref<PhysicPlayBreakCtrl> breakCtrl;
  bool IsCheckCollision = false;
  float mPoundSpeed = 0.0f;
  float mFallOffHeight = 0.0f;
  bool mIsGroundBreak = true;
  glm::vec2 mOriginPos{0.0f};
  bool mFallDone = false;
};

class PhysicPlayCollusionHandler : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("dropGroundSpeed", dropGroundSpeed);
    v("openRigiSpeed", openRigiSpeed);
    v("breakCtrl", breakCtrl);
  }
  void Awake() override;
  void OnCollisionEnter(const engine::Collision& c) override;
  // A copy of the template whose delayed-stop effect plays at `position`; nothing without one.
  void PlayEffect(engine::GameObject* prefab, glm::vec3 position);

  float dropGroundSpeed = 2.0f;
  float openRigiSpeed = 0.3f;
  engine::Ref<PhysicPlayBreakCtrl> breakCtrl;
  bool mCollision = false;
  bool mSendOpenRigi = false;
  engine::Ref<engine::GameObject> mDustEffect_big;
  engine::Ref<engine::GameObject> mDustEffect_small;
  engine::Ref<engine::Rigidbody> mRigi;
};
