#pragma once
// One cell of the level map: a level's challenge row, or a weapon stage (no row) with its id
// and the level number at which it is reached. Plain record owned by the map's level list.
#include <cstdint>

#include "game/data/ChallengeDataDefine.h"

class StageWrapperData {
 public:
  const kelvo::ChallengeDataDefine* challengeData = nullptr;
  std::int32_t stageID = 0;
  std::int32_t stageInsertIndex = 0;
};
