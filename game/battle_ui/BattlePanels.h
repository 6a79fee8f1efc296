#pragma once
// LEAST FORM, until the battle HUD lands: the controllers of the battle panels that the battle
// data source and the battle mediator open, with only their tag's layer and enter clip. Their message
// handlers and widgets come with the HUD, which replaces this file.
#include "game/battle_ui/BattleNormalPanelUICtrl.h"
#include "game/core/Vanto/GlobalConstans.h"
#include "game/core/Vanto/UISubController.h"
#include "game/battle_ui/BattleTimerPanelController.h"
#include "game/battle_ui/BattleTipController.h"
#include "game/battle_ui/FrisbeeUIPanelController.h"

// Settlement of a level that is not timed (Statement).
class StatementPanelController : public Vanto::UISubController {
 public:
  Vanto::UILayer layer() const override { return Vanto::UILayer::Popup; }
  std::string p_enterAnimationName() const override { return Vanto::GlobalConstans::StatementPanelAppearAni; }
};

// Settlement of a timed level (StatementTimer).
class StatementTimerPanelController : public Vanto::UISubController {
 public:
  Vanto::UILayer layer() const override { return Vanto::UILayer::Popup; }
};

// The out-of-bullets offer (ReplenishBullet).
class ReplenishBulletPanelController : public Vanto::UISubController {
 public:
  Vanto::UILayer layer() const override { return Vanto::UILayer::Popup; }
};
