/*
 * Runs transform tweens through the frame loop of a started test world instead of updating the
 * tween manager by hand. Each test creates objects, starts tweens on their transforms, steps whole
 * frames and then reads the transforms back. End values are compared exactly, values on the way
 * with a tolerance.
 */
#include <gtest/gtest.h>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "engine/Tween/Tween.h"
#include "support/TestWorld.h"

using namespace engine;

// In the running application tweens advance at the frame's tween step: scaled ones stop at
// time scale 0, unscaled ones reach their end exactly at their duration.
TEST(TweenFrames, TransformTweensInTheFrameLoopUnderTimeScale) {
  testsupport::TestWorld world;
  GameObject* spinner = world.Create("loading");
  GameObject* enter = world.Create("enter");
  Tween::Rotate(spinner->GetTransform(), {0, 0, -36000}, 100)->SetEase(Ease::Linear);
  auto pop = Tween::NewSequence();
  // Append takes a shared pointer, so shared_from_this turns the result of the chained setter back
  // into one.
  pop->Append(Tween::Scale(enter->GetTransform(), 1.3f, 0.25f)->SetEase(Ease::Linear)->shared_from_this())
      ->Append(Tween::Scale(enter->GetTransform(), 1.0f, 0.1f)->SetEase(Ease::Linear)->shared_from_this())
      ->SetUpdate(true);
  Time::SetTimeScale(0);
  world.Step(15);  // 0.25 s
  EXPECT_EQ(enter->GetTransform()->GetLocalScale(), glm::vec3(1.3f));
  EXPECT_NEAR(spinner->GetTransform()->GetEulerAngles().z, 0.0f, 1e-3f);  // scaled: frozen
  world.Step(6);                                                          // 0.35 s
  EXPECT_EQ(enter->GetTransform()->GetLocalScale(), glm::vec3(1.0f));
  EXPECT_FALSE(pop->IsActive());
  Time::SetTimeScale(1);
  world.StepSeconds(1.25);  // 1/80 of the spin: 450 degrees, i.e. 90 past a full turn backwards
  float z = spinner->GetTransform()->GetEulerAngles().z;
  // fmod keeps the sign of its first argument, so four turns are added first: -450 becomes 990 and
  // -90 becomes 1350, and both wrap to 270.
  float wrapped = std::fmod(z + 360.0f * 4, 360.0f);
  EXPECT_NEAR(wrapped, 270.0f, 0.5f);
}

TEST(TweenFrames, DestroyedObjectEndsItsTweensQuietly) {
  testsupport::TestWorld world;
  GameObject* arm = world.Create("arm");
  int calls = 0;
  // Both callbacks raise the same counter, so a zero at the end proves that neither completion nor
  // kill was reported. The 30 frames after the destruction reach well past the 18 the move would
  // have needed.
  Tween::MoveY(arm->GetTransform(), -10, 0.3f)->OnComplete([&] { ++calls; })->OnKill([&] { ++calls; });
  world.Step(5);
  Object::Destroy(arm);
  world.Step(30);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(TweenManager::ActiveCount(), 0u);
}

TEST(TweenFrames, LocalMoveXAndPathEndExactly) {
  testsupport::TestWorld world;
  GameObject* page = world.Create("page");
  GameObject* heart = world.Create("heart");
  bool done = false;
  Tween::LocalMoveX(page->GetTransform(), -640, 0.5f)->OnComplete([&] { done = true; });
  // From the origin the path has two legs of 10 units. Linear easing over 1 s therefore puts the
  // object on the corner (10, 0, 0) at 0.5 s.
  Tween::Path(heart->GetTransform(), {{10, 0, 0}, {10, 10, 0}}, 1.0f)->SetEase(Ease::Linear);
  world.StepSeconds(0.5);
  EXPECT_TRUE(done);
  EXPECT_EQ(page->GetTransform()->GetLocalPosition().x, -640.0f);
  glm::vec3 halfway = heart->GetTransform()->GetPosition();
  EXPECT_NEAR(halfway.x, 10.0f, 1e-3f);
  EXPECT_NEAR(halfway.y, 0.0f, 1e-3f);
  world.StepSeconds(0.5);
  EXPECT_EQ(heart->GetTransform()->GetPosition(), glm::vec3(10, 10, 0));
}
