#pragma once
// The pre-battle roller's reward tables: per roller count, the item ids and the share of each
// reward kind. Plain values, built once by the menu data source.
#include <array>
#include <charconv>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Storage/PlayerPrefs.h"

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
  // 1 weapon, 2 buff), from storedRewardTypes (reset with the run), else from the item saved
  // under level + "REWARD" (the settle panels read and clear it).
  static std::int32_t CheckReward(std::int32_t level) {
    auto it = storedRewardTypes.find(level);
    if (it != storedRewardTypes.end()) return it->second;
    const std::int32_t id = GetRewardItemID(level);
    return id >= 100 ? 2 : id > 0 ? 1 : 0;
  }
  // The item stored for the level under level + "REWARD"; 0 when none.
  static std::int32_t GetRewardItemID(std::int32_t level) {
    const std::string text = engine::PlayerPrefs::GetString(RewardKey(level), "");
    std::int32_t id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    return error == std::errc() && end == text.data() + text.size() ? id : 0;
  }
  static void Reset(std::int32_t level) {
    if (GetRewardItemID(level) != 0) engine::PlayerPrefs::DeleteKey(RewardKey(level));
    storedRewardTypes.erase(level);
  }
  static std::string RewardKey(std::int32_t level) { return std::to_string(level).append("REWARD"); }
  static inline std::map<std::int32_t, std::int32_t> storedRewardTypes;
  // The order in which the display draw falls through the kinds.
  static constexpr std::array<RewardType, 5> drawTheOrder = {RewardType::HighWeapon, RewardType::MiddleWeapon,
                                                             RewardType::LowWeapon, RewardType::HighCurrency,
                                                             RewardType::LowCurrency};
};
