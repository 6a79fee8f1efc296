#include "game/GameRun.h"

#include "engine/Platform/Settings.h"

#include "game/menus/UIManager.h"
#include "game/shooting/BattleRig.h"

#include "game/core/FramerateController.h"
#include "game/core/Startup/Global.h"
#include "game/shooting/DragProcessor.h"
#include "game/shooting/ShootView.h"
#include "game/targets/TargetManager.h"
#include "game/targets/TargetObject.h"
#include "game/shooting/ArmController.h"
#include "game/shooting/MagicNum.h"
#include "game/targets/MissCollider.h"
#include "game/core/KT/FSM/DeviceFSM.h"
#include "game/core/KT/FSM/GamePlayFSM.h"
#include "game/core/KT/Util/AsyncTask.h"
#include "game/core/Messenger.h"
#include "game/core/Vanto/GlobalConstans.h"
#include "game/core/Vanto/UIBaseController.h"
#include "game/core/PseudoRandom.h"
#include "game/core/kelvo/ContrastTest.h"
#include "game/core/kelvo/Utils.h"
#include "game/data/DataCore.h"
#include "game/data/DataManager.h"
#include "game/data/DeviceInfo.h"
#include "game/data/GamePredata.h"
#include "game/data/LocalIOManager.h"
#include "game/menus/LevelSelecter.h"
#include "game/menus/WeaponSystermEnter.h"
#include "game/menus/GameView.h"
#include "game/data/PhysicalContrl.h"
#include "game/data/PlayerInfo.h"
#include "game/data/PlayerProxy.h"

namespace boltmere {

std::vector<engine::RunPart> GameRun::Parts() {
  return {engine::RunPart{"game services", engine::Action<>(&GameRun::Start), engine::Action<>(&GameRun::Stop)}};
}

void GameRun::Start() {
  // Generators first, in this order: each takes the next seed of the run's seed source.
  PseudoRandom::getInstance();
  kelvo::Utils::StartRun();
  KT::FSM::DeviceFSM::Instance();
  KT::FSM::GamePlayFSM::Instance();
  DataManager::Instance();
  GamePredata::Instance();
  // The battle record's panel messages go to the open panels of the UI root, when there is one.
  PlayerInfo::sendUIMessage = [](int message) {
    Vanto::UIBaseController* ui = Vanto::UIBaseController::Instance();
    if (ui && message >= 0 && message < Vanto::GlobalConstans::UIMessageCount)
      ui->SendControllerMessage(static_cast<Vanto::GlobalConstans::UIMessageContent>(message));
  };
  WireLayers();
  // Last, so that it is the first to go.
  KT::Util::AsyncTask::Instance().SetLockStep(engine::Settings::GetBool("worker.lockStep", false));
}

void GameRun::Stop() {
  // Work already handed to the worker finishes; nothing is taken after this.
  auto& worker = KT::Util::AsyncTask::Instance();
  worker.Quit();
  worker.WaitUntilIdle();

  KT::Data::PlayerProxy::accountLevelReport = nullptr;
  Global::account.reset();
  PlayerInfo::sendUIMessage = nullptr;
  kelvo::ContrastTest::setAdEnable = nullptr;
  kelvo::ContrastTest::fixedSistance = false;
  kelvo::ContrastTest::fastShooting = false;
  kelvo::ContrastTest::persistentBanner = false;
  kelvo::ContrastTest::Reset();
  kelvo::Utils::ResetServerOffset();
  FramerateController::preScene.clear();
  Messenger::Clear();
  ArmController::hasScope = true;
  MagicNum::ResetForRun();
  MissCollider::_go = nullptr;
  KT::Util::DragProcessor::ResetStatics();
  WeaponSystermEnter::weapon_Type = 0;
  KT::Data::DataCore::ResetInstance();
  KT::Data::LocalIOManager::ResetInstance();
  DeviceInfo::ResetCache();
  PhysicalContrl::physicalVaule = 0;
  PhysicalContrl::preTimeStamp = 0;
  ShootView::IsOpenWindScrene = false;
  GameView::IsOpenWindEnter = true;
  LevelSelecter::ResetRun();
  UIManager::ResetRun();
  TargetManager::ResetInstance();
  TargetObject::ResetStatics();
}

}  // namespace boltmere
