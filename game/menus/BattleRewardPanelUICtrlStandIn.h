#pragma once
// LEAST FORM, until the after-battle reward panel lands: the controller the statements' pass
// step opens (tag BattleReward, layer Noraml, default enter clip), with nothing on it.
#include "game/core/Vanto/UISubController.h"

namespace kelvo {

class BattleRewardPanelUICtrl : public Vanto::UISubController {
 public:
  Vanto::UILayer layer() const override { return Vanto::UILayer::Noraml; }
};

}  // namespace kelvo
