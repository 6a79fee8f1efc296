#pragma once
// Runs routines that must not outlive the current scene: all are stopped at the next scene
// load. The holder object (persistent) is made by the run's start, and again if it is destroyed.
#include "engine/Core/Ref.h"
#include "engine/Core/Coroutine.h"
#include "engine/Core/Routine.h"
#include "game/core/kelvo/CoroutineInvokerHolder.h"

namespace kelvo {

class CoroutineInvoker {
 public:
  static engine::Coroutine Execute(engine::Routine routine);
  // The holder, made when missing.
  static CoroutineInvokerHolder* Holder();
};

}  // namespace kelvo
