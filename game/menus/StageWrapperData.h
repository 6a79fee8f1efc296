#pragma once
// What one map cell shows: a level's challenge row, or (without a row) a weapon stage reached
// at level `stageInsertIndex`. A value record handed to the cells by the map pages.
#include <cstdint>
#include <optional>

#include "game/data/ChallengeDataDefine.h"

class StageWrapperData {
 public:
  std::optional<kelvo::ChallengeDataDefine> challengeData;
  std::int32_t stageID = 0;
  std::int32_t stageInsertIndex = 0;
};
