#pragma once
// Component singleton on a scene object of its own that is kept across scene loads, so it
// lives for the whole run: made by the run's start (Make, in its ordered list, game/GameRun.cpp)
// and destroyed with the run's kept objects, newest first. instance() only finds it: reaching
// one the run has not made logs an error and gives null.
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "game/core/SingletonSlot.h"
#include "game/core/RunState.h"

namespace kelvo {

template <class T>
class PersistentSingleton : public engine::Component {
 public:
  static T* instance() {
    if (T* live = RunState::On() ? Live() : nullptr) return live;
    SingletonSlot::Missing(typeid(T), "the run's start");
    return nullptr;
  }
  // The live instance, or null; never creates one.
  static T* instance_noneCreate() { return RunState::On() ? Live() : nullptr; }
  // Makes the run's T on a new kept scene object (default name), unless one is live; for the
  // run's start.
  static T* Make() {
    if (T* live = Live()) return live;
    return SingletonSlot::Make(_instance(), engine::GameObject::Create(), true);
  }

 private:
  static T* Live() { return SingletonSlot::Live(_instance()); }
  // The run's slot (game/core/RunState.h): empty again in the next run.
  struct Slot {
    engine::Ref<T> instance;
  };
  static engine::Ref<T>& _instance() { return RunState::Get<Slot>().instance; }
};

}  // namespace kelvo
