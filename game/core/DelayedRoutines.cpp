#include "game/core/DelayedRoutines.h"

#include "engine/Routine/Awaitables.h"

namespace delayed {

engine::Routine After(float seconds, engine::Action<> callback, Owner owner) {
  co_await engine::WaitForSeconds{seconds};
  if (callback && Alive(owner)) callback();
}

engine::Routine Until(std::function<bool()> predicate, engine::Action<> callback, Owner owner) {
  co_await engine::WaitUntil{std::move(predicate)};
  if (callback && Alive(owner)) callback();
}

}  // namespace delayed
