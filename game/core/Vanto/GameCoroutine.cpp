/*
 * Runs callbacks after a delay or once a predicate holds, as coroutines on the shared host, and
 * stops them by handle.
 */
#include "game/core/Vanto/GameCoroutine.h"

#include "game/core/DelayedRoutines.h"

namespace Vanto {

engine::Coroutine GameCoroutine::DelayedCall(engine::Action<> callback, float delaySec) {
  return DelayedCall(std::move(callback), delaySec, nullptr);
}

engine::Coroutine GameCoroutine::DelayedCall(engine::Action<> callback, float delaySec, const engine::Object* owner) {
  engine::Action<> call(owner, std::move(callback));
  if (delaySec > 0) return instance()->StartCoroutine(delayed::After(delaySec, std::move(call)));
  // The callback has finished before the caller gets the empty handle, which CancelCall ignores.
  call();
  return {};
}

void GameCoroutine::CancelCall(const engine::Coroutine& handle) {
  if (!handle) return;
  // With no host there is no coroutine to stop.
  if (GameCoroutine* host = instance_noneCreate()) host->StopCoroutine(handle);
}

engine::Coroutine GameCoroutine::WaitCallUntil(Predicate predicate, engine::Action<> callback) {
  // A missing predicate counts as already true.
  if (!predicate) predicate = [] { return true; };
  return instance()->StartCoroutine(delayed::Until(std::move(predicate), std::move(callback)));
}

}  // namespace Vanto
