#pragma once
// LEAST FORM, until the weapon strengthen screen lands: its controller with only its layer, so
// the main menu's weapon button can open it (a missing template is logged by the panel manager).
#include "game/core/Vanto/UISubController.h"

namespace kelvo {

class WeaponStrengthenUICtrl : public Vanto::UISubController {
 public:
  Vanto::UILayer layer() const override { return Vanto::UILayer::Noraml; }
};

}  // namespace kelvo
