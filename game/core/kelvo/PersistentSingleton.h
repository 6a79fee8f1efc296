#pragma once
// Component singleton made on demand on a new scene object of its own that is kept across
// scene loads, so it lives for the whole run.
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "game/core/SingletonSlot.h"

namespace kelvo {

template <class T>
class PersistentSingleton : public engine::Component {
 public:
  static T* instance() {
    if (T* live = Live()) return live;
    return SingletonSlot::Make(_instance, engine::GameObject::Create(), true);
  }
  // The live instance, or null; never creates one.
  static T* instance_noneCreate() { return Live(); }

 private:
  static T* Live() { return SingletonSlot::Live(_instance); }
  static inline engine::Ref<T> _instance;
};

}  // namespace kelvo
