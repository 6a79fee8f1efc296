#pragma once
// LEAST FORM, until the battle loader lands: only the two calls the battle data source makes.
// Replaced by game/loading/StaticObjectManager.h.
#include <cstdint>

#include "engine/Core/Action.h"
#include "engine/Routine/Routine.h"

class StaticObjectManager {
 public:
  static void safeReuse() {}
  static engine::Routine SwapWeapon(std::int32_t, bool, bool, engine::Action<bool> callback, bool) {
    if (callback) callback(true);
    co_return;
  }
};
