// The curve mover on real time (passes, the delay waited on game time and then on real time,
// a curve ending short) and the arc flight (its duration from distance and speed, take-off only
// off the rest point, landing with the impulse, a new curve per take-off).
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Rigidbody.h"
#include "game/targets/PropMovers.h"
#include "support/TestWorld.h"

namespace {

struct MoverWorld {
  testsupport::TestWorld world;
  PhysicPlayMoveCtrl* mover = nullptr;

  PhysicPlayMoveCtrl* Make(float during, PhysicPlayMoveCtrl::MoveType type, float delay = 0.0f) {
    engine::GameObject* go = world.Create("Mover");
    go->SetActive(false);  // fields first, as a template sets them
    mover = go->AddComponent<PhysicPlayMoveCtrl>();
    mover->moveDestPos = glm::vec3(4.0f, 0.0f, 0.0f);
    mover->during = during;
    mover->ballMoveType = type;
    mover->delay = delay;
    go->SetActive(true);
    world.Step();  // its first frame
    return mover;
  }
  float X() const { return mover->GetTransform()->GetPosition().x; }
};

TEST(PhysicPlayMoveCtrl, PingPangGoesOutAndBackOnRealTimeAlsoWhenTheGameIsPaused) {
  MoverWorld w;
  w.Make(2.0f, PhysicPlayMoveCtrl::MoveType::PingPang);
  w.world.StepSeconds(1.0);
  EXPECT_NEAR(w.X(), 2.0f, 0.15f);  // halfway
  // A paused game does not stop it: its clock is real time.
  engine::Time::SetTimeScale(0.0f);
  w.world.StepSeconds(0.9);
  EXPECT_NEAR(w.X(), 3.8f, 0.15f);
  engine::Time::SetTimeScale(1.0f);
  w.world.StepSeconds(1.1);  // 3 s: halfway back
  EXPECT_TRUE(w.mover->mReverse);
  EXPECT_NEAR(w.X(), 2.0f, 0.2f);
  w.world.StepSeconds(2.0);  // and out again
  EXPECT_FALSE(w.mover->mReverse);
  EXPECT_TRUE(w.mover->mIsUpdate);
}

TEST(PhysicPlayMoveCtrl, ADelayIsWaitedOnGameTimeThenAgainOnRealTime) {
  MoverWorld w;
  w.Make(2.0f, PhysicPlayMoveCtrl::MoveType::One, 1.0f);
  w.world.StepSeconds(1.2);  // the delayed start has run; the real-time wait has not
  EXPECT_TRUE(w.mover->mIsUpdate);
  EXPECT_FLOAT_EQ(w.X(), 0.0f);
  w.world.StepSeconds(0.7);
  EXPECT_FLOAT_EQ(w.X(), 0.0f);
  w.world.StepSeconds(0.5);  // past about 2 s: the first pass has begun
  EXPECT_GT(w.X(), 0.1f);
  EXPECT_FLOAT_EQ(w.mover->delay, 0.0f);
}

TEST(PhysicPlayMoveCtrl, OnePassOnACurveEndingShortStopsShortAndNoDuringNeverStarts) {
  MoverWorld w;
  engine::GameObject* go = w.world.Create("Mover");
  go->SetActive(false);
  auto* mover = go->AddComponent<PhysicPlayMoveCtrl>();
  mover->moveDestPos = glm::vec3(4.0f, 0.0f, 0.0f);
  mover->during = 1.0f;
  mover->animationCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 0.5f);
  go->SetActive(true);
  w.mover = mover;
  w.world.StepSeconds(2.0);
  EXPECT_FALSE(mover->mIsUpdate);
  EXPECT_NEAR(w.X(), 2.0f, 0.1f);

  MoverWorld idle;
  idle.Make(0.0f, PhysicPlayMoveCtrl::MoveType::Loop);
  idle.world.StepSeconds(1.0);
  EXPECT_FALSE(idle.mover->mIsUpdate);
  EXPECT_FLOAT_EQ(idle.X(), 0.0f);
}

struct FlyWorld {
  testsupport::TestWorld world;
  PhysicPlayParabolaCtrl* fly = nullptr;
  engine::Rigidbody* body = nullptr;

  // A body at rest at `at` (held by gravity-free kinematics until opened), landing at `end`.
  explicit FlyWorld(glm::vec3 at = glm::vec3(0.0f, 10.0f, 0.0f), glm::vec3 end = glm::vec3(40.0f, 10.0f, 0.0f),
                    float speed = 10.0f) {
    engine::GameObject* go = world.Create("Prop");
    go->GetTransform()->SetPosition(at);
    go->AddComponent<engine::BoxCollider>();
    body = go->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    fly = go->AddComponent<PhysicPlayParabolaCtrl>();
    fly->endPos = end;
    fly->mFlySpeed = speed;
    fly->flyHeight = 30.0f;
    fly->explosionForce = 3.0f;
    world.Step();
  }
  // As an opening does: under physics and armed.
  void Open() {
    body->SetIsKinematic(false);
    body->SetUseGravity(true);
    fly->IsRiseUp = true;
  }
};

