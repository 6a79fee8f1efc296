/*
 * Ties the life of a mediator to that of a scene object. Awake turns the enumeration value into a
 * class name, finds the factory registered under it and hands the new mediator to the facade and
 * the registry; OnDestroy undoes both. The plug, the facade and the registry refer to the same
 * mediator, so its identity, not its name, decides what is removed.
 */
#include "game/core/Startup/MediatorPlug.h"

#include "engine/Core/Log.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Reflect/EnumNames.h"
#include "engine/Reflect/TypeRegistry.h"
#include "game/core/Startup/Core.h"
#include "game/core/Startup/OrrinFacade.h"

BOLTMERE_REGISTER_COMPONENT(KT::Entity::MediatorPlug, "KT::Entity::MediatorPlug")
BOLTMERE_REGISTER_ENUM(KT::Entity::MediatorEnum, {{"Anonymous", KT::Entity::MediatorEnum::Anonymous},
                                                  {"Splash", KT::Entity::MediatorEnum::Splash},
                                                  {"Game", KT::Entity::MediatorEnum::Game},
                                                  {"Shoot", KT::Entity::MediatorEnum::Shoot},
                                                  {"Rec", KT::Entity::MediatorEnum::Rec},
                                                  {"Quit", KT::Entity::MediatorEnum::Quit},
                                                  {"Loading", KT::Entity::MediatorEnum::Loading}})

namespace KT::Entity {

namespace {
class AnonymousMediatorFactory : public MediatorFactory {
 public:
  std::shared_ptr<engine::mvc::Mediator> Make(const std::string& name,
                                              engine::GameObject* view) const override {
    return std::make_shared<AnonymousMediator>(name, view);
  }
};
}  // namespace

}  // namespace KT::Entity

BOLTMERE_REGISTER_MEDIATOR(KT::Entity::AnonymousMediatorFactory, "AnonymousMediator")

namespace KT::Entity {

// The strings must match the names given to BOLTMERE_REGISTER_MEDIATOR, or Awake finds no factory.
// Rec and values outside the enumeration give an empty name, which Awake takes as "no mediator".
std::string MediatorPlug::MediatorType(MediatorEnum value) {
  switch (value) {
    case MediatorEnum::Anonymous:
      return "AnonymousMediator";
    case MediatorEnum::Splash:
      return "SplashMediator";
    case MediatorEnum::Game:
      return "GameMediator";
    case MediatorEnum::Shoot:
      return "ShootMediator";
    case MediatorEnum::Quit:
      return "QuitMediator";
    case MediatorEnum::Loading:
      return "LoadingMediator";
    case MediatorEnum::Rec:
      break;
  }
  return {};
}

void MediatorPlug::Awake() {
  // Set before the early returns, so the entity type is right even on a plug that makes no
  // mediator.
  mEntityType = EntityType::Entity_MediatorPlug;
  KTCore::OrrinFacade* facade = KTCore::OrrinFacade::Instance();
  const std::string name = Name();
  if (name.empty() || !facade) return;
  std::unique_ptr<MediatorFactory> factory = engine::TypeRegistry::Create<MediatorFactory>(name);
  if (!factory) {
    engine::Log::Warning("MediatorPlug: " + name + " is not built; no mediator on " +
                         GetGameObject()->GetName());
    return;
  }
  mediator_ = factory->Make(name, GetGameObject());
  if (!mediator_) return;
  facade->RegisterMediator(mediator_);
  if (KTCore::Core::MediatorMgr()) KTCore::Core::MediatorMgr()->signIn(name, mediator_);
}

void MediatorPlug::OnDestroy() {
  if (!mediator_) return;
  // Worked out again from mediatorEnum, so that field must not change between Awake and OnDestroy.
  const std::string name = Name();
  if (auto& registry = KTCore::Core::MediatorMgr()) {
    auto it = registry->collection.find(name);
    // A newer plug of the same kind may have signed in under this name; its entry must stay.
    if (it != registry->collection.end() && it->second == mediator_) registry->signOut(name);
  }
  if (KTCore::OrrinFacade* facade = KTCore::OrrinFacade::Instance())
    facade->RemoveMediator(name, mediator_.get());
  // Released last, because the raw pointer passed to the facade must still be valid during that
  // call.
  mediator_.reset();
}

}  // namespace KT::Entity
