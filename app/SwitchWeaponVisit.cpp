/*
 * Opens and closes the weapon switch panel with two taps and reports what it lists. The
 * constructor sends the first tap; `AfterFrame` then waits for the panel, logs it, taps its close
 * button and waits for the HUD's button to return. `To` restarts both the step's clock and its
 * frame count, and a filled `why_` stops all further steps.
 */
#include "app/SwitchWeaponVisit.h"

#include <ostream>

#include "app/UiReading.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Input/ScriptedInputSource.h"
#include "engine/UI/Toggle.h"
#include "game/battle_ui/SwitchWeaponPanelController.h"
#include "game/core/Vanto/UIBaseController.h"

namespace boltmere {

namespace {
using Tag = Vanto::GlobalConstans::UITag;
constexpr int kTapFrames = 5;  // frames a tap is given to act before the screen is read again

engine::GameObject* WeaponButton() { return ButtonOf(PanelNamed(Tag::BattleNormal, "SwitchWeaponBtn")); }
}  // namespace

bool SwitchWeaponVisit::Offered() { return PanelOpen(Tag::BattleNormal) && WeaponButton() != nullptr; }

// Can fail at once, without a tap, when the button is gone by now; callers see it through
// `Failed`.
SwitchWeaponVisit::SwitchWeaponVisit(std::ostream& out, engine::ScriptedInputSource& source, int level, double limit)
    : out_(out), source_(source), level_(level), limit_(limit) {
  To(Step::Open);
  engine::GameObject* button = WeaponButton();
  if (!button) {
    Fail("the battle HUD shows no weapon button");
    return;
  }
  out_ << "autoplayer: switch: level " << level_ << ": tapping the HUD's weapon button\n";
  source_.TapOn(PathOf(button));
}

void SwitchWeaponVisit::To(Step s) {
  step_ = s;
  stepStart_ = engine::Time::GetUnscaledTimeAsDouble();
  quietFrames_ = 0;
}

void SwitchWeaponVisit::Fail(const std::string& why) { why_ = "switch: " + why; }

void SwitchWeaponVisit::AfterFrame() {
  if (Done() || Failed()) return;
  if (++quietFrames_ < kTapFrames) return;
  // Consulted only where the awaited state is missing, so a panel that appears after the limit but
  // before this read still counts.
  const bool timedOut = engine::Time::GetUnscaledTimeAsDouble() - stepStart_ > limit_;
  Vanto::UIBaseController* ui = Vanto::UIBaseController::Instance();
  switch (step_) {
    case Step::Open: {
      // A controller of another type casts to null and is waited for like a closed panel.
      auto* panel = ui && ui->IsOpen(Tag::SwitchWeapon)
                        ? dynamic_cast<SwitchWeaponPanelController*>(ui->FindController(Tag::SwitchWeapon))
                        : nullptr;
      engine::GameObject* close =
          panel && panel->closeButton ? ButtonOf(panel->closeButton->GetGameObject()) : nullptr;
      // Null also while the panel is open but its close button cannot be pressed yet, as during an
      // opening animation.
      if (!close) {
        if (timedOut) Fail("the weapon switch panel did not open");
        return;
      }
      // Counted from 1: the third item on gives 3. None on gives -1, and with several on the last
      // one wins.
      int on = -1;
      for (std::size_t i = 0; i < panel->weaponItemArray.size(); ++i)
        if (panel->weaponItemArray[i]->IsOn()) on = static_cast<int>(i) + 1;
      out_ << "autoplayer: switch: level " << level_ << ": the weapon switch panel lists "
           << panel->weaponItemArray.size() << " weapons, number " << on << " switched on; tapping its close\n";
      source_.TapOn(PathOf(close));
      To(Step::Closing);
      return;
    }
    case Step::Closing:
      // Both are required: the panel may be gone before the HUD's button can be pressed again.
      if ((ui && ui->IsOpen(Tag::SwitchWeapon)) || !WeaponButton()) {
        if (timedOut) Fail("the weapon switch panel did not close and give the weapon button back");
        return;
      }
      out_ << "autoplayer: switch: level " << level_ << ": the panel closed; the weapon button is back\n";
      To(Step::Done);
      return;
    default: return;
  }
}

}  // namespace boltmere
