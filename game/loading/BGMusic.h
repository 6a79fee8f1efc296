#pragma once
// Background-music receiver on the root object: when the music switch changes (the game-play
// machine's MuteChanged state) it stops the music or starts the piece that fits the user game
// state. Registered with the game-play machine by whoever owns the root object.
#include "engine/Core/Component.h"
#include "game/core/KT/FSM/IGameState.h"

class BGMusic : public engine::Component, public KT::FSM::IGameState {
 public:
  template <class V>
  void Visit(V&) {}

  void OnLogin(KT::FSM::StateParam<KT::FSM::GameState>& param) override;
  void OnLevelChanged(KT::FSM::StateParam<KT::FSM::GameState>& param) override;
  // The payload is the mute flags after the change (a 16-bit value; anything else, or an
  // undefined value, counts as no flag set).
  void OnMuteChanged(KT::FSM::StateParam<KT::FSM::GameState>& param) override;
};
