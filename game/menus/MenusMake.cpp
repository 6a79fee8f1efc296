/*
 * Runs the menus' two creation steps in one fixed order.
 */
#include "game/menus/MenusMake.h"

#include "game/menus/ChallengeManager.h"
#include "game/menus/WeaponUpgradeSource.h"

namespace menus_make {

void Sources() {
  WeaponUpgradeSource::Make();
  Singleton<ChallengeManager>::Make();
}

}  // namespace menus_make
