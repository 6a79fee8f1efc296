#pragma once
// The quit dialog's mediator, made by a mediator plug of kind Quit on the dialog object: the
// facade notification "quit" opens the dialog (QuitView::showQuit_View). Lives as long as
// that object.
#include <string>
#include <vector>

#include "engine/Core/Ref.h"
#include "engine/Mvc/Mediator.h"
#include "game/core/Events.h"

class QuitView;

namespace engine {
class GameObject;
}

class QuitMediator : public engine::mvc::Mediator {
 public:
  QuitMediator(const std::string& name, engine::GameObject* viewObject);

  std::vector<std::string> ListNotificationInterests() const override {
    return Events::Interests<Events::Quit>();
  }
  void HandleNotification(const engine::mvc::Notification& notification) override;

  engine::Ref<QuitView> view;
};
