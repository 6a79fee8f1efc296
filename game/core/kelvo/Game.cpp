#include "game/core/kelvo/Game.h"

#include "game/core/DelayedRoutines.h"

namespace kelvo {

engine::Coroutine Game::DelayedCall(engine::Action<> callback, float delaySec) {
  return DelayedCall(std::move(callback), delaySec, nullptr);
}

engine::Coroutine Game::DelayedCall(engine::Action<> callback, float delaySec, const engine::Object* owner) {
  return instance()->StartCoroutine(delayed::After(delaySec, engine::Action<>(owner, std::move(callback))));
}

engine::Coroutine Game::WaitCallUntil(Predicate predicate, engine::Action<> callback) {
  return WaitCallUntil(std::move(predicate), std::move(callback), nullptr);
}

engine::Coroutine Game::WaitCallUntil(Predicate predicate, engine::Action<> callback, const engine::Object* owner) {
  if (!predicate) predicate = [] { return true; };
  return instance()->StartCoroutine(delayed::Until(std::move(predicate), engine::Action<>(owner, std::move(callback))));
}

void Game::CancelCall(const engine::Coroutine& handle) {
  if (!handle) return;
  if (Game* game = instance_noneCreate()) game->StopCoroutine(handle);
}

void Game::CallCoroutine(engine::Action<> callback, float delaySec, engine::Coroutine& handle) {
  handle = StartCoroutine(delayed::After(delaySec, std::move(callback)));
}

}  // namespace kelvo