TEST(PhysicPlayParabolaCtrl, FortyUnitsAtTheDefaultSpeedFlyFourSecondsAndLandWithTheImpulse) {
  FlyWorld w;
  w.Open();
  int frames = 0;
  while (!w.fly->IsUpdate && frames++ < 120) w.world.Step();
  ASSERT_TRUE(w.fly->IsUpdate);
  EXPECT_FALSE(w.fly->IsRiseUp);
  EXPECT_TRUE(w.body->GetIsKinematic());
  EXPECT_FALSE(w.body->GetUseGravity());
  EXPECT_NEAR(w.fly->mSetpTime, glm::length(w.fly->endPos - w.fly->mStartPos) / 10.0f, 1e-4f);
  EXPECT_NEAR(w.fly->mSetpTime, 4.0f, 0.05f);
  EXPECT_FLOAT_EQ(w.fly->mMiddlePos.y, 30.0f);
  const float takeOff = engine::Time::GetTime();
  w.world.StepSeconds(2.0);
  // Halfway through the time: the curve's middle point, lifted towards the control height.
  EXPECT_NEAR(w.body->GetTransform()->GetPosition().x, 20.0f, 1.0f);
  EXPECT_GT(w.body->GetTransform()->GetPosition().y, 15.0f);
  while (w.fly->IsUpdate && engine::Time::GetTime() - takeOff < 6.0f) w.world.Step();
  EXPECT_FALSE(w.fly->IsUpdate);
  EXPECT_NEAR(engine::Time::GetTime() - takeOff, 4.0f, 0.1f);
  EXPECT_FALSE(w.body->GetIsKinematic());
  EXPECT_TRUE(w.body->GetUseGravity());
  // The downward impulse of 3 on a body of mass 1.
  EXPECT_LT(w.body->GetVelocity().y, -2.5f);
}

TEST(PhysicPlayParabolaCtrl, NoSpeedLandsAtOnceAndAHeldPropNeverTakesOff) {
  FlyWorld still(glm::vec3(0.0f, 10.0f, 0.0f), glm::vec3(40.0f, 10.0f, 0.0f), 0.0f);
  still.Open();
  for (int i = 0; i < 120 && !still.fly->IsUpdate; ++i) still.world.Step();
  ASSERT_TRUE(still.fly->IsUpdate);
  EXPECT_FLOAT_EQ(still.fly->mSetpTime, 0.0f);
  still.world.Step();
  EXPECT_FALSE(still.fly->IsUpdate);
  EXPECT_NEAR(glm::length(still.body->GetTransform()->GetPosition() - still.fly->endPos), 0.0f, 1e-3f);

  // Armed while resting on a floor: it never leaves its rest point by 0.5.
  FlyWorld held(glm::vec3(0.0f, 0.5f, 0.0f));
  engine::GameObject* floor = held.world.Create("Floor");
  floor->GetTransform()->SetPosition(glm::vec3(0.0f, -0.5f, 0.0f));
  floor->AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(10.0f, 1.0f, 10.0f));
  held.Open();
  held.world.StepSeconds(2.0);
  EXPECT_TRUE(held.fly->IsRiseUp);
  EXPECT_FALSE(held.fly->IsUpdate);
}

TEST(PhysicPlayParabolaCtrl, ASecondTakeOffFliesItsOwnCurve) {
  FlyWorld w(glm::vec3(0.0f, 10.0f, 0.0f), glm::vec3(10.0f, 10.0f, 0.0f));
  w.Open();
  w.world.StepSeconds(3.0);
  ASSERT_FALSE(w.fly->IsUpdate);
  // Moved away again and re-armed: the new flight starts where the prop now is.
  w.body->SetIsKinematic(true);
  w.body->GetTransform()->SetPosition(glm::vec3(-20.0f, 10.0f, 0.0f));
  w.fly->IsRiseUp = true;
  w.world.Step();
  ASSERT_TRUE(w.fly->IsUpdate);
  EXPECT_NEAR(w.fly->mStartPos.x, -20.0f, 0.1f);
  w.world.Step();
  ASSERT_TRUE(w.fly->mBezier.has_value());
  EXPECT_NEAR(w.fly->mBezier->p0.x, -20.0f, 0.1f);
  EXPECT_LT(w.body->GetTransform()->GetPosition().x, -19.0f);
}

}  // namespace
