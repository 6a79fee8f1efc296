/*
 * Passes pause and resume on to the battle view and keeps a timed level's clock off for as long as
 * Pause is set.
 */
#include "game/battle_ui/PauseCtrlStandIn.h"

#include "engine/Reflect/ComponentFactory.h"
#include "game/shooting/ShootView.h"

BOLTMERE_REGISTER_COMPONENT(PauseCtrl, "PauseCtrl")

namespace {
bool IsTimedLevel(const ShootView& v) { return v.proChallengData.ConstraintType == 1; }
}  // namespace

void PauseCtrl::PauseOrStart(bool isPause) {
  ShootView* v = view.Get();
  if (!v) return;
  if (isPause) {
    v->OnPause(true);
    Pause = true;
    return;
  }
  if (!Pause) return;
  Pause = false;
  v->OnPause(false);
  if (IsTimedLevel(*v)) v->timerEnable = true;
}

void PauseCtrl::Update() {
  // Repeated at each update, so a timer switched on elsewhere during the pause goes off again.
  if (Pause)
    if (ShootView* v = view.Get(); v && IsTimedLevel(*v)) v->timerEnable = false;
}
