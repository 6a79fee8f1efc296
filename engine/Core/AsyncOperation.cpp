/*
 * Stores completion handlers and runs them when the operation completes, or at once if it already
 * has, each guarded so that what it throws is logged.
 */
#include "engine/Core/AsyncOperation.h"

#include <exception>
#include <string>

#include "engine/Core/GuardedCall.h"
#include "engine/Core/Log.h"

namespace engine {
namespace {
void CallGuarded(const Action<AsyncOperation*>& h, AsyncOperation* op) {
  GuardedCall([&] { h(op); }, [](const std::exception* e) {
    Log::Exception(std::string("Exception in AsyncOperation.completed: ") + (e ? e->what() : "unknown exception"));
  });
}
}  // namespace

void AsyncOperation::AddCompleted(const Action<AsyncOperation*>& handler) {
  if (done_) {
    CallGuarded(handler, this);
    return;
  }
  completed_.push_back(handler);
}

void AsyncOperation::RemoveCompleted(const Action<AsyncOperation*>& handler) {
  for (auto it = completed_.begin(); it != completed_.end(); ++it) {
    if (*it == handler) {
      completed_.erase(it);
      return;
    }
  }
}

void AsyncOperation::Complete() {
  if (done_) return;
  done_ = true;
  progress_ = 1;
  // Taken out first, so a handler that adds or removes handlers does not disturb this walk; done_
  // is already set, so one added now runs at once.
  auto handlers = std::move(completed_);
  completed_.clear();
  for (const auto& h : handlers) CallGuarded(h, this);
}

}  // namespace engine
