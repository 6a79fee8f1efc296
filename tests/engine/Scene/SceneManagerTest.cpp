/*
 * Loads small JSON scenes through SceneManager and checks the order in which objects and scene
 * events react. The fixture writes three scene files, starts a world and subscribes to the
 * unloaded, loaded and active-changed events, whose handlers append to the same Journal as the
 * probe components, so one list shows callbacks and events interleaved. The tests cover a
 * synchronous replacing load, an asynchronous load held back before activation, and loads that
 * fail. Because the Journal is shared and keeps growing, a test clears it right before the action
 * it wants to observe.
 */
#include <gtest/gtest.h>

#include "../Resources/ContentWorld.h"
#include "../Resources/TestComponents.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Routine.h"
#include "engine/Core/Scene.h"
#include "engine/Scene/SceneManager.h"
#include "engine/Core/SceneRegistry.h"

using engine::GameObject;
using engine::LoadSceneMode;
using engine::Scene;
using engine::SceneManager;
using testing_content::Journal;

namespace {

// Names are pasted in without JSON escaping, so they must not contain quotes or backslashes.
// SceneFile("B", {"B1"}) gives {"name": "B", "objects": [{"name": "B1", "components": [{"type":
// "Test::Probe"}]}]}.
std::string SceneFile(const std::string& name, const std::vector<std::string>& objects) {
  std::string s = "{\"name\": \"" + name + "\", \"objects\": [";
  for (std::size_t i = 0; i < objects.size(); ++i) {
    // The separator goes before every object but the first, because JSON allows no trailing comma.
    if (i) s += ", ";
    s += "{\"name\": \"" + objects[i] + "\", \"components\": [{\"type\": \"Test::Probe\"}]}";
  }
  return s + "]}";
}

class SceneManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Write("scenes/A.json", SceneFile("A", {"A1", "A2"}));
    world.Write("scenes/B.json", SceneFile("B", {"B1"}));
    // C1 points at C2/Child, which comes later in the file, so the reference can only be resolved
    // once the later objects are known. C2 itself carries no probe and therefore leaves no entry
    // in the Journal.
    world.Write("scenes/C.json", R"({"name": "C", "objects": [
      {"name": "C1", "components": [{"type": "Test::Probe", "fields": {"target": {"ref": "C2/Child"}}}]},
      {"name": "C2", "children": [{"name": "Child", "components": [{"type": "Test::Probe"}]}]}]})");
    world.Start();
    SceneManager::AddSceneUnloaded(
        engine::Action<Scene*>([](Scene* s) { Journal().push_back("unloaded:" + s->GetName()); }));
    SceneManager::AddSceneLoaded(engine::Action<Scene*, LoadSceneMode>([](Scene* s, LoadSceneMode m) {
      // A trailing "+" marks a load that was not Single: B added to A is logged as "loaded:B+", a
      // replacing load of C as "loaded:C".
      Journal().push_back("loaded:" + s->GetName() + (m == LoadSceneMode::Single ? "" : "+"));
    }));
    SceneManager::AddActiveSceneChanged(engine::Action<Scene*, Scene*>([](Scene* a, Scene* b) {
      // The previous scene may be null, which is logged as "-".
      Journal().push_back("active:" + (a ? a->GetName() : std::string("-")) + ">" + b->GetName());
    }));
    Journal().clear();
  }
  // GoogleTest builds a new fixture object for each test, so no test inherits another one's world.
  testing_content::ContentWorld world;
};

TEST_F(SceneManagerTest, SingleLoadReplacesEverythingButThePersistentSceneInOrder) {
  ASSERT_TRUE(SceneManager::LoadScene("A"));
  // An additive load leaves A as the active scene, which is why the event expected below reads
  // "active:A>C" and not "active:B>C".
  ASSERT_TRUE(SceneManager::LoadScene("B", LoadSceneMode::Additive));
  GameObject* keeper = GameObject::Create("Keeper");
  keeper->AddComponent<testing_content::Probe>();
  engine::Object::DontDestroyOnLoad(keeper);
  // These references turn false once their object is destroyed, so the checks after the load can
  // ask about A1 and B1 without touching dead objects through raw pointers.
  engine::Ref<GameObject> a1(GameObject::Find("A1")), b1(GameObject::Find("B1")), kept(keeper);
  ASSERT_TRUE(a1 && b1);
  // Start runs in a step, not during the load. Stepping here gets the pending Start calls out of
  // the way before the Journal is cleared.
  world.Step();
  Journal().clear();

  Scene* c = SceneManager::LoadScene("C");
  ASSERT_TRUE(c);
  // Keeper has a probe too, so its absence from the list shows that it was neither disabled nor
  // destroyed. No Start entry appears yet either.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"OnDisable:A1", "OnDestroy:A1", "OnDisable:A2",
                                                 "OnDestroy:A2", "OnDisable:B1", "OnDestroy:B1", "Awake:C1",
                                                 "OnEnable:C1", "Awake:Child", "OnEnable:Child", "unloaded:A",
                                                 "unloaded:B", "loaded:C", "active:A>C"}))
      << "old objects go first, then the new ones wake, then the three events";
  EXPECT_FALSE(a1);
  EXPECT_FALSE(b1);
  EXPECT_TRUE(kept);
  EXPECT_EQ(SceneManager::GetActiveScene(), c);
  // The count leaves out the persistent scene, although Keeper is still alive.
  EXPECT_EQ(SceneManager::GetSceneCount(), 1);
  EXPECT_EQ(SceneManager::GetSceneByName("C"), c);
  EXPECT_EQ(SceneManager::GetSceneByName("A"), nullptr);
  auto* c1 = GameObject::Find("C1")->GetComponent<testing_content::Probe>();
  EXPECT_EQ(c1->target.Get(), GameObject::Find("C2/Child"));

  Journal().clear();
  world.Step();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"Start:C1", "Start:Child"}));
}

