#pragma once
// Component singleton: Instance() returns the live instance, else one found in the loaded
// scenes. It never makes one: the instance is made with its scene (Make, called in a fixed
// order by the game's scene services, game/startup/SceneServices.h) on a new scene object
// "_" + type name; reaching one that was not made logs an error and gives null. A second T
// destroys its own scene object when it awakes. The object is not kept across scene loads by
// this base; derived types attach themselves to a kept object in OnAwake when they must live
// on. A slot whose object has been destroyed counts as empty. Outside a run the accessors find
// nothing.
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "game/core/SingletonSlot.h"
#include "game/core/TypeShortName.h"
#include "game/core/RunState.h"

template <class T>
class MonoSingleton : public engine::Component {
 public:
  static T* Instance() {
    if (T* t = Instance_noneCreate()) return t;
    SingletonSlot::Missing(typeid(T), "the making of its scene");
    return nullptr;
  }
  // The live or found instance; never creates one. Null outside a run.
  static T* Instance_noneCreate() {
    if (!RunState::On()) return nullptr;
    if (T* live = Live()) return live;
    _instance() = engine::GameObject::FindObjectOfType<T>();
    return Live();
  }

  // Makes the T on a new scene object "_" + type name, unless one is live or in the loaded
  // scenes (that one is returned); for the making of its scene.
  static T* Make() {
    if (T* t = Instance_noneCreate()) return t;
    std::string hostName = TypeShortName(typeid(T));
    hostName.insert(hostName.begin(), '_');
    return SingletonSlot::Make(_instance(), engine::GameObject::Create(std::move(hostName)), false);
  }

  void Awake() final {
    T* self = static_cast<T*>(this);
    if (T* current = Live(); current && current != self) {
      engine::Object::Destroy(GetGameObject());
      return;
    }
    _instance() = self;
    OnAwake();
  }

 protected:
  virtual void OnAwake() {}

 private:
  static T* Live() { return SingletonSlot::Live(_instance()); }
  // The run's slot (game/core/RunState.h): empty again in the next run.
  struct Slot {
    engine::Ref<T> instance;
  };
  static engine::Ref<T>& _instance() { return RunState::Get<Slot>().instance; }
};
