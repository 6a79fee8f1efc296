/*
 * Runs the pause panel of a battle. Init finds and binds the controls, OnEnter refreshes them and
 * schedules the stop of game time, and OnExit cancels that call and restores the time scale. A
 * user's toggle change goes through SwitchBit into the global mute flags, with suppress_ keeping
 * the panel's own updates out. Replace and home report the end of the battle first and then leave
 * the closing to CloseBehindBlink.
 */
#include "game/menus/ShootQuitPanelController.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "engine/UI/Button.h"
#include "game/shooting/HudLookups.h"
#include "game/core/Messenger.h"
#include "game/core/Vanto/UIBaseController.h"
#include "game/core/kelvo/Game.h"
#include "game/battle/BattleDataSource.h"
#include "game/data/GlobalDataSource.h"
#include "game/data/MuteType.h"
#include "game/loading/MenuSound.h"

namespace {

using KT::Sound::MuteType;
using Tag = Vanto::GlobalConstans::UITag;

// A missing control is logged by name and returned as null, so Init binds whatever controls do
// exist.
template <class T>
T* Control(engine::GameObject* frame, const char* name) {
  T* control = hud::ComponentAt<T>(frame, name);
  if (!control) engine::Log::Error(std::string("ShootQuitPanel: no control ") + name);
  return control;
}

void ClosePanel() {
  if (Vanto::UIBaseController* ui = Vanto::UIBaseController::Instance()) ui->CloseController(Tag::ShootQuit);
}

}  // namespace

void ShootQuitPanelController::Init(engine::GameObject* root) {
  UISubController::Init(root);
  engine::Transform* t = root ? root->GetTransform() : nullptr;
  // The lookups start at the root's first child; a missing root or child gives a null frame.
  engine::GameObject* frame = t && t->GetChildCount() > 0 ? t->GetChild(0)->GetGameObject() : nullptr;
  const std::pair<const char*, void (ShootQuitPanelController::*)()> buttons[] = {
      {"CloseButton", &ShootQuitPanelController::OnClickClose},
      {"ReplaceButton", &ShootQuitPanelController::OnClickReplace},
      {"HomeButton", &ShootQuitPanelController::OnClickHome}};
  for (const auto& [name, action] : buttons) {
    if (auto* b = Control<engine::Button>(frame, name)) {
      // Clearing first keeps a second Init on the same button from running an action twice per
      // press.
      b->onClick.RemoveAllListeners();
      // The closure takes its own copy of the member pointer, because the array it comes from ends
      // with Init.
      b->onClick.AddListener(Bound([this, action = action] { (this->*action)(); }));
    }
  }
  musicToggle_ = Control<engine::Toggle>(frame, "MusicToggle");
  volumeToggle_ = Control<engine::Toggle>(frame, "VolumeToggle");
  title_ = Control<engine::Text>(frame, "Text");
  if (engine::Toggle* m = musicToggle_.Get()) {
    m->onValueChanged.RemoveAllListeners();
    m->onValueChanged.AddListener(Bound<bool>([this](bool on) { OnMusicToggle(on); }));
  }
  if (engine::Toggle* v = volumeToggle_.Get()) {
    v->onValueChanged.RemoveAllListeners();
    v->onValueChanged.AddListener(Bound<bool>([this](bool on) { OnVolumeToggle(on); }));
  }
}

void ShootQuitPanelController::OnEnter() {
  ShowBit(musicToggle_.Get(), static_cast<std::int16_t>(MuteType::BG));
  ShowBit(volumeToggle_.Get(), static_cast<std::int16_t>(MuteType::SoundEff));
  hud::SetText(title_.Get(), "STAGE " + std::to_string(GlobalDataSource::currentLevelID()));
  // A stop left from an earlier entry is dropped before its handle is overwritten, since it could
  // not be cancelled afterwards.
  CancelTimeStop();
  // Game time runs while the enter clip plays and stops at its end.
  const float enter = hud::ClipLength(p_animation.Get(), p_enterAnimationName());
  timeStop_ = kelvo::Game::DelayedCall(engine::Action<>([] { engine::Time::SetTimeScale(0.0f); }), enter,
                                       p_root.Get());
}

void ShootQuitPanelController::OnExit() {
  // The cancel keeps a pending stop from undoing the reset below. If the panel left 0.1 s into a
  // 0.3 s enter clip, the call would otherwise set the scale to 0 about 0.2 s later and freeze the
  // battle.
  CancelTimeStop();
  engine::Time::SetTimeScale(1.0f);
}

void ShootQuitPanelController::CancelTimeStop() {
  if (timeStop_) kelvo::Game::CancelCall(timeStop_);
  timeStop_ = {};
}

void ShootQuitPanelController::ShowBit(engine::Toggle* toggle, std::int16_t bit) {
  // A change event raised by SetIsOn would come back through SwitchBit like a user's press. The
  // flag makes SwitchBit return before it writes the mute flags or plays the click, and it covers
  // only events raised during this call.
  suppress_ = true;
  if (toggle) {
    const bool muted =
        KT::Sound::MuteTypeCls::check(GlobalDataSource::Instance().muteType(), static_cast<MuteType>(bit));
    if (toggle->GetIsOn() != muted) toggle->SetIsOn(muted);
  }
  suppress_ = false;
}

void ShootQuitPanelController::SwitchBit(std::int16_t bit, bool on) {
  if (suppress_) return;
  GlobalDataSource::Instance().SetMuteType(bit, on);
  menusound::Click();
}

void ShootQuitPanelController::OnMusicToggle(bool on) {
  SwitchBit(static_cast<std::int16_t>(MuteType::BG), on);
}

void ShootQuitPanelController::OnVolumeToggle(bool on) {
  SwitchBit(static_cast<std::int16_t>(MuteType::SoundEff), on);
}

void ShootQuitPanelController::OnClickClose() {
  ClosePanel();
  menusound::Click();
}

void ShootQuitPanelController::CloseBehindBlink(engine::Action<> close) {
  // The blink runs on unscaled time, so it closes the panel (and restarts game time) while
  // the game stands still. Without a listener nothing would ever close it.
  if (Messenger::ListenerCount<Events::OpenBlinkEffect>() > 0) {
    Messenger::Send<Events::OpenBlinkEffect>(close);
    return;
  }
  engine::Log::Warning("ShootQuitPanel: no blink listens for \"OpenBlinkEffect\"; the panel closes at once");
  close();
}

void ShootQuitPanelController::OnClickReplace() {
  // The argument tells the two ways out apart: true for replace, false for home.
  BattleDataSource::Instance().OnGameOver(true);
  menusound::Click();
  // The callback captures nothing, so it does not depend on this controller when the blink runs it
  // later.
  CloseBehindBlink(engine::Action<>([] { ClosePanel(); }));
}

void ShootQuitPanelController::OnClickHome() {
  BattleDataSource::Instance().OnGameOver(false);
  menusound::Click();
  CloseBehindBlink(engine::Action<>([] {
    ClosePanel();
    // This sits inside the callback so that the battle UI stays up until the panel itself closes.
    BattleDataSource::Instance().CloseBattleUI();
  }));
}