// The operation is taken by value so that the suspended coroutine shares ownership of it. The
// string is only pointed to and must outlive the routine.
engine::Routine AwaitLoad(std::shared_ptr<engine::SceneLoadOperation> op, std::string* seen) {
  co_await op;
  *seen = op->GetScene() ? op->GetScene()->GetName() : "none";
}

TEST_F(SceneManagerTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
  ASSERT_TRUE(SceneManager::LoadScene("A"));
  world.Step();
  Journal().clear();
  auto op = SceneManager::LoadSceneAsync("C");
  // Activation has to be forbidden before the first step, or the load could go through to the end.
  op->SetAllowSceneActivation(false);
  // A routine on a kept object waits for the load like any other asynchronous operation.
  GameObject* waiter = GameObject::Create("Waiter");
  // The load of C destroys the objects of A. Without this call the waiter would go with them, and
  // its routine would never report the scene.
  engine::Object::DontDestroyOnLoad(waiter);
  std::string seen;
  waiter->AddComponent<testing_content::Marker>()->StartCoroutine(AwaitLoad(op, &seen));
  Journal().clear();
  EXPECT_FALSE(op->IsDone());
  // Several steps show that the operation stays parked, not merely that it is slow to finish.
  world.Step(3);
  EXPECT_FLOAT_EQ(op->GetProgress(), 0.9f);
  EXPECT_FALSE(op->IsDone());
  // An empty Journal proves that the held load has neither torn down A nor woken anything from C.
  EXPECT_TRUE(Journal().empty());
  EXPECT_EQ(SceneManager::GetActiveScene()->GetName(), "A");
  EXPECT_EQ(GameObject::Find("C1"), nullptr);

  bool completed = false;
  op->AddCompleted(
      engine::Action<engine::AsyncOperation*>([&](engine::AsyncOperation*) { completed = true; }));
  op->SetAllowSceneActivation(true);
  world.Step();
  EXPECT_TRUE(op->IsDone());
  EXPECT_TRUE(completed);
  EXPECT_FLOAT_EQ(op->GetProgress(), 1.0f);
  ASSERT_TRUE(op->GetScene());
  EXPECT_EQ(SceneManager::GetActiveScene(), op->GetScene());
  EXPECT_NE(GameObject::Find("C1"), nullptr);
  EXPECT_EQ(GameObject::Find("A1"), nullptr);
  // One more step gives the waiting routine time to resume and store the scene name.
  world.Step();
  EXPECT_EQ(seen, "C");
  // Gives the index of the first matching entry, or the Journal's size if there is none. A missing
  // entry on the left of EXPECT_LT therefore fails the check, since no index is greater than the
  // size.
  auto pos = [&](const char* s) {
    return std::find(Journal().begin(), Journal().end(), s) - Journal().begin();
  };
  EXPECT_LT(pos("OnDestroy:A1"), pos("Awake:C1"));
  EXPECT_LT(pos("Awake:C1"), pos("loaded:C"));
  EXPECT_LT(pos("loaded:C"), pos("active:A>C"));
}

TEST_F(SceneManagerTest, ABrokenSceneChangesNothing) {
  ASSERT_TRUE(SceneManager::LoadScene("A"));
  // Fine is valid and stands before the object with the broken reference, so looking for it later
  // shows whether a failed load leaves half a scene behind.
  world.Write("scenes/Broken.json", R"({"name": "Broken", "objects": [
      {"name": "Fine", "components": [{"type": "Test::Probe"}]},
      {"name": "Bad", "components": [{"type": "Test::Probe", "fields": {"target": {"ref": "Nobody/Here"}}}]}]})");
  Journal().clear();
  // With the log emptied, errors 0, 1 and 2 belong to the three failing loads below, in call
  // order.
  world.ClearLog();
  EXPECT_EQ(SceneManager::LoadScene("Broken"), nullptr);
  EXPECT_EQ(SceneManager::LoadScene("../A"), nullptr);
  EXPECT_EQ(SceneManager::LoadScene("Nowhere"), nullptr);
  ASSERT_EQ(world.Errors().size(), 3u);
  EXPECT_NE(world.Errors()[0].find(
                "scenes/Broken.json: object \"Bad\": component \"Test::Probe\": field \"target\": "
                "broken reference"),
            std::string::npos)
      << world.Errors()[0];
  EXPECT_NE(world.Errors()[1].find("refused scene name \"../A\""), std::string::npos) << world.Errors()[1];
  EXPECT_NE(world.Errors()[2].find("scenes/Nowhere.json is missing"), std::string::npos) << world.Errors()[2];
  EXPECT_TRUE(Journal().empty());
  EXPECT_EQ(SceneManager::GetActiveScene()->GetName(), "A");
  EXPECT_NE(GameObject::Find("A1"), nullptr);
  EXPECT_EQ(GameObject::Find("Fine"), nullptr);

  auto op = SceneManager::LoadSceneAsync("Broken");
  world.Step();
  // A failed asynchronous load also counts as done. Callers have to look at GetScene(), which is
  // null here, to tell failure from success.
  EXPECT_TRUE(op->IsDone());
  EXPECT_EQ(op->GetScene(), nullptr);
  EXPECT_NE(GameObject::Find("A1"), nullptr);
}

}  // namespace
