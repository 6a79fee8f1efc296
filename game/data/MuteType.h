#pragma once
// The player's two mute switches as flags (saved in the player record as a 16-bit value).
#include <cstdint>

namespace KT::Sound {

enum class MuteType : std::int16_t { None = 0, BG = 1, SoundEff = 2, ALL = 3 };

// Helpers on mute flags held as their 16-bit value.
struct MuteTypeCls {
  // True when every bit of `test` is in `flags`.
  static constexpr bool check(std::int16_t flags, MuteType test) {
    const auto t = static_cast<std::int16_t>(test);
    return (flags & t) == t;
  }
  static constexpr std::int16_t set(std::int16_t flags, MuteType test) {
    return static_cast<std::int16_t>(flags | static_cast<std::int16_t>(test));
  }
  static constexpr std::int16_t clear(std::int16_t flags, MuteType test) {
    return static_cast<std::int16_t>(flags & ~static_cast<std::int16_t>(test));
  }
  // A saved value that is not one of the four flag sets counts as None.
  static constexpr MuteType Defined(std::int32_t value) {
    return value >= 0 && value <= 3 ? static_cast<MuteType>(value) : MuteType::None;
  }
};

}  // namespace KT::Sound
