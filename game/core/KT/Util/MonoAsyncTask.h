#pragma once
// The main-thread dispatcher: any thread may queue an action, at once or after a delay in
// game seconds, and the dispatcher runs it on the main thread in its frame update. It also
// hosts the timed-task scheduler. Lives under the root object for the whole run.
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/Core/Action.h"
#include "game/core/KT/Framework/CoroutineScheduler.h"
#include "game/core/MonoSingleton.h"

namespace KT::Util {

class MonoAsyncTask : public MonoSingleton<MonoAsyncTask> {
 public:
  struct DelayedQueueItem {
    float time = 0;  // game time at which it is due
    engine::Action<> action;
  };

  // Any thread. A delay above 0.0001 s counts from the game time of the last frame update;
  // shorter ones run at the next frame update.
  void QueueOnMainThread(const engine::Action<>& action) { QueueOnMainThread(action, 0); }
  void QueueOnMainThread(const engine::Action<>& action, float time);
  // Main thread: drops the first delayed item whose action equals this one (same method on
  // the same object); actions queued without delay are not searched.
  void RemoveQueueOnMainThread(const engine::Action<>& action);
  void RemoveAllDelayedWork();
  // Starts a routine on the scheduler; null for an empty routine.
  std::shared_ptr<Framework::CoroutineNode> addCoroutine(Framework::Fiber routine);
  Framework::CoroutineScheduler& Scheduler() { return scheduler; }
  float GetTime() const { return mTime.load(std::memory_order_relaxed); }

  void Update() override;

 protected:
  void OnAwake() override;

 private:
  std::atomic<float> mTime{0};
  Framework::CoroutineScheduler scheduler;
  std::mutex actionsLock_;
  std::vector<engine::Action<>> _actions;
  std::vector<engine::Action<>> _currentActions;
  std::mutex delayedLock_;
  std::vector<DelayedQueueItem> _delayed;
  std::vector<DelayedQueueItem> _currentDelayed;
  // Lets the frame update skip the locks when a list is empty.
  std::atomic<std::size_t> actionCount_{0};
  std::atomic<std::size_t> delayedCount_{0};
};

}  // namespace KT::Util
