#pragma once
// The analytics reports the game makes: each one goes to every sink of the game-management
// client's list, in list order, on the caller's thread, before the call returns. Inside the
// editor nothing is reported; a null client or one whose Init has not run yet has no sinks.
// Stateless.
#include <cstdint>
#include <string>

#include "game/ads_analytics/analytics/AdTypes.h"

namespace kelvo {

class GMS;

class GMSExt {
 public:
  GMSExt() = delete;

  // Tags of rewarded and interstitial placements.
  static constexpr const char* REWARDEDAD_TAG_DOUBLE = "DOUBLE";
  static constexpr const char* REWARDEDAD_TAG_ENTER_BULLETS = "ENTER";
  static constexpr const char* REWARDEDAD_TAG_FAILURE_BULLETS = "FAILURE";
  static constexpr const char* REWARDEDAD_TAG_BATTLE_BULLETS = "BATTLE";
  static constexpr const char* REWARDEDAD_TAG_HP = "HP";
  static constexpr const char* REWARDEDAD_TAG_WEAPON = "WEAPON";
  static constexpr const char* REWARDEDAD_TAG_DUNGEON_BULLET = "DungeonBullet";
  static constexpr const char* REWARDEDAD_TAG_LOTTERY_3 = "Lottery_3";
  static constexpr const char* REWARDEDAD_TAG_LOTTERY_10 = "Lottery_10";
  static constexpr const char* REWARDEDAD_TAG_CS_DOUBLE_GOLD = "CS_DOUBLE_GOLD";
  static constexpr const char* REWARDEDAD_TAG_BATTLE_CS_DAILY_GOLD = "CS_DAILY_GOLD";
  static constexpr const char* REWARDEDAD_TAG_CS_RELIVE = "CS_RELIVE";
  static constexpr const char* REWARDEDAD_TAG_CS_LEVELUP = "CS_LEVELUP";
  static constexpr const char* INTER_TAG_CS_LEVLE_END = "CS_LEVEL_END";

  static void LogRewardedAd(GMS* gms, const std::string& tag, RewardedAdType type);
  static void LogInterstitialAd(GMS* gms, InterstitialAdType type);
  static void LogLevelStart(GMS* gms, std::int32_t levelId);
  static void LogLevelEnd(GMS* gms, std::int32_t levelId, bool success);
  static void LogFirstLogin(GMS* gms);
  static void LogReview(GMS* gms, std::int32_t level, bool goahead);
  static void LogAd2Weapon(GMS* gms, std::int32_t weaponId, std::int32_t currAdIdx, std::int32_t adTotal);
  static void OnWeaponPowerup(GMS* gms, std::int32_t weaponID, std::int32_t count);
};

}  // namespace kelvo
