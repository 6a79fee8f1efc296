#pragma once
// The input of one wind draw: the round's wind limits (whole numbers) and its target group.
// Filled by the battle view per draw; the wind draw reads MinWindPower and MaxWindPower.
#include <cstdint>
#include <string>

struct RoundFactorGCfg {
  std::int32_t ID = 0;
  std::int32_t GroupID = 0;
  std::int32_t Round = 0;
  std::int32_t WindRate = 0;
  std::int32_t MinWindPower = 0;
  std::int32_t MaxWindPower = 0;
  std::string TargetGroupID;
};
