/*
 * Logs shots and updates the multi-target flag and the 10-point run; a null shot is stored but
 * changes neither.
 */
#include "game/data/Statistic.h"

void Statistic::addRound(std::shared_ptr<ShootData> shot) {
  roundShootResult.push_back(shot);
  if (!shot || multiTarget) return;
  const std::size_t hits = shot->listResults.size();
  multiTarget = hits > 1;
  // Leaves x10Combo as it was: after two single tens, a double hit keeps it at 2.
  if (multiTarget) return;
  const bool x10 = hits == 1 && shot->listResults.front() && shot->listResults.front()->hitScore >= X10_SCORE;
  x10Combo = x10 ? x10Combo + 1 : 0;
}

std::vector<std::shared_ptr<ShootData>> Statistic::GetShootDataList(std::int32_t round) const {
  std::vector<std::shared_ptr<ShootData>> list;
  for (const auto& shot : roundShootResult)
    if (shot && shot->round == round) list.push_back(shot);
  return list;
}
