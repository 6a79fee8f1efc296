/*
 * Builds the two level-entry draw tables and keeps the draw number and the won item ids in the
 * player preferences. A won id is stored as decimal text under the level or stage number followed
 * by a suffix. The getters, and through them CheckReward, as well as the resets read it back
 * through ReadId, so an absent and a malformed entry both count as 0, no reward.
 */
#include "game/data/RewardRandomInfo.h"

#include <algorithm>
#include <charconv>

#include "engine/Core/Log.h"
#include "engine/Storage/PlayerPrefs.h"

namespace {

// The shares per draw number, the same for both weapon kinds: high, middle, x3, x2.
struct Shares {
  float high, middle, highCurrency, lowCurrency;
};
// Row n - 1 serves draw n, and each row adds up to 1, as in 0.20 + 0.63 + 0.02 + 0.15. Draw 1 is a
// certain high weapon. Table walks up to maxCount, so raising that needs more rows here.
constexpr Shares kShares[5] = {{1.0f, 0.0f, 0.0f, 0.0f},
                               {0.20f, 0.63f, 0.02f, 0.15f},
                               {0.43f, 0.40f, 0.02f, 0.15f},
                               {0.38f, 0.40f, 0.02f, 0.20f},
                               {0.37f, 0.36f, 0.02f, 0.25f}};

// Only draw 1 takes its high weapons from firstHigh: for rifles it can give just 30, while draws 2
// to 5 choose among 30, 32 and 34.
std::map<std::int32_t, RewardInfo> Table(const std::vector<std::int32_t>& firstHigh,
                                         const std::vector<std::int32_t>& high,
                                         const std::vector<std::int32_t>& middle) {
  std::map<std::int32_t, RewardInfo> table;
  for (std::int32_t n = 1; n <= RewardRandomInfo::maxCount; ++n) {
    const Shares& s = kShares[n - 1];
    table[n] = rewarddraw::Entry(n == 1 ? firstHigh : high, s.high, middle, s.middle, s.highCurrency, s.lowCurrency);
  }
  return table;
}

std::int32_t ReadId(const std::string& key) {
  if (!engine::PlayerPrefs::HasKey(key)) return 0;
  const std::string text = engine::PlayerPrefs::GetString(key);
  std::int32_t id = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
  // Both tests are needed: a number too large for 32 bits sets ec, while "12a" parses as 12 and is
  // caught only because end stops before the "a".
  if (ec != std::errc() || end != text.data() + text.size()) {
    engine::Log::Warning("RewardRandomInfo: \"" + key + "\" holds \"" + text + "\", not an item id; read as none");
    return 0;
  }
  return id;
}

// A stored "0" or a text that ReadId rejects stays in place; both already read as no reward.
void DeleteWhenSet(const std::string& key) {
  if (ReadId(key) != 0) engine::PlayerPrefs::DeleteKey(key);
}

}  // namespace

std::int32_t RewardRandomInfo::RandomCount() {
  if (!engine::PlayerPrefs::HasKey(lotteryNumber)) engine::PlayerPrefs::SetInt(lotteryNumber, 1);
  // The cap applies to reading only: a stored 7 comes back as 5 but stays 7 in the preferences,
  // since the setter writes its value unchanged.
  return std::min(engine::PlayerPrefs::GetInt(lotteryNumber, 1), maxCount);
}

void RewardRandomInfo::RandomCount(std::int32_t value) { engine::PlayerPrefs::SetInt(lotteryNumber, value); }

const std::map<std::int32_t, RewardInfo>& RewardRandomInfo::RandomInfoShotGun() {
  static const std::map<std::int32_t, RewardInfo> table = Table({26}, {26}, {29, 37});
  return table;
}

const std::map<std::int32_t, RewardInfo>& RewardRandomInfo::RandomInfoRifle() {
  static const std::map<std::int32_t, RewardInfo> table = Table({30}, {30, 32, 34}, {33});
  return table;
}

std::string RewardRandomInfo::LevelKey(std::int32_t level) { return std::to_string(level).append(reward); }
std::string RewardRandomInfo::StageKey(std::int32_t stage) { return std::to_string(stage).append(rewardStage); }

void RewardRandomInfo::SetRewardID(std::int32_t level, std::int32_t id) {
  engine::PlayerPrefs::SetString(LevelKey(level), std::to_string(id));
}

void RewardRandomInfo::SetRewardID_stage(std::int32_t stage, std::int32_t id) {
  engine::PlayerPrefs::SetString(StageKey(stage), std::to_string(id));
}

std::int32_t RewardRandomInfo::GetRewardItemID(std::int32_t level) { return ReadId(LevelKey(level)); }
std::int32_t RewardRandomInfo::GetRewardItemID_stage(std::int32_t stage) { return ReadId(StageKey(stage)); }

LotteryResults RewardRandomInfo::GetRewardType(std::int32_t id) {
  // The order of the tests matters, because 100 and above are also greater than 0: 200 is a buff,
  // 26 a weapon, 0 or less nothing.
  if (id >= 100) return RewardBuff;
  if (id > 0) return RewardWeapon;
  return RewardNone;
}

void RewardRandomInfo::Reset(std::int32_t level) { DeleteWhenSet(LevelKey(level)); }
void RewardRandomInfo::Reset_stage(std::int32_t stage) { DeleteWhenSet(StageKey(stage)); }
