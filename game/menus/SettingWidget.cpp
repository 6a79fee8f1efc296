/*
 * Turns mute flags into button icons and runs the fold state of the settings box. Init and the two
 * switches end in Show, which picks the on or off sprite. The fold methods start a clip and then
 * rely on the clip's end event to settle the state.
 */
#include "game/menus/SettingWidget.h"

#include "game/core/Startup/OrrinFacade.h"
#include "game/loading/MenuSound.h"

namespace {
using KT::Sound::MuteType;
using KT::Sound::MuteTypeCls;

// Calling an empty std::function throws, so it is tested first.
std::int16_t Flags(const SettingWidget::Switch& fn) { return static_cast<std::int16_t>(fn ? fn() : MuteType::None); }
}  // namespace

void SettingWidget::Show(const Icon& icon, bool muted) {
  if (icon.image) icon.image->sprite = muted ? icon.off : icon.on;
}

void SettingWidget::Init(int mute) {
  const auto flags = static_cast<std::int16_t>(MuteTypeCls::Defined(mute));
  Show(MusicIcon(), MuteTypeCls::check(flags, MuteType::BG));
  Show(SoundIcon(), MuteTypeCls::check(flags, MuteType::SoundEff));
}

// Each press runs the owner's function once and draws what it returns; the widget keeps no flags
// of its own.
void SettingWidget::BgmSwitch() { Show(MusicIcon(), MuteTypeCls::check(Flags(SwitchBGM), MuteType::BG)); }

void SettingWidget::SoundSwitch() { Show(SoundIcon(), MuteTypeCls::check(Flags(SwitchSound), MuteType::SoundEff)); }

void SettingWidget::QuitGame() {
  if (auto* facade = KTCore::OrrinFacade::Instance()) facade->Send<Events::Quit>();
}

void FoldingSettingWidget::switchFullSetting() {
  // States 2 and 4 match neither branch. Within this class only the two finished methods lead out
  // of them, so both clips need their end events for the box to respond again.
  if (status == 0 || status == 3) {
    status = 2;
    PlayFold(true);
    menusound::Click();
  } else if (status == 1) {
    status = 4;
    PlayFold(false);
    menusound::PlayEffect("UI_SETTINGMISS");
  }
}

void FoldingSettingWidget::showFullSettingFinished() {
  status = 1;
  showOrHide = !showOrHide;
}

void FoldingSettingWidget::hideFullSettingFinished() {
  status = 3;
  showOrHide = !showOrHide;
}

void FoldingSettingWidget::WireControls() {
  // The cast makes the object pointer match the class of the member pointer, since these handlers
  // belong to the base.
  if (auto* b = btnBgm.Get()) b->onClick.AddListener(engine::Action<>(static_cast<SettingWidget*>(this), &SettingWidget::BgmSwitch));
  if (auto* b = btnSoundeff.Get()) b->onClick.AddListener(engine::Action<>(static_cast<SettingWidget*>(this), &SettingWidget::SoundSwitch));
  if (auto* b = btnQuit.Get()) b->onClick.AddListener(engine::Action<>(static_cast<SettingWidget*>(this), &SettingWidget::QuitGame));
}
