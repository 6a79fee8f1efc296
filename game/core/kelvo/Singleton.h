#pragma once
// Component singleton made on demand on a new scene object of its own.
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "game/core/SingletonSlot.h"
#include "game/core/RunState.h"

namespace kelvo {

template <class T>
class Singleton : public engine::Component {
 public:
  static T* instance() {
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
