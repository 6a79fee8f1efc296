/*
 * Wires the quit panel's buttons and switches by name and keeps the two switches in line with the
 * saved mute flags. Init finds the controls and attaches the handlers; OnEnter then shows the
 * current bits on every opening. A switch moved by the player goes through SwitchBit, while one
 * moved by ShowBit is held back by a shared flag.
 */
#include "game/menus/GameQuitPanelController.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Transform.h"
#include "engine/App/Application.h"
#include "engine/UI/Button.h"
#include "game/core/Vanto/UIBaseController.h"
#include "game/data/GlobalDataSource.h"
#include "game/data/MuteType.h"
#include "game/loading/MenuSound.h"

namespace {

using KT::Sound::MuteType;

// Looks among the frame's children by name and logs when the frame, the child or the component is
// missing. The result can be null, so callers must check it.
template <class T>
T* ControlUnder(engine::Transform* frame, const char* name) {
  engine::Transform* child = frame ? frame->Find(name) : nullptr;
  T* control = child ? child->GetGameObject()->GetComponent<T>() : nullptr;
  if (!control) engine::Log::Error(std::string("GameQuitPanel: no control ") + name);
  return control;
}

void ClickSound() { menusound::Click(); }

}  // namespace

void GameQuitPanelController::Init(engine::GameObject* root) {
  UISubController::Init(root);
  engine::Transform* t = root ? root->GetTransform() : nullptr;
  // The controls sit under the root's first child. A root without children gives a null frame, and
  // then each lookup below logs its own error.
  engine::Transform* frame = t && t->GetChildCount() > 0 ? t->GetChild(0) : nullptr;
  if (auto* b = ControlUnder<engine::Button>(frame, "CloseButton")) {
    // Listeners are cleared before adding, so a repeated Init on the same control does not make
    // one click act twice.
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener(Bound([this] { CloseButtonAction(); }));
  }
  if (auto* b = ControlUnder<engine::Button>(frame, "ExitButton")) {
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener(Bound([this] { ExitButtonAction(); }));
  }
  s_bgMusicToggle = ControlUnder<engine::Toggle>(frame, "MusicToggle");
  s_voiceToggle = ControlUnder<engine::Toggle>(frame, "VolumeToggle");
  if (engine::Toggle* m = s_bgMusicToggle.Get()) {
    m->onValueChanged.RemoveAllListeners();
    m->onValueChanged.AddListener(Bound<bool>([this](bool on) { BgMusicToggleAction(on); }));
  }
  if (engine::Toggle* v = s_voiceToggle.Get()) {
    v->onValueChanged.RemoveAllListeners();
    v->onValueChanged.AddListener(Bound<bool>([this](bool on) { VoiceToggleAction(on); }));
  }
}

void GameQuitPanelController::OnEnter() {
  SetbgMusicToggle();
  SetvoiceToggle();
}

void GameQuitPanelController::ShowBit(engine::Toggle* toggle, std::int16_t bit) {
  // Setting the toggle calls the same handler as a tap. Without this flag, opening the panel could
  // write the mute state again and play a click.
  s_isSkipListen = true;
  if (toggle) {
    // Read afresh each time, because the mute state may have changed elsewhere since the last
    // opening.
    const bool muted = KT::Sound::MuteTypeCls::check(GlobalDataSource::Instance().muteType(), static_cast<MuteType>(bit));
    if (toggle->GetIsOn() != muted) toggle->SetIsOn(muted);
  }
  s_isSkipListen = false;
}

void GameQuitPanelController::SetbgMusicToggle() {
  ShowBit(s_bgMusicToggle.Get(), static_cast<std::int16_t>(MuteType::BG));
}

void GameQuitPanelController::SetvoiceToggle() {
  ShowBit(s_voiceToggle.Get(), static_cast<std::int16_t>(MuteType::SoundEff));
}

void GameQuitPanelController::CloseButtonAction() {
  if (Vanto::UIBaseController* ui = Vanto::UIBaseController::Instance())
    ui->CloseController(Vanto::GlobalConstans::UITag::GameQuit);
  ClickSound();
}

void GameQuitPanelController::ExitButtonAction() {
  engine::Application::Quit();
  ClickSound();
}

void GameQuitPanelController::SwitchBit(std::int16_t bit, bool on) {
  if (s_isSkipListen) return;
  // Saved before the click is played, so the sound follows the new state: switching effects back
  // on is confirmed by an audible click.
  GlobalDataSource::Instance().SetMuteType(bit, on);
  ClickSound();  // on the effect channel: silent when effects were just muted
}

void GameQuitPanelController::BgMusicToggleAction(bool on) { SwitchBit(static_cast<std::int16_t>(MuteType::BG), on); }

void GameQuitPanelController::VoiceToggleAction(bool on) {
  SwitchBit(static_cast<std::int16_t>(MuteType::SoundEff), on);
}
