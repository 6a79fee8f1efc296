/*
 * Runs a list of sub-commands in order, handing each the macro's own facade so that they can send
 * notifications too.
 */
#include "engine/Mvc/MacroCommand.h"

namespace engine::mvc {

void MacroCommand::Execute(const Notification& notification) {
  if (!initialized_) {
    initialized_ = true;
    InitializeMacroCommand();
  }
  for (const CommandFactory& factory : subCommands_) {
    std::unique_ptr<Command> command = factory ? factory() : nullptr;
    if (!command) continue;
    command->SetFacade(GetFacade());
    command->Execute(notification);
  }
}

}  // namespace engine::mvc
