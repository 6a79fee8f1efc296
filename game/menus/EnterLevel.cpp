// LEAST FORM of the level entry until the level flow lands: enough of UIManager::OnEnterLevel
// to load a level's battlefield behind the loading panel.
#include "engine/Core/Log.h"
#include "game/ads_analytics/StartupCalls.h"
#include "game/core/Messenger.h"
#include "game/core/PrventMultipleCall.h"
#include "game/core/Vanto/UIBaseController.h"
#include "game/data/GlobalDataSource.h"
#include "game/loading/StaticObjectManager.h"
#include "game/menus/LoadingView.h"

void UIManager::OnEnterLevel(int levelId) {
  if (PrventMultipleCall::entry()) {
    engine::Log::Info("UIManager: level entry already running; ENTER_LEVEL " + std::to_string(levelId) + " ignored");
    return;
  }
  GlobalDataSource::Instance().loadingProgress = 0.0f;
  if (auto* ui = Vanto::UIBaseController::Instance())
    ui->OpenControllerr<LoadingPanelController>(Vanto::GlobalConstans::UITag::Loading);
  StaticObjectManager::LoadBattleField(levelId);
}

void UIManager::ListenEnterLevel() {
  Messenger::AddListener<int>("ENTER_LEVEL", [](int levelId) { UIManager::OnEnterLevel(levelId); });
  Messenger::MarkAsPermanent("ENTER_LEVEL");
}
