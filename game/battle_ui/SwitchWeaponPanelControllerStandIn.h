#pragma once
// STAND-IN, until the in-battle weapon switch panel lands: the controller of tag SwitchWeapon
// with only its layer, so the score HUD's switch button can open it. The weapon switch's own
// controller replaces this file.
#include "game/core/Vanto/UISubController.h"

class SwitchWeaponPanelController : public Vanto::UISubController {
 public:
  Vanto::UILayer layer() const override { return Vanto::UILayer::Popup; }
};
