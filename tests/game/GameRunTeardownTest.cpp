// The end of a run with work still in flight in every area that runs work over frames or off
// the main thread: nothing of it runs during the teardown, nothing of it reaches the next
// run, and neither logs a failure.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/Core/Action.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Transform.h"
#include "engine/Net/WebRequest.h"
#include "engine/App/Application.h"
#include "engine/Resources/AssetBundle.h"
#include "engine/Resources/Resources.h"
#include "engine/Resources/TextAsset.h"
#include "engine/Core/Awaitables.h"
#include "engine/Core/Routine.h"
#include "engine/Scene/SceneManager.h"
#include "engine/Tween/Tween.h"
#include "engine/Util/Zip.h"
#include "game/core/KT/Util/AsyncTask.h"
#include "game/core/KT/Util/MonoAsyncTask.h"
#include "game/core/Vanto/GameCoroutine.h"
#include "game/core/kelvo/Game.h"
#include "support/LogCapture.h"
#include "support/LoopbackServer.h"
#include "support/TestWorld.h"

namespace fs = std::filesystem;
using engine::net::WebRequest;

namespace {

// An empty component, needed only as an owner to start a coroutine on.
struct Host : engine::Component {};

// The counter is taken by value so that the suspended coroutine holds its own share of it; a
// reference could dangle by the time it resumes.
engine::Routine CountAfter(float seconds, std::shared_ptr<int> calls) {
  co_await engine::WaitForSeconds{seconds};
  ++*calls;
}

// Completion handlers and callbacks count here; the count outlives every run.
using Calls = std::shared_ptr<int>;
// The handler ignores which operation finished and copies the shared counter, so a call that comes
// after the run has ended still has a valid place to be counted.
engine::Action<engine::AsyncOperation*> CountDone(const Calls& calls) {
  return engine::Action<engine::AsyncOperation*>::Unowned([calls](engine::AsyncOperation*) { ++*calls; });
}
engine::Action<> Count(const Calls& calls) {
  return engine::Action<>::Unowned([calls] { ++*calls; });
}

// Both runs get the same content. The object "Arrived" is found only in the Next scene, which
// makes it the mark of a scene load that crossed over.
testsupport::TestWorld::Config WithContent() {
  testsupport::TestWorld::Config config;
  config.files = {{"scenes/Next.json", R"({"objects": [{"name": "Arrived"}]})"},
                  {"resources/Texts/Note.txt", "hello"}};
  return config;
}

// A bundle here is a zip with the extension ".ab" in the persistent data folder, while the loaders
// are given the bare name. It is called from inside a live run, whose data path it uses.
bool WriteBundle(const std::string& name) {
  const fs::path file = fs::path(engine::Application::GetPersistentDataPath()) / (name + ".ab");
  return engine::util::Zip::Write(file.string(), {{"resources/Texts/Note.txt", engine::util::ToBytes("hi")}});
}

}  // namespace

