#include "game/shooting/BattleWidgets.h"

#include "engine/Reflect/ComponentFactory.h"
#include "game/core/Startup/OrrinFacade.h"
#include "game/data/PlayerInfo.h"
#include "game/targets/TargetObject.h"

BOLTMERE_REGISTER_COMPONENT(PauseManager, "PauseManager")

void PauseManager::QuitGame() {
  if (KTCore::OrrinFacade* facade = KTCore::OrrinFacade::Instance()) facade->Send<Events::Quit>();
}
