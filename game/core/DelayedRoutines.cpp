/*
 * Suspends each routine once, then runs its callback.
 */
#include "game/core/DelayedRoutines.h"

#include "engine/Core/Awaitables.h"

namespace delayed {

// The by-value parameters live in the coroutine frame, so they last through the wait.
engine::Routine After(float seconds, engine::Action<> callback) {
  co_await engine::WaitForSeconds{seconds};
  callback();
}

engine::Routine Until(std::function<bool()> predicate, engine::Action<> callback) {
  co_await engine::WaitUntil{std::move(predicate)};
  callback();
}

}  // namespace delayed
