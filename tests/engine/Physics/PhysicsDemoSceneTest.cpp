// The shipped physics demo scene run headless: a stack settles, a kinematic mover pushes a
// crate, an explosion scatters the stack, contacts arrive in order, the ragdoll falls and
// gets up; the whole run repeats exactly.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/Collision.h"
#include "engine/Physics/RagdollBodyPart.h"
#include "engine/Physics/RagdollManager.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Scene/SceneManager.h"
#include "support/TestWorld.h"

namespace engine {
namespace {

using testsupport::TestWorld;

class EnterExitLog : public Component {
 public:
  std::vector<std::string>* lines = nullptr;
  void OnCollisionEnter(const Collision& c) override { Note("Enter", c); }
  void OnCollisionExit(const Collision& c) override { Note("Exit", c); }

 private:
  void Note(const char* what, const Collision& c) {
    lines->push_back(GetGameObject()->GetName() + ":" + what + ":" + c.GetGameObject()->GetName());
  }
};

std::string ShippedScene() {
  std::ifstream in(std::string(BOLTMERE_SOURCE_DIR) + "/content/scenes/PhysicsDemo.json");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct DemoRun {
  std::vector<std::string> contacts;
  std::vector<glm::vec3> poses;  // every box, the crate and the head, every frame
  std::vector<float> settledHeights;
  float crateStartX = 0, crateEndX = 0;
  std::vector<float> scatter;  // horizontal distance of each box from the stack's axis
};

DemoRun RunDemo() {
  DemoRun run;
  TestWorld::Config config;
  config.files = {{"scenes/PhysicsDemo.json", ShippedScene()}};
  TestWorld w(config);
  EXPECT_NE(SceneManager::LoadScene("PhysicsDemo"), nullptr);
  std::vector<GameObject*> boxes;
  for (int i = 0; i < 4; ++i) boxes.push_back(GameObject::Find("Stack/Box" + std::to_string(i)));
  GameObject* crate = GameObject::Find("Crate");
  GameObject* mover = GameObject::Find("Mover");
  GameObject* head = GameObject::Find("Dummy/Pelvis/Spine/Head");
  for (GameObject* g : {GameObject::Find("Floor"), boxes[0], boxes[1], boxes[2], boxes[3], crate, mover}) {
    if (!g) {
      ADD_FAILURE() << "scene object missing";
      return run;
    }
    g->AddComponent<EnterExitLog>()->lines = &run.contacts;
  }
  auto record = [&] {
    for (GameObject* g : boxes) run.poses.push_back(g->GetTransform()->GetPosition());
    run.poses.push_back(crate->GetTransform()->GetPosition());
    run.poses.push_back(head->GetTransform()->GetPosition());
  };
  // 1. Settle.
  for (int f = 0; f < 90; ++f) {
    w.Step(1);
    record();
  }
  for (GameObject* g : boxes) run.settledHeights.push_back(g->GetTransform()->GetPosition().y);
  // 2. The mover slides along +x at 2 m/s through the crate's place.
  run.crateStartX = crate->GetTransform()->GetPosition().x;
  for (int f = 0; f < 120; ++f) {
    mover->GetTransform()->Translate(glm::vec3(2.0f / 60.0f, 0, 0), Space::World);
    w.Step(1);
    record();
  }
  run.crateEndX = crate->GetTransform()->GetPosition().x;
  // 3. A blast at the foot of the stack.
  for (GameObject* g : boxes)
    g->GetComponent<Rigidbody>()->AddExplosionForce(20.0f, glm::vec3(0.2f, 0.0f, -0.3f), 8.0f, 1.0f,
                                                    ForceMode::Impulse);
  for (int f = 0; f < 120; ++f) {
    w.Step(1);
    record();
  }
  for (GameObject* g : boxes) {
    const glm::vec3 p = g->GetTransform()->GetPosition();
    run.scatter.push_back(glm::length(glm::vec2(p.x, p.z)));
  }
  return run;
}

TEST(PhysicsDemoScene, StackSettlesMoverPushesBlastScattersAndRunsRepeat) {
  const DemoRun run = RunDemo();
  ASSERT_EQ(run.settledHeights.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(run.settledHeights[i], 0.5f + i, 0.03f) << i;
  EXPECT_GT(run.crateEndX, run.crateStartX + 1.0f);
  for (float d : run.scatter) EXPECT_GT(d, 1.0f);

  // First step: pairs in order of their colliders' creation, each side in turn.
  ASSERT_GE(run.contacts.size(), 10u);
  EXPECT_EQ(
      std::vector<std::string>(run.contacts.begin(), run.contacts.begin() + 10),
      (std::vector<std::string>{"Floor:Enter:Box0", "Box0:Enter:Floor", "Floor:Enter:Crate",
                                "Crate:Enter:Floor", "Box0:Enter:Box1", "Box1:Enter:Box0", "Box1:Enter:Box2",
                                "Box2:Enter:Box1", "Box2:Enter:Box3", "Box3:Enter:Box2"}));
  // The mover meets the crate (Enter) before they part (Exit), each once per meeting.
  const auto at = [&](const std::string& line) {
    return std::find(run.contacts.begin(), run.contacts.end(), line) - run.contacts.begin();
  };
  const auto meet = at("Crate:Enter:Mover");
  ASSERT_LT(meet, static_cast<long>(run.contacts.size()));
  EXPECT_EQ(at("Mover:Enter:Crate"), meet + 1);
  // The blast breaks the stack apart.
  EXPECT_LT(at("Box2:Exit:Box3"), static_cast<long>(run.contacts.size()));

  const DemoRun again = RunDemo();
  EXPECT_EQ(again.poses, run.poses);
  EXPECT_EQ(again.contacts, run.contacts);
}

TEST(RagdollManager, FallsWithTheHitThenGetsUpWithEventsInOrder) {
  TestWorld::Config config;
  config.files = {{"scenes/PhysicsDemo.json", ShippedScene()}};
  TestWorld w(config);
  ASSERT_NE(SceneManager::LoadScene("PhysicsDemo"), nullptr);
  GameObject* dummy = GameObject::Find("Dummy");
  ASSERT_NE(dummy, nullptr);
  auto* ragdoll = dummy->GetComponent<RagdollManager>();
  ASSERT_NE(ragdoll, nullptr);
  const auto parts = ragdoll->GetBodyParts();
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_EQ(parts[2]->index, 2);
  EXPECT_EQ(parts[1]->parent.Get(), parts[0]->GetBody());
  std::vector<std::string> events;
  ragdoll->AddHitListener([&] { events.push_back("hit"); });
  ragdoll->AddStartGetUpListener([&] { events.push_back("getup"); });
  ragdoll->AddLastListener([&] { events.push_back("last"); });

  w.Step(10);
  Transform* head = GameObject::Find("Dummy/Pelvis/Spine/Head")->GetTransform();
  const float standing = head->GetPosition().y;
  EXPECT_NEAR(standing, 2.3f, 1e-4f);  // kinematic bones stay where the body puts them
  EXPECT_TRUE(ragdoll->IsAnimated());
  for (auto* p : parts) EXPECT_TRUE(p->GetBody()->GetIsKinematic());

  ASSERT_TRUE(ragdoll->StartRagdoll({parts[2]}, glm::vec3(0, 0, 6), {}));
  EXPECT_FALSE(ragdoll->StartRagdoll({parts[2]}, glm::vec3(0, 0, 6), {}));  // already down
  EXPECT_TRUE(ragdoll->IsFullRagdoll());
  for (auto* p : parts) EXPECT_FALSE(p->GetBody()->GetIsKinematic());
  w.StepSeconds(1.5);
  EXPECT_LT(head->GetPosition().y, 1.0f);  // fell over
  EXPECT_GT(head->GetPosition().z, 0.5f);  // the way it was pushed
  // Joints keep the bones together.
  const glm::vec3 pelvis = parts[0]->GetTransform()->GetPosition();
  EXPECT_NEAR(glm::length(parts[1]->GetTransform()->GetPosition() - pelvis), 0.6f, 0.15f);

  bool sawGettingUp = false;
  for (int f = 0; f < 600 && !ragdoll->IsAnimated(); ++f) {
    w.Step(1);
    sawGettingUp = sawGettingUp || ragdoll->IsGettingUp();
  }
  EXPECT_TRUE(sawGettingUp);
  EXPECT_TRUE(ragdoll->IsAnimated());
  EXPECT_EQ(events, (std::vector<std::string>{"hit", "getup", "last"}));
  for (auto* p : parts) EXPECT_TRUE(p->GetBody()->GetIsKinematic());

  // Told to stay down, it lies there until stopped.
  events.clear();
  RagdollOptions stayDown;
  stayDown.getUp = 0;
  ASSERT_TRUE(ragdoll->StartRagdoll({}, glm::vec3(0, 0, -3), stayDown));
  w.StepSeconds(5.0);
  EXPECT_TRUE(ragdoll->IsFullRagdoll());
  ragdoll->StopRagdoll();
  EXPECT_TRUE(ragdoll->IsAnimated());
  EXPECT_EQ(events, (std::vector<std::string>{"hit", "last"}));
}

}  // namespace
}  // namespace engine
