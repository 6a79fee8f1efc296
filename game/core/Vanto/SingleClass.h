#pragma once
// Component singleton registered when it awakes; a later duplicate destroys itself (the
// component, not its object). No lazy creation: the scene provides the object. The slot is
// cleared when the registered component is destroyed.
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "game/core/RunState.h"

namespace Vanto {

template <class T>
class SingleClass : public engine::Component {
 public:
  static T* Instance() { return s_slot().Get(); }
  static void SetInstance(T* instance) { s_slot() = instance; }

  void Awake() override {
    T* self = static_cast<T*>(this);
    if (T* current = s_slot().Get(); current && current != self) {
      engine::Object::Destroy(this);
      return;
    }
    s_slot() = self;
  }
  void OnDestroy() override {
    if (s_slot().Get() == static_cast<T*>(this) || s_slot().InstanceId() == GetInstanceID()) s_slot() = nullptr;
  }

 private:
  // The run's slot (game/core/RunState.h): empty again in the next run.
  struct Slot {
    engine::Ref<T> instance;
  };
  static engine::Ref<T>& s_slot() { return RunState::Get<Slot>().instance; }
};

}  // namespace Vanto
