#pragma once
// Base of asynchronous work a routine can await (resource and scene loads, web requests).
// Subclasses report progress and call Complete() on the main thread, usually from the
// frame's async-completion hook. Held by std::shared_ptr; awaiting one keeps it alive.
#include <memory>
#include <vector>

#include "engine/Core/Action.h"

namespace engine {

class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
 public:
  AsyncOperation() = default;
  virtual ~AsyncOperation() = default;
  AsyncOperation(const AsyncOperation&) = delete;
  AsyncOperation& operator=(const AsyncOperation&) = delete;

  // In [0, 1]; 1 once done. Scene loads stop at 0.9 while activation is held.
  float GetProgress() const { return progress_; }
  bool IsDone() const { return done_; }
  bool GetAllowSceneActivation() const { return allowSceneActivation_; }
  virtual void SetAllowSceneActivation(bool allow) { allowSceneActivation_ = allow; }
  int GetPriority() const { return priority_; }
  void SetPriority(int p) { priority_ = p; }

  // Called once when the operation completes; at once when it already has.
  void AddCompleted(const Action<AsyncOperation*>& handler);
  void RemoveCompleted(const Action<AsyncOperation*>& handler);

 protected:
  void SetProgress(float p) { progress_ = p; }
  // Marks the operation done (progress 1) and calls the completed handlers; a throwing
  // handler is logged and the others still run. Calls after the first do nothing.
  void Complete();

 private:
  float progress_ = 0;
  bool done_ = false;
  bool allowSceneActivation_ = true;
  int priority_ = 0;
  std::vector<Action<AsyncOperation*>> completed_;
};

}  // namespace engine
