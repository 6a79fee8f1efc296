// The explosion viewer ("Prefabs/TargetFx/ExplosionViewer") driven by "Fire1" and "Fire2" through
// the scripted input, and the animation-event relay without a linked human target.
#include <gtest/gtest.h>

#include "engine/Input/KeyCode.h"
#include "engine/Render/Light.h"
#include "game/targets/Explosion.h"
#include "game/targets/FXAnimationEvent.h"
#include "support/InputDriver.h"
#include "support/ShippedContent.h"
#include "support/TestWorld.h"

using testsupport::TestWorld;

TEST(Explosion, LightFadesAfterFire1AndFreezesOnFire2) {
  TestWorld world;
  testsupport::ShippedContent content;
  engine::GameObject* go = world.Instantiate("Prefabs/TargetFx/ExplosionViewer");
  ASSERT_NE(go, nullptr);
  auto* viewer = go->GetComponent<Explosion>();
  ASSERT_NE(viewer, nullptr);
  engine::Light* light = viewer->ExplodeLight.Get();
  testsupport::InputDriver input(world);

  input.Key(engine::KeyCode::LeftControl);  // "Fire1"
  world.Step(2);
  EXPECT_TRUE(viewer->ExplodeVideoParticles->isPlaying());
  EXPECT_TRUE(viewer->SparkParticles->isPlaying());
  EXPECT_TRUE(viewer->ScorchMark->GetActiveSelf());
  EXPECT_TRUE(viewer->ExplodeAudio->isPlaying());
  world.StepSeconds(0.5);
  EXPECT_NEAR(light->intensity, 15.0f, 1.5f);

  input.Key(engine::KeyCode::LeftAlt);  // "Fire2": the clock stands, the particles pause
  world.Step(2);
  const float frozen = light->intensity;
  EXPECT_TRUE(viewer->SmokeParticles->isPaused());
  world.StepSeconds(1.0);
  EXPECT_EQ(light->intensity, frozen);

  input.Key(engine::KeyCode::LeftControl);  // a new "Fire1" runs the shared clock on (two fades)
  world.Step(2);
  world.StepSeconds(0.4);
  EXPECT_GT(light->intensity, 20.0f);  // the second fade starts over from about 30
  world.StepSeconds(1.1);
  EXPECT_NEAR(light->intensity, 0.0f, 0.6f);
}

TEST(FXAnimationEvent, PlayFxWithoutHumanDoesNothing) {
  TestWorld world;
  auto* relay = world.Create("Relay")->AddComponent<FXAnimationEvent>();
  relay->PlayFx();
  relay->AnimationEvent(200);
  EXPECT_FALSE(relay->wemonExplodEffect);
}
