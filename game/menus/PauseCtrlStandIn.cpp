/*
 * Forwards the pause to the battle view and, while the flag is set, clears the clock switch each
 * frame on timed levels.
 */
#include "game/menus/PauseCtrlStandIn.h"

#include "engine/Reflect/ComponentFactory.h"
#include "game/shooting/ShootView.h"

BOLTMERE_REGISTER_COMPONENT(PauseCtrl, "PauseCtrl")

void PauseCtrl::PauseOrStart(bool isPause) {
  if (ShootView* v = view.Get()) v->OnPause(isPause);
  Pause = isPause;
}

void PauseCtrl::Update() {
  ShootView* v = view.Get();
  if (Pause && v && v->proChallengData.ConstraintType == 1) v->timerEnable = false;
}
