#pragma once
// The application's MVC facade: registers the command "startup" and carries every facade
// notification of the game. One per run (dropped with the locator at shutdown).
#include "engine/Mvc/Facade.h"

namespace KTCore {

class OrrinFacade : public engine::mvc::Facade {
 public:
  static constexpr const char* KEY = "KTCore.OrrinFacade";
  static OrrinFacade* Instance() { return engine::mvc::Facade::GetInstance<OrrinFacade>(KEY); }

  // Fills the locator, then registers "startup" (a new StartupCommand per notification).
  void Initialize();

 protected:
  friend class engine::mvc::Facade;
  OrrinFacade() = default;
};

}  // namespace KTCore
