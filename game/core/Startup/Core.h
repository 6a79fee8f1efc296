#pragma once
// The service locator of the framework layer: the state machines, the data core, the
// main-thread dispatcher, the worker, the mediator registry, the resource loader, the sound
// manager and the device tier. Filled by the root object in two calls (defaultRun, then
// Initialize) and emptied when the application shuts down, so a new run fills it afresh.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Mvc/Mediator.h"
#include "game/core/DetectHardware.h"
#include "game/core/Events.h"
#include "game/core/KT/FSM/IDeviceState.h"
#include "game/core/Startup/BasicObjcetManager.h"
#include "game/core/RunState.h"

namespace KT::FSM {
class DeviceFSM;
class GamePlayFSM;
}  // namespace KT::FSM
namespace KT::Data {
class DataCore;
}
namespace KT::Util {
class MonoAsyncTask;
class AsyncTask;
}  // namespace KT::Util
namespace KT::Loader {
class ResLoaderMgr;
}
namespace KT::Sound {
class SoundManager;
}

namespace KT::Entity {
using MediatorManager = BasicObjcetManager<std::string, std::shared_ptr<engine::mvc::Mediator>>;
}

namespace KTCore {

class EventsEnum {
 public:
  static constexpr const char* STARTUP = Events::Startup::name;
};

class Core {
 public:
  enum class Init_Phase : std::int32_t { none = 0, phase_default = 1, phase_finish = 2 };

  static void defaultRun();
  static void Initialize();

  // What the class keeps for the run (reached through the accessors below).
  struct RunValues {
    KT::FSM::DeviceFSM* DevFSM = nullptr;
    KT::FSM::GamePlayFSM* GameFSM = nullptr;
    KT::Data::DataCore* DCore = nullptr;
    KT::Util::MonoAsyncTask* MonoTask = nullptr;
    KT::Util::AsyncTask* ThreadTask = nullptr;
    std::unique_ptr<KT::Entity::MediatorManager> MediatorMgr{};
    KT::Loader::ResLoaderMgr* ResLoader = nullptr;
    KT::Sound::SoundManager* Sound = nullptr;
    Init_Phase phase = Init_Phase::none;
    std::unique_ptr<DetectHardware> hardware{};
    std::vector<std::unique_ptr<KT::FSM::IDeviceState>> receivers_{};
  };
  static KT::FSM::DeviceFSM*& DevFSM() { return RunState::Get<RunValues>().DevFSM; }
  static KT::FSM::GamePlayFSM*& GameFSM() { return RunState::Get<RunValues>().GameFSM; }
  static KT::Data::DataCore*& DCore() { return RunState::Get<RunValues>().DCore; }
  static KT::Util::MonoAsyncTask*& MonoTask() { return RunState::Get<RunValues>().MonoTask; }
  static KT::Util::AsyncTask*& ThreadTask() { return RunState::Get<RunValues>().ThreadTask; }
  static std::unique_ptr<KT::Entity::MediatorManager>& MediatorMgr() { return RunState::Get<RunValues>().MediatorMgr; }
  static KT::Loader::ResLoaderMgr*& ResLoader() { return RunState::Get<RunValues>().ResLoader; }
  static KT::Sound::SoundManager*& Sound() { return RunState::Get<RunValues>().Sound; }
  static Init_Phase& phase() { return RunState::Get<RunValues>().phase; }
  static std::unique_ptr<DetectHardware>& hardware() { return RunState::Get<RunValues>().hardware; }

  // Device-state receivers registered by the start-up commands live here (a command object
  // itself ends with its notification).
  static void KeepReceiver(std::unique_ptr<KT::FSM::IDeviceState> receiver);
  // Back to the empty locator (application shutdown).
  static void Reset();

 private:
  static std::vector<std::unique_ptr<KT::FSM::IDeviceState>>& receivers_() { return RunState::Get<RunValues>().receivers_; }
};

}  // namespace KTCore
