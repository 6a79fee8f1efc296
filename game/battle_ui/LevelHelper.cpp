/*
 * Moves a level between menu and play. Starting turns drag input on, closes the main panel, then
 * announces play through broadcasts, the game state and the level-start log, in that order; the
 * counterpart only turns drag input off.
 */
#include "game/battle_ui/LevelHelper.h"

#include "game/ads_analytics/ads_server/GMS.h"
#include "game/ads_analytics/analytics/GMSExt.h"
#include "game/core/Messenger.h"
#include "game/core/Vanto/UIBaseController.h"
#include "game/data/GlobalDataSource.h"
#include "game/shooting/DragProcessor.h"

void LevelHelper::ShowPlayer() {
  KT::Util::DragProcessor::IsActivated() = true;
  // Without a UI controller only these panel steps are skipped; the start is still broadcast and
  // logged.
  if (Vanto::UIBaseController* ui = Vanto::UIBaseController::Instance()) {
    ui->CloseController(Vanto::GlobalConstans::UITag::Main);
    ui->SendControllerMessage(Vanto::GlobalConstans::UIMessageContent::AutoUpdateMaskBGColor);
  }
  Messenger::Broadcast("START");
  // The battle view hides its HUD while the menu stands over the level; play shows it again.
  Messenger::Broadcast("LevelUIOpen");
  GlobalDataSource::Instance().gameState(GlobalDataSource::UserGameState::Game);
  Messenger::Broadcast("PLAY_TARGET_AWAKE_SOUND");
  kelvo::GMSExt::LogLevelStart(kelvo::GMS::instance_noneCreate(), GlobalDataSource::currentLevelID());
}

void LevelHelper::HidPlayer() { KT::Util::DragProcessor::IsActivated() = false; }
