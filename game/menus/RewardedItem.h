#pragma once
// One reward of a level (a weapon, or an amount of coins or diamonds) and the Level table's
// reward text "type:subType:num|..." that lists them.
#include <cstdint>
#include <string_view>
#include <vector>

struct RewardedItem {
  std::int32_t type = 0;     // Global::RewardedItemType: WeaponItem 0, CurrencyItem 1
  std::int32_t subType = 0;  // the weapon id, or 1 coins / 2 diamonds
  std::int32_t num = 0;

  bool operator==(const RewardedItem&) const = default;

  // One record per non-empty item, in text order; empty or missing text gives none. An item
  // that is not three parts gives a 0, 0, 0 record (kept); one whose parts are not integers is
  // skipped. Both are logged as warnings.
  static std::vector<RewardedItem> GetRewardedItem(std::string_view text);
  // Fills the record from one item; false (record left 0, 0, 0) for a wrong part count or a
  // part that is not an integer.
  bool CreateReward(std::string_view item);
};
