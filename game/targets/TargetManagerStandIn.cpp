// STAND-IN until the level's target loading lands: the round animation pause the shot
// hand-off calls.
#include "game/targets/AnimationPlayer.h"
#include "game/targets/TargetManager.h"

void TargetManager::PauseRoundAnim(std::int32_t round) const {
  for (TargetObject* t : GetRoundTargets(round))
    if (AnimationPlayer* p = t ? t->aniPlayer.Get() : nullptr) p->PauseAnimation();
}
