#pragma once
// The player's saved record "GlobalConfigKey": hand, mute flags, highest levels, medals and
// the rating prompt. A value record owned by kelvo::SaveManager.
#include <cstdint>
#include <optional>
#include <vector>

#include "game/data/Hand.h"
#include "game/data/MedalData.h"
#include "game/data/SaveFieldKinds.h"

namespace kelvo {

struct GlobalConfig {
  bool isNoDefault = false;
  Hand hand = Hand::LeftHand;
  std::int16_t mute = 0;  // KT::Sound::MuteType bits
  std::int32_t level = 0;
  std::int32_t levelPractice = 0;
  std::optional<std::vector<MedalData>> levelMedal;
  std::int32_t maxRewardLevel = 0;
  std::int32_t evaluationLevel = 0;

  // A new save is due for the rating prompt at the first of its levels (7, 25, 50, 100).
  static constexpr std::int32_t FirstEvaluationLevel = 7;

  static GlobalConfig DefaultValue();
  bool IsNull() const { return !isNoDefault; }
  bool operator==(const GlobalConfig&) const = default;

  template <class V>
  void Visit(V& v) {
    v("isNoDefault", isNoDefault);
    v("hand", hand);
    v("mute", mute);
    v("level", level);
    v("levelPractice", levelPractice);
    v("levelMedal", levelMedal);
    v("maxRewardLevel", maxRewardLevel);
    v("evaluationLevel", evaluationLevel);
  }
};

}  // namespace kelvo
