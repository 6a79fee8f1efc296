#pragma once
// Component singleton on a scene object of its own (not kept across scene loads), made by
// whoever owns its lifetime (Make). instance() only finds it: reaching one that was not made
// logs an error and gives null.
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "game/core/SingletonSlot.h"
#include "game/core/RunState.h"

namespace kelvo {

template <class T>
class Singleton : public engine::Component {
 public:
  static T* instance() {
    if (T* live = RunState::On() ? Live() : nullptr) return live;
    SingletonSlot::Missing(typeid(T), "its owner");
    return nullptr;
  }
  // Makes the T on a new scene object (default name), unless one is live.
  static T* Make() {
    if (T* live = Live()) return live;
    return SingletonSlot::Make(_instance(), engine::GameObject::Create(), false);
  }

 protected:
  static T* Live() { return SingletonSlot::Live(_instance()); }
  // The run's slot (game/core/RunState.h): empty again in the next run.
  struct Slot {
    engine::Ref<T> instance;
  };
  static engine::Ref<T>& _instance() { return RunState::Get<Slot>().instance; }
};

}  // namespace kelvo
