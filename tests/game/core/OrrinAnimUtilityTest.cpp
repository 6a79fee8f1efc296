/*
 * Plays, pauses, resumes and resets clips on a small two-clip rig while a test world steps time,
 * then checks how long a spawned effect lives. Paused speeds sit in a static table keyed by clip
 * name and shared by all animations, so the pause test clears it at both ends.
 */
#include "game/core/OrrinAnimUtility.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/Animation/Animation.h"
#include "engine/Animation/AnimationClip.h"
#include "engine/Animation/AnimationState.h"
#include "engine/Core/GameObject.h"
#include "game/core/Vanto/Utils.h"
#include "support/TestWorld.h"

namespace {
std::unique_ptr<engine::AnimationClip> Clip(const char* name, float length) {
  auto clip = std::make_unique<engine::AnimationClip>();
  clip->SetName(name);
  clip->length = length;
  // The curve raises local Y from 0 at the start to 2 at the clip's end, so the object's height
  // tells how far the clip has played.
  clip->SetCurve("", engine::ClipProperty::PositionY, engine::AnimationCurve::Linear(0, 0, length, 2));
  return clip;
}

// Owns the two clips and hands the animation raw pointers, so a rig has to stay alive while its
// clips are played.
struct Rig {
  std::unique_ptr<engine::AnimationClip> idle = Clip("idle", 2.f), hit = Clip("hit", 0.5f);
  engine::GameObject* go = nullptr;
  engine::Animation* anim = nullptr;
  explicit Rig(testsupport::TestWorld& world, const char* name = "rig") {
    go = world.Create(name);
    anim = go->AddComponent<engine::Animation>();
    // Nothing may play until a test asks for it, or the IsPlaying checks would prove nothing.
    anim->playAutomatically = false;
    // This sets the default clip, the one SafePlay falls back to when it does not know the name.
    anim->SetClip(idle.get());
    anim->AddClip(hit.get(), "hit");
  }
};
}  // namespace

TEST(OrrinAnimUtility, PlayFallsBackToTheDefaultClip) {
  testsupport::TestWorld world;
  Rig rig(world);
  EXPECT_FLOAT_EQ(OrrinAnimUtility::SafePlay(rig.anim, "hit"), 0.5f);
  EXPECT_TRUE(rig.anim->IsPlaying("hit"));
  // The result is the length of the clip that really plays: 2 s for the fallback "idle", where
  // "hit" gave 0.5 s.
  EXPECT_FLOAT_EQ(OrrinAnimUtility::SafePlay(rig.anim, "unknown"), 2.f);
  EXPECT_TRUE(rig.anim->IsPlaying("idle"));
  EXPECT_EQ(OrrinAnimUtility::SafePlay(nullptr, "hit"), 0.f);
  EXPECT_EQ(OrrinAnimUtility::SafeFirst(rig.anim), "idle");
  EXPECT_TRUE(OrrinAnimUtility::HasClip(rig.anim, "hit"));
  EXPECT_FALSE(OrrinAnimUtility::HasClip(rig.anim, "run"));
  EXPECT_FLOAT_EQ(Vanto::Utils::GetAnimationLen(rig.go), 2.f);
  EXPECT_EQ(Vanto::Utils::GetAnimationLen(static_cast<engine::GameObject*>(nullptr)), 0.f);

  // No state and no default clip: nothing plays.
  auto* bare = world.Create("bare")->AddComponent<engine::Animation>();
  EXPECT_EQ(OrrinAnimUtility::SafePlay(bare, "hit"), 0.f);
  EXPECT_EQ(OrrinAnimUtility::SafeFirst(bare), std::nullopt);
}

