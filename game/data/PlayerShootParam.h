#pragma once
// What a battle ended with (a value record, copied on every read and write).
#include <cstdint>
#include <vector>

#include "game/data/BattleEnums.h"
#include "game/data/Currency.h"

namespace KT::Data {

struct PlayerShootParam {
  std::int32_t score = 0;
  std::int32_t arrowed = 0;
  WinOrLose winLose = WinOrLose::Lose;
  ShootPhase phase = ShootPhase::None;
  std::int32_t GoldScore = 0;
  std::int32_t SilverScore = 0;
  std::int32_t CopperScore = 0;
  std::int32_t residueBullets = 0;
  std::int32_t combo = 0;
  std::vector<Currency> getCurrencies;
  std::int32_t killEnemeys = 0;
  std::int32_t headShot = 0;
  std::int32_t residueHp = 0;
  std::int32_t currlevel = 0;
  std::int32_t stageId = 0;

  bool operator==(const PlayerShootParam&) const = default;
};

}  // namespace KT::Data
