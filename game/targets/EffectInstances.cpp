/*
 * Starts, times and removes short-lived effects, and gates target sounds on the sound setting;
 * PlayParticles returns a duration that a caller can pass to DestroyLater.
 */
#include "game/targets/EffectInstances.h"

#include <algorithm>

#include "engine/Audio/AudioSource.h"
#include "engine/Core/Random.h"
#include "engine/Effects/ParticleSystem.h"
#include "game/core/kelvo/Game.h"
#include "game/loading/SoundController.h"

namespace effectinstances {

float PlayParticles(engine::GameObject* go) {
  if (!go) return 0.0f;
  float longest = 0.0f;
  for (engine::ParticleSystem* ps : go->GetComponentsInChildren<engine::ParticleSystem>(true)) {
    // Each system in the hierarchy is visited by this loop, so Play is told not to start the
    // children as well.
    ps->Play(false);
    longest = std::max(longest, ps->main.duration);
  }
  return longest;
}

void DestroyLater(engine::GameObject* go, float seconds) {
  if (!go) return;
  // The handle lets the delayed call skip an object that was destroyed earlier by other means.
  engine::Ref<engine::GameObject> ref(go);
  engine::Action<> destroy([ref] {
    if (engine::GameObject* g = ref.Get()) engine::Object::Destroy(g);
  });
  kelvo::Game::DelayedCall(destroy, seconds);
}

void PlayIfSoundOn(engine::AudioSource* source) {
  if (source && SoundController::IsSoundOn()) source->Play();
}

void StopIfSoundOn(engine::AudioSource* source) {
  if (source && SoundController::IsSoundOn()) source->Stop();
}

void PlayOneIfSoundOn(const std::vector<engine::Ref<engine::AudioSource>>& sources) {
  if (sources.empty() || !SoundController::IsSoundOn()) return;
  // The upper bound is exclusive for integers: three sources give 0, 1 or 2. If the chosen entry
  // is null nothing plays, as there is no second draw.
  const int k = engine::Random::Range(0, static_cast<int>(sources.size()));
  if (engine::AudioSource* s = sources[static_cast<std::size_t>(k)].Get()) s->Play();
}

}  // namespace effectinstances
