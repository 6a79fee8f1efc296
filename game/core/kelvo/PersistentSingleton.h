#pragma once
// Component singleton made on demand on a new scene object of its own that is kept across
// scene loads, so it lives for the whole run.
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"

namespace kelvo {

template <class T>
class PersistentSingleton : public engine::Component {
 public:
  static T* instance() {
    if (T* live = Live()) return live;
    auto* host = engine::GameObject::Create();
    _instance = host->AddComponent<T>();
    engine::Object::DontDestroyOnLoad(host);
    return Live();
  }
  // The live instance, or null; never creates one.
  static T* instance_noneCreate() { return Live(); }

 private:
  static T* Live() {
    T* t = _instance.Get();
    if (!t || !t->GetGameObject() || t->GetGameObject()->IsDestroyed()) return nullptr;
    return t;
  }
  static inline engine::Ref<T> _instance;
};

}  // namespace kelvo
