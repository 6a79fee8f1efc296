/*
 * Keeps routines in a doubly linked list whose forward links own the nodes and whose back links
 * are plain pointers. An update walks it from the head and steps the nodes whose wait is due. Step
 * then turns the yielded value into the next wait, counted from the frame and time of that update,
 * or unlinks a node that has ended.
 */
#include "game/core/KT/Framework/CoroutineScheduler.h"

#include <cmath>
#include <stdexcept>

#include "engine/Core/Log.h"
#include "game/core/BusTypeName.h"

namespace KT::Framework {

CoroutineScheduler::~CoroutineScheduler() { StopAllCoroutines(); }

std::shared_ptr<CoroutineNode> CoroutineScheduler::StartCoroutine(Fiber routine) {
  if (!routine) return nullptr;
  auto node = std::make_shared<CoroutineNode>();
  node->fiber = std::move(routine);
  // Inserting before the head keeps the new node out of a walk already running, which only moves
  // forward.
  node->listNext = first;
  if (first) first->listPrevious = node.get();
  first = node;
  return node;
}

void CoroutineScheduler::StopAllCoroutines() {
  // The finished flags are left as they are, so a kept handle to a stopped routine does not read
  // as ended.
  ++generation_;
  // Unlinked one by one so a long list is not torn down recursively.
  auto node = std::move(first);
  while (node) {
    auto next = std::move(node->listNext);
    node->listPrevious = nullptr;
    node = std::move(next);
  }
}

void CoroutineScheduler::UpdateAllCoroutines(int frame, float time) {
  currentFrame = frame;
  currentTime = time;
  const unsigned generation = generation_;
  // This shared copy keeps the node alive while it is stepped, even if the step stops all
  // routines.
  auto node = first;
  while (node && generation == generation_) {
    auto next = node->listNext;  // remembered first: stepping may unlink the node
    if (node->waitingFrame) {
      if (frame >= node->waitForFrame) {
        node->waitingFrame = false;
        node->waitForFrame = -1;
        Step(node);
      }
    } else if (node->waitingTime) {
      if (time >= node->waitForTime) {
        node->waitingTime = false;
        node->waitForTime = -1;
        Step(node);
      }
    } else if (node->waitForCoroutine) {
      // If the awaited node stands earlier in the list and ends in this update, the waiter goes on
      // in the same update; if it stands later, one update afterwards.
      if (node->waitForCoroutine->finished) {
        node->waitForCoroutine = nullptr;
        Step(node);
      }
    } else {
      // Reached by new routines and by those whose last yield set no wait, such as a load request.
      Step(node);
    }
    node = next;
  }
}

void CoroutineScheduler::Step(const std::shared_ptr<CoroutineNode>& node) {
  bool more = false;
  try {
    more = node->fiber.MoveNext();
  } catch (...) {
    // The failing routine ends; the failure goes on to whoever steps the scheduler.
    node->finished = true;
    Unlink(node);
    throw;
  }
  if (!more) {
    node->finished = true;
    Unlink(node);
    return;
  }
  const std::any& yielded = node->fiber.Current();
  if (!yielded.has_value()) {
    // At frame 10 an empty yield waits for frame 11 and a yield of 3 for frame 13; a yield of 0
    // targets frame 10 and is due at the next update.
    node->waitForFrame = currentFrame + 1;
    node->waitingFrame = true;
  } else if (const int* frames = std::any_cast<int>(&yielded)) {
    node->waitForFrame = currentFrame + *frames;
    node->waitingFrame = true;
  } else if (const float* seconds = std::any_cast<float>(&yielded)) {
    node->waitForTime = currentTime + *seconds;
    node->waitingTime = true;
  } else if (const double* secondsD = std::any_cast<double>(&yielded)) {
    node->waitForTime = currentTime + static_cast<float>(*secondsD);
    node->waitingTime = true;
  } else if (const auto* other = std::any_cast<std::shared_ptr<CoroutineNode>>(&yielded)) {
    node->waitForCoroutine = *other;
  } else if (std::any_cast<std::shared_ptr<engine::AsyncOperation>>(&yielded)) {
    // No wait: the routine is stepped again at the next update and polls its request.
    engine::Log::Info("AssetBundleCreateRequest");
  } else {
    throw std::invalid_argument("CoroutineScheduler: Unexpected coroutine yield type: " +
                                busdetail::Demangle(yielded.type()));
  }
}

// A node that is neither the head nor has a predecessor, as after StopAllCoroutines during its own
// step, just gets its links cleared.
void CoroutineScheduler::Unlink(const std::shared_ptr<CoroutineNode>& node) {
  auto next = node->listNext;
  if (node == first) {
    first = next;
    if (next) next->listPrevious = nullptr;
  } else if (node->listPrevious) {
    node->listPrevious->listNext = next;
    if (next) next->listPrevious = node->listPrevious;
  }
  node->listPrevious = nullptr;
  node->listNext = nullptr;
}

}  // namespace KT::Framework
