/*
 * Checks how templates and live objects are copied: names, references, pose, and when the copies
 * wake. Each test starts from a world holding the Gun template, makes copies and compares their
 * fields with the original's. The probe components write their callbacks to a shared journal,
 * which the tests clear just before the part they want to observe.
 */
#include <gtest/gtest.h>

#include "ContentWorld.h"
#include "TestComponents.h"
#include "engine/Resources/Instantiate.h"
#include "engine/Resources/Resources.h"
#include "engine/Core/Scene.h"
#include "engine/Core/SceneRegistry.h"

using engine::GameObject;
using testing_content::Journal;
using testing_content::Probe;

namespace {

// A gun whose root points at its barrel (object and component) and whose barrel points back.
const char* kGun = R"({
  "name": "Gun",
  "components": [{"type": "Test::Probe", "fields": {
      "speed": 7,
      "target": {"ref": "Barrel"},
      "peer": {"ref": "Barrel", "component": "Test::Probe"},
      "targets": [{"ref": ""}, {"ref": "Barrel/Tip"}]}}],
  "children": [
    {"name": "Barrel", "transform": {"position": [0, 0, 2]},
     "components": [{"type": "Test::Probe", "fields": {"target": {"ref": ""}}}],
     "children": [{"name": "Tip"}]},
    {"name": "Hidden", "active": false, "components": [{"type": "Probe"}]}
  ]})";

// Gives every test its own world with the Gun template already written.
class InstantiateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Write("resources/Weapons/Gun.json", kGun);
    world.Start();
    // Drops anything noted while the world started, so the journal begins with the test's own
    // actions.
    Journal().clear();
  }
  testing_content::ContentWorld world;
};

TEST_F(InstantiateTest, CopyIsNamedCloneAndItsReferencesPointIntoTheCopy) {
  GameObject* prefab = engine::Resources::Load<GameObject>("Weapons/Gun");
  ASSERT_TRUE(prefab);
  EXPECT_TRUE(Journal().empty()) << "a loaded template is never awakened";

  GameObject* copy = engine::Instantiate(prefab);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->GetName(), "Gun(Clone)");
  GameObject* barrel = copy->GetTransform()->Find("Barrel")->GetGameObject();
  EXPECT_EQ(barrel->GetName(), "Barrel");
  auto* p = copy->GetComponent<Probe>();
  auto* bp = barrel->GetComponent<Probe>();
  EXPECT_EQ(p->speed, 7);
  EXPECT_EQ(p->target.Get(), barrel);
  EXPECT_EQ(p->peer.Get(), bp);
  ASSERT_EQ(p->targets.size(), 2u);
  // An empty ref path means the template's root, so it must become the copy itself, while
  // "Barrel/Tip" is followed down from that root.
  EXPECT_EQ(p->targets[0].Get(), copy);
  EXPECT_EQ(p->targets[1].Get(), barrel->GetTransform()->Find("Tip")->GetGameObject());
  EXPECT_EQ(bp->target.Get(), copy);
  // The template keeps its own references.
  EXPECT_EQ(prefab->GetComponent<Probe>()->target.Get(),
            prefab->GetTransform()->Find("Barrel")->GetGameObject());

  // Awake and OnEnable ran for the active parts before Instantiate returned; Start waits.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"Awake:Gun(Clone)", "OnEnable:Gun(Clone)", "Awake:Barrel",
                                                 "OnEnable:Barrel"}));
  // The first frame after the copy runs the waiting Start calls, and the barrel's comes last.
  world.Step();
  EXPECT_EQ(Journal().back(), "Start:Barrel");

  // The inactive part woke only when activated.
  Journal().clear();
  copy->GetTransform()->Find("Hidden")->GetGameObject()->SetActive(true);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"Awake:Hidden", "OnEnable:Hidden"}));
}

