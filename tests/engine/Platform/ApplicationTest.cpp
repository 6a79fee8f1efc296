/*
 * Steps a test world through whole frames and checks what the engine did in them. Hooks, component
 * callbacks and coroutines append lines to one shared Journal, so a test that compares it clears
 * it before creating its objects and reads the order back afterwards. Other tests count calls in
 * plain integers or read the engine's clocks. Application is used through static calls, so a hook
 * added by a test is taken off again, by the probe's destructor or from inside a hooked method.
 */
#include <gtest/gtest.h>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/App/Application.h"
#include "engine/Platform/Clock.h"
#include "engine/Platform/Settings.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Core/Routine.h"
#include "support/CallbackRecorder.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

using engine::Application;
using engine::FrameHook;
using engine::Routine;
using testsupport::CallbackRecorder;
using testsupport::Journal;

namespace {

using Lines = std::vector<std::string>;

// Registers a journaling action on every hook for the life of the test.
struct HookProbe {
  // Keeps the very action that was registered beside its hook, because RemoveHook needs an equal
  // action to find it.
  struct Entry {
    FrameHook hook;
    engine::Action<> action;
  };
  std::vector<Entry> entries;
  HookProbe() {
    const std::pair<FrameHook, const char*> hooks[] = {
        {FrameHook::AsyncCompletion, "hook.async"}, {FrameHook::PhysicsStep, "hook.physics"},
        {FrameHook::InputPoll, "hook.input"},       {FrameHook::PointerEvents, "hook.pointer"},
        {FrameHook::Tweens, "hook.tweens"},         {FrameHook::Animation, "hook.animation"},
        {FrameHook::Render, "hook.render"}};
    for (auto [hook, name] : hooks) {
      // The lambda owns a copy of the name, so it does not depend on the local table once the
      // constructor returns.
      engine::Action<> a([n = std::string(name)] { Journal::Add(n); });
      Application::AddHook(hook, a);
      entries.push_back({hook, a});
    }
  }
  // Declared after the world in the test, the probe is destroyed first, so the hooks come off
  // while the world still exists.
  ~HookProbe() {
    for (auto& e : entries) Application::RemoveHook(e.hook, e.action);
  }
};

// Starts three coroutines and one delayed call from Start, each of which resumes at its own point
// of the frame, so the journal shows where those points lie.
struct Waiter : engine::Component {
  template <class V>
  void Visit(V& v) {
    // Binds the text "Ping" to the method; Start passes the same text to Invoke.
    v.Method("Ping", &Waiter::Ping);
  }
  void Ping() { Journal::Add("invoke.Ping"); }
  // The part before the first co_await runs inside StartCoroutine, which is why "routine.first"
  // comes straight after "waiter.Start" and before the next object's Start.
  Routine Frames() {
    Journal::Add("routine.first");
    for (;;) {
      co_await engine::NextFrame{};
      Journal::Add("routine.nextFrame");
    }
  }
  Routine Seconds() {
    // 0.01 s is shorter than one frame of about 0.0167 s, so a wait begun in frame 1 is over in
    // frame 2.
    co_await engine::WaitForSeconds{0.01f};
    Journal::Add("routine.seconds");
  }
  // Started during frame 1, it already reaches the end of that same frame, so it logs once in each
  // of the two frames.
  Routine Ends() {
    for (;;) {
      co_await engine::EndOfFrame{};
      Journal::Add("routine.endOfFrame");
    }
  }
  void Start() override {
    Journal::Add("waiter.Start");
    StartCoroutine(Frames());
    StartCoroutine(Seconds());
    StartCoroutine(Ends());
    Invoke("Ping", 0.01f);
  }
};

}  // namespace

BOLTMERE_REGISTER_COMPONENT(Waiter, "Test::FrameOrderWaiter")

// The shot timing of the game depends on this order; frame time 1/60 s and fixed step
// 0.02 s give no fixed step in frame 1 and one in frame 2.
TEST(Application, FrameRunsItsStepsInOrder) {
  testsupport::TestWorld world;
  HookProbe probe;
  Journal::Clear();
  engine::GameObject* g = world.Create("rec");
  auto* rec = g->AddComponent<CallbackRecorder>();
  g->AddComponent<Waiter>();
  engine::GameObject* doomed = world.Create("doomed");
  auto* doomedRec = doomed->AddComponent<CallbackRecorder>();
  // Keeps this object's per-frame callbacks out of the journal; its Awake, OnEnable, Start,
  // OnDisable and OnDestroy lines are still expected.
  doomedRec->recordPerFrame = false;
  rec->onUpdate = [doomed](CallbackRecorder&) {
    // Destroy is called in the Update of frame 2 but takes effect late: OnDisable and OnDestroy
    // come after the end-of-frame coroutines.
    if (engine::Time::GetFrameCount() == 2) engine::Object::Destroy(doomed);
  };
  world.Step(2);
  // Awake and OnEnable are logged while the objects are being built, before any step, whereas
  // Start waits for frame 1.
  const Lines expected = {"rec.Awake", "rec.OnEnable", "doomed.Awake", "doomed.OnEnable",
                          // frame 1
                          "hook.async", "rec.Start", "waiter.Start", "routine.first", "doomed.Start",
                          "hook.input", "hook.pointer", "rec.Update", "hook.tweens", "hook.animation",
                          "rec.LateUpdate", "rec.OnGUI", "hook.render", "routine.endOfFrame",
                          // frame 2
                          "hook.async", "rec.FixedUpdate", "hook.physics", "hook.input", "hook.pointer",
                          "rec.Update", "routine.nextFrame", "routine.seconds", "invoke.Ping", "hook.tweens",
                          "hook.animation", "rec.LateUpdate", "rec.OnGUI", "hook.render",
                          "routine.endOfFrame", "doomed.OnDisable", "doomed.OnDestroy"};
  EXPECT_EQ(Journal::Lines(), expected) << Journal::Text();
}

