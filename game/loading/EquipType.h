#pragma once
// The equipment kinds; each has its template folder in the equipment path table.
#include <cstdint>

enum class EquipType : std::int32_t { Arm = 0, Bow = 1, Arrow = 2, Crosshair = 3 };
