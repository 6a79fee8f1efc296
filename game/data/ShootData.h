#pragma once
// One shot with its ordered hits. Only the fields the battle records read are here; the
// shot code owns the full record.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/data/ShootResult.h"

class ShootData {
 public:
  std::int32_t round = 0;
  std::vector<std::shared_ptr<ShootResult>> listResults;

  // The last hit of the shot, or null when nothing was hit.
  ShootResult* getFinalHitTarget() const { return listResults.empty() ? nullptr : listResults.back().get(); }
};
