#include "game/core/Startup/Core.h"

#include "engine/Mvc/Facade.h"
#include "engine/App/Application.h"
#include "game/core/DetectHardware.h"
#include "game/core/KT/FSM/DeviceFSM.h"
#include "game/core/KT/FSM/GamePlayFSM.h"
#include "game/core/KT/Util/AsyncTask.h"
#include "game/core/KT/Util/MonoAsyncTask.h"
#include "game/core/LayerHooks.h"
#include "game/core/Startup/CoreHooks.h"
#include "game/core/Startup/OrrinFacade.h"

namespace KTCore {

namespace {
// Once per run: the locator empties itself when the application shuts down.
void WatchShutdown() {
  engine::Application::RemoveShutdownListener(engine::Action<>(&Core::Reset));
  engine::Application::AddShutdownListener(engine::Action<>(&Core::Reset));
}
}  // namespace

void Core::defaultRun() {
  if (phase() == Init_Phase::phase_finish) return;
  WatchShutdown();
  MediatorMgr() = std::make_unique<KT::Entity::MediatorManager>();
  phase() = Init_Phase::phase_default;
}

void Core::Initialize() {
  if (phase() == Init_Phase::phase_finish) return;
  WatchShutdown();
  // Order matters: the data core first, and the dispatcher, worker and loaders exist before
  // anything is sent.
  CallHook(&CoreHooks::makeDataCore);
  DevFSM() = &KT::FSM::DeviceFSM::Instance();
  GameFSM() = &KT::FSM::GamePlayFSM::Instance();
  MonoTask() = KT::Util::MonoAsyncTask::Instance();
  ThreadTask() = &KT::Util::AsyncTask::Instance();
  CallHook(&CoreHooks::makeLoaders);
  phase() = Init_Phase::phase_finish;
  hardware() = std::make_unique<DetectHardware>();
}

void Core::KeepReceiver(std::unique_ptr<KT::FSM::IDeviceState> receiver) {
  receivers_().push_back(std::move(receiver));
}

void Core::Reset() {
  engine::mvc::Facade::RemoveCore(OrrinFacade::KEY);
  if (RunState::On()) RunState::Get<RunValues>() = RunValues{};
}

}  // namespace KTCore
