/*
 * Checks how objects and components leave a scene: when handles turn null, when OnDisable and
 * OnDestroy run, and when the memory goes. The tests build objects in a TestWorld, let recorder
 * components write to the shared Journal, and compare its lines in exact order. Setup writes lines
 * too, so the Journal is cleared before the action under test. Destroy only marks its target and a
 * later Step sweeps it, while DestroyImmediate delivers the callbacks inside the call.
 */
#include <gtest/gtest.h>

#include "engine/Core/GameObject.h"
#include "engine/Core/Scene.h"
#include "engine/Core/SceneRegistry.h"
#include "support/CallbackRecorder.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

using engine::GameObject;
using engine::Object;
using engine::Ref;
using testsupport::CallbackRecorder;
using testsupport::Journal;

namespace {
using Lines = std::vector<std::string>;

CallbackRecorder* Rec(GameObject* g, bool perFrame = false) {
  auto* r = g->AddComponent<CallbackRecorder>();
  r->recordPerFrame = perFrame;
  return r;
}
}  // namespace

TEST(Destroy, HandlesReadNullAtOnceAndCallbacksRunAtTheSweepChildrenFirst) {
  testsupport::TestWorld::Config config;
  config.sceneServices = false;  // a scene with only this test's objects
  testsupport::TestWorld world(config);
  GameObject* parent = world.Create("parent");
  GameObject* child = world.Create("child");
  child->GetTransform()->SetParent(parent->GetTransform());
  Rec(parent);
  bool freed = false;
  // The flag tells freeing apart from marking, which handles cannot do: they read null in both
  // cases. The component keeps a pointer to this local, so it has to be gone before the scope
  // ends.
  Rec(child)->destroyedFlag = &freed;
  // One frame lets Awake, OnEnable and Start get out of the way, so the Journal holds nothing but
  // destruction lines afterwards.
  world.Step();
  Journal::Clear();

  // Only the parent is destroyed below, yet the handles to its child and to the child's component
  // must turn null with it.
  Ref<GameObject> hp(parent), hc(child);
  Ref<CallbackRecorder> hr(child->GetComponent<CallbackRecorder>());
  Object::Destroy(parent);
  EXPECT_FALSE(hp);
  EXPECT_FALSE(hc);
  EXPECT_FALSE(hr);
  EXPECT_EQ(GameObject::Find("parent"), nullptr);
  EXPECT_TRUE(Journal::Lines().empty());  // nothing until the sweep
  EXPECT_FALSE(freed);

  world.Step();
  EXPECT_EQ(Journal::Lines(),
            (Lines{"child.OnDisable", "child.OnDestroy", "parent.OnDisable", "parent.OnDestroy"}));
  EXPECT_TRUE(freed);
  // Holds only because sceneServices is off and the child sat under the parent, which was the one
  // root.
  EXPECT_TRUE(engine::SceneRegistry::GetActiveScene()->GetRootGameObjects().empty());
}

TEST(Destroy, DestroyedDuringIterationGetsNoFurtherCalls) {
  testsupport::TestWorld world;
  auto* first = Rec(world.Create("first"), true);
  auto* second = Rec(world.Create("second"), true);
  world.Step();
  Journal::Clear();
  // By the time this runs, the fixed pass of the frame is over, so second.FixedUpdate is still
  // expected. The sweep comes after OnGUI, which puts second's OnDisable and OnDestroy last.
  first->onUpdate = [second](CallbackRecorder&) { Object::Destroy(second->GetGameObject()); };
  world.Step();
  // second is later in the update list: no Update, LateUpdate or OnGUI after the call.
  EXPECT_EQ(Journal::Lines(),
            (Lines{"first.FixedUpdate", "second.FixedUpdate", "first.Update", "first.LateUpdate",
                   "first.OnGUI", "second.OnDisable", "second.OnDestroy"}))
      << Journal::Text();
}

