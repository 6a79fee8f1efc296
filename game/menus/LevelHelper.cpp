/*
 * Takes the game from menu to play and switches drag input off again. ShowPlayer works in one
 * pass: input, panels, start messages, game state, sound, then analytics for the current level.
 */
#include "game/menus/LevelHelper.h"

#include "game/ads_analytics/ads_server/GMS.h"
#include "game/ads_analytics/analytics/GMSExt.h"
#include "game/core/Messenger.h"
#include "game/core/Vanto/UIBaseController.h"
#include "game/data/GlobalDataSource.h"
#include "game/shooting/DragProcessor.h"

void LevelHelper::ShowPlayer() {
  KT::Util::DragProcessor::IsActivated() = true;
  // Without a panel manager only the two panel steps are skipped; play still starts.
  if (Vanto::UIBaseController* ui = Vanto::UIBaseController::Instance()) {
    ui->CloseController(Vanto::GlobalConstans::UITag::Main);
    ui->SendControllerMessage(Vanto::GlobalConstans::UIMessageContent::AutoUpdateMaskBGColor);
  }
  Messenger::Send<Events::Start>();
  // The battle view hides its HUD while the menu stands over the level; play shows it again.
  Messenger::Send<Events::LevelUIOpen>();
  GlobalDataSource::Instance().gameState(GlobalDataSource::UserGameState::Game);
  Messenger::Send<Events::PlayTargetAwakeSound>();
  kelvo::GMSExt::LogLevelStart(kelvo::GMS::instance_noneCreate(), GlobalDataSource::currentLevelID());
}

void LevelHelper::HidPlayer() { KT::Util::DragProcessor::IsActivated() = false; }
