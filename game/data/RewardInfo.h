#pragma once
// The reward draws' tables: per draw number, the item ids and the share of each reward tier.
// Plain values, built once by their owners (the menu data source for the roller, the stored
// draw results for the level-entry draw).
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

// What a roller cell shows: a weapon or coins (the roller cell's `RewardItemController::Type`).
enum class RewardItemKind : std::int32_t { weapon = 0, gold = 1 };

struct RewardItem {
  // Below 100 a weapon id; 100 and 200 coin multipliers worth id / 100 + 1.
  std::vector<std::int32_t> rewardList;
  float probability = 0.0f;  // a share of 1
};

struct RewardInfo {
  std::map<RewardType, RewardItem> rewardInfoDic;
};
