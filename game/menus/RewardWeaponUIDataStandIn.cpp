/*
 * Loads one weapon's name, grade sprite and watched count, and passes a changed count on to the
 * saved player.
 */
#include "game/menus/RewardWeaponUIDataStandIn.h"

#include "game/data/DataManager.h"
#include "game/data/GlobalDataSource.h"
#include "game/data/Player.h"

RewardWeaponUIData::RewardWeaponUIData(std::int32_t weaponId, std::uint8_t total) : weaponID(weaponId), totalCount(total) {
  kelvo::TableData* tables = DataManager::Instance().csvData.get();
  if (const kelvo::WeaponDefine* row = tables ? tables->GetWeaponByid(weaponId) : nullptr) {
    name = row->name;
    grad = GlobalDataSource::Instance().GetWeaponGrade(row->grade);
  }
  // Set directly rather than through the setter, so loading writes nothing back. The count is read
  // even when the weapon has no table row.
  currentCount_ = kelvo::Player::Instance().GetRewardWeaponData(weaponId);
}

void RewardWeaponUIData::currentCount(std::uint8_t value) {
  if (value == currentCount_) return;
  currentCount_ = value;
  kelvo::Player::Instance().SetRewardWeaponData(weaponID, value);
}
