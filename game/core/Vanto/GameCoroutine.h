#pragma once
// Delayed calls of the panel framework, on one host that lives for the whole run. Unlike
// kelvo::Game, a delay of zero or less calls back at once and returns no handle.
#include <functional>
#include <type_traits>

#include "engine/Core/Action.h"
#include "engine/Core/Coroutine.h"
#include "game/core/kelvo/PersistentSingleton.h"

namespace Vanto {

class GameCoroutine : public kelvo::PersistentSingleton<GameCoroutine> {
 public:
  using Predicate = std::function<bool()>;

  static engine::Coroutine DelayedCall(engine::Action<> callback, float delaySec);
  // Skipped when `owner` is gone by the time the delay has run out.
  static engine::Coroutine DelayedCall(engine::Action<> callback, float delaySec, const engine::Object* owner);
  template <class T, class = std::enable_if_t<std::is_base_of_v<engine::Object, T>>>
  static engine::Coroutine DelayedCall(T* target, void (T::*method)(), float delaySec) {
    return DelayedCall(engine::Action<>(target, method), delaySec);
  }
  static void CancelCall(const engine::Coroutine& handle);
  static engine::Coroutine WaitCallUntil(Predicate predicate, engine::Action<> callback);
};

}  // namespace Vanto
