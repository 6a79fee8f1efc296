#pragma once
// A monitor-guarded queue fed to one worker thread, started by the constructor and joined by
// the destructor. Items are handled one at a time in queue order; an empty item (a null
// action) is skipped. `_state` is Working from the moment the worker takes an item until it
// has handled it.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

#include "game/core/KT/Util/QueuePoolState.h"

namespace KT::Util {

template <class T>
class QueuePool {
 public:
  explicit QueuePool(std::function<void(T)> worker) : worker(std::move(worker)) {
    WorkThread = std::thread([this] { Run(); });
  }
  ~QueuePool() {
    QuitQueuePool();
    if (WorkThread.joinable()) WorkThread.join();
  }
  QueuePool(const QueuePool&) = delete;
  QueuePool& operator=(const QueuePool&) = delete;

  // Read without the lock from any thread.
  QueuePoolState State() const { return _state.load(std::memory_order_acquire); }

  void Enqueue(T item) {
    {
      std::lock_guard lock(_locker);
      Pool.push_back(std::move(item));
    }
    _wake.notify_one();
  }

  // As Enqueue, but refused (false, the item dropped) once the pool has quit, when the item
  // would never be handled.
  bool TryEnqueue(T item) {
    {
      std::lock_guard lock(_locker);
      if (!Loop) return false;
      Pool.push_back(std::move(item));
    }
    _wake.notify_one();
    return true;
  }

  // Blocks while the queue is empty and the pool runs; marks the pool Working.
  T Dequeue() {
    std::unique_lock lock(_locker);
    _wake.wait(lock, [this] { return !Pool.empty() || !Loop; });
    _state.store(QueuePoolState::Working, std::memory_order_release);
    if (Pool.empty()) return T{};
    T item = std::move(Pool.front());
    Pool.pop_front();
    return item;
  }

  // Ends the thread after the items queued before it.
  void QuitQueuePool() {
    {
      std::lock_guard lock(_locker);
      if (!Loop) return;
      Loop = false;
      Pool.push_back(T{});
    }
    _wake.notify_all();
  }

  // Blocks until nothing is queued and the worker is idle (or has quit). Lets a caller wait
  // for the worker without polling.
  void WaitUntilIdle() {
    std::unique_lock lock(_locker);
    _idle.wait(lock, [this] { return finished_ || (Pool.empty() && State() == QueuePoolState::Eagering); });
  }

  // The thread's body.
  void Run() {
    for (;;) {
      {
        std::lock_guard lock(_locker);
        if (!Loop && Pool.empty()) break;
      }
      T item = Dequeue();
      if (!IsEmpty(item) && worker) worker(std::move(item));
      // Idle again, also after an empty item, so a null action cannot wedge the pool busy.
      {
        std::lock_guard lock(_locker);
        _state.store(QueuePoolState::Eagering, std::memory_order_release);
      }
      _idle.notify_all();
    }
    {
      std::lock_guard lock(_locker);
      finished_ = true;
    }
    _idle.notify_all();
  }

 private:
  static bool IsEmpty(const T& item) {
    if constexpr (std::is_constructible_v<bool, const T&>) {
      return !static_cast<bool>(item);
    } else {
      return false;
    }
  }

  std::deque<T> Pool;
  std::mutex _locker;
  std::condition_variable _wake;
  std::condition_variable _idle;
  bool Loop = true;
  bool finished_ = false;
  std::function<void(T)> worker;
  std::atomic<QueuePoolState> _state{QueuePoolState::Eagering};
  std::thread WorkThread;  // last: started once every other member exists
};

}  // namespace KT::Util