TEST(Application, TimeAndFixedStepsFollowTheFrameClock) {
  testsupport::TestWorld world;
  auto* rec = world.CreateWith<CallbackRecorder>("r");
  int fixed = 0;
  // FixedUpdate writes through n, which has no initial value, so the pointer must be set before
  // the first step.
  struct Counter : engine::Component {
    int* n;
    void FixedUpdate() override { ++*n; }
  };
  auto* c = rec->GetGameObject()->AddComponent<Counter>();
  c->n = &fixed;
  std::int64_t wall = engine::Clock::UtcNowMs();
  world.Step(60);
  EXPECT_EQ(engine::Time::GetFrameCount(), 60);
  EXPECT_NEAR(engine::Time::GetTime(), 1.0f, 1e-5f);
  EXPECT_EQ(fixed, 50);  // 1 s of 0.02 s steps
  // The wall clock advances with the steps: 60 frames of 1/60 s make 1000 ms, with 1 ms left for
  // rounding.
  EXPECT_NEAR(static_cast<double>(engine::Clock::UtcNowMs() - wall), 1000.0, 1.0);

  // At scale 0 scaled time stays at 1 s and no fixed step runs, while the unscaled clocks go on:
  // 60 + 30 frames of 1/60 s are 1.5 s.
  engine::Time::SetTimeScale(0);
  world.Step(30);
  EXPECT_EQ(fixed, 50);
  EXPECT_NEAR(engine::Time::GetTime(), 1.0f, 1e-5f);
  EXPECT_NEAR(engine::Time::GetUnscaledTime(), 1.5f, 1e-5f);
  EXPECT_NEAR(engine::Time::GetRealtimeSinceStartup(), 1.5f, 1e-5f);
}

TEST(Application, QuitEndsTheRunAndTellsComponents) {
  testsupport::TestWorld world;
  Journal::Clear();
  auto* rec = world.CreateWith<CallbackRecorder>("q");
  rec->recordPerFrame = false;
  rec->onUpdate = [](CallbackRecorder&) {
    if (engine::Time::GetFrameCount() == 3) Application::Quit();
  };
  // Quit is called in frame 3 and Run returns 3; the limit of 100 ends the run even if quitting
  // did nothing.
  EXPECT_EQ(Application::Run(100), 3);
  EXPECT_EQ(Journal::Lines().back(), "q.OnApplicationQuit");
  // The pause callback is delivered inside SetPaused, so no further frame is needed before the
  // journal is read.
  Application::SetPaused(true);
  EXPECT_EQ(Journal::Lines().back(), "q.OnApplicationPause(true)");
}

TEST(Application, FactsComeFromSettingsAndStartFailsWithoutContent) {
  {
    testsupport::TestWorld world;
    EXPECT_EQ(Application::GetVersion(), "1.2.3");
    EXPECT_EQ(Application::GetPlatform(), engine::RuntimePlatform::Android);
    EXPECT_EQ(Application::GetPersistentDataPath(), world.DataPath().string());
    EXPECT_EQ(Application::GetStreamingAssetsPath(), world.ContentRoot().string());
    EXPECT_EQ(engine::Settings::GetInt("screen.width"), 1920);
    EXPECT_EQ(engine::Settings::GetInt("screen.height"), 1080);
    Application::OpenURL("https://example.invalid/page");
    EXPECT_EQ(Application::GetOpenedURLs().size(), 1u);
  }
  testsupport::LogCapture log;
  Application::Options o;
  o.contentRoot = "/nonexistent/boltmere/content";
  // A failed start returns false, leaves the application not started and logs an error that names
  // the folder.
  EXPECT_FALSE(Application::Start(o));
  EXPECT_FALSE(Application::IsStarted());
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "/nonexistent/boltmere/content"));
}

namespace {
struct HookUser {
  int a = 0, b = 0;
  void A() {
    ++a;
    // Equal actions are built anew: same method on the same object.
    Application::RemoveHook(FrameHook::Tweens, engine::Action<>(this, &HookUser::A));
    Application::RemoveHook(FrameHook::Tweens, engine::Action<>(this, &HookUser::B));
  }
  void B() { ++b; }
};
}  // namespace

// A hook list is walked from a snapshot: actions removed during the walk still run in that
// walk and are gone from the next.
TEST(Application, HookRemovalDuringInvocation) {
  testsupport::TestWorld world;
  HookUser u;
  // A is added first, so it removes B while B is still waiting for its turn in the same walk.
  Application::AddHook(FrameHook::Tweens, engine::Action<>(&u, &HookUser::A));
  Application::AddHook(FrameHook::Tweens, engine::Action<>(&u, &HookUser::B));
  world.Step(3);
  // Three frames, yet one call each: both run in frame 1 and neither is on the list in frames 2
  // and 3.
  EXPECT_EQ(u.a, 1);
  EXPECT_EQ(u.b, 1);
}
