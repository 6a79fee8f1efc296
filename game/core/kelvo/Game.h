#pragma once
// Runs delayed calls and wait-until calls for plain classes and for components that may be
// disabled or destroyed, as routines on one host that lives for the whole run. Delays are
// scaled game seconds, tested once per frame; a delay of zero or less still waits a frame.
// A call bound to an object (an object with one of its methods, or an explicit owner) is
// skipped once that object has been destroyed.
#include <functional>
#include <type_traits>

#include "engine/Core/Action.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Coroutine.h"
#include "game/core/kelvo/PersistentSingleton.h"

namespace kelvo {

class Game : public PersistentSingleton<Game> {
 public:
  using Predicate = std::function<bool()>;

  static engine::Coroutine DelayedCall(engine::Action<> callback, float delaySec);
  // Skipped when `owner` is gone by the time the delay has run out.
  static engine::Coroutine DelayedCall(engine::Action<> callback, float delaySec, const engine::Object* owner);
  template <class T, class = std::enable_if_t<std::is_base_of_v<engine::Object, T>>>
  static engine::Coroutine DelayedCall(T* target, void (T::*method)(), float delaySec) {
    return DelayedCall(engine::Action<>(target, method), delaySec);
  }
  // Runs callback in the first frame, from the next one on, in which predicate holds.
  static engine::Coroutine WaitCallUntil(Predicate predicate, engine::Action<> callback);
  static engine::Coroutine WaitCallUntil(Predicate predicate, engine::Action<> callback, const engine::Object* owner);
  // Stops the call; its callback never runs. Null or finished handles do nothing.
  static void CancelCall(const engine::Coroutine& handle);

  void CallCoroutine(engine::Action<> callback, float delaySec, engine::Coroutine& handle);
};

}  // namespace kelvo
