#pragma once
// The level-entry draw's tables and its stored results: the draw number of the next draw
// ("LotteryNumber", capped at 5) and the item won per level (level + "REWARD") or per map
// stage (stage + "REWARDSTAGE"), kept in the player preferences until a consumer resets them.
// Static helpers over the run's preferences; main thread only.
#include <cstdint>
#include <map>
#include <string>

#include "game/data/RewardDraw.h"
#include "game/data/RewardInfo.h"

// Kind of a stored result; compared with plain integers by the battle (0 none, 1 weapon, 2 buff).
enum LotteryResults : std::int32_t { RewardNone = 0, RewardWeapon = 1, RewardBuff = 2 };

class RewardRandomInfo {
 public:
  static constexpr const char* reward = "REWARD";
  static constexpr const char* rewardStage = "REWARDSTAGE";
  static constexpr const char* lotteryNumber = "LotteryNumber";
  static constexpr std::int32_t maxCount = 5;
  static constexpr const auto& drawTheOrder = rewarddraw::drawTheOrder;

  // Draw number of the next level-entry draw: 1 when never stored (and stored then), else the
  // stored value capped at maxCount.
  static std::int32_t RandomCount();
  static void RandomCount(std::int32_t value);

  // Draw number → table entry, one table per weapon kind (shotgun levels, rifle levels).
  static const std::map<std::int32_t, RewardInfo>& RandomInfoShotGun();
  static const std::map<std::int32_t, RewardInfo>& RandomInfoRifle();

  static void SetRewardID(std::int32_t level, std::int32_t id);
  static void SetRewardID_stage(std::int32_t stage, std::int32_t id);
  // The stored id; 0 when none (or when the stored text is not a number).
  static std::int32_t GetRewardItemID(std::int32_t level);
  static std::int32_t GetRewardItemID_stage(std::int32_t stage);
  static LotteryResults GetRewardType(std::int32_t id);
  static LotteryResults CheckReward(std::int32_t level) { return GetRewardType(GetRewardItemID(level)); }
  // Deletes the level's result when a non-zero id is stored.
  static void Reset(std::int32_t level);
  static void Reset_stage(std::int32_t stage);

  static std::string LevelKey(std::int32_t level);
  static std::string StageKey(std::int32_t stage);
};
