#pragma once
// A command made of sub-commands: InitializeMacroCommand (called once, at the first Execute)
// adds their factories; Execute makes each one new and runs it with the same notification,
// in the order added.
#include <vector>

#include "engine/Mvc/Command.h"

namespace engine::mvc {

class MacroCommand : public Command {
 public:
  void Execute(const Notification& notification) final;

 protected:
  virtual void InitializeMacroCommand() {}
  void AddSubCommand(CommandFactory factory) { subCommands_.push_back(std::move(factory)); }
  template <class T>
  void AddSubCommand() {
    AddSubCommand(MakeCommandFactory<T>());
  }

 private:
  bool initialized_ = false;
  std::vector<CommandFactory> subCommands_;
};

}  // namespace engine::mvc