TEST(Destroy, ImmediateInsideCallbackIsSafe) {
  testsupport::TestWorld world;
  auto* killer = Rec(world.Create("killer"), false);
  auto* victim = Rec(world.Create("victim"), true);
  bool victimFreed = false, selfFreed = false;
  victim->destroyedFlag = &victimFreed;
  killer->destroyedFlag = &selfFreed;
  world.Step();
  Journal::Clear();
  killer->onUpdate = [victim](CallbackRecorder& self) {
    Object::DestroyImmediate(victim->GetGameObject());
    // This line lands after victim.OnDestroy, which proves that the callbacks ran before
    // DestroyImmediate returned.
    Journal::Add("after victim");
    Object::DestroyImmediate(self.GetGameObject());  // itself, while its own Update runs
  };
  world.Step();
  EXPECT_TRUE(victimFreed);
  EXPECT_TRUE(selfFreed);
  EXPECT_EQ(Journal::Lines(), (Lines{"victim.FixedUpdate", "victim.OnDisable", "victim.OnDestroy",
                                     "after victim", "killer.OnDisable", "killer.OnDestroy"}))
      << Journal::Text();
  // Another frame must run with both objects gone from the update lists.
  world.Step();

  // Freed from inside Awake (before OnEnable) and from inside OnDestroy of the same object.
  Journal::Clear();
  GameObject* early = world.Create("early");
  auto* r = early->AddComponent<CallbackRecorder>();
  (void)r;
  GameObject* host = world.Create("host");
  auto* quitter = host->AddComponent<CallbackRecorder>();
  quitter->recordPerFrame = false;
  // Destroying the host again from its own OnDestroy must not deliver a second OnDestroy.
  quitter->onDestroy = [](CallbackRecorder& self) { Object::DestroyImmediate(self.GetGameObject()); };
  // Inactive while selfKill is added: on a live object Awake would run inside AddComponent, before
  // onAwake could be set.
  early->SetActive(false);
  auto* selfKill = early->AddComponent<CallbackRecorder>();
  selfKill->onAwake = [](CallbackRecorder& self) { Object::DestroyImmediate(self.GetGameObject()); };
  early->SetActive(true);
  Object::Destroy(host);
  world.Step();
  EXPECT_EQ(GameObject::Find("early"), nullptr);
  EXPECT_EQ(GameObject::Find("host"), nullptr);
  // Reactivation enables the first recorder, then awakens selfKill, which destroys the object. The
  // first recorder gets OnDisable and OnDestroy; selfKill was awoken but not yet enabled, so it
  // gets OnDestroy alone. That makes one early.OnDisable followed by two early.OnDestroy.
  EXPECT_EQ(Journal::Lines(),
            (Lines{"early.Awake", "early.OnEnable", "host.Awake", "host.OnEnable", "early.OnDisable",
                   "early.OnEnable", "early.Awake", "early.OnDisable", "early.OnDestroy", "early.OnDestroy",
                   "host.OnDisable", "host.OnDestroy"}))
      << Journal::Text();
}

TEST(Destroy, ComponentAloneDelayedAndNeverAwoken) {
  testsupport::TestWorld world;
  GameObject* g = world.Create("g");
  auto* keep = Rec(g);
  auto* drop = Rec(g);
  world.Step();
  Journal::Clear();

  Object::Destroy(drop);
  // The marked component is already missing from lookups, before the sweep has run.
  EXPECT_EQ(g->GetComponents<CallbackRecorder>(), (std::vector<CallbackRecorder*>{keep}));
  world.Step();
  EXPECT_EQ(Journal::Lines(), (Lines{"g.OnDisable", "g.OnDestroy"}));
  EXPECT_EQ(g->GetComponentCount(), 2);  // transform and keep

  // A delay counts scaled seconds.
  Journal::Clear();
  Ref<GameObject> h(g);
  Object::Destroy(g, 0.1f);
  // A step is 1/60 s. Five give 0.083 s and seven give 0.117 s, so the checks stay clear of the
  // sixth, which falls right on the 0.1 s limit.
  world.Step(5);  // 0.083 s
  EXPECT_TRUE(h);
  world.Step(2);
  EXPECT_FALSE(h);
  EXPECT_EQ(Journal::Lines(), (Lines{"g.OnDisable", "g.OnDestroy"}));

  // An object that was never active gets no OnDisable/OnDestroy.
  Journal::Clear();
  GameObject* sleeper = world.Create("sleeper");
  // Deactivated before the recorder is added, so its Awake never runs and there is nothing for
  // OnDestroy to pair with.
  sleeper->SetActive(false);
  Rec(sleeper);
  Object::Destroy(sleeper);
  world.Step();
  EXPECT_TRUE(Journal::Lines().empty()) << Journal::Text();

  // The transform cannot go alone.
  testsupport::LogCapture log;
  GameObject* t = world.Create("t");
  Object::Destroy(t->GetTransform());
  // A handle made after the refused call still reads non-null, so the object was not marked
  // either.
  EXPECT_TRUE(Ref<GameObject>(t));
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "transform"));
}

TEST(Destroy, DontDestroyOnLoadSurvivesASingleLoad) {
  testsupport::TestWorld world;
  testsupport::LogCapture log;
  GameObject* kept = world.Create("kept");
  GameObject* keptChild = world.Create("keptChild");
  keptChild->GetTransform()->SetParent(kept->GetTransform());
  GameObject* lost = world.Create("lost");
  Rec(lost);
  Object::DontDestroyOnLoad(kept);
  // The child moves with its root anyway, so the refusal costs it nothing: hkc stays valid after
  // the load.
  Object::DontDestroyOnLoad(keptChild);  // not a root: refused with a warning
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "root"));
  EXPECT_EQ(kept->GetScene(), engine::SceneRegistry::GetPersistentScene());
  Ref<GameObject> hk(kept), hkc(keptChild), hl(lost);
  Journal::Clear();
  world.WriteContent("scenes/Next.json", R"({"name": "Next", "objects": []})");
  ASSERT_TRUE(world.LoadScene("Next"));
  EXPECT_TRUE(hk);
  EXPECT_TRUE(hkc);
  EXPECT_FALSE(hl);
  EXPECT_EQ(Journal::Lines(), (Lines{"lost.OnDisable", "lost.OnDestroy"}));
  // Find also searches the persistent scene, and the load kept the very same object rather than a
  // copy.
  EXPECT_EQ(GameObject::Find("keptChild"), keptChild);
}
