#pragma once
// What a local update touches, as bit flags.
#include <cstdint>

namespace KT::Data {

enum class UpdateLocal : std::int32_t { none = 0, update_cfg = 1, update_assetbundle = 2 };

struct UpdateLocalExtend {
  // True when every bit of test is set in flag.
  static bool contain(std::int32_t flag, std::int32_t test) { return (flag & test) == test; }
};

}  // namespace KT::Data
