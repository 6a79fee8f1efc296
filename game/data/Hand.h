#pragma once
// The shooting hand, saved with the player and carried by the battle records.
#include <cstdint>

enum class Hand : std::int32_t { LeftHand = 0, RightHand = 1 };
