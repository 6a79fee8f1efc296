#include "game/GameRun.h"

#include "engine/App/Application.h"
#include "engine/Platform/Settings.h"

#include "game/ads_analytics/analytics/AdjuestHelper.h"
#include "game/ads_analytics/analytics/GoogleConversion.h"
#include "game/battlefield/FieldManager.h"
#include "game/battlefield/SceneIntro.h"
#include "game/core/AnimationManager.h"
#include "game/core/Messenger.h"
#include "game/core/kelvo/CoroutineInvoker.h"
#include "game/core/KT/FSM/DeviceFSM.h"
#include "game/core/KT/FSM/GamePlayFSM.h"
#include "game/core/KT/Util/AsyncTask.h"
#include "game/core/PseudoRandom.h"
#include "game/core/RunState.h"
#include "game/core/Vanto/ArabicFixer.h"
#include "game/core/Vanto/GlobalConstans.h"
#include "game/core/Vanto/UIBaseController.h"
#include "game/core/kelvo/ObjectPool.h"
#include "game/core/kelvo/Utils.h"
#include "game/battle/BattleDataSource.h"
#include "game/data/DataCore.h"
#include "game/data/DataManager.h"
#include "game/data/DeviceInfo.h"
#include "game/data/GamePredata.h"
#include "game/data/GlobalDataSource.h"
#include "game/data/PhysicalContrl.h"
#include "game/data/Player.h"
#include "game/data/PlayerInfo.h"
#include "game/data/UniqueGUID.h"
#include "game/data/WeaponAttributeData.h"
#include "game/loading/GameResLoader.h"
#include "game/loading/HttpRequest.h"
#include "game/loading/ResLoaderMgr.h"
#include "game/loading/SoundLoader.h"
#include "game/loading/SoundManager.h"
#include "game/shooting/StaticObjectManager.h"
#include "game/loading/Target_Missing.h"
#include "game/menus/ChallengeManager.h"
#include "game/menus/WeaponUpgradeSource.h"
#include "game/shooting/ArrowManager.h"
#include "game/shooting/WindManager.h"

namespace boltmere {

std::vector<engine::RunPart> GameRun::Parts() {
  return {engine::RunPart{"game services", engine::Action<>(&GameRun::Start), engine::Action<>(&GameRun::Stop)}};
}

void GameRun::Start() {
  // The run's plain state first, so that it is there for every service and goes last.
  RunState::StartRun();
  // Generators next, in this order: each takes the next seed of the run's seed source.
  PseudoRandom::StartRun();
  kelvo::Utils::StartRun();
  Singleton<KT::FSM::DeviceFSM>::Make();
  Singleton<KT::FSM::GamePlayFSM>::Make();
  Singleton<DataManager>::Make();
  Singleton<GamePredata>::Make();
  // Services, lowest first: whatever a service reaches while it lives is made before it.
  UniqueGUID::StartRun();
  Vanto::ArabicFixer::StartRun();
  Singleton<kelvo::ObjectPool>::Make();
  Singleton<KT::Loader::ResLoaderMgr>::Make();
  Singleton<GameResLoader>::Make();
  Singleton<KT::Sound::SoundLoader>::Make();
  Singleton<KT::Sound::SoundManager>::Make();
  KT::Network::HttpClient::StartRun();
  KT::Missing::Target_Missing::StartRun();
  // The record store in the device folder, then the data service over it and the player's data.
  MakeRunService<KT::Data::LocalIOManager>(DeviceInfo::PersistRootPath());
  kelvo::Player::Make();
  PhysicalContrl::StartRun();
  MakeRunService<KT::Data::DataCore>();
  WeaponAttributeData::StartRun();
  AnimationManager::Make();
  GlobalDataSource::Make();
  BattleDataSource::Make();
  WeaponUpgradeSource::Make();
  Singleton<ChallengeManager>::Make();
  Singleton<WindManager>::Make();
  StaticObjectManager::StartRun();
  FieldManager::StartRun();
  WaypointCam::StartRun();
  ArrowManager::StartRun();
  kelvo::GoogleConversion::StartRun();
  kelvo::AdjuestHelper::Make();
  // The battle record's panel messages go to the open panels of the UI root, when there is one.
  PlayerInfo::sendUIMessage() = [](int message) {
    Vanto::UIBaseController* ui = Vanto::UIBaseController::Instance();
    if (ui && message >= 0 && message < Vanto::GlobalConstans::UIMessageCount)
      ui->SendControllerMessage(static_cast<Vanto::GlobalConstans::UIMessageContent>(message));
  };
  WireLayers();
  // The bus's clean-up helper and the holder of the scene's routines: persistent objects, made
  // here so that no screen makes them; each is made again only if its object is destroyed.
  // Neither without a running engine (a run of plain game code in a test).
  Messenger::StartRun();
  if (engine::Application::IsStarted()) kelvo::CoroutineInvoker::Holder();
  // Last, so that it is the first to go.
  Singleton<KT::Util::AsyncTask>::Make();
  KT::Util::AsyncTask::Instance().SetLockStep(engine::Settings::GetBool("worker.lockStep", false));
}

void GameRun::Stop() {
  // Work already handed to the worker finishes; nothing is taken after this.
  auto& worker = KT::Util::AsyncTask::Instance();
  worker.Quit();
  worker.WaitUntilIdle();
}

}  // namespace boltmere
