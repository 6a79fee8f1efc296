// STAND-IN, until the target loading and the round start land: the load builds nothing (the
// rounds hold what they are given), a round start activates the round's targets, and the
// coadjutress start activates the first Woman obstacle of round 0.
#include "game/targets/TargetManager.h"

void TargetManager::load(std::int32_t, const std::string&, IBaseField*) {}

void TargetManager::showRoundTarget(std::int32_t round) {
  for (TargetObject* t : GetRoundTargets(round)) t->Activate();
}

void TargetManager::ActiveCoadjutress(std::int32_t round) {
  if (round != 0) return;
  for (TargetObject* t : GetRoundTargets(0))
    if (t->targetCtrl && t->targetCtrl->TcType == kelvo::TargetController::ObstacleType::Woman) {
      t->Activate();
      return;
    }
}
