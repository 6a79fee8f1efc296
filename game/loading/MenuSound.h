#pragma once
// Plays a menu sound by clip name on the sound-effect channel (silent while effects are muted).
#include <string>

#include "game/data/MuteType.h"
#include "game/loading/SoundManager.h"

namespace menusound {

inline void PlayEffect(const std::string& clipName) {
  KT::Sound::SoundManager::Instance().Play(clipName, KT::Sound::MuteType::SoundEff, false, 1.0f);
}
inline void Click() { PlayEffect("UI_BUTTON"); }

}  // namespace menusound
