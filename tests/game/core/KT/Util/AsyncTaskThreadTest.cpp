// Threaded tests: run under the tsan preset as well (ctest -R AsyncTaskThread).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <latch>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "game/core/KT/Util/AsyncTask.h"
#include "game/core/KT/Util/QueuePool.h"
#include "support/LogCapture.h"

using KT::Util::AsyncTask;
using KT::Util::QueuePool;
using KT::Util::QueuePoolState;

TEST(AsyncTaskThread, RefusesWhileBusyAndTheRefusedActionNeverRuns) {
  AsyncTask task;
  std::latch started(1), release(1);
  std::atomic<bool> refusedRan{false};
  ASSERT_TRUE(task.RunAsync([&] {
    started.count_down();
    release.wait();
  }));
  started.wait();
  EXPECT_FALSE(task.RunAsync([&] { refusedRan = true; }));
  release.count_down();
  task.WaitUntilIdle();
  EXPECT_FALSE(refusedRan);
  // Idle again: work is taken.
  std::atomic<bool> ran{false};
  EXPECT_TRUE(task.RunAsync([&] { ran = true; }));
  task.WaitUntilIdle();
  EXPECT_TRUE(ran);
}

TEST(AsyncTaskThread, IdleCallsRunInOrderAndAFailureIsLoggedOnce) {
  testsupport::LogCapture log;
  AsyncTask task;
  std::mutex m;
  std::vector<int> order;
  auto note = [&](int i) {
    std::lock_guard lock(m);
    order.push_back(i);
  };
  EXPECT_TRUE(task.RunAsync([&] { note(1); }));
  task.WaitUntilIdle();
  EXPECT_TRUE(task.RunAsync([] { throw std::runtime_error("lost on the worker"); }));
  task.WaitUntilIdle();
  EXPECT_TRUE(task.RunAsync([&] { note(2); }));
  task.WaitUntilIdle();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  EXPECT_EQ(log.Count(engine::LogType::Error, "lost on the worker"), 1) << log.Text();
}

// In lock step the action has run, on the worker, by the time RunAsync returns, however slow
// the worker is: nothing it does lands a frame later on a busy machine.
TEST(AsyncTaskThread, InLockStepTheActionHasRunWhenRunAsyncReturns) {
  AsyncTask task;
  task.SetLockStep(true);
  const std::thread::id caller = std::this_thread::get_id();
  for (int i = 0; i < 20; ++i) {
    std::atomic<bool> ran{false};
    std::thread::id where;
    ASSERT_TRUE(task.RunAsync([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(i % 3));
      where = std::this_thread::get_id();
      ran = true;
    }));
    EXPECT_TRUE(ran) << "action " << i;
    EXPECT_NE(where, caller);
  }
}

// Work offered after Quit would never run: it is refused, so the caller runs it itself.
TEST(AsyncTaskThread, RefusesWorkOnceQuit) {
  AsyncTask task;
  std::atomic<bool> before{false}, after{false};
  ASSERT_TRUE(task.RunAsync([&] { before = true; }));
  task.Quit();
  task.WaitUntilIdle();  // the thread has ended after what was queued
  EXPECT_TRUE(before);
  EXPECT_FALSE(task.RunAsync([&] { after = true; }));
  EXPECT_FALSE(after);
}

TEST(AsyncTaskThread, QueuedItemsRunInOrderOneAtATime) {
  std::mutex m;
  std::vector<int> seen;
  std::atomic<int> inside{0};
  std::atomic<bool> overlapped{false};
  std::latch gate(1);
  QueuePool<std::function<void()>> pool([&](std::function<void()> f) {
    if (inside.fetch_add(1) != 0) overlapped = true;
    f();
    inside.fetch_sub(1);
  });
  pool.Enqueue([&] { gate.wait(); });  // holds the worker while the rest queue up
  for (int i = 0; i < 5; ++i) {
    pool.Enqueue([&, i] {
      std::lock_guard lock(m);
      seen.push_back(i);
    });
  }
  pool.Enqueue(nullptr);  // an empty item is skipped and leaves the pool usable
  gate.count_down();
  pool.WaitUntilIdle();
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_FALSE(overlapped);
  EXPECT_EQ(pool.State(), QueuePoolState::Eagering);
  pool.QuitQueuePool();
  pool.WaitUntilIdle();  // returns once the thread has ended
}
