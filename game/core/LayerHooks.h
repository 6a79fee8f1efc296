#pragma once
// Calls from a folder up to the folders above it: the lower folder declares a small table of
// hooks (a struct of std::function slots), and the game's run start hands a filled table to the
// run (GameRun::WireLayers, by engine::Run::Own), so the lower folder never includes the upper
// one. A table the run does not hold (a host without the game's run) leaves the call undone.
#include <utility>

#include "engine/Platform/Run.h"

// The run's hook table of this kind, or null.
template <class Hooks>
Hooks* FindHooks() {
  return engine::Run::Find<Hooks>();
}

// Calls one slot of the run's table; false when there is no table or the slot is empty.
template <class Hooks, class Slot, class... Args>
bool CallHook(Slot Hooks::*slot, Args&&... args) {
  Hooks* hooks = engine::Run::Find<Hooks>();
  if (!hooks || !(hooks->*slot)) return false;
  (hooks->*slot)(std::forward<Args>(args)...);
  return true;
}
