/*
 * Starts a delayed call and gives its coroutine back through `handle`.
 */
#include "game/core/kelvo/Game.h"

namespace kelvo {

void Game::CallCoroutine(engine::Action<> callback, float delaySec, engine::Coroutine& handle) {
  handle = StartCoroutine(delayed::After(delaySec, std::move(callback)));
}

}  // namespace kelvo
