#pragma once
// The battle panels the battle data source and the battle mediator open, in one include.
#include "game/battle_ui/BattleNormalPanelUICtrl.h"
#include "game/battle_ui/BattleTimerPanelController.h"
#include "game/battle_ui/BattleTipController.h"
#include "game/battle_ui/FrisbeeUIPanelController.h"
#include "game/battle_ui/ReplenishBulletPanelController.h"
#include "game/battle_ui/StatementPanelController.h"
#include "game/battle_ui/StatementTimerPanelController.h"
#include "game/core/Vanto/GlobalConstans.h"
#include "game/core/Vanto/UISubController.h"
