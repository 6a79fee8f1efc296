#include <gtest/gtest.h>

#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Effects/ParticleSystem.h"
#include "support/TestWorld.h"

using engine::ParticleSystem;

namespace {
ParticleSystem* Make(testsupport::TestWorld& world, const char* name, float duration, bool loop) {
  auto* ps = world.CreateWith<ParticleSystem>(name);
  ps->Stop(false, engine::ParticleSystemStopBehavior::StopEmittingAndClear);  // played on enable
  ps->main.duration = duration;
  ps->main.loop = loop;
  ps->main.startLifetime = 0.5f;
  ps->emission.rateOverTime = 0.0f;
  ps->emission.bursts = {{0.0f, 3}, {0.25f, 2}};
  return ps;
}
}  // namespace

TEST(ParticleSystem, TimedBurstsLifetimesAndTheEndOfANonLoopingSystem) {
  testsupport::TestWorld world;
  auto* ps = Make(world, "fx", 1.0f, false);
  ps->Play();
  world.Step(1);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 3);
  world.Step(15);  // 16/60 s: the burst at 0.25 s came
  EXPECT_EQ(ps->particleCount(), 5);
  world.Step(20);  // the first three outlived their 0.5 s
  EXPECT_EQ(ps->particleCount(), 2);
  world.Step(30);  // 66/60 s: emission ended at 1 s, the last two died
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->isStopped());
}

TEST(ParticleSystem, LoopingRepeatsBurstsEvenWhenAStepSpansCycles) {
  testsupport::TestWorld world;
  auto* ps = Make(world, "fx", 0.1f, true);
  ps->main.startLifetime = 10.0f;
  ps->Play();
  ps->Advance(0.35f);  // cycles start at 0, 0.1, 0.2, 0.3: four bursts of 3 (0.25 is past the duration)
  EXPECT_EQ(ps->particleCount(), 12);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_NEAR(ps->GetTime(), 0.05f, 1e-4f);
}

TEST(ParticleSystem, StopPauseClearWithAndWithoutChildren) {
  testsupport::TestWorld world;
  auto* parent = Make(world, "parent", 1.0f, true);
  auto* child = Make(world, "child", 1.0f, true);
  child->GetTransform()->SetParent(parent->GetTransform());
  parent->Play();  // with children
  world.Step(1);
  EXPECT_TRUE(child->isPlaying());
  EXPECT_EQ(child->particleCount(), 3);

  parent->Pause(false);
  world.Step(33);
  EXPECT_TRUE(parent->isPaused());
  EXPECT_EQ(parent->particleCount(), 3);  // frozen: the 0.25 s burst did not come
  EXPECT_EQ(child->particleCount(), 2);   // the child went on: its first three died
  parent->Play(false);                    // resumes where it was
  EXPECT_FALSE(parent->isPaused());

  parent->Stop();  // stops emitting everywhere; live particles stay
  EXPECT_FALSE(parent->isPlaying());
  EXPECT_FALSE(child->isEmitting());
  EXPECT_EQ(parent->particleCount(), 3);
  parent->Clear(true);
  EXPECT_EQ(parent->particleCount() + child->particleCount(), 0);
}

TEST(ParticleSystem, LiveParticleVelocityCanBeSet) {
  testsupport::TestWorld world;
  auto* ps = Make(world, "fx", 1.0f, false);
  ps->main.startSpeed = 0.0f;
  ps->Play();
  world.Step(1);
  std::vector<ParticleSystem::Particle> particles;
  ASSERT_EQ(ps->GetParticles(particles), 3);
  for (auto& p : particles) p.velocity = {0, 6, 0};
  ps->SetParticles(particles, 3);
  world.Step(10);
  ps->GetParticles(particles);
  EXPECT_NEAR(particles[0].position.y, 1.0f, 1e-4f);
}
