/*
 * Builds the record of a first start, with weapon 1 equipped for type 0 and weapon 2 for type 2.
 */
#include "game/data/PlayerConfig.h"

namespace kelvo {

namespace {
WeaponSaveInfo StarterWeapon(std::int32_t id, std::int32_t type) {
  WeaponSaveInfo info;
  info.isNoDefault = true;
  info.weaponBaseData = {id, type, WeaponState::Equipped};
  info.attributeList.reset();
  info.nextWeaponID = 0;
  return info;
}
}  // namespace

PlayerConfig PlayerConfig::DefaultValue() {
  PlayerConfig c;
  c.isNoDefault = true;
  // The three maps set here must agree: each id in use needs an entry in weaponInfoDic with the
  // same type.
  c.weaponsInUse = {{0, 1}, {2, 2}};
  c.lastWeaponsInUse = {{0, 1}, {2, 2}};
  c.weaponInfoDic = {{1, StarterWeapon(1, 0)}, {2, StarterWeapon(2, 2)}};
  c.hp = 5;
  c.shotgunRangeRatio = 1.0f;
  c.dollars = 0;
  c.firstLogin = true;
  c.timeDayInfo = 0;
  c.userName = "Archer";
  c.userNumber = 250;
  c.timeStampArray.reset();
  return c;
}

}  // namespace kelvo
