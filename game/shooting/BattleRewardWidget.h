#pragma once
// The battle view's reward widget as the view sees it: told when a reward is won and when the
// level settles. The menus' reward widget (`RewardInfoContrl`) is the one the battle root holds.
#include "engine/Core/Component.h"

class BattleRewardWidget : public engine::Component {
 public:
  virtual void OnObtainsTheReward() = 0;
  virtual void OnSettle() = 0;
};
