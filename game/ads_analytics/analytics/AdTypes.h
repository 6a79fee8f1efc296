#pragma once
// Where a rewarded ad was watched and where an interstitial was shown. The enumerator names
// are analytics vocabulary: reports send them as text exactly as spelled here.
#include <cstdint>
#include <string>

namespace kelvo {

enum class RewardedAdType : std::int32_t {
  REWARD_BOX = 0,
  SLOT_MACHINE = 1,
  AD_2_WEAPON = 2,
  BAG = 3,
  STORE = 4,
  CHAPTER_CD_PARACHUTE = 5,
  REVIVE = 6,
  HP = 7,
  UnlimitFirePower = 8,
  DungeonBullet = 9,
  Lottry10AD = 10,
  Lottry3AD = 11,
  Ranking_Power = 12,
  WeaponUpAD = 13,
};

enum class InterstitialAdType : std::int32_t {
  ROLLER = 0,
  IN_BATTLE = 1,
  LEVEL_END = 2,
  APP_FOUCS = 3,
};

// The enumerator's name; a value without one is written in decimal.
std::string ToName(RewardedAdType type);
std::string ToName(InterstitialAdType type);

}  // namespace kelvo
