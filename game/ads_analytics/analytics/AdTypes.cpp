// Names of the ad placement enumerations, as the analytics reports send them.
#include <array>
#include <string>

#include "game/ads_analytics/analytics/AdTypes.h"

namespace kelvo {

namespace {
// The value is the index: of the 14 rewarded names, 13 gives "WeaponUpAD", while 14 and -1 come
// back as "14" and "-1".
template <std::size_t N>
std::string NameOf(const std::array<const char*, N>& names, std::int32_t value) {
  if (value >= 0 && static_cast<std::size_t>(value) < N) return names[static_cast<std::size_t>(value)];
  return std::to_string(value);
}
}  // namespace

// Entries must stay in enumerator order. A new enumerator needs a larger size and its name
// together: a size raised alone leaves a null pointer, which cannot become a string.
std::string ToName(RewardedAdType type) {
  static constexpr std::array<const char*, 14> kNames = {
      "REWARD_BOX",    "SLOT_MACHINE", "AD_2_WEAPON",
      "BAG",           "STORE",        "CHAPTER_CD_PARACHUTE",
      "REVIVE",        "HP",           "UnlimitFirePower",
      "DungeonBullet", "Lottry10AD",   "Lottry3AD",
      "Ranking_Power", "WeaponUpAD"};
  return NameOf(kNames, static_cast<std::int32_t>(type));
}

std::string ToName(InterstitialAdType type) {
  static constexpr std::array<const char*, 4> kNames = {"ROLLER", "IN_BATTLE", "LEVEL_END", "APP_FOUCS"};
  return NameOf(kNames, static_cast<std::int32_t>(type));
}

}  // namespace kelvo