TEST(OrrinAnimUtility, PauseAndResumeRestoreSpeeds) {
  testsupport::TestWorld world;
  // Entries left by an earlier pause would be restored by the resume below, which expects to find
  // none.
  OrrinAnimUtility::Status().clear();
  Rig rig(world);
  OrrinAnimUtility::SafeResume(rig.anim);  // never paused: nothing changes
  EXPECT_FLOAT_EQ(rig.anim->GetState("idle")->speed, 1.f);

  OrrinAnimUtility::SetSpeed(rig.anim, "idle", 1.5f);
  OrrinAnimUtility::SafePlay(rig.anim, "idle");
  world.StepSeconds(0.5);
  OrrinAnimUtility::SafePause(rig.anim);
  EXPECT_EQ(rig.anim->GetState("idle")->speed, 0.f);
  const float pausedAt = rig.anim->GetState("idle")->GetTime();
  world.StepSeconds(0.5);
  // With speed 0 the clip's clock stands still, so another half second of stepping leaves the time
  // where it was.
  EXPECT_FLOAT_EQ(rig.anim->GetState("idle")->GetTime(), pausedAt);

  // The shared table keeps one speed per name: a later pause of another "idle" wins.
  Rig other(world, "other");
  OrrinAnimUtility::SetSpeed(other.anim, "idle", 3.f);
  OrrinAnimUtility::SafePause(other.anim);
  OrrinAnimUtility::SafeResumeWithRemain(rig.anim);
  // This rig was paused at 1.5, but pausing `other` overwrote the "idle" entry with 3, and that
  // value comes back.
  EXPECT_FLOAT_EQ(rig.anim->GetState("idle")->speed, 3.f);
  // The remaining time is that of the last restored state ("hit", never played).
  EXPECT_FLOAT_EQ(OrrinAnimUtility::SafeResumeWithRemain(rig.anim), 0.5f);
  OrrinAnimUtility::Status().clear();
}

TEST(OrrinAnimUtility, ResetShowsTheFirstFrame) {
  testsupport::TestWorld world;
  Rig rig(world);
  OrrinAnimUtility::SafePlay(rig.anim, "idle");
  world.StepSeconds(1);
  // One second into the 2 s clip the height is about 1, well above the limit.
  EXPECT_GT(rig.go->GetTransform()->GetLocalPosition().y, 0.5f);
  OrrinAnimUtility::Reset(rig.anim);
  // Reset both stops the clip and applies its pose at time 0. Stopping alone would leave the
  // object at the height it had reached.
  EXPECT_FLOAT_EQ(rig.go->GetTransform()->GetLocalPosition().y, 0.f);
  EXPECT_FALSE(rig.anim->IsPlaying());
  OrrinAnimUtility::ResetPlay(rig.anim, "hit");
  EXPECT_TRUE(rig.anim->IsPlaying("hit"));
  EXPECT_FLOAT_EQ(rig.anim->GetState("hit")->GetTime(), 0.f);
  OrrinAnimUtility::SetWrapMode(rig.anim, "hit", engine::WrapMode::Loop);
  EXPECT_EQ(rig.anim->GetState("hit")->wrapMode, engine::WrapMode::Loop);
  OrrinAnimUtility::Reset(nullptr);
  OrrinAnimUtility::SafeStop(rig.anim);
  EXPECT_FALSE(rig.anim->IsPlaying());
}

TEST(VantoUtils, PlayEffectLivesAsLongAsItsLongestParticleSystem) {
  testsupport::TestWorld::Config config;
  config.files = {{"resources/Fx/Spark.json", R"({"name": "Spark", "components": [
      {"type": "ParticleSystem", "fields": {"main": {"duration": 2, "loop": false}}}]})"}};
  testsupport::TestWorld world(config);
  // With 0 as the last argument, the lifetime comes from the template's particle system, here 2 s
  // without looping.
  auto* fx = Vanto::Utils::PlayEffectWithName("Fx/Spark", glm::vec3(1, 2, 3), 0.f);
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->GetTransform()->GetPosition(), glm::vec3(1, 2, 3));
  // The object is destroyed while the world steps, so a Ref is tested afterwards; a raw pointer
  // would dangle.
  engine::Ref<engine::GameObject> handle(fx);
  world.StepSeconds(1.9);
  EXPECT_TRUE(handle);
  // The total goes from 1.9 s to 2.1 s, which brackets the 2 s duration.
  world.StepSeconds(0.2);
  EXPECT_FALSE(handle);
  EXPECT_EQ(Vanto::Utils::PlayEffect(nullptr, glm::vec3(0), 1.f), nullptr);
}
