/*
 * Checks activation, the order of lifecycle callbacks, component lookup, tags, layers and failing
 * callbacks. Recorder components write their callbacks to the shared Journal, which the tests
 * compare line by line. Callbacks depend on three things together: the object is live, it is
 * active along with its parents, and the component is enabled. Awake and OnEnable come at once
 * when these are met, while Start waits for the next frame.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/Core/GameObject.h"
#include "engine/Core/Lifecycle.h"
#include "engine/Platform/Settings.h"
#include "engine/Core/Scene.h"
#include "engine/Core/SceneRegistry.h"
#include "support/CallbackRecorder.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

using engine::GameObject;
using testsupport::CallbackRecorder;
using testsupport::Journal;

namespace {

using Lines = std::vector<std::string>;

// Journals only the lifecycle callbacks, not the per-frame ones.
CallbackRecorder* Quiet(GameObject* g) {
  // On a live object Awake and OnEnable have already run when this returns. Clearing the flag
  // afterwards is still in time, because per-frame calls start with the next Step.
  auto* r = g->AddComponent<CallbackRecorder>();
  r->recordPerFrame = false;
  return r;
}

struct Marker : engine::Component {};
struct Other : engine::Component {};
// Not a Component, but polymorphic through its virtual destructor. It stands for an interface that
// lookups have to find on a component.
struct Flagged {
  virtual ~Flagged() = default;
};
struct FlaggedComponent : engine::Component, Flagged {};

}  // namespace

TEST(GameObject, AwakeOnceAndOnEnableOnEveryActivation) {
  testsupport::TestWorld world;
  Journal::Clear();
  GameObject* g = world.Create("g");
  auto* r = Quiet(g);
  EXPECT_EQ(Journal::Lines(), (Lines{"g.Awake", "g.OnEnable"}));  // at AddComponent on a live object
  // Toggling the object and toggling the component each give one OnDisable and OnEnable pair, and
  // neither repeats Awake.
  g->SetActive(false);
  g->SetActive(true);
  r->SetEnabled(false);
  r->SetEnabled(true);
  EXPECT_EQ(Journal::Lines(),
            (Lines{"g.Awake", "g.OnEnable", "g.OnDisable", "g.OnEnable", "g.OnDisable", "g.OnEnable"}));

  Journal::Clear();
  // Two frames but one line: Start runs once, however often the component was enabled before.
  world.Step(2);
  EXPECT_EQ(Journal::Lines(), (Lines{"g.Start"}));  // once, in the next frame
}

TEST(GameObject, InactivePartsWaitForActivation) {
  testsupport::TestWorld world;
  Journal::Clear();
  GameObject* parent = world.Create("parent");
  GameObject* child = world.Create("child");
  child->GetTransform()->SetParent(parent->GetTransform());
  // Deactivating the parent first keeps the child's components from awakening as they are added.
  parent->SetActive(false);
  Quiet(child);
  auto* disabled = child->AddComponent<CallbackRecorder>();
  disabled->recordPerFrame = false;
  disabled->SetEnabled(false);
  EXPECT_TRUE(Journal::Lines().empty());
  EXPECT_FALSE(child->GetActiveInHierarchy());
  // The child's own flag stays true; only the state combined with its parents is false.
  EXPECT_TRUE(child->GetActiveSelf());

  child->SetActive(false);
  child->SetActive(true);  // parent still inactive: nothing
  world.Step();
  EXPECT_TRUE(Journal::Lines().empty());

  parent->SetActive(true);
  // A disabled component is awoken but not enabled.
  EXPECT_EQ(Journal::Lines(), (Lines{"child.Awake", "child.OnEnable", "child.Awake"}));
  Journal::Clear();
  world.Step();
  // The disabled component was awoken but gets no Start, so there is one line and not two.
  EXPECT_EQ(Journal::Lines(), (Lines{"child.Start"}));
}

TEST(GameObject, DetachedSubtreeGetsNoCallbacksUntilAwakened) {
  testsupport::TestWorld world;
  Journal::Clear();
  auto root = GameObject::CreateDetached("root");
  Quiet(root.get());
  auto a = GameObject::CreateDetached("a");
  Quiet(a.get());
  auto hidden = GameObject::CreateDetached("hidden");
  Quiet(hidden.get());
  hidden->SetActive(false);
  auto b = GameObject::CreateDetached("b");
  Quiet(b.get());
  // AddChild takes over the owning pointer and returns a plain one. It is needed for the next
  // call, since a has been moved from.
  GameObject* aPtr = root->GetTransform()->AddChild(std::move(a));
  aPtr->GetTransform()->AddChild(std::move(b));
  root->GetTransform()->AddChild(std::move(hidden));
  EXPECT_FALSE(root->IsLive());

  // Adding the tree to a scene delivers nothing by itself; the callbacks wait for Awaken. They
  // then go parent first and down the tree, and the inactive hidden object is left out.
  GameObject* live = engine::SceneRegistry::GetActiveScene()->AddRoot(std::move(root));
  EXPECT_TRUE(Journal::Lines().empty());
  engine::Lifecycle::Awaken(*live);
  engine::Lifecycle::Awaken(*live);  // a second call delivers nothing twice
  EXPECT_EQ(Journal::Lines(),
            (Lines{"root.Awake", "root.OnEnable", "a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));

  // A detached subtree dropped before awakening runs nothing.
  Journal::Clear();
  {
    auto gone = GameObject::CreateDetached("gone");
    // Its recorder was never awoken, so dropping the owner at the end of the scope writes no
    // OnDestroy.
    Quiet(gone.get());
  }
  EXPECT_TRUE(Journal::Lines().empty());
}

TEST(GameObject, ComponentLookupAndSceneSearch) {
  testsupport::TestWorld world;
  GameObject* root = world.Create("root");
  GameObject* child = world.Create("child");
  GameObject* off = world.Create("off");
  child->GetTransform()->SetParent(root->GetTransform());
  // The chain is root, child, off, with Marker m1 on the active child and m2 on the inactive off.
  // Searches that skip inactive objects therefore find one Marker, the others two.
  off->GetTransform()->SetParent(child->GetTransform());
  auto* m1 = child->AddComponent<Marker>();
  auto* m2 = off->AddComponent<Marker>();
  off->SetActive(false);
  root->AddComponent<Other>();

  EXPECT_EQ(root->GetComponent<Marker>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Marker>(), m1);
  EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 1u);
  EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 2u);
  EXPECT_EQ(m2->GetComponentInParent<Other>(true), root->GetComponent<Other>());
  // The inactive object itself is skipped unless asked for; the walk goes on to its parents.
  EXPECT_EQ(m2->GetComponentInParent<Marker>(), m1);
  EXPECT_EQ(m2->GetComponentInParent<Marker>(true), m2);
  // Lookups answer interfaces the component implements besides Component.
  auto* flagged = root->AddComponent<FlaggedComponent>();
  // The lookup has to return the Flagged part of the component, whose address can differ from that
  // of the component, hence the cast before comparing.
  EXPECT_EQ(m1->GetComponentInParent<Flagged>(), static_cast<Flagged*>(flagged));
  EXPECT_EQ(root->GetComponentsInChildren<Flagged>().size(), 1u);
  EXPECT_NE(child->GetComponent<engine::Transform>(), nullptr);
  EXPECT_EQ(GameObject::FindObjectOfType<Marker>(), m1);
  EXPECT_EQ(GameObject::FindObjectsOfType<Marker>(true).size(), 2u);
  EXPECT_EQ(GameObject::Find("child"), child);
  EXPECT_EQ(GameObject::Find("off"), nullptr);  // inactive
}

TEST(GameObject, TagsAndLayersComeFromSettings) {
  testsupport::TestWorld world;
  testsupport::LogCapture log;
  GameObject* g = world.Create("g");
  EXPECT_EQ(g->GetTag(), "Untagged");
  g->SetTag("Global");  // from the test settings
  EXPECT_TRUE(g->CompareTag("Global"));
  EXPECT_FALSE(g->CompareTag("global"));  // case-sensitive
  EXPECT_EQ(GameObject::FindWithTag("Global"), g);
  // An unknown tag is refused with an error and the old one stays.
  g->SetTag("NoSuchTag");
  EXPECT_EQ(g->GetTag(), "Global");
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "NoSuchTag"));

  EXPECT_EQ(engine::Settings::NameToLayer("Ground"), 8);
  EXPECT_EQ(engine::Settings::NameToLayer("UI"), 5);  // built in
  EXPECT_EQ(engine::Settings::LayerToName(9), "Target");
  g->SetLayer(8);
  // Layer 32 is refused in the same way, so the 8 set before remains.
  g->SetLayer(32);
  EXPECT_EQ(g->GetLayer(), 8);
}

TEST(GameObject, FailingCallbackIsLoggedAndTheFrameGoesOn) {
  testsupport::TestWorld world;
  testsupport::LogCapture log;
  Journal::Clear();
  // Created before good, so its exception is thrown ahead of good's Update in each frame.
  auto* bad = world.CreateWith<CallbackRecorder>("bad");
  bad->recordPerFrame = false;
  bad->onUpdate = [](CallbackRecorder&) { throw std::runtime_error("boom"); };
  auto* good = world.CreateWith<CallbackRecorder>("good");
  good->recordPerFrame = false;
  int updates = 0;
  good->onUpdate = [&](CallbackRecorder&) { ++updates; };
  world.Step(2);
  EXPECT_EQ(updates, 2);
  // Two frames give two entries: a component that throws is not switched off and runs again in the
  // next frame.
  EXPECT_EQ(log.Count(engine::LogType::Exception, "CallbackRecorder.Update on 'bad': boom"), 2) << log.Text();
}
