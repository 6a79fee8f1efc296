#pragma once
// The battle's shot log (the round recorder of the battle's PlayerInfo): every recorded shot in
// order, whether any shot hit more than one target, and the run of consecutive single hits of
// 10 points or more. Created with the battle record and lives as long as it; main thread.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/data/ShootData.h"

class Statistic {
 public:
  static constexpr std::int32_t X10_SCORE = 10;  // a single hit of this ring score or more extends the run

  // True once a recorded shot hit more than one target; it stays true for the battle and the
  // 10-point run is no longer counted from then on.
  bool multiTarget = false;
  std::vector<std::shared_ptr<ShootData>> roundShootResult;
  // Consecutive recorded shots that hit exactly one target for X10_SCORE or more.
  std::int32_t x10Combo = 0;

  void addRound(std::shared_ptr<ShootData> shot);
  // The last recorded shot; null when none.
  std::shared_ptr<ShootData> getCurRound() const {
    return roundShootResult.empty() ? nullptr : roundShootResult.back();
  }
  // The recorded shots of that round, in order.
  std::vector<std::shared_ptr<ShootData>> GetShootDataList(std::int32_t round) const;
};
