#pragma once
// Where an interstitial was shown. The enumerator names are analytics vocabulary: reports
// send them as text exactly as spelled here.
#include <cstdint>
#include <string>

namespace kelvo {

enum class InterstitialAdType : std::int32_t {
  ROLLER = 0,
  IN_BATTLE = 1,
  LEVEL_END = 2,
  APP_FOUCS = 3,
};

// The enumerator's name; a value without one is written in decimal.
std::string ToName(InterstitialAdType type);

}  // namespace kelvo
