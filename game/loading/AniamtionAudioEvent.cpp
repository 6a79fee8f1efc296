/*
 * Turns the integer of an animation event into a sound name and plays it through the shared
 * SoundManager.
 */
#include "game/loading/AniamtionAudioEvent.h"

#include <string>
#include <string_view>

#include "engine/Reflect/ComponentFactory.h"
#include "game/data/MuteType.h"
#include "game/loading/SoundEnum.h"
#include "game/loading/SoundManager.h"

BOLTMERE_REGISTER_COMPONENT(AniamtionAudioEvent, "AniamtionAudioEvent")

void AniamtionAudioEvent::PlaySound(int sound) {
  // The cast does not check the number; one without a sound is caught below by its empty name.
  const auto value = static_cast<KT::Sound::SoundEnum>(sound);
  const std::string_view name = KT::Sound::SoundEnumName(value);
  if (value == KT::Sound::SoundEnum::None || name.empty()) return;
  KT::Sound::SoundManager::Instance().Play(std::string(name), KT::Sound::MuteType::SoundEff, false, 1.0f);
}
