#pragma once
// LEAST FORM, until the reward draws land: the two reads of a level's stored draw the
// settlements need, on its preference (level + "REWARD", the item id as decimal text). The real
// holder is RewardRandomInfo; its GetRewardItemID and Reset replace these.
#include <charconv>
#include <cstdint>
#include <string>

#include "engine/Storage/PlayerPrefs.h"

struct RewardRandomInfoStandIn {
  static std::string Key(std::int32_t level) { return std::to_string(level) + "REWARD"; }
  // 0 when nothing (or no number) is stored.
  static std::int32_t GetRewardItemID(std::int32_t level) {
    const std::string text = engine::PlayerPrefs::GetString(Key(level));
    std::int32_t id = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
    return ec == std::errc() && end == text.data() + text.size() ? id : 0;
  }
  static void Reset(std::int32_t level) {
    if (GetRewardItemID(level) != 0) engine::PlayerPrefs::DeleteKey(Key(level));
  }
};
