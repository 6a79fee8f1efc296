#pragma once
// Component singleton: Instance() returns the live instance, else one found in the loaded
// scenes, else a new scene object "_" + type name carrying a fresh T. A second T destroys
// its own scene object when it awakes. The object is not kept across scene loads by this
// base; derived types attach themselves to a kept object in OnAwake when they must live on.
// A slot whose object has been destroyed counts as empty.
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "game/core/SingletonSlot.h"
#include "game/core/TypeShortName.h"
#include "game/core/RunState.h"

template <class T>
class MonoSingleton : public engine::Component {
 public:
  static T* Instance() {
    if (T* live = Live()) return live;
    _instance() = engine::GameObject::FindObjectOfType<T>();
    if (T* found = Live()) return found;
    std::string hostName = TypeShortName(typeid(T));
    hostName.insert(hostName.begin(), '_');
    return SingletonSlot::Make(_instance(), engine::GameObject::Create(std::move(hostName)), false);
  }
  // The live or found instance; never creates one.
  static T* Instance_noneCreate() {
    if (T* live = Live()) return live;
    _instance() = engine::GameObject::FindObjectOfType<T>();
    return Live();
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
