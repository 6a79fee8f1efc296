/*
 * Plays scene-placed audio sources by the name of their object. Start fills the name map once, and
 * Play and Stop only look names up in it, so a call made before Start finds nothing. Play asks the
 * mute flags first and Stop does not, so a sound begun before muting can still be stopped.
 */
#include "game/loading/SoundController.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Reflect/ComponentFactory.h"
#include "game/data/DataCore.h"
#include "game/data/PlayerProxy.h"
#include "game/data/MuteType.h"

BOLTMERE_REGISTER_COMPONENT(SoundController, "SoundController")

void SoundController::Awake() { _instance() = this; }

void SoundController::Start() {
  // emplace keeps the first source met under a name; a second one of the same name is never
  // reached by Play.
  for (engine::AudioSource* source : GetComponentsInChildren<engine::AudioSource>(false))
    if (source->GetGameObject()->GetActiveInHierarchy())
      sounds.emplace(source->GetGameObject()->GetName(), source);
}

void SoundController::Play(const std::string& name) { Play(name, 0.0f); }

void SoundController::Play(const std::string& name, float delay) {
  if (!IsSoundOn()) return;
  auto it = sounds.find(name);
  engine::AudioSource* source = it == sounds.end() ? nullptr : it->second.Get();
  if (!source) {
    engine::Log::Error("Cant get sound: " + name);
    return;
  }
  if (source->isPlaying()) return;
  if (delay > 0.0f)
    source->PlayDelayed(delay);
  else
    source->Play();
}

void SoundController::Stop(const std::string& name) {
  auto it = sounds.find(name);
  if (it == sounds.end()) return;
  if (engine::AudioSource* source = it->second.Get()) source->Stop();
}

bool SoundController::IsSoundOn() {
  using KT::Sound::MuteType;
  using KT::Sound::MuteTypeCls;
  // Zero flags mute nothing, so sounds stay on without a data core or player proxy.
  std::int16_t flags = 0;
  if (KT::Data::DataCore::HasInstance())
    if (const auto* proxy = KT::Data::DataCore::Instance().getNetworkProxy<KT::Data::PlayerProxy>())
      flags = static_cast<std::int16_t>(MuteTypeCls::Defined(proxy->GetMuteType()));
  return !MuteTypeCls::check(flags, MuteType::SoundEff);
}
