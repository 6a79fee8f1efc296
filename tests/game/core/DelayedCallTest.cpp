/*
 * Runs the delayed-call helpers of kelvo::Game and Vanto::GameCoroutine in a test world that is
 * stepped by hand. The tests cover when a callback runs, how its handle cancels it, what scaled
 * time and a destroyed owner do to it, and how a wait on a condition is polled. The last one
 * covers where the coroutine provider's object is placed.
 */
#include <gtest/gtest.h>

#include "engine/Core/Time.h"
#include "game/core/CoroutineProvider.h"
#include "game/core/Vanto/GameCoroutine.h"
#include "game/core/kelvo/Game.h"
#include "support/TestWorld.h"

namespace {
struct Owner : engine::Component {
  int hits = 0;
  void Hit() { ++hits; }
};
}  // namespace

TEST(DelayedCall, GameWaitsAFrameWhileGameCoroutineRunsAtOnce) {
  testsupport::TestWorld world;
  int game = 0, panel = 0, negative = 0;
  auto h = kelvo::Game::DelayedCall([&] { ++game; }, 0);
  EXPECT_TRUE(h);
  EXPECT_EQ(game, 0);  // never inside the call
  auto none = Vanto::GameCoroutine::DelayedCall([&] { ++panel; }, 0);
  EXPECT_EQ(panel, 1);
  // With a delay of zero or less the callback has run before the call returns, so nothing is left
  // to cancel and the handle is empty.
  EXPECT_FALSE(none);
  EXPECT_FALSE(Vanto::GameCoroutine::DelayedCall([&] { ++negative; }, -1));
  EXPECT_EQ(negative, 1);
  world.Step();
  EXPECT_EQ(game, 1);
  EXPECT_EQ(panel, 1);
}

TEST(DelayedCall, CancelAndFrozenTime) {
  testsupport::TestWorld world;
  int cancelled = 0, frozen = 0;
  kelvo::Game::CancelCall({});  // nothing
  auto h = kelvo::Game::DelayedCall([&] { ++cancelled; }, 0.5f);
  kelvo::Game::CancelCall(h);
  kelvo::Game::DelayedCall([&] { ++frozen; }, 2);
  // Delays count scaled time: the 3 s stepped at scale 0 use up none of the 2 s delay, and the 2.1
  // s stepped at scale 1 then finish it.
  engine::Time::SetTimeScale(0);
  world.StepSeconds(3);
  EXPECT_EQ(frozen, 0);
  engine::Time::SetTimeScale(1);
  world.StepSeconds(2.1);
  EXPECT_EQ(frozen, 1);
  EXPECT_EQ(cancelled, 0);
  kelvo::Game::CancelCall(h);  // already ended: no effect

  int panel = 0;
  auto p = Vanto::GameCoroutine::DelayedCall([&] { ++panel; }, 0.2f);
  EXPECT_TRUE(p);
  Vanto::GameCoroutine::CancelCall(p);
  world.StepSeconds(0.5);
  EXPECT_EQ(panel, 0);
}

TEST(DelayedCall, ACallBoundToADestroyedObjectIsSkipped) {
  testsupport::TestWorld world;
  auto* owner = world.CreateWith<Owner>("Owner");
  auto* keep = world.CreateWith<Owner>("Keep");
  kelvo::Game::DelayedCall(owner, &Owner::Hit, 0.1f);
  kelvo::Game::DelayedCall(keep, &Owner::Hit, 0.1f);
  Vanto::GameCoroutine::DelayedCall(owner, &Owner::Hit, 0.1f);
  int plain = 0;
  kelvo::Game::DelayedCall([&] { ++plain; }, 0.1f);
  // The owner goes before the 0.1 s are up, and 0.3 s puts the calls past due. Its own count is
  // not read afterwards, because the component is gone by then.
  engine::Object::Destroy(owner->GetGameObject());
  world.StepSeconds(0.3);
  EXPECT_EQ(keep->hits, 1);
  EXPECT_EQ(plain, 1);  // a plain callback runs as asked
}

TEST(DelayedCall, WaitCallUntilTestsFromTheNextFrame) {
  testsupport::TestWorld world;
  // Already true, so a condition tested inside the call itself would show in the counters before
  // the first step.
  bool ready = true;
  int tests = 0, done = 0;
  kelvo::Game::WaitCallUntil(
      [&] {
        ++tests;
        return ready;
      },
      [&] { ++done; });
  EXPECT_EQ(tests, 0);
  EXPECT_EQ(done, 0);
  world.Step();
  EXPECT_EQ(done, 1);

  ready = false;
  int later = 0;
  Vanto::GameCoroutine::WaitCallUntil([&] { return ready; }, [&] { ++later; });
  world.Step(3);
  EXPECT_EQ(later, 0);
  ready = true;
  world.Step();
  EXPECT_EQ(later, 1);
}

TEST(CoroutineProvider, MovesUnderTheRootObject) {
  testsupport::TestWorld::Config config;
  config.sceneServices = false;
  testsupport::TestWorld world(config);
  auto* global = world.Create("Global");
  global->SetTag("Global");
  // No frame is stepped before the checks, so Make itself has to attach the new object to the
  // root, which must exist by then.
  auto* provider = CoroutineProvider::Make();
  EXPECT_EQ(provider->GetGameObject()->GetName(), "_CoroutineProvider");
  EXPECT_EQ(provider->GetTransform()->GetParent(), global->GetTransform());
}
