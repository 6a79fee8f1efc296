#pragma once
// Props moved without the physics engine's help, both placed on object templates with their
// values set there.
// - PhysicPlayMoveCtrl slides its object between its start point and a destination along an
//   easing curve (once, looping, or back and forth) on real time, which pausing the game does
//   not stop, and carries the live targets that the level links to its prop through the
//   `moveRigiBody` list.
// - PhysicPlayParabolaCtrl sits on a prop's rigid body: once the prop has been opened and has
//   left its rest point, it takes the body out of physics, flies it along a high quadratic arc
//   to its landing point, spinning, and slams it down there with an impulse.
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Animation/AnimationCurve.h"
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Core/Coroutine.h"
#include "game/core/Bezier.h"

class PhysicPlayBreakCtrl;

class PhysicPlayMoveCtrl : public engine::Component {
 public:
  enum class MoveType : std::int32_t { One = 0, Loop = 1, PingPang = 2 };

  template <class V>
  void Visit(V& v) {
    v("breakCtrl", breakCtrl);
    v("moveDestPos", moveDestPos);
    v("during", during);
    v("ballMoveType", ballMoveType);
    v("delay", delay);
    v("animationCurve", animationCurve);
  }

  // Takes the carried targets of the current round, the path's ends, and starts (after `delay`
  // seconds of game time when it is non-zero) when `during` is above 0.
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Starts moving now.
  void Play();
  // Puts every carried object at its recorded position plus the mover's offset from `from`.
  void MoveSubObject();

  engine::Ref<PhysicPlayBreakCtrl> breakCtrl;  // optional: its target's moveRigiBody list
  glm::vec3 moveDestPos{0.0f};                 // world
  float during = 0.0f;                         // seconds per pass; 0 or less: never starts
  MoveType ballMoveType = MoveType::One;
  float delay = 0.0f;  // seconds
  engine::AnimationCurve animationCurve;  // pass progress -> path progress
  glm::vec3 from{0.0f}, to{0.0f};
  bool mIsUpdate = false;
  float mLastUpdateTime = 0.0f;  // real time since start-up
  glm::vec3 mPos{0.0f};
  bool mReverse = false;
  engine::Coroutine mCor;
  std::vector<engine::Ref<engine::GameObject>> mSubList;
  std::vector<glm::vec3> mSubOriginPosList;
};

class PhysicPlayParabolaCtrl : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("mFlySpeed", mFlySpeed);
    v("flyHeight", flyHeight);
    v("endPos", endPos);
    v("explosionForce", explosionForce);
  }

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Arms it: it takes off once the body has left its rest point.
  void OnOpenBezier() { IsRiseUp = true; }
  void BeginFly();
  void EndFly();

  float mFlySpeed = 10.0f;  // units per second of straight-line distance
  float flyHeight = 80.0f;  // world height of the arc's middle control point
  glm::vec3 endPos{0.0f};   // world
  float explosionForce = 9000.0f;  // downward impulse at landing
  engine::Ref<engine::Rigidbody> mRigi;
  glm::vec3 mOriginPos{0.0f};
  std::optional<KT::Util::Bezier> mBezier;  // built at the first step of each flight
  bool IsUpdate = false;
  bool IsRiseUp = false;
  glm::vec3 mStartPos{0.0f}, mMiddlePos{0.0f};
  float mStartTime = 0.0f;  // game time
  float mSetpTime = 0.0f;   // seconds of flight
  glm::vec3 randomRot{0.0f};  // degrees per second before the factor -5
};
