#pragma once
// LEAST FORM, until the ad-for-weapon panel lands: its controller with only its layer, so the
// main menu's gift button can open it (a missing template is logged by the panel manager).
#include "game/core/Vanto/UISubController.h"

namespace kelvo {

class GunAdPanelUICtrl : public Vanto::UISubController {
 public:
  Vanto::UILayer layer() const override { return Vanto::UILayer::Noraml; }
};

}  // namespace kelvo
