/*
 * Rewrites the sideways speed of live particles once, in a coroutine begun at Start over the
 * systems that Awake collected.
 */
#include "game/shooting/WindEffect.h"

#include "engine/Core/Awaitables.h"
#include "engine/Core/GameObject.h"
#include "engine/Reflect/ComponentFactory.h"
#include "game/shooting/WindManager.h"

BOLTMERE_REGISTER_COMPONENT(WindEffect, "WindEffect")

void WindEffect::Awake() {
  windParticles.clear();
  for (engine::ParticleSystem* ps : GetGameObject()->GetComponentsInChildren<engine::ParticleSystem>())
    windParticles.emplace_back(ps);
}

void WindEffect::Start() { StartCoroutine(coEffectOnWind()); }

engine::Routine WindEffect::coEffectOnWind() {
  // This is the wind before buffs: a force x of 0.05 is shown as 1.0 and gives a velocity of 2.0.
  const float windX = WindManager::Instance().getActivatedWind().x * REV_WIND_FORCE;
  std::vector<engine::ParticleSystem::Particle> particles;
  for (std::size_t i = 0; i < windParticles.size(); ++i) {
    if (i > 0)
      for (int f = 0; f < SYSTEM_FRAMES; ++f) co_await engine::NextFrame{};
    engine::ParticleSystem* ps = windParticles[i].Get();
    // Frames may have passed since Awake, so the system may be gone by now.
    if (!ps) continue;
    const int count = ps->GetParticles(particles);
    for (int p = 0; p < count; ++p) particles[static_cast<std::size_t>(p)].velocity.x = windX;
    ps->SetParticles(particles, count);
  }
}
