/*
 * Connects the facade's quit notification to the dialog: the registered factory makes a mediator
 * for a view object, the constructor finds the QuitView on it, and a matching notification is
 * passed to that view.
 */
#include "game/battle_ui/QuitMediator.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Reflect/TypeRegistry.h"
#include "game/battle_ui/QuitView.h"
#include "game/core/Startup/MediatorPlug.h"

namespace {
class QuitMediatorFactory : public KT::Entity::MediatorFactory {
 public:
  std::shared_ptr<engine::mvc::Mediator> Make(const std::string& name,
                                              engine::GameObject* view) const override {
    return std::make_shared<QuitMediator>(name, view);
  }
};
}  // namespace

BOLTMERE_REGISTER_MEDIATOR(QuitMediatorFactory, "QuitMediator")

QuitMediator::QuitMediator(const std::string& name, engine::GameObject* viewObject)
    : Mediator(name, viewObject) {
  // A null object, or one without the component, leaves the reference empty; notifications are
  // then ignored.
  view = viewObject ? viewObject->GetComponent<QuitView>() : nullptr;
  if (!view) engine::Log::Error("QuitMediator: the dialog object carries no QuitView");
}

void QuitMediator::HandleNotification(const engine::mvc::Notification& notification) {
  if (!Events::Is<Events::Quit>(notification)) return;
  if (QuitView* v = view.Get()) v->showQuit_View();
}
