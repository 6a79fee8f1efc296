#pragma once
// Delayed calls of the panel framework, on one host that lives for the whole run. Unlike
// kelvo::Game, a delay of zero or less calls back at once and returns no handle.
#include "engine/Core/Action.h"
#include "engine/Core/Coroutine.h"
#include "game/core/DelayedRoutines.h"

namespace Vanto {

class GameCoroutine : public delayed::DelayedCallHost<GameCoroutine, true> {};

}  // namespace Vanto
