/*
 * Registers the two settlement relays and turns a clip event's sound number into a playable name.
 */
#include "game/menus/FigureAniEvent.h"

#include <string>

#include "engine/Core/Log.h"
#include "engine/Reflect/ComponentFactory.h"
#include "game/data/MuteType.h"
#include "game/loading/SoundEnum.h"
#include "game/loading/SoundManager.h"

BOLTMERE_REGISTER_COMPONENT(FigureAniEvent, "FigureAniEvent")
BOLTMERE_REGISTER_COMPONENT(FigureAniEventNew, "FigureAniEventNew")

void PlaySoundByNumber(std::int32_t sound) {
  std::string_view name = KT::Sound::SoundEnumName(static_cast<KT::Sound::SoundEnum>(sound));
  // The cast accepts numbers outside the enum, so the empty name is what tells an unknown sound
  // from a known one.
  if (name.empty()) {
    std::string message = "animation relay: no sound numbered ";
    message += std::to_string(sound);
    engine::Log::Warning(message);
    return;
  }
  KT::Sound::SoundManager::Instance().Play(std::string(name), KT::Sound::MuteType::SoundEff, false, 1.0f);
}
