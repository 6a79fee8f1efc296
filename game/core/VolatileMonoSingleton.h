#pragma once
// Component singleton whose newest instance always takes the slot; it runs OnDestroyed when
// destroyed, except while the application quits.
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "game/core/RunState.h"

template <class T>
class VolatileMonoSingleton : public engine::Component {
 public:
  static T* Instance_noneCreate() { return _instance().Get(); }

  void Awake() override {
    _instance() = static_cast<T*>(this);
    OnAwaken();
  }
  void OnApplicationQuit() override { _is_quit = true; }
  void OnDestroy() override {
    if (_instance().Get() == static_cast<T*>(this) || !_instance()) _instance() = nullptr;
    if (!_is_quit) OnDestroyed();
  }

 protected:
  virtual void OnAwaken() {}
  virtual void OnDestroyed() {}

 private:
  bool _is_quit = false;
  // The run's slot (game/core/RunState.h): empty again in the next run.
  struct Slot {
    engine::Ref<T> instance;
  };
  static engine::Ref<T>& _instance() { return RunState::Get<Slot>().instance; }
};
