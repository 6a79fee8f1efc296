/*
 * Turns sound enum values into names and back through one table, using the value as the table
 * position.
 */
#include "game/loading/SoundEnum.h"

#include <array>
#include <string_view>

namespace KT::Sound {

namespace {
// Generated from the enum's value list in list order, so the lookups hold only while values run
// from 0 without gaps.
constexpr std::array<std::string_view, SoundEnumCount> kNames = {
#define KT_SOUND_ENUM_NAME(name) #name,
    KT_SOUND_ENUM_VALUES(KT_SOUND_ENUM_NAME)
#undef KT_SOUND_ENUM_NAME
};
}  // namespace

std::string_view SoundEnumName(SoundEnum value) {
  const auto i = static_cast<std::int32_t>(value);
  return i >= 0 && i < SoundEnumCount ? kNames[static_cast<std::size_t>(i)] : std::string_view{};
}

std::optional<SoundEnum> SoundEnumFromName(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<SoundEnum>(i);
  return std::nullopt;
}

}  // namespace KT::Sound
