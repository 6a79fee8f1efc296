/*
 * Checks what outlives a scene load, using scenes that hold no objects. Listeners survive if their
 * event name was marked permanent, and coroutines survive or stop depending on which object runs
 * them. The helper objects behind both services are looked up again after the load.
 */
#include <gtest/gtest.h>

#include "engine/Scene/SceneManager.h"
#include "game/core/Messenger.h"
#include "game/core/kelvo/CoroutineInvoker.h"
#include "game/core/kelvo/Game.h"
#include "support/TestWorld.h"

namespace {
testsupport::TestWorld::Config WithScenes() {
  testsupport::TestWorld::Config config;
  config.files = {{"scenes/Next.json", R"({"objects": []})"}, {"scenes/Other.json", R"({"objects": []})"}};
  return config;
}

// Counts before it waits, so a start adds one at once and each later frame adds one more. It never
// ends by itself, so the counter must outlive it.
engine::Routine CountFrames(int* frames) {
  for (;;) {
    ++*frames;
    co_await engine::NextFrame{};
  }
}
}  // namespace

TEST(Messenger, SceneLoadDropsNamesNotMarkedPermanent) {
  testsupport::TestWorld world(WithScenes());
  EXPECT_NE(engine::GameObject::Find("MessengerHelper"), nullptr);  // made by the run's start
  int kept = 0, dropped = 0;
  // Held in a variable because the removal at the end must pass the same handler that was added.
  const engine::Action<> keptHandler([&] { ++kept; });
  Messenger::AddListener("SCENE_KEPT", keptHandler);
  Messenger::MarkAsPermanent("SCENE_KEPT");
  Messenger::AddListener<>("SCENE_DROPPED", [&] { ++dropped; });
  EXPECT_NE(engine::GameObject::Find("MessengerHelper"), nullptr);

  ASSERT_NE(world.LoadScene("Next"), nullptr);
  Messenger::Broadcast("SCENE_KEPT");
  Messenger::Broadcast("SCENE_DROPPED");
  EXPECT_EQ(kept, 1);
  EXPECT_EQ(dropped, 0);
  EXPECT_FALSE(Messenger::HasEvent("SCENE_DROPPED"));
  EXPECT_NE(engine::GameObject::Find("MessengerHelper"), nullptr);  // the helper survived the load
  Messenger::RemoveListener("SCENE_KEPT", keptHandler);  // the bus outlives this test
}

TEST(CoroutineInvoker, StoppedAtEverySceneLoadWhileGameRoutinesGoOn) {
  testsupport::TestWorld world(WithScenes());
  EXPECT_NE(engine::GameObject::Find("COROUTINE_INVOKER_HOLDER"), nullptr);  // made by the run's start
  int invoked = 0, game = 0;
  kelvo::CoroutineInvoker::Execute(CountFrames(&invoked));
  kelvo::Game::instance()->StartCoroutine(CountFrames(&game));
  EXPECT_EQ(invoked, 1);  // first step inside the start
  world.Step(2);
  // One from the start plus two stepped frames.
  EXPECT_EQ(invoked, 3);
  ASSERT_NE(world.LoadScene("Next"), nullptr);
  world.Step(3);
  EXPECT_EQ(invoked, 3);
  // The game routine had also reached 3 before the load, so anything higher shows that it ran on
  // afterwards.
  EXPECT_GT(game, 3);
  EXPECT_NE(engine::GameObject::Find("COROUTINE_INVOKER_HOLDER"), nullptr);

  // It keeps working after the load, until the next one.
  kelvo::CoroutineInvoker::Execute(CountFrames(&invoked));
  world.Step();
  // The stopped routine stays at 3; the new one adds one at its start and one for the frame.
  EXPECT_EQ(invoked, 5);
  ASSERT_NE(world.LoadScene("Other"), nullptr);
  world.Step(2);
  EXPECT_EQ(invoked, 5);
}
