/*
 * Holds the steps for leaving a battle, either into a level's battlefield again or back to the
 * menu scene. Both paths settle the running state first, records and sound or battle and tweens,
 * and start the load last.
 */
#include "game/menus/BattleLeave.h"

#include "engine/Tween/Tween.h"
#include "game/core/KT/FSM/GamePlayFSM.h"
#include "game/core/PrventMultipleCall.h"
#include "game/core/SceneName.h"
#include "game/core/Startup/Global.h"
#include "game/core/Startup/OrrinFacade.h"
#include "game/data/BattleEnums.h"
#include "game/data/DataCore.h"
#include "game/data/PlayerProxy.h"
#include "game/loading/ResLoaderMgr.h"
#include "game/loading/SoundManager.h"
#include "game/shooting/StaticObjectManager.h"

namespace battleleave {

bool ReloadLevel(std::int32_t levelId) {
  if (PrventMultipleCall::entry()) return false;
  KT::Data::PlayerProxy* proxy = KT::Data::DataCore::Instance().getNetworkProxy<KT::Data::PlayerProxy>();
  // The new record keeps the player's current hand and is made before the battlefield loads.
  // Without a proxy the level still loads.
  if (proxy)
    proxy->create(1, 100, 100, 100, levelId, static_cast<std::int32_t>(proxy->curHand()),
                  static_cast<std::int32_t>(GameMode::Play));
  KT::Sound::SoundManager::Instance().FadeOutSound(0, 1.0f);
  StaticObjectManager::LoadBattleField(levelId);
  return true;
}

void LoadMenuScene(bool markFromSplash) {
  if (KTCore::OrrinFacade* facade = KTCore::OrrinFacade::Instance()) facade->Send<Events::Free>();
  engine::Tween::KillAll();
  KT::Loader::ResLoaderMgr::SceneDone done;
  // Without the flag the callback stays empty and the scene before is not changed here.
  if (markFromSplash) done = [](const std::string&) { Global::preScene("Splash"); };
  KT::Loader::ResLoaderMgr::Instance().LoadSceneAsync("Game", KT::Loader::ResCacheMode::Prefab, nullptr,
                                                      done);
}

bool InBattlefieldScene() { return SceneName::isShootingScene(KT::FSM::GamePlayFSM::Instance().CurScene()); }

}  // namespace battleleave
