#pragma once
// Runs delayed calls and wait-until calls for plain classes and for components that may be
// disabled or destroyed, as routines on one host that lives for the whole run. Delays are
// scaled game seconds, tested once per frame; a delay of zero or less still waits a frame.
// A call bound to an object (an object with one of its methods, or an explicit owner) is
// skipped once that object has been destroyed.
#include "engine/Core/Action.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Coroutine.h"
#include "game/core/DelayedRoutines.h"

namespace kelvo {

class Game : public delayed::DelayedCallHost<Game, false> {
 public:
  void CallCoroutine(engine::Action<> callback, float delaySec, engine::Coroutine& handle);
};

}  // namespace kelvo
