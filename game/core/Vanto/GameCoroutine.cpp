#include "game/core/Vanto/GameCoroutine.h"

#include "game/core/DelayedRoutines.h"

namespace Vanto {

engine::Coroutine GameCoroutine::DelayedCall(engine::Action<> callback, float delaySec) {
  return DelayedCall(std::move(callback), delaySec, nullptr);
}

engine::Coroutine GameCoroutine::DelayedCall(engine::Action<> callback, float delaySec, const engine::Object* owner) {
  if (delaySec > 0) {
    return instance()->StartCoroutine(delayed::After(delaySec, std::move(callback), delayed::OwnerOf(owner)));
  }
  if (callback && delayed::Alive(delayed::OwnerOf(owner))) callback();
  return {};
}

void GameCoroutine::CancelCall(const engine::Coroutine& handle) {
  if (!handle) return;
  if (GameCoroutine* host = instance_noneCreate()) host->StopCoroutine(handle);
}

engine::Coroutine GameCoroutine::WaitCallUntil(Predicate predicate, engine::Action<> callback) {
  if (!predicate) predicate = [] { return true; };
  return instance()->StartCoroutine(delayed::Until(std::move(predicate), std::move(callback), nullptr));
}

}  // namespace Vanto
