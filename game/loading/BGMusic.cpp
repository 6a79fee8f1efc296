/*
 * Reacts to a change of the mute flags by stopping the background music or starting the piece for
 * the current user game state; the other two notifications are ignored.
 */
#include "game/loading/BGMusic.h"

#include <any>
#include <cstdint>

#include "engine/Reflect/ComponentFactory.h"
#include "game/data/GlobalDataSource.h"
#include "game/data/MuteType.h"
#include "game/loading/SoundManager.h"

BOLTMERE_REGISTER_COMPONENT(BGMusic, "BGMusic")

void BGMusic::OnLogin(KT::FSM::StateParam<KT::FSM::GameState>&) {}

void BGMusic::OnLevelChanged(KT::FSM::StateParam<KT::FSM::GameState>&) {}

void BGMusic::OnMuteChanged(KT::FSM::StateParam<KT::FSM::GameState>& param) {
  using KT::Sound::MuteType;
  using KT::Sound::MuteTypeCls;
  using KT::Sound::SoundManager;
  if (param.NowGameState != KT::FSM::GameState::MuteChanged) return;
  // The pointer form of any_cast gives null on another type instead of throwing. The match is
  // exact: a payload boxed as a plain int counts as 0 flags.
  const auto* boxed = std::any_cast<std::int16_t>(&param.obj);
  const MuteType flags = MuteTypeCls::Defined(boxed ? *boxed : 0);
  SoundManager& sound = SoundManager::Instance();
  if (MuteTypeCls::check(static_cast<std::int16_t>(flags), MuteType::BG)) {
    sound.Stop(0);
    return;
  }
  // Read at the moment of the change, so switching music back on during a battle starts the battle
  // piece.
  const bool inBattle = GlobalDataSource::Instance().gameState() == GlobalDataSource::UserGameState::Game;
  sound.PlayBGM(inBattle ? SoundManager::MUSIC_BATTLE : SoundManager::MUSIC_LOBBY, true);
}
