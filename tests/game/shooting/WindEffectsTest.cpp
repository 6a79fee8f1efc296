// The wind's field effects: the wind particles lean with the wind blowing when they start,
// one system every three frames, on the shipped dust too; the buff label rises from its start
// height and hides itself.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../battle_ui/LevelFlowWorld.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Effects/ParticleSystem.h"
#include "engine/Resources/Resources.h"
#include "game/shooting/WindBuffChangeAni.h"
#include "game/shooting/WindEffect.h"
#include "game/shooting/WindManager.h"
#include "support/ShippedContent.h"
#include "support/TestWorld.h"

namespace {

using Particle = engine::ParticleSystem::Particle;

engine::ParticleSystem* QuietSystem(engine::GameObject* go, int live) {
  auto* ps = go->AddComponent<engine::ParticleSystem>();
  ps->emission.enabled = false;
  ps->Emit(live);
  return ps;
}

std::vector<Particle> Live(engine::ParticleSystem* ps) {
  std::vector<Particle> out;
  ps->GetParticles(out);
  return out;
}

bool AllLean(engine::ParticleSystem* ps, float x) {
  const std::vector<Particle> live = Live(ps);
  if (live.empty()) return false;
  for (const Particle& p : live)
    if (std::abs(p.velocity.x - x) > 1e-6f || p.velocity.z != ps->main.startSpeed) return false;
  return true;
}

}  // namespace

TEST(WindEffect, LeansTheLiveParticlesOfEachSystemThreeFramesApart) {
  testsupport::TestWorld world;
  WindManager::Instance().m_activatedWindForce = glm::vec3(0.015f, 0.002f, 0.0f);  // shown: (0.3, 0.04, 0)
  const float lean = 0.3f * WindEffect::REV_WIND_FORCE;

  engine::GameObject* root = world.Create("WindDust");
  engine::GameObject* child = world.Create("Fine");
  child->GetTransform()->SetParent(root->GetTransform(), false);
  engine::ParticleSystem* near = QuietSystem(root, 3);
  engine::ParticleSystem* far = QuietSystem(child, 2);
  auto* effect = root->AddComponent<WindEffect>();
  ASSERT_EQ(effect->windParticles.size(), 2u);

  world.Step();  // starts: the first system at once
  EXPECT_TRUE(AllLean(near, lean));
  EXPECT_FALSE(AllLean(far, lean));
  world.Step(2);
  EXPECT_FALSE(AllLean(far, lean));
  world.Step();
  EXPECT_TRUE(AllLean(far, lean));

  // Read once: a later wind and later particles are left alone.
  WindManager::Instance().m_activatedWindForce = glm::vec3(-0.02f, 0.0f, 0.0f);
  near->Emit(1);
  world.Step(6);
  const std::vector<Particle> after = Live(near);
  ASSERT_EQ(after.size(), 4u);
  EXPECT_NEAR(after[0].velocity.x, lean, 1e-6f);
  EXPECT_EQ(after.back().velocity.x, 0.0f);
}

// The shipped dust of every device tier carries the lean over its two systems.
TEST(WindEffect, TheShippedDustCarriesIt) {
  testsupport::TestWorld world;
  testsupport::ShippedContent content;
  for (const char* tier : {"lowend", "middleend", "highend"}) {
    SCOPED_TRACE(tier);
    auto* tmpl = engine::Resources::Load<engine::GameObject>(std::string("Prefabs/Effect/Fx_Dust") + tier);
    ASSERT_NE(tmpl, nullptr);
    engine::GameObject* dust = world.Instantiate(tmpl);
    auto* effect = dust->GetComponent<WindEffect>();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->windParticles.size(), 2u);
  }
}

// A windy level's field (level 6) shows the dust with its lean once the level is loaded behind
// the menu.
TEST(WindEffect, AWindyLevelsFieldShowsIt) {
  levelflowtest::LevelFlowWorld w;
  Messenger::Broadcast("ENTER_LEVEL", 6);
  ASSERT_TRUE(w.StepUntilMenu());
  ASSERT_TRUE(w.StepUntil([] { return !engine::GameObject::FindObjectsOfType<WindEffect>().empty(); }, 60));
  for (WindEffect* effect : engine::GameObject::FindObjectsOfType<WindEffect>())
    EXPECT_EQ(effect->windParticles.size(), 2u);
}

TEST(WindBuffChangeAni, StartsAtItsHeightRisesAndHidesAfterHalfASecond) {
  testsupport::TestWorld world;
  engine::GameObject* start = world.Create("Start");
  start->GetTransform()->SetPosition(glm::vec3(9.0f, 3.0f, 9.0f));
  engine::GameObject* label = world.Create("Buff");
  label->SetActive(false);
  label->GetTransform()->SetPosition(glm::vec3(1.0f, 0.0f, 2.0f));
  auto* ani = label->AddComponent<WindBuffChangeAni>();
  ani->initPos = start->GetTransform();

  for (int showing = 0; showing < 2; ++showing) {
    SCOPED_TRACE(showing);
    label->SetActive(true);
    EXPECT_EQ(label->GetTransform()->GetPosition(), glm::vec3(1.0f, 3.0f, 2.0f));
    world.StepSeconds(0.25f);
    const glm::vec3 risen = label->GetTransform()->GetPosition();
    EXPECT_NEAR(risen.y, 3.0f + 0.25f * WindBuffChangeAni::RISE_SPEED, 0.01f);
    EXPECT_EQ(risen.x, 1.0f);
    EXPECT_TRUE(label->GetActiveSelf());
    world.StepSeconds(0.3f);
    EXPECT_FALSE(label->GetActiveSelf());
  }

  // Hidden early and shown again, it gets its whole half second.
  label->SetActive(true);
  world.StepSeconds(0.4f);
  label->SetActive(false);
  label->SetActive(true);
  world.StepSeconds(0.3f);
  EXPECT_TRUE(label->GetActiveSelf());
  world.StepSeconds(0.3f);
  EXPECT_FALSE(label->GetActiveSelf());
}
