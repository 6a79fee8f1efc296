#pragma once
// The menu's quit panel (tag GameQuit, Popup layer): close, exit the application, and the music
// and sound-effect switches, which show the saved mute bits (on = muted). Opening the panel
// sets the switches with their handlers held off (s_isSkipListen), so it never changes the
// mute state; a player's switch goes to GlobalDataSource::SetMuteType. Owned by the panel
// manager and re-entered on every opening.
#include <cstdint>

#include "engine/Core/Ref.h"
#include "engine/UI/Toggle.h"
#include "game/core/Vanto/UISubController.h"

class GameQuitPanelController : public Vanto::UISubController {
 public:
  Vanto::UILayer layer() const override { return Vanto::UILayer::Popup; }
  void Init(engine::GameObject* root) override;
  void OnEnter() override;

  void SetbgMusicToggle();
  void SetvoiceToggle();
  void CloseButtonAction();
  void ExitButtonAction();
  void BgMusicToggleAction(bool on);
  void VoiceToggleAction(bool on);

  engine::Toggle* MusicToggle() const { return s_bgMusicToggle.Get(); }
  engine::Toggle* VoiceToggle() const { return s_voiceToggle.Get(); }

 private:
  // Shows the bit of the saved mute flags on the toggle, with the handlers held off.
  void ShowBit(engine::Toggle* toggle, std::int16_t bit);
  void SwitchBit(std::int16_t bit, bool on);

  engine::Ref<engine::Toggle> s_bgMusicToggle;
  engine::Ref<engine::Toggle> s_voiceToggle;
  bool s_isSkipListen = false;
};
