/*
 * Runs coroutines on a host component in a test world and checks in which frame each part of them
 * runs. The host logs every step as text@frame, so one comparison covers both order and timing. A
 * routine runs up to its first wait inside StartCoroutine, and later parts run as the test steps
 * the world. The cases cover waits, nesting, exceptions, stopping, and waiting on asynchronous
 * operations and scene loads.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Core/AsyncOperation.h"
#include "engine/Core/Routine.h"
#include "engine/Core/RoutineScheduler.h"
#include "engine/Scene/SceneManager.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

using engine::Coroutine;
using engine::GameObject;
using engine::Routine;

namespace {

using Lines = std::vector<std::string>;

struct Host : engine::Component {
  Lines log;
  void Say(std::string s) {
    log.push_back(std::move(s) + "@" + std::to_string(engine::Time::GetFrameCount()));
  }

  // Takes its arguments by value because the coroutine frame outlives the call: a reference to a
  // temporary string would dangle after the first wait.
  Routine Waits(std::string name, engine::WaitForSeconds w) {
    Say(name + " begin");
    co_await w;
    Say(name + " end");
  }
  Routine Realtime(float s) {
    co_await engine::WaitForSecondsRealtime{s};
    Say("realtime end");
  }
  // The failure comes after a wait, so it is thrown when the scheduler resumes the child and not
  // during the parent's own call, and still has to reach the parent's catch.
  Routine Child(std::string label, bool fail) {
    Say(label + " first");
    co_await engine::NextFrame{};
    if (fail) throw std::runtime_error("child failed");
    Say("child second");
  }
  Routine Parent(bool childFails) {
    Say("parent first");
    try {
      co_await Child(std::string("child"), childFails);
    } catch (const std::exception& e) {
      Say(std::string("parent caught ") + e.what());
    }
    Say("parent after");
  }
  Routine Forever(std::string name) {
    for (;;) {
      Say(name);
      co_await engine::NextFrame{};
    }
  }
  Routine Throws() {
    Say("throws first");
    co_await engine::NextFrame{};
    throw std::runtime_error("routine broke");
  }
  bool open = false;
  bool IsOpen() const { return open; }
  // The flag is read on later frames, so the caller must keep it alive until the routine has
  // passed this wait. The second wait takes an object and a member function in place of a lambda.
  Routine Until(const bool* flag) {
    co_await engine::WaitUntil{[flag] { return *flag; }};
    Say("until");
    co_await engine::WaitWhile{this, &Host::IsOpen};
    Say("while");
  }
  Routine LoadHeld(std::string name) {
    auto op = engine::SceneManager::LoadSceneAsync(name);
    op->SetAllowSceneActivation(false);
    // The lambda owns a shared_ptr, so it is made before the co_await (see WaitUntil).
    auto held = [op] { return op->GetProgress() >= 0.9f; };
    co_await engine::WaitUntil{held};
    // to_string gives "0.900000" and the first three characters, "0.9", keep the expected line
    // short.
    Say("held " + std::to_string(op->GetProgress()).substr(0, 3));
    // Has to come before the co_await, as nothing else in this routine allows the activation that
    // the load is held back from.
    op->SetAllowSceneActivation(true);
    co_await op;
    Say("entered " + engine::SceneManager::GetActiveScene()->GetName());
  }
  Routine LoadDirect(std::string name) {
    co_await engine::SceneManager::LoadSceneAsync(name);
    Say("entered " + engine::SceneManager::GetActiveScene()->GetName());
  }
  Routine Await(std::shared_ptr<engine::AsyncOperation> op) {
    co_await op;
    Say("async");
  }
};

// Lets a test choose the moment at which the operation completes.
struct ManualOp : engine::AsyncOperation {
  void Finish() { Complete(); }
};

}  // namespace

TEST(Routine, FirstStepRunsInsideStartCoroutine) {
  testsupport::TestWorld world;
  auto* h = world.CreateWith<Host>("h");
  Coroutine c = h->StartCoroutine(h->Waits("w", {1.0f}));
  EXPECT_EQ(h->log, (Lines{"w begin@0"}));
  EXPECT_TRUE(c.IsRunning());
}

// The test world advances a sixtieth of a second per frame: 60 frames make 1 second at scale 1,
// and 30 frames do at scale 2. At scale 0 even a wait of 0.01 never ends, but a wait of zero or
// less takes one frame at whatever scale.
TEST(Routine, WaitForSecondsUsesScaledTime) {
  struct Case {
    const char* name;
    float seconds;
    float timeScale;
    int frames;
    bool resumed;
  } cases[] = {
      {"one second at scale 1", 1.0f, 1.0f, 60, true}, {"one second, one frame short", 1.0f, 1.0f, 59, false},
      {"twice as fast", 1.0f, 2.0f, 30, true},         {"frozen at scale 0", 0.01f, 0.0f, 120, false},
      {"zero waits one frame", 0.0f, 1.0f, 1, true},   {"negative waits one frame", -3.0f, 0.0f, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TestWorld world;
    auto* h = world.CreateWith<Host>("h");
    engine::Time::SetTimeScale(c.timeScale);
    h->StartCoroutine(h->Waits("w", {c.seconds}));
    world.Step(c.frames);
    // Two lines mean that begin and end were both logged; one means that the routine is still
    // waiting.
    EXPECT_EQ(h->log.size(), c.resumed ? 2u : 1u);
  }
  // Real time runs on at scale 0.
  testsupport::TestWorld world;
  auto* h = world.CreateWith<Host>("h");
  engine::Time::SetTimeScale(0);
  h->StartCoroutine(h->Realtime(0.5f));
  world.Step(30);
  EXPECT_EQ(h->log, (Lines{"realtime end@30"}));
}

TEST(Routine, NestedRoutineRunsAtOnceAndItsFailureReachesTheParent) {
  testsupport::TestWorld world;
  auto* h = world.CreateWith<Host>("h");
  h->StartCoroutine(h->Parent(false));
  // The child's first part runs within the parent's first step, still in frame 0. On the way back
  // no frame is lost either: the child ends and the parent goes on in frame 1.
  EXPECT_EQ(h->log, (Lines{"parent first@0", "child first@0"}));
  world.Step(1);
  EXPECT_EQ(h->log, (Lines{"parent first@0", "child first@0", "child second@1", "parent after@1"}));

  h->log.clear();
  h->StartCoroutine(h->Parent(true));
  world.Step(1);
  // The frame count stands at 1 when this second run starts, so its first lines carry @1 and the
  // failure arrives in frame 2.
  EXPECT_EQ(h->log,
            (Lines{"parent first@1", "child first@1", "parent caught child failed@2", "parent after@2"}));
}

TEST(Routine, WaitUntilIsTestedFromTheNextFrame) {
  testsupport::TestWorld world;
  auto* h = world.CreateWith<Host>("h");
  bool flag = true;
  h->open = true;
  h->StartCoroutine(h->Until(&flag));
  EXPECT_TRUE(h->log.empty());  // true already, still waits a frame
  world.Step(1);
  EXPECT_EQ(h->log, (Lines{"until@1"}));
  // WaitWhile begins in frame 1 and holds through frames 2 and 3 while open is true. It is cleared
  // before frame 4, which gives "while@4".
  world.Step(2);
  h->open = false;
  world.Step(1);
  EXPECT_EQ(h->log, (Lines{"until@1", "while@4"}));
}

TEST(Routine, DeactivatedOrDestroyedHostDropsItsRoutines) {
  testsupport::TestWorld world;
  testsupport::LogCapture log;
  auto* h = world.CreateWith<Host>("h");
  Coroutine c = h->StartCoroutine(h->Forever("tick"));
  world.Step(1);
  h->SetEnabled(false);  // a disabled component keeps its routines
  world.Step(1);
  // Three ticks: one at the start, one in frame 1, and one in frame 2 with the component disabled.
  EXPECT_EQ(h->log.size(), 3u);
  h->GetGameObject()->SetActive(false);
  EXPECT_FALSE(c.IsRunning());
  h->GetGameObject()->SetActive(true);
  world.Step(2);
  EXPECT_EQ(h->log.size(), 3u);  // dropped, not paused

  // A start while inactive is refused.
  h->GetGameObject()->SetActive(false);
  // The refused start returns a handle that tests false.
  EXPECT_FALSE(h->StartCoroutine(h->Forever("x")));
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "inactive"));
  h->GetGameObject()->SetActive(true);

  h->StartCoroutine(h->Forever("again"));
  engine::Object::Destroy(h);
  world.Step(1);  // no resume on a destroyed host (the sweep frees it at the end of this frame)
  EXPECT_EQ(engine::RoutineScheduler::Count(), 0u);
}

TEST(Routine, ThrowingRoutineIsLoggedAndEndsAlone) {
  testsupport::TestWorld world;
  testsupport::LogCapture log;
  auto* h = world.CreateWith<Host>("h");
  h->StartCoroutine(h->Throws());
  Coroutine other = h->StartCoroutine(h->Forever("other"));
  world.Step(2);
  // The exception is thrown in frame 1 and must be logged once, with the host's name, while the
  // other routine on the same host goes on to frame 2.
  EXPECT_EQ(log.Count(engine::LogType::Exception, "routine broke"), 1) << log.Text();
  EXPECT_TRUE(log.Contains(engine::LogType::Exception, "on 'h'"));
  EXPECT_TRUE(other.IsRunning());
  EXPECT_EQ(h->log.back(), "other@2");
  h->StopCoroutine(other);
  EXPECT_FALSE(other.IsRunning());
}

TEST(Routine, AwaitsAsyncOperation) {
  testsupport::TestWorld world;
  auto* h = world.CreateWith<Host>("h");
  auto op = std::make_shared<ManualOp>();
  int completed = 0;
  op->AddCompleted([&](engine::AsyncOperation*) { ++completed; });
  h->StartCoroutine(h->Await(op));
  world.Step(3);
  EXPECT_TRUE(h->log.empty());
  // Callbacks run inside Finish, but the waiting routine resumes only with the next step, hence
  // "async@4" after three idle frames.
  op->Finish();
  EXPECT_EQ(completed, 1);
  world.Step(1);
  EXPECT_EQ(h->log, (Lines{"async@4"}));
  op->AddCompleted([&](engine::AsyncOperation*) { ++completed; });  // already done: at once
  EXPECT_EQ(completed, 2);
}

TEST(Routine, AwaitsASceneLoadHeldAtNinetyPercent) {
  testsupport::TestWorld world;
  world.WriteContent("scenes/Next.json", R"({"name": "Next", "objects": [{"name": "thing"}]})");
  auto* h = world.CreateWith<Host>("h");
  // Loading a scene replaces the current one; without this the host would be destroyed with it,
  // and its routine dropped before "entered" is logged.
  engine::Object::DontDestroyOnLoad(h->GetGameObject());
  h->StartCoroutine(h->LoadHeld("Next"));
  world.Step(3);
  EXPECT_EQ(h->log, (Lines{"held 0.9@1", "entered Next@2"}));
  EXPECT_NE(GameObject::Find("thing"), nullptr);

  // Awaiting the operation straight from the call.
  h->log.clear();
  world.WriteContent("scenes/Other.json", R"({"name": "Other", "objects": []})");
  h->StartCoroutine(h->LoadDirect("Other"));
  world.Step(2);
  // The first part ended at frame 3, so a load started there is entered one step later, in frame
  // 4.
  EXPECT_EQ(h->log, (Lines{"entered Other@4"}));
}
