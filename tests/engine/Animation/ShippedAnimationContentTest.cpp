// The animation demo of the shipped content pack, loaded from the built content root.
#include <gtest/gtest.h>

#include "AnimationTestProbe.h"
#include "engine/Animation/Animation.h"
#include "engine/Animation/Animator.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Core/GameObject.h"
#include "engine/Effects/ParticleSystem.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Resources/Resources.h"
#include "support/TestWorld.h"

namespace {
struct ShippedContent {
  ShippedContent() { engine::Resources::SetContentRootOverride(BOLTMERE_CONTENT_DIR); }
  ~ShippedContent() { engine::Resources::SetContentRootOverride({}); }
};
}  // namespace

TEST(ShippedAnimationContent, WalkerWalksByTriggerAndExitTimeAndItsFlagMoves) {
  testsupport::TestWorld world;
  ShippedContent shipped;
  engine::GameObject* go = world.Instantiate("Prefabs/Demo/AnimatedWalker");
  ASSERT_NE(go, nullptr);
  auto* probe = go->AddComponent<animtests::EventProbe>();
  auto* animator = go->GetComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  engine::Transform* flag = go->GetTransform()->Find("Flag");
  ASSERT_NE(flag, nullptr);
  EXPECT_NE(go->GetComponent<engine::AudioSource>()->GetClip(), nullptr);
  EXPECT_EQ(go->GetComponent<engine::MeshRenderer>()->GetSharedMaterial()->GetName(), "Demo");
  EXPECT_TRUE(flag->GetGameObject()->GetComponent<engine::ParticleSystem>()->isPlaying());

  world.Step(31);  // Idle: its event at 0.5 s
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"Step"}));
  animator->SetTrigger("go");
  world.Step(1);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
  world.Step(60);  // one second of walking: two units along z, then Wave by exit time
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Wave"));
  EXPECT_NEAR(go->GetTransform()->GetLocalPosition().z, 2.0f, 0.05f);
  world.Step(15);  // Wave's flag swing at its top
  EXPECT_GT(flag->GetLocalEulerAngles().z, 40.0f);
  world.Step(30);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"Step", "Hit:1", "Say:hello"}));

  // The flag's own clip component plays automatically and moves it (ping-pong over 2 s).
  auto* bob = flag->GetGameObject()->GetComponent<engine::Animation>();
  EXPECT_TRUE(bob->IsPlaying("DemoBob"));
  EXPECT_GT(flag->GetLocalPosition().y, 1.5f);
  EXPECT_GT(flag->GetGameObject()->GetComponent<engine::SpriteRenderer>()->color.a, 0.5f);
}
