#pragma once
// STAND-IN until the after-battle reward panel lands: the new-weapon showcase (tag ModelShow,
// Overlay) with only its close step, which rebuilds the ad-for-weapon panel while reward
// weapons remain and closes it otherwise.
#include "game/core/Vanto/UISubController.h"

namespace kelvo {

class ModelShowPanelUICtrl : public Vanto::UISubController {
 public:
  Vanto::UILayer layer() const override { return Vanto::UILayer::Overlay; }
  void OnClickcloseBtn();
};

}  // namespace kelvo
