#pragma once
// STAND-IN, until the in-battle weapon switch lands: the controller of tag SwitchWeapon with
// its layer (Overlay) and exit clip only, so the timer HUD's weapon button can open it. The
// weapon switch's own controller replaces this file.
#include "game/core/Vanto/UISubController.h"

class SwitchWeaponPanelController : public Vanto::UISubController {
 public:
  std::string p_exitAnimationName() const override { return "SwitchWeaponClose"; }
  Vanto::UILayer layer() const override { return Vanto::UILayer::Overlay; }
};