// Each area goes through two runs. The first starts the work and is torn down at once; the second
// only steps frames and watches for leftovers. The counter must stay at zero through both.
TEST(GameRun, TeardownUnderWorkLeavesNothingBehind) {
  testsupport::LoopbackServer server;
  // The server keeps requests for this path unanswered until Release(), so they cannot finish
  // during the first run.
  server.Hold("GET", "/slow", "late");
  // The operations stay held past their run, as a caller that still waits for them would.
  std::vector<std::shared_ptr<engine::AsyncOperation>> held;
  struct Area {
    const char* name;
    // Starts the work in the live run; it must not be finished when this returns.
    std::function<void(testsupport::TestWorld&, const Calls&)> start;
  };
  const Area areas[] = {
      {"web requests",
       [&](testsupport::TestWorld&, const Calls& calls) {
         for (int i = 0; i < 3; ++i) {
           auto r = WebRequest::Get(server.Url("/slow"));
           // The handler is attached before sending, so no completion can slip by uncounted.
           r->AddCompleted(CountDone(calls));
           held.push_back(r);
           r->SendWebRequest();
         }
         // Waits until all three requests have reached the server; otherwise the run might end
         // before anything was really in flight.
         ASSERT_TRUE(server.WaitHolding(3));
       }},
      {"resource load",
       [&](testsupport::TestWorld&, const Calls& calls) {
         auto r = engine::Resources::LoadAsync<engine::TextAsset>("Texts/Note");
         r->AddCompleted(CountDone(calls));
         held.push_back(r);
         // An operation already done here would leave nothing for the teardown to interrupt, and
         // the area would pass without testing anything.
         ASSERT_FALSE(r->IsDone());
       }},
      {"bundle open",
       [&](testsupport::TestWorld&, const Calls& calls) {
         ASSERT_TRUE(WriteBundle("Open"));
         auto r = engine::AssetBundle::LoadFromFileAsync("Open");
         r->AddCompleted(CountDone(calls));
         held.push_back(r);
         ASSERT_FALSE(r->IsDone());
       }},
      {"bundle asset load",
       [&](testsupport::TestWorld&, const Calls& calls) {
         ASSERT_TRUE(WriteBundle("Assets"));
         // The bundle is opened synchronously so that the asset load is the only work pending.
         engine::AssetBundle* bundle = engine::AssetBundle::LoadFromFile("Assets");
         ASSERT_NE(bundle, nullptr);
         auto r = bundle->LoadAssetAsync<engine::TextAsset>("Texts/Note");
         r->AddCompleted(CountDone(calls));
         held.push_back(r);
         ASSERT_FALSE(r->IsDone());
       }},
      {"scene load",
       [&](testsupport::TestWorld&, const Calls& calls) {
         auto r = engine::SceneManager::LoadSceneAsync("Next");
         r->AddCompleted(CountDone(calls));
         held.push_back(r);
         ASSERT_FALSE(r->IsDone());
       }},
      {"held scene load",
       [&](testsupport::TestWorld& world, const Calls& calls) {
         auto r = engine::SceneManager::LoadSceneAsync("Next");
         // With activation held back, the load cannot complete however many frames pass. The three
         // steps below let it get as far as it can, unlike the plain scene load, which ends before
         // any frame.
         r->SetAllowSceneActivation(false);
         r->AddCompleted(CountDone(calls));
         held.push_back(r);
         world.Step(3);
         ASSERT_FALSE(r->IsDone());
       }},
      {"tweens",
       [](testsupport::TestWorld& world, const Calls& calls) {
         engine::Tween::DelayedCall(0.5f, Count(calls));
         engine::Tween::DelayedCall(0.5f, Count(calls), true);
         engine::Transform* t = world.Create("Moving")->GetTransform();
         engine::Tween::Move(t, glm::vec3(1.0f), 0.5f)->OnComplete(Count(calls));
         // This one counts the kill rather than the completion, so clearing tweens at the end of a
         // run must not fire their kill callbacks either.
         engine::Tween::Float(0.0f, 1.0f, 0.5f, [](float) {})->OnKill(Count(calls));
       }},
      {"routines",
       [](testsupport::TestWorld& world, const Calls& calls) {
         world.CreateWith<Host>("Host")->StartCoroutine(CountAfter(0.5f, calls));
         kelvo::Game::DelayedCall(Count(calls), 0.5f);
         // The condition is never true, so a count from this call could only come from the
         // teardown or the next run.
         kelvo::Game::WaitCallUntil([] { return false; }, Count(calls));
         Vanto::GameCoroutine::DelayedCall(Count(calls), 0.5f);
       }},
      {"worker",
       [&](testsupport::TestWorld&, const Calls& calls) {
         KT::Util::MonoAsyncTask* dispatcher = KT::Util::MonoAsyncTask::Instance();
         ASSERT_NE(dispatcher, nullptr);
         dispatcher->QueueOnMainThread(Count(calls), 0.5f);
         // Still running when the run ends: its main-thread hand-back comes during the teardown.
         ASSERT_TRUE(KT::Util::AsyncTask::Instance().RunAsync([dispatcher, calls] {
           // The sleep keeps the job busy after this function has returned. The job copies the
           // dispatcher pointer and the counter because the locals are gone by then.
           std::this_thread::sleep_for(std::chrono::milliseconds(50));
           dispatcher->QueueOnMainThread(Count(calls));
         }));
       }},
  };
  for (const Area& area : areas) {
    SCOPED_TRACE(area.name);
    // Declared outside both run blocks, so it also captures what is logged during the first
    // teardown and throughout the second run.
    testsupport::LogCapture log;
    // A new counter for each area keeps a late call from one area out of the next area's result.
    auto calls = std::make_shared<int>(0);
    {
      testsupport::TestWorld world(WithContent());
      ASSERT_TRUE(world.Started());
      area.start(world, calls);
      // A failed ASSERT inside the lambda leaves only the lambda, so the test has to stop here
      // itself.
      if (HasFatalFailure()) return;
    }  // the run ends here, its work in flight
    EXPECT_EQ(*calls, 0) << "called during the teardown";
    // Ending the run must drop its transfers, even though `held` still keeps the request objects
    // alive.
    EXPECT_EQ(WebRequest::Pending(), 0u);
    // The held replies are let go only after the teardown, so a request that survived it would be
    // answered during the next run.
    server.Release();
    {
      testsupport::TestWorld next(WithContent());
      // Transfers get a chance to move before each frame, so over sixty frames a leftover reply,
      // timer or load has the opportunity to show itself.
      for (int i = 0; i < 60; ++i) {
        WebRequest::WaitForTransfers(5);
        next.Step();
      }
      // The second run never loads the Next scene itself, so finding this object would mean that
      // the first run's load was activated here.
      EXPECT_EQ(engine::GameObject::Find("Arrived"), nullptr) << "the old run's scene entered the new one";
    }
    EXPECT_EQ(*calls, 0) << "reached the next run";
    EXPECT_EQ(log.Count(engine::LogType::Error) + log.Count(engine::LogType::Exception), 0) << log.Text();
  }
}
