#pragma once
// The game's one worker thread, made when the run starts and quit and joined when it ends
// (game/GameRun). RunAsync hands an action to it while it is idle and refuses (returns false,
// the action is dropped) while it is running one or once it has quit; callers that must not
// lose the work run it themselves when refused. A failing action is logged on the worker and
// the worker goes on. In lock step (the "worker.lockStep" setting, on in the shipped
// settings) the frame that hands an action over waits until the worker has run it: the action
// still runs on the worker, but a run then does the same thing at the same frame every time,
// however busy the machine is.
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

  // True when the action was queued; false when the worker is busy or has quit (the action
  // never runs).
  bool RunAsync(Job action);
  // In lock step RunAsync returns once the worker has run the action.
  void SetLockStep(bool on) { lockStep_ = on; }
  bool LockStep() const { return lockStep_; }
  // Ends the worker after what is queued; later RunAsync calls are refused.
  void Quit();
  // Blocks until the worker has nothing queued and is idle (or has ended, after Quit).
  void WaitUntilIdle();

 private:
  std::array<std::unique_ptr<QueuePool<Job>>, maxThreads> container;
  bool lockStep_ = false;
};

}  // namespace KT::Util
