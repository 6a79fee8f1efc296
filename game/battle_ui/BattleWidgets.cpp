#include "game/battle_ui/BattleWidgets.h"

#include "engine/Reflect/ComponentFactory.h"
#include "game/core/Startup/OrrinFacade.h"
#include "game/data/PlayerInfo.h"
#include "game/targets/TargetObject.h"

BOLTMERE_REGISTER_COMPONENT(TargetStateContrlUI, "TargetStateContrlUI")
BOLTMERE_REGISTER_COMPONENT(FightFloatingWordContrl, "FightFloatingWordContrl")
BOLTMERE_REGISTER_COMPONENT(GameCountDown, "GameCountDown")
BOLTMERE_REGISTER_COMPONENT(CountDownStart, "CountDownStart")
BOLTMERE_REGISTER_COMPONENT(PauseManager, "PauseManager")

void PauseManager::QuitGame() {
  if (KTCore::OrrinFacade* facade = KTCore::OrrinFacade::Instance()) facade->SendNotification("quit");
}

void TargetStateContrlUI::OnTargetDie(TargetObject* target) { diedTargets.emplace_back(target); }
