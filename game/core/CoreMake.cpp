#include "game/core/CoreMake.h"

#include "engine/App/Application.h"
#include "engine/Platform/Settings.h"
#include "game/core/AnimationManager.h"
#include "game/core/KT/FSM/DeviceFSM.h"
#include "game/core/KT/FSM/GamePlayFSM.h"
#include "game/core/KT/Util/AsyncTask.h"
#include "game/core/Messenger.h"
#include "game/core/PseudoRandom.h"
#include "game/core/RunState.h"
#include "game/core/Vanto/ArabicFixer.h"
#include "game/core/Vanto/GameCoroutine.h"
#include "game/core/kelvo/CoroutineInvoker.h"
#include "game/core/kelvo/Game.h"
#include "game/core/kelvo/ObjectPool.h"
#include "game/core/kelvo/Utils.h"

namespace core_make {

void StateAndGenerators() {
  // The run's plain state first, so that it is there for every service and goes last.
  RunState::StartRun();
  PseudoRandom::StartRun();
  kelvo::Utils::StartRun();
  Singleton<KT::FSM::DeviceFSM>::Make();
  Singleton<KT::FSM::GamePlayFSM>::Make();
}

void TextAndPools() {
  Vanto::ArabicFixer::StartRun();
  Singleton<kelvo::ObjectPool>::Make();
}

void Animations() { AnimationManager::Make(); }

void BusAndKeptHosts() {
  // The bus's clean-up helper and the holder of the scene's routines: persistent objects, made
  // here so that no screen makes them; each is made again only if its object is destroyed.
  // No scene objects without a running engine (a run of plain game code in a test).
  Messenger::StartRun();
  if (!engine::Application::IsStarted()) return;
  kelvo::CoroutineInvoker::Holder();
  kelvo::Game::Make();
  Vanto::GameCoroutine::Make();
}

void Worker() {
  Singleton<KT::Util::AsyncTask>::Make();
  KT::Util::AsyncTask::Instance().SetLockStep(engine::Settings::GetBool("worker.lockStep", false));
}

void StopWorker() {
  // Work already handed to the worker finishes; nothing is taken after this.
  auto& worker = KT::Util::AsyncTask::Instance();
  worker.Quit();
  worker.WaitUntilIdle();
}

}  // namespace core_make
