/*
 * Queues actions on the main-thread task object and steps a test world to see when and in which
 * order they run. Queueing only stores an action; the next update runs those without a delay, and
 * delayed ones run once game time passes their due time. The object also hosts a coroutine
 * scheduler that is advanced by the same frames. Each test makes its TestWorld first and then asks
 * for the instance.
 */
#include "game/core/KT/Util/MonoAsyncTask.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/Core/Time.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

using KT::Util::MonoAsyncTask;

namespace {
struct Recorder {
  std::vector<std::string> calls;
  // The action keeps a pointer to this Recorder, which must therefore outlive whatever is still
  // queued.
  engine::Action<> Note(std::string what) {
    return engine::Action<>([this, what] { calls.push_back(what); });
  }
  // A named method, because removal compares object and method, and two separately made actions
  // have to compare equal.
  void Marked() { calls.push_back("marked"); }
};
}  // namespace

TEST(MonoAsyncTask, RunsQueuedAndDueActionsInOrderOnTheNextUpdate) {
  testsupport::TestWorld world;
  testsupport::LogCapture log;
  auto* task = MonoAsyncTask::Instance();
  ASSERT_NE(task, nullptr);
  world.Step();  // first update: mTime is the game time of a frame
  Recorder r;
  task->QueueOnMainThread(r.Note("a"));
  task->QueueOnMainThread(r.Note("tiny delay"), 0.00005f);  // counts as no delay
  // An action that throws is logged and must not hold back the ones queued behind it.
  task->QueueOnMainThread([] { throw std::runtime_error("broken action"); });
  task->QueueOnMainThread(r.Note("after the failure"));
  task->QueueOnMainThread(r.Note("d1"), 0.1f);
  task->QueueOnMainThread(r.Note("d2"), 0.1f);  // same due time: queue order
  task->QueueOnMainThread(r.Note("d0"), 0.05f);
  // Even on the main thread, queueing runs nothing at once.
  EXPECT_TRUE(r.calls.empty());
  world.Step();
  EXPECT_EQ(r.calls, (std::vector<std::string>{"a", "tiny delay", "after the failure"}));
  EXPECT_TRUE(log.Contains(engine::LogType::Exception, "broken action"));
  // Long enough for all three delays. They run by due time, so d0 at 0.05 s comes before d1 and d2
  // although it was queued last.
  world.StepSeconds(0.2);
  EXPECT_EQ(r.calls, (std::vector<std::string>{"a", "tiny delay", "after the failure", "d0", "d1", "d2"}));
}

TEST(MonoAsyncTask, ActionsQueuedByAnActionWaitForTheNextFrame) {
  testsupport::TestWorld world;
  auto* task = MonoAsyncTask::Instance();
  Recorder r;
  task->QueueOnMainThread([&] {
    r.calls.push_back("outer");
    // Queued while the current batch is running, so it belongs to the next one; an action that
    // queues itself again cannot trap a frame.
    task->QueueOnMainThread(r.Note("inner"));
  });
  world.Step();
  EXPECT_EQ(r.calls, std::vector<std::string>{"outer"});
  world.Step();
  EXPECT_EQ(r.calls, (std::vector<std::string>{"outer", "inner"}));
}

TEST(MonoAsyncTask, DelaysStopWhileTimeIsFrozenAndCanBeRemoved) {
  testsupport::TestWorld world;
  auto* task = MonoAsyncTask::Instance();
  world.Step();
  Recorder r;
  // Delays are measured in game time, which stands still at scale 0: a whole second of stepping
  // does not use up the 0.1 s.
  engine::Time::SetTimeScale(0);
  task->QueueOnMainThread(r.Note("frozen"), 0.1f);
  world.StepSeconds(1);
  EXPECT_TRUE(r.calls.empty());
  engine::Time::SetTimeScale(1);
  world.StepSeconds(0.2);
  EXPECT_EQ(r.calls, std::vector<std::string>{"frozen"});

  // Removal matches the same method on the same object, first item only.
  r.calls.clear();
  task->QueueOnMainThread(engine::Action<>(&r, &Recorder::Marked), 0.1f);
  task->QueueOnMainThread(engine::Action<>(&r, &Recorder::Marked), 0.1f);
  // A newly built action is enough to find the queued one. One of the two equal items goes, so
  // "marked" appears once.
  task->RemoveQueueOnMainThread(engine::Action<>(&r, &Recorder::Marked));
  world.StepSeconds(0.2);
  EXPECT_EQ(r.calls, std::vector<std::string>{"marked"});
  task->QueueOnMainThread(r.Note("gone"), 0.1f);
  task->RemoveAllDelayedWork();
  world.StepSeconds(0.2);
  EXPECT_EQ(r.calls, std::vector<std::string>{"marked"});
}

TEST(MonoAsyncTask, WorkQueuedFromAnotherThreadRunsOnTheMainThread) {
  testsupport::TestWorld world;
  auto* task = MonoAsyncTask::Instance();
  const auto mainId = std::this_thread::get_id();
  // A default id belongs to no running thread, so the final check also fails if the action never
  // ran.
  std::thread::id ranOn;
  std::thread worker([&] { task->QueueOnMainThread([&] { ranOn = std::this_thread::get_id(); }); });
  // Joining first makes sure the action is queued before the frame that should run it.
  worker.join();
  world.Step();
  EXPECT_EQ(ranOn, mainId);
}

TEST(MonoAsyncTask, HostsTheScheduler) {
  testsupport::TestWorld world;
  auto* task = MonoAsyncTask::Instance();
  std::vector<std::int64_t> frames;
  auto node = task->addCoroutine(KT::Framework::Fiber([&, step = 0](std::any& y) mutable {
    frames.push_back(engine::Time::GetFrameCount());
    // The int asks for a wait of three frames. It is also set on the second step, where returning
    // false ends the routine and the value no longer matters.
    y = 3;
    return ++step < 2;
  }));
  ASSERT_TRUE(node);
  EXPECT_EQ(task->addCoroutine(KT::Framework::Fiber()), nullptr);
  // Five frames leave room for the first step and for the second, three frames later.
  world.Step(5);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[1] - frames[0], 3);
  EXPECT_FALSE(task->Scheduler().HasCoroutines());
}
