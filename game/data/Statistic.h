#pragma once
// The battle's shot log, one entry per recorded shot in order, and whether any recorded shot
// hit more than one target (the score voices read it). Only what the shooter's battle record
// and the score voices call is here; the battle HUD owns the combo counting.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/data/ShootData.h"

class Statistic {
 public:
  // True once a recorded shot hit more than one target; it stays true for the battle.
  bool multiTarget = false;
  std::vector<std::shared_ptr<ShootData>> roundShootResult;

  void addRound(std::shared_ptr<ShootData> shot) {
    if (shot && !multiTarget) multiTarget = shot->listResults.size() > 1;
    roundShootResult.push_back(std::move(shot));
  }
  // The last recorded shot; null when none.
  std::shared_ptr<ShootData> getCurRound() const {
    return roundShootResult.empty() ? nullptr : roundShootResult.back();
  }
};
