#pragma once
// The game's one worker thread. RunAsync hands an action to it while it is idle and refuses
// (returns false, the action is dropped) while it is running one; callers that must not lose
// the work run it themselves when refused. Failures of an action are swallowed on the worker.
#include <array>
#include <functional>
#include <memory>

#include "game/core/KT/Util/QueuePool.h"
#include "game/core/Singleton.h"

namespace KT::Util {

class AsyncTask {
 public:
  using Job = std::function<void()>;
  static constexpr int maxThreads = 1;

  AsyncTask();
  ~AsyncTask();
  static AsyncTask& Instance() { return Singleton<AsyncTask>::Instance(); }

  // True when the action was queued; false when the worker is busy (the action never runs).
  bool RunAsync(Job action);
  void Quit();
  // Blocks until the worker has nothing queued and is idle.
  void WaitUntilIdle();

 private:
  std::array<std::unique_ptr<QueuePool<Job>>, maxThreads> container;
};

}  // namespace KT::Util