TEST_F(InstantiateTest, CopyOfALiveObjectRemapsInsideAndKeepsOutsideReferences) {
  GameObject* first = engine::Instantiate("Weapons/Gun");
  ASSERT_TRUE(first);
  GameObject* outside = GameObject::Create("Outside");
  // Adds a third target beside the two from the template, one that lies outside the gun's tree and
  // so has no counterpart in a copy.
  first->GetComponent<Probe>()->targets.push_back(engine::Ref<GameObject>(outside));
  first->GetComponent<Probe>()->label = "changed at run time";
  first->GetTransform()->SetLocalPosition({1, 2, 3});

  Journal().clear();
  GameObject* second = engine::Instantiate(first);
  ASSERT_TRUE(second);
  // The suffix is added to the name the original has now, so copying a copy repeats it.
  EXPECT_EQ(second->GetName(), "Gun(Clone)(Clone)");
  EXPECT_EQ(second->GetTransform()->GetPosition(), glm::vec3(1, 2, 3));
  auto* p = second->GetComponent<Probe>();
  EXPECT_EQ(p->label, "changed at run time");
  EXPECT_EQ(p->target.Get(), second->GetTransform()->Find("Barrel")->GetGameObject());
  ASSERT_EQ(p->targets.size(), 3u);
  EXPECT_EQ(p->targets[2].Get(), outside);
  EXPECT_EQ(Journal().front(), "Awake:Gun(Clone)(Clone)");

  // A component original gives the copy's matching component; placement under a parent
  // keeps the local pose unless asked for world space.
  Probe* barrelProbe = first->GetTransform()->Find("Barrel")->GetGameObject()->GetComponent<Probe>();
  // The gun stands at (1, 2, 3), so its barrel is at (1, 2, 5) in the world. Reading (0, 0, 2)
  // below shows that the local pose was carried over, not the world one.
  Probe* copied = engine::Instantiate(barrelProbe, outside->GetTransform());
  ASSERT_TRUE(copied);
  EXPECT_NE(copied, barrelProbe);
  EXPECT_EQ(copied->GetGameObject()->GetName(), "Barrel(Clone)");
  EXPECT_EQ(copied->GetTransform()->GetParent(), outside->GetTransform());
  EXPECT_EQ(copied->GetTransform()->GetLocalPosition(), glm::vec3(0, 0, 2));
  // The barrel's reference to its old root is outside the copied tree: kept.
  EXPECT_EQ(copied->target.Get(), first);

  // The given position replaces the (1, 2, 3) copied from the original. The quaternion takes w
  // first, so this one is no rotation.
  GameObject* placed = engine::Instantiate(first, glm::vec3(5, 0, 0), glm::quat(1, 0, 0, 0));
  EXPECT_EQ(placed->GetTransform()->GetPosition(), glm::vec3(5, 0, 0));

  // Into a detached tree: nothing wakes until that tree is live.
  auto detached = GameObject::CreateDetached("Rack");
  // Clears what the copies above wrote, so that an empty journal proves the next one stayed
  // asleep.
  Journal().clear();
  GameObject* racked = engine::Instantiate(first, detached->GetTransform());
  ASSERT_TRUE(racked);
  EXPECT_EQ(racked->GetTransform()->GetParent(), detached->GetTransform());
  EXPECT_TRUE(Journal().empty());
  EXPECT_TRUE(world.Errors().empty());
}

TEST_F(InstantiateTest, InactiveTemplateCopiesGetNoAwake) {
  // The world is already running here; the file is found because resources are read when asked
  // for.
  world.Write("resources/Sleeper.json", R"({"active": false, "components": [{"type": "Test::Probe"}]})");
  GameObject* copy = engine::Instantiate("Sleeper");
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->GetName(), "Sleeper(Clone)");  // a template root without a name takes its file's
  EXPECT_FALSE(copy->GetActiveSelf());
  // The inactive state is copied with the object, so the wake-up callbacks are held back until
  // SetActive and then run at once, in the usual order.
  EXPECT_TRUE(Journal().empty());
  copy->SetActive(true);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"Awake:Sleeper(Clone)", "OnEnable:Sleeper(Clone)"}));
}

TEST_F(InstantiateTest, NullOriginalIsAnErrorNotACrash) {
  // The cast is needed to pick the overload for objects, since a bare nullptr does not say which
  // kind of original is meant.
  EXPECT_EQ(engine::Instantiate(static_cast<const GameObject*>(nullptr)), nullptr);
  EXPECT_EQ(engine::Instantiate("Weapons/Missing"), nullptr);
  // Between them the two failed calls log exactly one error and one warning.
  EXPECT_EQ(world.Errors().size(), 1u);
  EXPECT_EQ(world.Warnings().size(), 1u);
}

}  // namespace
