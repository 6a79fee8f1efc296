#pragma once
// The battle's shot log, one entry per recorded shot in order. Only what the shooter's
// battle record calls is here; the battle HUD owns the combo counting.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/data/ShootData.h"

class Statistic {
 public:
  std::vector<std::shared_ptr<ShootData>> roundShootResult;

  void addRound(std::shared_ptr<ShootData> shot) { roundShootResult.push_back(std::move(shot)); }
  // The last recorded shot; null when none.
  std::shared_ptr<ShootData> getCurRound() const {
    return roundShootResult.empty() ? nullptr : roundShootResult.back();
  }
};
