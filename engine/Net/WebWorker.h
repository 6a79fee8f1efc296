#pragma once
// The web back end: one thread running every transfer at once over libcurl's multi
// interface, so a slow server never holds up another request, and never the main thread.
// Finished jobs wait in a queue until the main thread collects them (TakeFinished), which is
// where requests complete. Cancelled jobs are dropped by the worker and never handed back.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/Net/WebJob.h"

namespace engine::net {

class WebWorker {
 public:
  static WebWorker& Shared();
  ~WebWorker();

  void Submit(std::shared_ptr<WebJob> job);
  // Finished jobs in the order they finished; cancelled ones are left out.
  std::vector<std::shared_ptr<WebJob>> TakeFinished();
  // Blocks until a finished job is waiting or `max` passes; true when one is waiting.
  bool WaitForFinished(std::chrono::milliseconds max);
  // Jobs submitted and not yet collected.
  std::size_t InFlight() const;
  // Marks the job cancelled and wakes the worker to drop it; it is never handed back.
  void Cancel(const std::shared_ptr<WebJob>& job);
  // Stops the thread; pending transfers are abandoned. Later submissions restart it.
  void Shutdown();

 private:
  WebWorker() = default;
  void Run();

  mutable std::mutex mutex_;
  std::condition_variable finishedCv_;
  std::deque<std::shared_ptr<WebJob>> incoming_;
  std::deque<std::shared_ptr<WebJob>> finished_;
  std::size_t inFlight_ = 0;
  bool stop_ = false;
  void* multi_ = nullptr;  // CURLM*, owned by the worker thread, woken from others
  std::thread thread_;
};

}  // namespace engine::net
