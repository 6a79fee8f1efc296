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

  static inline KT::FSM::DeviceFSM* DevFSM = nullptr;
  static inline KT::FSM::GamePlayFSM* GameFSM = nullptr;
  static inline KT::Data::DataCore* DCore = nullptr;
  static inline KT::Util::MonoAsyncTask* MonoTask = nullptr;
  static inline KT::Util::AsyncTask* ThreadTask = nullptr;
  static inline std::unique_ptr<KT::Entity::MediatorManager> MediatorMgr;
  static inline KT::Loader::ResLoaderMgr* ResLoader = nullptr;
  static inline KT::Sound::SoundManager* Sound = nullptr;
  static inline Init_Phase phase = Init_Phase::none;
  static inline std::unique_ptr<DetectHardware> hardware;

  // Device-state receivers registered by the start-up commands live here (a command object
  // itself ends with its notification).
  static void KeepReceiver(std::unique_ptr<KT::FSM::IDeviceState> receiver);
  // Back to the empty locator (application shutdown).
  static void Reset();

 private:
  static inline std::vector<std::unique_ptr<KT::FSM::IDeviceState>> receivers_;
};

}  // namespace KTCore
