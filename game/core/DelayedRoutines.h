#pragma once
// The routines behind the delayed-call hosts (wait, then run the callback) and the one
// implementation of the hosts themselves. A callback bound to an engine object does nothing
// once that object is gone (see engine::Action).
#include <functional>
#include <type_traits>

#include "engine/Core/Action.h"
#include "engine/Core/Coroutine.h"
#include "engine/Core/Routine.h"
#include "game/core/kelvo/PersistentSingleton.h"

namespace delayed {

engine::Routine After(float seconds, engine::Action<> callback);
engine::Routine Until(std::function<bool()> predicate, engine::Action<> callback);

// Delayed and wait-until calls run as routines on Host, a component that lives for the whole
// run (made by the run's start). Delays are scaled game seconds, tested once per frame. With kDueAtOnce a delay of zero
// or less calls back before returning and gives no handle; without it such a call still
// waits a frame. A call with an owner is skipped once the owner has been destroyed.
template <class Host, bool kDueAtOnce>
class DelayedCallHost : public kelvo::PersistentSingleton<Host> {
  using Base = kelvo::PersistentSingleton<Host>;

 public:
  using Predicate = std::function<bool()>;

  static engine::Coroutine DelayedCall(engine::Action<> callback, float delaySec) {
    return DelayedCall(std::move(callback), delaySec, nullptr);
  }
  // Skipped when `owner` is gone by the time the delay has run out.
  static engine::Coroutine DelayedCall(engine::Action<> callback, float delaySec, const engine::Object* owner) {
    engine::Action<> call(owner, std::move(callback));
    if constexpr (kDueAtOnce) {
      if (delaySec <= 0) {
        call();
        return {};
      }
    }
    Host* host = Base::instance();  // a host the run has not made is logged
    return host ? host->StartCoroutine(After(delaySec, std::move(call))) : engine::Coroutine{};
  }
  template <class T, class = std::enable_if_t<std::is_base_of_v<engine::Object, T>>>
  static engine::Coroutine DelayedCall(T* target, void (T::*method)(), float delaySec) {
    return DelayedCall(engine::Action<>(target, method), delaySec);
  }
  // Runs callback in the first frame, from the next one on, in which predicate holds.
  static engine::Coroutine WaitCallUntil(Predicate predicate, engine::Action<> callback,
                                         const engine::Object* owner = nullptr) {
    if (!predicate) predicate = [] { return true; };
    Host* host = Base::instance();  // a host the run has not made is logged
    return host ? host->StartCoroutine(Until(std::move(predicate), engine::Action<>(owner, std::move(callback))))
                : engine::Coroutine{};
  }
  // Stops the call; its callback never runs. Null or finished handles do nothing.
  static void CancelCall(const engine::Coroutine& handle) {
    if (!handle) return;
    if (Host* host = Base::instance_noneCreate()) host->StopCoroutine(handle);
  }
};

}  // namespace delayed
