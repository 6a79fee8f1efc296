#pragma once
// Component singleton made on demand on a new scene object of its own.
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "game/core/SingletonSlot.h"

namespace kelvo {

template <class T>
class Singleton : public engine::Component {
 public:
  static T* instance() {
    if (T* live = Live()) return live;
    return SingletonSlot::Make(_instance, engine::GameObject::Create(), false);
  }

 protected:
  static T* Live() { return SingletonSlot::Live(_instance); }
  static inline engine::Ref<T> _instance;
};

}  // namespace kelvo
