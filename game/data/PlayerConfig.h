#pragma once
// The player's saved record "PlayerConfig": coins, stamina, weapons and their upgrades,
// guide steps, daily counters and time stamps. A value record owned by kelvo::SaveManager.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/data/SaveFieldKinds.h"
#include "game/data/WeaponSaveInfo.h"

namespace kelvo {

struct PlayerConfig {
  bool isNoDefault = false;
  std::map<std::int32_t, std::int32_t> weaponsInUse;      // weapon type -> weapon id in use
  std::map<std::int32_t, std::int32_t> lastWeaponsInUse;  // weapon type -> owned weapon used before
  std::map<std::int32_t, WeaponSaveInfo> weaponInfoDic;   // weapon id -> save entry
  std::int32_t hp = 0;
  float shotgunRangeRatio = 0.0f;
  std::int32_t dollars = 0;
  std::map<std::int32_t, std::int32_t> levelRewards;  // level -> times its reward was gained
  bool firstLogin = false;
  std::vector<std::int32_t> guideLVs;
  std::map<std::int32_t, std::int32_t> treasureStates;
  std::int32_t timeDayInfo = 0;                    // local date of the last daily reset, yyyyMMdd
  std::map<std::int32_t, std::uint8_t> dayUseDic;  // day-use type -> uses left today
  std::string userName;
  std::uint16_t userNumber = 0;
  std::map<std::int32_t, std::uint8_t> rewardWeaponDataDic;  // weapon id -> ads watched toward it
  std::optional<std::vector<std::int32_t>> timeStampArray;   // one Unix-seconds slot per stamp type

  // The record of a first start.
  static PlayerConfig DefaultValue();
  bool IsNull() const { return !isNoDefault; }
  bool operator==(const PlayerConfig&) const = default;

  template <class V>
  void Visit(V& v) {
    v("isNoDefault", isNoDefault);
    v("weaponsInUse", weaponsInUse);
    v("lastWeaponsInUse", lastWeaponsInUse);
    v("weaponInfoDic", weaponInfoDic);
    v("hp", hp);
    v("shotgunRangeRatio", shotgunRangeRatio);
    v("dollars", dollars);
    v("levelRewards", levelRewards);
    v("firstLogin", firstLogin);
    v("guideLVs", guideLVs);
    v("treasureStates", treasureStates);
    v("timeDayInfo", timeDayInfo);
    v("dayUseDic", dayUseDic);
    v("userName", userName);
    v("userNumber", userNumber);
    v("rewardWeaponDataDic", rewardWeaponDataDic);
    v("timeStampArray", timeStampArray);
  }
};

}  // namespace kelvo
