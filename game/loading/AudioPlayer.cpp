/*
 * Forwards the calls bound in the scene to the shared SoundManager, with fixed volume and mute
 * type for effects.
 */
#include "game/loading/AudioPlayer.h"

#include <string>

#include "engine/Reflect/ComponentFactory.h"
#include "game/data/MuteType.h"
#include "game/loading/SoundManager.h"

BOLTMERE_REGISTER_COMPONENT(AudioPlayer, "AudioPlayer")

using KT::Sound::MuteType;
using KT::Sound::SoundManager;

void AudioPlayer::PlaySoundfxOnce(std::string name) {
  SoundManager::Instance().Play(name, MuteType::SoundEff, false, 1.0f);
}

// No handle is kept here, so this component cannot end the loop itself.
void AudioPlayer::PlaySoundfxLoop(std::string name) {
  SoundManager::Instance().Play(name, MuteType::SoundEff, true, 1.0f);
}

void AudioPlayer::PlayBGM() { SoundManager::Instance().PlayBGM(SoundManager::MUSIC_LOBBY, true); }
