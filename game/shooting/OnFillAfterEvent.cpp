/*
 * Turns animation events into sound effects: each handler picks one sound and passes it to a
 * shared helper, which hands it to the sound manager.
 */
#include "game/shooting/OnFillAfterEvent.h"

#include <string>

#include "engine/Reflect/ComponentFactory.h"
#include "game/loading/SoundEnum.h"
#include "game/loading/SoundManager.h"
#include "game/shooting/ArmController.h"

BOLTMERE_REGISTER_COMPONENT(OnFillAfterEvent, "OnFillAfterEvent")

namespace {
// The manager's Play takes a name, so the enum value is converted to its string first.
void PlayEffect(KT::Sound::SoundEnum sound) {
  KT::Sound::SoundManager::Instance().Play(std::string(KT::Sound::SoundEnumName(sound)), KT::Sound::MuteType::SoundEff,
                                           false, 1.0f);
}
}  // namespace

void OnFillAfterEvent::PlayFillSound() { PlayEffect(KT::Sound::SoundEnum::wep_insert_bul); }
void OnFillAfterEvent::PlayGunOpenSound() { PlayEffect(KT::Sound::SoundEnum::gun_S686_open); }
void OnFillAfterEvent::PlayGunCloseSound() { PlayEffect(KT::Sound::SoundEnum::gun_S686_close); }
void OnFillAfterEvent::PlayReloadSound() { PlayEffect(KT::Sound::SoundEnum::clip_sidefront); }
