#pragma once
// One routine in the scheduler's list with what it waits for. Handed out as a shared handle
// so a routine can wait on another (yield its node) even after that one has been unlinked.
#include <memory>

#include "game/core/KT/Framework/Fiber.h"

namespace KT::Framework {

struct CoroutineNode {
  CoroutineNode* listPrevious = nullptr;
  std::shared_ptr<CoroutineNode> listNext;
  Fiber fiber;
  bool finished = false;
  int waitForFrame = -1;    // frame number to wait for; -1 when not waiting on a frame
  float waitForTime = -1;   // game time to wait for; -1 when not waiting on time
  std::shared_ptr<CoroutineNode> waitForCoroutine;
  // Whether a frame or time wait is set. Kept beside the targets so that a target at or
  // below 0 (a wait of 0 computed at frame or time 0) still counts as a wait that is due.
  bool waitingFrame = false;
  bool waitingTime = false;
};

}  // namespace KT::Framework
