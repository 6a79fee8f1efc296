#pragma once
// Mediators are not made in code: a scene object carries a MediatorPlug whose enumeration
// names the mediator class. When the plug is created it makes that mediator with its object
// as the view, registers it with the facade and records it in the locator's registry; when
// it is destroyed it removes the mediator it registered, and only that one (a newer plug of
// the same kind keeps its own). Mediator classes register a MediatorFactory under their
// class name; a class not built yet makes no mediator (logged once per plug).
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Mvc/Mediator.h"

namespace KT::Entity {

enum class EntityType : std::int32_t { Entity_UI = 1, Entity_MediatorPlug = 2, Entity_Base = 3 };

enum class MediatorEnum : std::int32_t {
  Anonymous = 0,
  Splash = 1,
  Game = 2,
  Shoot = 3,
  Rec = 4,
  Quit = 5,
  Loading = 6
};

class Entity : public engine::Component {
 public:
  EntityType getEntityType() const { return mEntityType; }
  int UniqueID() const { return UniqueId; }
  void UniqueID(int id) { UniqueId = id; }

 protected:
  EntityType mEntityType = EntityType::Entity_Base;
  int UniqueId = 0;
};

class IMediatorPlug {
 public:
  virtual ~IMediatorPlug() = default;
  virtual engine::GameObject* GetView() const = 0;
};

// Makes one kind of mediator; registered by name with BOLTMERE_REGISTER_CLASS_BASE.
class MediatorFactory {
 public:
  virtual ~MediatorFactory() = default;
  virtual std::shared_ptr<engine::mvc::Mediator> Make(const std::string& name,
                                                      engine::GameObject* view) const = 0;
};

class MediatorPlug : public Entity, public IMediatorPlug {
 public:
  template <class V>
  void Visit(V& v) {
    v("mediatorEnum", mediatorEnum);
  }

  void Awake() override;
  void OnDestroy() override;

  engine::GameObject* GetView() const override { return GetGameObject(); }
  // The mediator class name of the enumeration value; empty for Rec.
  static std::string MediatorType(MediatorEnum value);
  std::string Name() const { return MediatorType(mediatorEnum); }
  engine::mvc::Mediator* Registered() const { return mediator_.get(); }

  MediatorEnum mediatorEnum = MediatorEnum::Anonymous;

 private:
  std::shared_ptr<engine::mvc::Mediator> mediator_;
};

// A mediator with a name and a view and nothing else.
class AnonymousMediator : public engine::mvc::Mediator {
 public:
  using engine::mvc::Mediator::Mediator;
};

}  // namespace KT::Entity

// Registers `Factory` (a MediatorFactory) under the mediator class name `Name`.
#define BOLTMERE_REGISTER_MEDIATOR(Factory, Name) \
  BOLTMERE_REGISTER_CLASS_BASE(Factory, Name, ::KT::Entity::MediatorFactory)
