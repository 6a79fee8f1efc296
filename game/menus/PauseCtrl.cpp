/*
 * Holds and releases a battle by passing the pause to the view, the current round's targets and
 * the target signs. The shared steps work on a flag owned by the caller; PauseCtrl supplies its
 * own and repeats HoldClock each frame.
 */
#include "game/menus/PauseCtrl.h"

#include "engine/Reflect/ComponentFactory.h"
#include "game/data/PlayerInfo.h"
#include "game/shooting/ShootView.h"

BOLTMERE_REGISTER_COMPONENT(PauseCtrl, "PauseCtrl")

namespace battlepause {

namespace {
void PauseTargets(Shooter* shooter, ShootView* view, float factor) {
  // The round comes from the shooter's current player; without targets or a player this step is
  // skipped.
  TargetManager* targets = view ? view->targetMgr.get() : nullptr;
  const PlayerInfo* player = shooter ? shooter->mCurPlayer : nullptr;
  if (targets && player) targets->OnPauseOrStart(player->curRound, factor);
}
}  // namespace

bool IsTimedLevel(const ShootView* view) { return view && view->proChallengData.ConstraintType == 1; }

void Pause(Shooter* shooter, ShootView* view, bool& paused) {
  if (view) view->OnPause(true);
  paused = true;
  PauseTargets(shooter, view, 0.0f);
  if (TargetStateContrlUI* signs = view ? view->targetStateContrlUI.Get() : nullptr)
    signs->OnPauseOrStart(true);
}

void Resume(Shooter* shooter, ShootView* view, bool& paused) {
  // An early return leaves the flag set, so the pause stays in force.
  if (!shooter || !view) return;
  PauseTargets(shooter, view, 1.0f);
  paused = false;
  view->OnPause(false);
  if (IsTimedLevel(view)) view->timerEnable = true;
  if (TargetStateContrlUI* signs = view->targetStateContrlUI.Get()) signs->OnPauseOrStart(false);
}

void HoldClock(ShootView* view, bool paused) {
  if (paused && IsTimedLevel(view)) view->timerEnable = false;
}

}  // namespace battlepause

void PauseCtrl::PauseOrStart(bool isPause) {
  ShootView* v = view.Get();
  if (isPause) {
    // The shooter is kept from the first pause that finds one, and Resume depends on it.
    if (!shooter && v) shooter = v->shooter;
    battlepause::Pause(shooter.Get(), v, Pause);
  } else {
    battlepause::Resume(shooter.Get(), v, Pause);
  }
}

void PauseCtrl::Update() { battlepause::HoldClock(view.Get(), Pause); }
