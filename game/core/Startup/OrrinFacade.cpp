/*
 * Prepares the facade for the notification that Global sends once tables and presets are read.
 */
#include "game/core/Startup/OrrinFacade.h"

#include "game/core/Startup/Core.h"
#include "game/core/Startup/StartupCommand.h"

namespace KTCore {

void OrrinFacade::Initialize() {
  Core::Initialize();
  RegisterCommand<KT::Command::StartupCommand>(Events::Startup::name);
}

}  // namespace KTCore
