/*
 * Drives an explosion effect from two buttons. Update starts or pauses the particles, while
 * FadeLight, started by "Fire1", dims the light frame by frame; the two communicate through
 * pauseTime, and t carries the fade's progress.
 */
#include "game/targets/Explosion.h"

#include <algorithm>

#include "engine/Core/Time.h"
#include "engine/Input/Input.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Core/Awaitables.h"

BOLTMERE_REGISTER_COMPONENT(Explosion, "Explosion")

void Explosion::Update() {
  if (engine::Input::GetButtonDown("Fire1")) {
    for (const auto* ps : {&ExplodeVideoParticles, &ExplodeVideoParticles_Ground, &SmokeParticles, &SparkParticles})
      if (engine::ParticleSystem* p = ps->Get()) p->Play();
    if (engine::AudioSource* a = ExplodeAudio.Get()) a->Play();
    if (engine::GameObject* mark = ScorchMark.Get()) mark->SetActive(true);
    // Cleared before the fade starts, so a "Fire1" after a freeze lets the clock run again.
    pauseTime = 0.0f;
    StartCoroutine(FadeLight());
  }
  if (engine::Input::GetButtonDown("Fire2")) {
    for (const auto* ps : {&SparkParticles, &ExplodeVideoParticles, &ExplodeVideoParticles_Ground, &SmokeParticles})
      if (engine::ParticleSystem* p = ps->Get()) p->Pause();
    pauseTime = 1.0f;
  }
}

engine::Routine Explosion::FadeLight() {
  for (;;) {
    if (t >= fadeTime) {
      t = 0.0f;
      co_return;
    }
    if (pauseTime == 0.0f) t += engine::Time::GetDeltaTime();
    // With the defaults, t = 0.25 gives 30 + (0 - 30) * 0.25 = 22.5. The clamp stops a long frame
    // from overshooting fadeEnd.
    const float k = fadeTime > 0.0f ? std::clamp(t / fadeTime, 0.0f, 1.0f) : 1.0f;
    if (engine::Light* light = ExplodeLight.Get()) light->intensity = fadeStart + (fadeEnd - fadeStart) * k;
    co_await engine::NextFrame{};
  }
}
