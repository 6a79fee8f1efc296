#pragma once
// What the component singleton bases share about their slot: when it counts as empty, how
// the one instance gets a scene object of its own when it is made, and the error for an
// accessor that finds none. Component singletons are made once, by whoever owns their
// lifetime (the run's start for the kept ones, the making of their scene for the others),
// never by the first caller.
#include <typeinfo>

#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"

struct SingletonSlot {
  // The instance in `slot` while it and its scene object are alive, else null.
  template <class T>
  static T* Live(const engine::Ref<T>& slot) {
    T* t = slot.Get();
    if (!t || !t->GetGameObject() || t->GetGameObject()->IsDestroyed()) return nullptr;
    return t;
  }

  // Puts a new T on `host`, a fresh scene object, and keeps it across scene loads when asked.
  template <class T>
  static T* Make(engine::Ref<T>& slot, engine::GameObject* host, bool keepAcrossLoads) {
    slot = host->AddComponent<T>();
    if (keepAcrossLoads) engine::Object::DontDestroyOnLoad(host);
    return Live(slot);
  }

  // Logs "singleton: no <type> in this run (made by <madeBy>); nothing is made on first use".
  static void Missing(const std::type_info& type, const char* madeBy);
};
