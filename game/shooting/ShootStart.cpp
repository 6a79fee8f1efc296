// LEAST FORM of the battle's start, until the battle view and the shooter land: of what the
// battle scene's Init sets off (the battle UI root, "sready", the round setup, the shooter's
// menu step) it does only what the level flow needs: the level entry is accepted again, and
// 0.02 s later the menu overlay shows over the loaded field (only with a panel manager, as
// the shooter does). The battle view and the shooter replace it.
#include "engine/Core/Action.h"
#include "game/battle_ui/LevelSelecter.h"
#include "game/core/PrventMultipleCall.h"
#include "game/core/Vanto/UIBaseController.h"
#include "game/core/kelvo/Game.h"
#include "game/shooting/BattleRig.h"

namespace {
constexpr float MENU_DELAY_SECONDS = 0.02f;

void ShowMenu() {
  if (Vanto::UIBaseController::Instance()) LevelSelecter::ShowLevelSelecter();
}
}  // namespace

void Shoot::Init() {
  ++initCalls;
  PrventMultipleCall::reset();
  kelvo::Game::DelayedCall(engine::Action<>(&ShowMenu), MENU_DELAY_SECONDS, this);
}
