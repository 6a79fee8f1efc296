#pragma once
// The pre-battle roller's reward tables: per roller count, the item ids and the share of each
// reward kind. Plain values, built once by the menu data source.
#include <array>
#include <cstdint>
#include <map>
#include <vector>

enum class RewardType : std::int32_t {
  none = 0,
  HighWeapon = 1,
  MiddleWeapon = 2,
  LowWeapon = 3,
  HighCurrency = 4,
  LowCurrency = 5
};

struct RewardItem {
  // Below 100 a weapon id; 100 and 200 coin multipliers worth id / 100 + 1.
  std::vector<std::int32_t> rewardList;
  float probability = 0.0f;  // a share of 1
};

struct RewardInfo {
  std::map<RewardType, RewardItem> rewardInfoDic;
};

struct RewardRandomInfo {
  // LEAST FORM, until the reward draws land: the reward type of a level's stored item (0 none,
  // 1 weapon, 2 buff), from storedRewardTypes (reset with the run).
  static std::int32_t CheckReward(std::int32_t level) {
    auto it = storedRewardTypes.find(level);
    return it == storedRewardTypes.end() ? 0 : it->second;
  }
  static inline std::map<std::int32_t, std::int32_t> storedRewardTypes;
  // The order in which the display draw falls through the kinds.
  static constexpr std::array<RewardType, 5> drawTheOrder = {RewardType::HighWeapon, RewardType::MiddleWeapon,
                                                             RewardType::LowWeapon, RewardType::HighCurrency,
                                                             RewardType::LowCurrency};
};
