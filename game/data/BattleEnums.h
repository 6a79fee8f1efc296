#pragma once
// The numbered values of a battle's records: the medal phase, the result, the game mode and
// the short-distance class of a shot's last target.
#include <cstdint>

namespace KT::Data {

enum class ShootPhase : std::uint8_t { None = 0, Fail = 1, Copper = 2, Silver = 3, Gold = 4, Crown = 5 };
enum class WinOrLose : std::int32_t { Lose = 0, Win = 1 };

}  // namespace KT::Data

enum class GameMode : std::int32_t { Watch = 0, Play = 1 };

// How close the shot camera may follow onto the last target hit (None: no limit).
enum class TrackDis_Status : std::int32_t { None = 0, Short_1 = 1, Short_2 = 2, Short_3 = 3 };
