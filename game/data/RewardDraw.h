#pragma once
// The tiered reward draw shared by the pre-battle roller (GlobalDataSource) and the level-entry
// draw (RandomDrawManager). A drawer is any object with the four members below; the draw keeps
// its state there: `displayItemId` (shown beside the prize), `rewardItemId` (the prize),
// `tempID` (kept out of every later draw of that drawer) and `rewardType` (tier of the last
// pick). Random numbers come from the run's seeded engine generator.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/Core/Random.h"
#include "game/data/Player.h"
#include "game/data/RewardInfo.h"

namespace rewarddraw {

// The order in which a pick falls through the tiers.
inline constexpr std::array<RewardType, 5> drawTheOrder = {RewardType::HighWeapon, RewardType::MiddleWeapon,
                                                           RewardType::LowWeapon, RewardType::HighCurrency,
                                                           RewardType::LowCurrency};

// One table entry of both draws: the two weapon tiers with their lists and shares, no low
// weapon, the x3 and x2 buffs with theirs.
inline RewardInfo Entry(std::vector<std::int32_t> high, float pHigh, std::vector<std::int32_t> middle, float pMiddle,
                        float pHighCurrency, float pLowCurrency) {
  RewardInfo info;
  info.rewardInfoDic[RewardType::HighWeapon] = {std::move(high), pHigh};
  info.rewardInfoDic[RewardType::MiddleWeapon] = {std::move(middle), pMiddle};
  info.rewardInfoDic[RewardType::LowWeapon] = {{}, 0.0f};
  info.rewardInfoDic[RewardType::HighCurrency] = {{200}, pHighCurrency};
  info.rewardInfoDic[RewardType::LowCurrency] = {{100}, pLowCurrency};
  return info;
}

inline const std::vector<std::int32_t>& ListOf(const RewardInfo& info, RewardType type) {
  static const std::vector<std::int32_t> empty;
  auto it = info.rewardInfoDic.find(type);
  return it == info.rewardInfoDic.end() ? empty : it->second.rewardList;
}

inline std::int32_t FirstOf(const RewardInfo& info, RewardType type) {
  const auto& list = ListOf(info, type);
  return list.empty() ? 0 : list.front();
}

// 100 x the tier's share; 0 for a tier the entry does not have.
inline float GetProbability(const RewardInfo& info, RewardType type) {
  auto it = info.rewardInfoDic.find(type);
  return it == info.rewardInfoDic.end() ? 0.0f : it->second.probability * 100.0f;
}

// A pick from tier `index`: an id the player does not own and that is not `tempID`, uniformly;
// none left falls to the next weapon tier, and past the weapon tiers to one of the two buffs
// (each with chance 1/2, `rewardType` = HighCurrency).
template <class D>
std::int32_t RandomExhibition(D& d, const RewardInfo& info, std::size_t index) {
  const RewardType type = drawTheOrder[index];
  d.rewardType = type;
  const auto& list = ListOf(info, type);
  const kelvo::Player& player = kelvo::Player::Instance();
  auto available = [&](std::int32_t id) { return !player.IsOwnWeapon(id) && id != d.tempID; };
  if (list.size() == 1) {
    if (available(list.front())) return list.front();
  } else {
    std::vector<std::int32_t> left;
    for (std::int32_t id : list)
      if (available(id)) left.push_back(id);
    if (left.size() == 1) return left.front();
    if (left.size() > 1)
      return left[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(left.size())))];
  }
  if (index + 1 < drawTheOrder.size() && drawTheOrder[index + 1] != RewardType::HighCurrency)
    return RandomExhibition(d, info, index + 1);
  d.rewardType = RewardType::HighCurrency;
  const bool high = engine::Random::Range(0, 2) == 0;
  return FirstOf(info, high ? RewardType::HighCurrency : RewardType::LowCurrency);
}

// A weapon prize from tier `index`; the other buff when the display pick found no weapon. A
// prize equal to the display becomes `tempID` and the display is picked again.
template <class D>
void GetRewardWeapon(D& d, const RewardInfo& info, std::size_t index) {
  if (d.rewardType == RewardType::HighCurrency) {
    d.rewardItemId = d.displayItemId == 100 ? 200 : 100;
    return;
  }
  d.rewardItemId = RandomExhibition(d, info, index);
  if (d.rewardItemId == d.displayItemId) {
    d.tempID = d.rewardItemId;
    d.displayItemId = RandomExhibition(d, info, index);
  }
}

// The prize for a roll r in 0..100 (inclusive) against the cumulated shares, in whole percent
// (a share of 0.63 is 63, not the 62.99999 its float gives).
template <class D>
void GetRewardItemFor(D& d, const RewardInfo& info, int r) {
  auto percent = [&](RewardType t) { return static_cast<int>(std::lround(GetProbability(info, t))); };
  const int b = percent(RewardType::HighWeapon);
  const int c = percent(RewardType::MiddleWeapon);
  const int low = percent(RewardType::LowWeapon);
  const int e = percent(RewardType::HighCurrency);
  if (r <= b) {
    GetRewardWeapon(d, info, 0);
  } else if (r <= b + c) {
    GetRewardWeapon(d, info, 1);
  } else if (r <= b + c + low) {
    GetRewardWeapon(d, info, 2);
  } else {
    d.rewardItemId = FirstOf(info, r <= b + c + low + e ? RewardType::HighCurrency : RewardType::LowCurrency);
  }
}

template <class D>
void GetRewardItem(D& d, const RewardInfo& info) {
  GetRewardItemFor(d, info, engine::Random::Range(0, 101));
}

// A full draw on one table entry: the display, then the prize.
template <class D>
void Draw(D& d, const RewardInfo& info) {
  d.displayItemId = RandomExhibition(d, info, 0);
  GetRewardItem(d, info);
}

}  // namespace rewarddraw
