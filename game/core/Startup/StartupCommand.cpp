#include "game/core/Startup/StartupCommand.h"

#include <functional>
#include <memory>

#include "game/core/KT/FSM/DeviceFSM.h"
#include "game/core/KT/Util/AsyncTask.h"
#include "game/core/KT/Util/MonoAsyncTask.h"
#include "game/core/LayerHooks.h"
#include "game/core/Startup/Core.h"
#include "game/core/Startup/CoreHooks.h"
#include "game/core/Startup/OrrinFacade.h"

namespace KT::Command {

namespace {
void SendCred() {
  if (KTCore::OrrinFacade* facade = KTCore::OrrinFacade::Instance()) facade->Send<Events::Cred>();
}
}  // namespace

void ReadCfgCommand::Execute(const engine::mvc::Notification&) {
  KT::Data::DataCore* core = KTCore::Core::DCore();
  KT::Util::MonoAsyncTask* mainThread = KTCore::Core::MonoTask();
  if (!core || !mainThread) return;
  // The read is taken from the run's hooks here, so the worker only runs it.
  CoreHooks* hooks = FindHooks<CoreHooks>();
  std::function<void(KT::Data::DataCore&)> read = hooks ? hooks->readLocalFile : nullptr;
  auto ready = [core, mainThread, read] {
    if (read) read(*core);
    mainThread->QueueOnMainThread(engine::Action<>(&SendCred));
  };
  KT::Util::AsyncTask* worker = KTCore::Core::ThreadTask();
  // A busy worker refuses the job: then it runs here, so "cred" is never lost.
  if (!worker || !worker->RunAsync(ready)) ready();
}

void DeviceStateCommand::Execute(const engine::mvc::Notification&) {
  if (!KTCore::Core::DevFSM()) return;
  auto receiver = std::make_unique<DeviceStateCommand>();
  KTCore::Core::DevFSM()->registerStateReceiver(receiver.get());
  KTCore::Core::KeepReceiver(std::move(receiver));
}

}  // namespace KT::Command
