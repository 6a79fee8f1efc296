#pragma once
// The battle's pause panel (tag ShootQuit, Popup layer): the level number, the music and sound
// switches (on = muted) and three buttons: close (back to the battle), replace (the same level
// again at once) and home (the level's menu overlay). Game time stops once the enter clip has
// played and runs again as soon as the panel starts to leave. Both leaving buttons end the
// battle through BattleDataSource::OnGameOver and close the panel behind the blink; with no
// blink listening the panel closes at once, so the game never stays frozen. Owned by the panel
// manager and re-entered on every opening.
#include <cstdint>

#include "engine/Core/Ref.h"
#include "engine/Core/Coroutine.h"
#include "engine/UI/Text.h"
#include "engine/UI/Toggle.h"
#include "game/core/Vanto/UISubController.h"

class ShootQuitPanelController : public Vanto::UISubController {
 public:
  Vanto::UILayer layer() const override { return Vanto::UILayer::Popup; }
  void Init(engine::GameObject* root) override;
  void OnEnter() override;
  void OnExit() override;

  void OnClickClose();
  void OnClickReplace();
  void OnClickHome();
  void OnMusicToggle(bool on);
  void OnVolumeToggle(bool on);

  engine::Toggle* MusicToggle() const { return musicToggle_.Get(); }
  engine::Toggle* VolumeToggle() const { return volumeToggle_.Get(); }
  engine::Text* Title() const { return title_.Get(); }
  bool TimeStopPending() const { return static_cast<bool>(timeStop_) && timeStop_.IsRunning(); }

 private:
  void ShowBit(engine::Toggle* toggle, std::int16_t bit);
  void SwitchBit(std::int16_t bit, bool on);
  void CancelTimeStop();
  // Runs `close` behind the blink when one listens for "OpenBlinkEffect", else at once.
  static void CloseBehindBlink(engine::Action<> close);

  engine::Ref<engine::Toggle> musicToggle_;
  engine::Ref<engine::Toggle> volumeToggle_;
  engine::Ref<engine::Text> title_;
  bool suppress_ = false;  // the panel itself is setting a toggle
  engine::Coroutine timeStop_;
};
