/*
 * Turns reward text into records by cutting it at '|' and each item at ':', with a warning logged
 * for each item that cannot be read.
 */
#include "game/menus/RewardedItem.h"

#include <string>

#include "engine/Core/Log.h"
#include "game/data/RewardText.h"

bool RewardedItem::CreateReward(std::string_view item) {
  const auto parts = rewardtext::Split(item, ':');
  if (parts.size() != 3) return false;
  std::int32_t t = 0, s = 0, n = 0;
  // Parsed into locals first, so a bad last part cannot leave the record half filled.
  if (!rewardtext::ParseInt(parts[0], t) || !rewardtext::ParseInt(parts[1], s) || !rewardtext::ParseInt(parts[2], n))
    return false;
  type = t;
  subType = s;
  num = n;
  return true;
}

std::vector<RewardedItem> RewardedItem::GetRewardedItem(std::string_view text) {
  std::vector<RewardedItem> out;
  if (text.empty()) return out;
  for (std::string_view item : rewardtext::Split(text, '|')) {
    if (item.empty()) continue;
    RewardedItem record;
    if (record.CreateReward(item)) {
      out.push_back(record);
    } else if (rewardtext::Split(item, ':').size() != 3) {
      engine::Log::Warning("RewardedItem: the reward item \"" + std::string(item) +
                           "\" is not type:subType:num; kept as an empty reward");
      // The failed CreateReward left the record at 0, 0, 0, so an item like "1:2" still takes a
      // place in the list.
      out.push_back(record);
    } else {
      engine::Log::Warning("RewardedItem: the reward item \"" + std::string(item) + "\" has a part that is not a number; skipped");
    }
  }
  return out;
}
