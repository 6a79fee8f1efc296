/*
 * Steps routines by hand with made-up frame numbers and times, so each wait can be checked to the
 * exact update. StartCoroutine only links a routine in; UpdateAllCoroutines then walks the list
 * from the newest to the oldest and steps those whose wait is over. What a step yields sets the
 * next wait, and a routine that ends or throws is marked finished. The tests also cover starting,
 * stopping and failing in the middle of a walk.
 */
#include "game/core/KT/Framework/CoroutineScheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using KT::Framework::CoroutineNode;
using KT::Framework::CoroutineScheduler;
using KT::Framework::Fiber;

namespace {

// Yields `first` on its first step, then ends on its second; notes the update of each step.
Fiber TwoSteps(std::any first, std::vector<int>* steppedAt, const int* frame) {
  // This runs at the first step, not at the call. The two pointers are read again at later steps,
  // so their targets must outlive the routine.
  steppedAt->push_back(*frame);
  co_yield first;
  steppedAt->push_back(*frame);
}

}  // namespace

TEST(CoroutineScheduler, WaitsFallDueAtTheirFrameOrTime) {
  struct Case {
    const char* what;
    // The type held here picks the kind of wait: int for frames, float or double for seconds,
    // empty for the next update.
    std::any yielded;
    int startFrame;
    float startTime;
    float timeStep;
    int expectSecondStep;  // frame of the update that steps the routine again
  };
  // A timed wait ends at the first update at or past its due time. From 2.0 s, 0.5 s is due at
  // 2.5: steps of 0.125 reach it at the fourth update, frame 24, while steps of 0.2 give 2.4 at
  // frame 22 and pass it at frame 23.
  const Case cases[] = {
      {"int 3 at frame 10", 3, 10, 0.f, 0.1f, 13},
      {"0.5 s at time 2.0 (updates 0.125 s apart)", 0.5f, 20, 2.0f, 0.125f, 24},
      {"0.5 s at time 2.0 (updates 0.2 s apart)", 0.5f, 20, 2.0f, 0.2f, 23},
      {"0.5 s yielded as a double", 0.5, 20, 2.0f, 0.125f, 24},
      {"nothing: the next update", std::any{}, 5, 0.f, 0.1f, 6},
      {"a load request: polled again at the next update",
       std::make_shared<engine::AsyncOperation>(), 5, 0.f, 0.1f, 6},
      {"0 frames at frame 0 no longer hangs", 0, 0, 0.f, 0.1f, 1},
      {"0 s at time 0 no longer hangs", 0.0f, 0, 0.f, 0.1f, 1},
      {"a negative wait is already due", -4, 3, 0.f, 0.1f, 4},
      {"0 s with time frozen", 0.0f, 7, 1.f, 0.f, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CoroutineScheduler scheduler;
    int frame = c.startFrame;
    std::vector<int> steppedAt;
    auto node = scheduler.StartCoroutine(TwoSteps(c.yielded, &steppedAt, &frame));
    ASSERT_TRUE(node);
    EXPECT_TRUE(steppedAt.empty());  // first stepped by the next update, not at the start
    float time = c.startTime;
    // The limit of 20 updates turns a routine that never resumes into a failed size check instead
    // of an endless loop.
    for (int i = 0; i < 20 && !node->finished; ++i, ++frame, time += c.timeStep) {
      scheduler.UpdateAllCoroutines(frame, time);
    }
    // Has to stop the test on failure, as the lines below index both entries.
    ASSERT_EQ(steppedAt.size(), 2u);
    EXPECT_EQ(steppedAt[0], c.startFrame);
    EXPECT_EQ(steppedAt[1], c.expectSecondStep);
    EXPECT_TRUE(node->finished);
    EXPECT_FALSE(scheduler.HasCoroutines());
  }
}

TEST(CoroutineScheduler, NodeWaitResumesAfterTheOtherRoutineEnds) {
  CoroutineScheduler scheduler;
  std::vector<std::string> log;
  int frame = 0;
  // A Fiber made from a callable is called once per step: true means go on with the wait put in y,
  // false means finished. The worker waits one frame twice and ends at its third step.
  auto worker = scheduler.StartCoroutine(Fiber([&, steps = 0](std::any& y) mutable {
    log.push_back("worker " + std::to_string(frame));
    if (++steps > 2) return false;
    y = 1;
    return true;
  }));
  auto waiter = scheduler.StartCoroutine(Fiber([&, steps = 0](std::any& y) mutable {
    log.push_back("waiter " + std::to_string(frame));
    if (steps++ > 0) return false;
    // Yielding another routine's node waits until that node has finished.
    y = worker;
    return true;
  }));
  // The routines read frame by reference, so the loop has to use the outer variable. At frame 2
  // the waiter is visited before the worker and still finds it unfinished.
  for (frame = 0; frame < 6; ++frame) scheduler.UpdateAllCoroutines(frame, 0.f);
  // The waiter is at the head (started last); the worker ends at frame 2, the waiter goes on
  // at the next update.
  EXPECT_EQ(log, (std::vector<std::string>{"waiter 0", "worker 0", "worker 1", "worker 2", "waiter 3"}));
  EXPECT_TRUE(waiter->finished);
}

TEST(CoroutineScheduler, UnexpectedYieldTypeThrowsAndTheNodeIsSteppedAgain) {
  CoroutineScheduler scheduler;
  int steps = 0;
  scheduler.StartCoroutine(Fiber([&](std::any& y) {
    ++steps;
    if (steps == 1) y = std::string("text");
    // Step 2 leaves y untouched, which counts as yielding nothing, and step 3 ends the routine.
    return steps < 3;
  }));
  try {
    scheduler.UpdateAllCoroutines(1, 0.f);
    FAIL() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_EQ(std::string(e.what()), "CoroutineScheduler: Unexpected coroutine yield type: string");
  }
  scheduler.UpdateAllCoroutines(2, 0.f);  // no wait set: stepped at once
  EXPECT_EQ(steps, 2);
  scheduler.UpdateAllCoroutines(3, 0.f);  // yielded nothing at step 2: one frame
  EXPECT_EQ(steps, 3);
  EXPECT_FALSE(scheduler.HasCoroutines());
}

TEST(CoroutineScheduler, RoutinesStartedOrStoppedDuringAnUpdate) {
  CoroutineScheduler scheduler;
  std::vector<std::string> log;
  scheduler.StartCoroutine(Fiber([&](std::any&) {
    log.push_back("a");
    // A new routine goes in at the head, which the running walk has already passed.
    scheduler.StartCoroutine(Fiber([&](std::any&) {
      log.push_back("child");
      return false;
    }));
    return false;
  }));
  scheduler.UpdateAllCoroutines(1, 0.f);
  EXPECT_EQ(log, std::vector<std::string>{"a"});  // the child waits for the next update
  scheduler.UpdateAllCoroutines(2, 0.f);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "child"}));

  log.clear();
  // "stop" is started last and so is stepped first; it empties the list before x and y get a turn.
  for (const char* n : {"x", "y", "stop"}) {
    std::string name = n;
    // The name is captured by value because the loop variable is gone by the time the routine
    // runs.
    scheduler.StartCoroutine(Fiber([&, name](std::any&) {
      log.push_back(name);
      if (name == "stop") scheduler.StopAllCoroutines();
      return true;
    }));
  }
  scheduler.UpdateAllCoroutines(3, 0.f);
  EXPECT_EQ(log, std::vector<std::string>{"stop"});  // the walk ends with the list
  EXPECT_FALSE(scheduler.HasCoroutines());
  // An empty Fiber yields no node, so callers have to expect null.
  EXPECT_EQ(scheduler.StartCoroutine(Fiber()), nullptr);
}

TEST(CoroutineScheduler, AFailingRoutineEndsOnlyItself) {
  CoroutineScheduler scheduler;
  int other = 0;
  scheduler.StartCoroutine(Fiber([&](std::any&) { return ++other < 10; }));
  // The lambda must stay free of captures: its closure dies at the end of this statement, while
  // the coroutine runs on and would read them from there.
  auto bad = scheduler.StartCoroutine([]() -> Fiber {
    co_yield 1;
    throw std::runtime_error("boom");
  }());
  scheduler.UpdateAllCoroutines(1, 0.f);
  // The failing routine is at the head, so it throws before the other one is reached. The other
  // therefore counts 1 in frame 1 and 2 in frame 3.
  EXPECT_THROW(scheduler.UpdateAllCoroutines(2, 0.f), std::runtime_error);
  EXPECT_TRUE(bad->finished);
  scheduler.UpdateAllCoroutines(3, 0.f);
  EXPECT_EQ(other, 2);  // frame 2's walk was cut at the failure; the other goes on in frame 3
}
