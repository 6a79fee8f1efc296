#pragma once
// The application's MVC facade: registers the command "startup" and carries every facade
// notification of the game. One per run (dropped with the locator at shutdown).
#include <string>
#include <type_traits>
#include <utility>

#include "engine/Mvc/Facade.h"
#include "game/core/Events.h"

namespace KTCore {

class OrrinFacade : public engine::mvc::Facade {
 public:
  static constexpr const char* KEY = "KTCore.OrrinFacade";
  static OrrinFacade* Instance() { return engine::mvc::Facade::GetInstance<OrrinFacade>(KEY); }

  // Fills the locator, then registers "startup" (a new StartupCommand per notification).
  void Initialize();

  // Notifications of the table (game/core/Events.h): the entry gives the name and the body's
  // type, so a misspelt notification or a body of another type does not compile.
  template <Events::NoticeType N>
  requires std::is_void_v<typename N::Body>
  void Send() { SendNotification(N::name); }
  template <Events::NoticeType N, class B>
  requires(!std::is_void_v<typename N::Body>) void Send(B&& body, const std::string& type = {}) {
    SendNotification(N::name, typename N::Body{std::forward<B>(body)}, type);
  }

 protected:
  friend class engine::mvc::Facade;
  OrrinFacade() = default;
};

}  // namespace KTCore
