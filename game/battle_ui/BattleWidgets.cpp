/*
 * Registers the four battle widgets under their class names and holds the two method bodies that
 * use PlayerInfo and the facade.
 */
#include "game/battle_ui/BattleWidgets.h"

#include "engine/Reflect/ComponentFactory.h"
#include "game/core/Startup/OrrinFacade.h"
#include "game/data/PlayerInfo.h"
#include "game/targets/TargetObject.h"

BOLTMERE_REGISTER_COMPONENT(MagazineClipController, "MagazineClipController")
BOLTMERE_REGISTER_COMPONENT(ScoreInfo, "ScoreInfo")
BOLTMERE_REGISTER_COMPONENT(UIWind_Indicator, "UIWind_Indicator")
BOLTMERE_REGISTER_COMPONENT(PauseManager, "PauseManager")

void MagazineClipController::OnInit(const kelvo::ChallengeDataDefine&, std::int32_t weaponType, PlayerInfo* player) {
  initedWeaponType = weaponType;
  // The total that OnRewardBulltes later adds to; without a player it starts at 0.
  total = player ? player->initedArrowCnt : 0;
}

void PauseManager::QuitGame() {
  if (KTCore::OrrinFacade* facade = KTCore::OrrinFacade::Instance()) facade->SendNotification("quit");
}
