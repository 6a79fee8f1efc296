#pragma once
// The recommend-power pop-up (tag RecommendWeaponUpgrade, Popup layer, template
// "NEW_Prefabs/ReCommendPowerPanel"): the level's power requirement, green when the weapon in
// use meets it, red when not, and three ways on: play anyway, back to the roller, or to the
// weapon strengthen screen. Opened by the roller's sure button; owned by the panel manager.
#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"
#include "game/core/Vanto/UISubController.h"

namespace kelvo {

class ReCommendPowerPanelUICtrl : public Vanto::UISubController {
 public:
  Vanto::UILayer layer() const override { return Vanto::UILayer::Popup; }
  void Init(engine::GameObject* root) override;
  void OnEnter() override;

  void OnClickContinueBtn();
  void OnClickCloseBtn();
  void OnClickUpodradeBtn();

 private:
  engine::Ref<engine::Button> continueBtn_, closeBtn_, upgradeBtn_;
  engine::Ref<engine::Text> powerContent_;
};

}  // namespace kelvo
