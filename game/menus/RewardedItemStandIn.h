#pragma once
// STAND-IN until the reward records land: one reward item of a level ("type:subType:num") and
// the parser of the level's reward text, with only what the win-or-lose panel reads.
#include <cstdint>
#include <string>
#include <vector>

class RewardedItem {
 public:
  std::int32_t type = 0;     // Global::RewardedItemType
  std::int32_t subType = 0;  // weapon id, or 1 coins / 2 diamonds
  std::int32_t num = 0;

  // Items joined by "|"; empty items are skipped, an item not of three parts stays 0, 0, 0.
  static std::vector<RewardedItem> GetRewardedItem(const std::string& text);
  void CreateReward(const std::string& item);
};
