#pragma once
// The start-up commands run by the notification "startup": ReadCfgCommand marks the data
// ready on the worker and answers "cred" on the main thread (all on the main thread when
// the worker refuses), then DeviceStateCommand registers a device-state receiver.
#include "engine/Mvc/MacroCommand.h"
#include "engine/Mvc/SimpleCommand.h"
#include "game/core/KT/FSM/IDeviceState.h"

namespace KT::Command {

class ReadCfgCommand : public engine::mvc::SimpleCommand {
 public:
  void Execute(const engine::mvc::Notification& notification) override;
};

class DeviceStateCommand : public engine::mvc::SimpleCommand, public KT::FSM::IDeviceState {
 public:
  void Execute(const engine::mvc::Notification& notification) override;
  void OnGameLaunched(KT::FSM::StateParam<KT::FSM::DeviceState>&) override {}
  void OnPaused(KT::FSM::StateParam<KT::FSM::DeviceState>&) override {}
  void OnResume(KT::FSM::StateParam<KT::FSM::DeviceState>&) override {}
  void OnQuit(KT::FSM::StateParam<KT::FSM::DeviceState>&) override {}
};

class StartupCommand : public engine::mvc::MacroCommand {
 protected:
  void InitializeMacroCommand() override {
    AddSubCommand<ReadCfgCommand>();
    AddSubCommand<DeviceStateCommand>();
  }
};

}  // namespace KT::Command
