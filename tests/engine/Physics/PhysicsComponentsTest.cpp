/*
 * Runs game objects with physics components through whole steps of a TestWorld and checks what
 * game code would see: transforms, query results and contact callbacks. MakeBox builds most of the
 * objects, and ContactLog turns callbacks into text lines. Logs on different objects can share one
 * vector, which makes the order of callbacks across objects visible. Folded then cuts such a log
 * down to its distinct lines. Each test sets up its TestWorld before it creates an object or calls
 * the static Physics functions, because neither is handed a world. Expected numbers come from the
 * sizes and places of the shapes, so moving an object means working them out again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/CapsuleCollider.h"
#include "engine/Physics/Collision.h"
#include "engine/Physics/LayerMask.h"
#include "engine/Physics/MeshCollider.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Physics/SphereCollider.h"
#include "engine/Scene/SceneManager.h"
#include "support/TestWorld.h"

namespace engine {
namespace {

using testsupport::TestWorld;

// Writes "<object>:<callback>:<other object>" for every contact callback it gets.
class ContactLog : public Component {
 public:
  // Borrowed, and null until a test sets it. While it is null the callbacks write no line, but
  // OnCollisionEnter still fills the fields below.
  std::vector<std::string>* lines = nullptr;
  // The enter fields describe the latest Enter: each new one overwrites them, so a test that reads
  // them must know which meeting came last.
  glm::vec3 enterRelativeVelocity{0.0f};
  glm::vec3 enterNormal{0.0f};
  glm::vec3 enterOwnVelocityBeforeSolve{0.0f};
  const Collision* lastCollision = nullptr;
  GameObject* enterOtherObject = nullptr;
  Rigidbody* enterOtherBody = nullptr;

  // Copies out the values a test compares later, when the callback has long returned. The line is
  // written first, so the log keeps the order of the calls.
  void OnCollisionEnter(const Collision& c) override {
    Note("Enter", c.GetGameObject());
    enterRelativeVelocity = c.relativeVelocity;
    // With no contact point the normal becomes zero, which fails both the above 0.9 and the below
    // -0.9 check instead of reading a missing point.
    enterNormal = c.GetContactCount() > 0 ? c.GetContact(0).normal : glm::vec3(0.0f);
    enterOtherObject = c.GetGameObject();
    enterOtherBody = c.GetRigidbody();
    // An object without a Rigidbody, such as a static floor, leaves this field as it was, which is
    // zero at first.
    if (auto* rb = GetComponent<Rigidbody>()) enterOwnVelocityBeforeSolve = rb->GetVelocityBeforeSolve();
  }
  void OnCollisionStay(const Collision& c) override { Note("Stay", c.GetGameObject()); }
  void OnCollisionExit(const Collision& c) override { Note("Exit", c.GetGameObject()); }
  void OnTriggerEnter(Collider* o) override { Note("TriggerEnter", o->GetGameObject()); }
  void OnTriggerStay(Collider* o) override { Note("TriggerStay", o->GetGameObject()); }
  void OnTriggerExit(Collider* o) override { Note("TriggerExit", o->GetGameObject()); }

 private:
  // Stay, Enter and Exit all pass through here with the same layout, and the tests compare whole
  // lines, so a change of separator or order breaks their expected lists.
  void Note(const char* what, GameObject* other) {
    if (lines) lines->push_back(GetGameObject()->GetName() + ":" + what + ":" + other->GetName());
  }
};

// Consecutive duplicates folded, so "Stay" runs read as one line.
std::vector<std::string> Folded(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  // The search covers the whole output and not just its last line, so alternating lines fold too:
  // Floor:Stay, Box:Stay, Floor:Stay, Box:Stay becomes two lines. A second Enter leaves no trace
  // in the result, so a test that cares about repeats has to count in the raw log.
  for (const auto& l : lines)
    if (std::find(out.begin(), out.end(), l) == out.end()) out.push_back(l);
  return out;
}

// The size is in full edge lengths: height 1 at y = -0.5 gives a floor whose top lies at y = 0.
// Without a body the collider is static. Placement comes first, so the body and the collider are
// added to an object that already stands at its start.
GameObject* MakeBox(const std::string& name, glm::vec3 at, glm::vec3 size, bool body) {
  GameObject* go = GameObject::Create(name);
  go->GetTransform()->SetPosition(at);
  if (body) go->AddComponent<Rigidbody>();
  go->AddComponent<BoxCollider>()->SetSize(size);
  return go;
}

// Follows one box through both directions of the link between body and transform: while dynamic,
// the simulation moves the transform; once kinematic, the transform moves the body. The static
// floor takes its place from its transform throughout.
TEST(Rigidbody, DynamicBodiesWritePosesWhileStaticAndKinematicOnesFollowTheirTransforms) {
  TestWorld w;
  GameObject* floor = MakeBox("Floor", glm::vec3(0, -0.5f, 0), glm::vec3(20, 1, 20), false);
  GameObject* box = MakeBox("Box", glm::vec3(0, 3, 0), glm::vec3(1), true);
  w.StepSeconds(2.0);
  // The floor's top is at 0 and the box is 1 high, so its centre rests at 0.5. The fall of 2.5 m
  // takes about 0.7 s, which leaves more than a second to settle.
  EXPECT_NEAR(box->GetTransform()->GetPosition().y, 0.5f, 0.02f);

  // The floor moves down through its transform: queries and the box see it there.
  floor->GetTransform()->SetPosition(glm::vec3(0, -3.5f, 0));
  RaycastHit hit;
  // No step runs between moving the floor and this ray, so the query itself has to see the new
  // place. The ray goes down at x = 5, z = 5 to miss the box, and the top is now at -3.5 + 0.5 =
  // -3.
  ASSERT_TRUE(Physics::Raycast(glm::vec3(5, 10, 5), glm::vec3(0, -1, 0), hit));
  EXPECT_NEAR(hit.point.y, -3.0f, 1e-4f);
  EXPECT_EQ(hit.GetCollider(), floor->GetComponent<BoxCollider>());
  // A static collider has no body to report, and the hit's transform is then that of the
  // collider's own object.
  EXPECT_EQ(hit.GetRigidbody(), nullptr);
  EXPECT_EQ(hit.GetTransform(), floor->GetTransform());
  // After lying still the box may be asleep, and a sleeping body would hang in the air where its
  // support used to be. The test wakes it rather than count on the floor's move to do so.
  box->GetComponent<Rigidbody>()->WakeUp();
  w.StepSeconds(1.5);
  EXPECT_NEAR(box->GetTransform()->GetPosition().y, -2.5f, 0.05f);

  // Kinematic: the body goes where the transform is put, and stays there.
  auto* rb = box->GetComponent<Rigidbody>();
  rb->SetIsKinematic(true);
  box->GetTransform()->SetPosition(glm::vec3(3, 4, 0));
  w.StepSeconds(0.5);
  // Compared exactly: neither gravity nor rounding on the way through the simulation may alter a
  // kinematic object's transform.
  EXPECT_EQ(box->GetTransform()->GetPosition(), glm::vec3(3, 4, 0));
  ASSERT_TRUE(Physics::Raycast(glm::vec3(3, 10, 0), glm::vec3(0, -1, 0), hit));
  EXPECT_EQ(hit.GetRigidbody(), rb);
  // The box's top face is at 4 + 0.5 = 4.5, and the ray starts at 10.
  EXPECT_NEAR(hit.distance, 5.5f, 1e-4f);
}

// The sphere's object has no body of its own, so the collider belongs to the body on its parent.
// From there the test takes away one thing at a time, first the body, then the collider, then the
// object, and fires the same ray after each change.
TEST(Collider, JoinsTheNearestBodyUpItsHierarchyAndLeavesQueriesWhenDisabled) {
  TestWorld w;
  GameObject* root = GameObject::Create("Root");
  auto* rb = root->AddComponent<Rigidbody>();
  // Keeps the motion along x alone, so the height of the child stays known.
  rb->SetUseGravity(false);
  GameObject* child = GameObject::Create("Child");
  child->GetTransform()->SetParent(root->GetTransform());
  child->GetTransform()->SetLocalPosition(glm::vec3(0, 0, 2));
  auto* sphere = child->AddComponent<SphereCollider>();
  EXPECT_EQ(sphere->GetAttachedRigidbody(), rb);

  rb->SetVelocity(glm::vec3(1, 0, 0));
  w.StepSeconds(1.0);
  EXPECT_NEAR(child->GetTransform()->GetPosition().x, 1.0f, 0.02f);
  RaycastHit hit;
  // Taken once, after the motion. No further step runs, so this start stays right above the sphere
  // for all the rays below.
  const glm::vec3 from(child->GetTransform()->GetPosition() + glm::vec3(0, 5, 0));
  ASSERT_TRUE(Physics::Raycast(from, glm::vec3(0, -1, 0), hit));
  EXPECT_EQ(hit.GetCollider(), sphere);
  EXPECT_EQ(hit.GetTransform(), root->GetTransform());  // the body's transform

  rb->SetEnabled(false);  // the collider turns static where it is
  EXPECT_EQ(sphere->GetAttachedRigidbody(), nullptr);
  EXPECT_TRUE(Physics::Raycast(from, glm::vec3(0, -1, 0)));
  sphere->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast(from, glm::vec3(0, -1, 0)));
  // Switched on again first, so that the miss that follows can come from the inactive object
  // alone.
  sphere->SetEnabled(true);
  child->SetActive(false);
  EXPECT_FALSE(Physics::Raycast(from, glm::vec3(0, -1, 0)));
  EXPECT_TRUE(Physics::OverlapSphere(child->GetTransform()->GetPosition(), 1.0f).empty());
}

// A collider switched off and on again comes back as a collider made then: last in creation
// order (the tie-break of equal distances), with the size, pose and body it has by then.
TEST(Collider, SwitchedOffAndOnItComesBackAsANewOne) {
  TestWorld w;
  GameObject* a = MakeBox("A", glm::vec3(0, 0, 5), glm::vec3(1), false);
  MakeBox("B", glm::vec3(0, 0, 5), glm::vec3(1), false);
  auto* boxA = a->GetComponent<BoxCollider>();
  // Writes each hit as name and distance in tenths, in the order RaycastAll gives them, so one
  // string checks hits, order and distances. The cast truncates: 4.5 gives 45, but a distance
  // slightly below it would give 44, so the places are chosen to give exact values.
  auto names = [] {
    std::string out;
    for (const auto& h : Physics::RaycastAll(glm::vec3(0, 0, 0), glm::vec3(0, 0, 1), 100.0f))
      out += h.GetCollider()->GetGameObject()->GetName() + "@" + std::to_string(static_cast<int>(h.distance * 10)) + " ";
    return out;
  };
  // Both boxes fill the same space, with near faces at 5 - 0.5 = 4.5, so creation order alone
  // decides who comes first.
  EXPECT_EQ(names(), "A@45 B@45 ");
  boxA->SetEnabled(false);
  EXPECT_EQ(names(), "B@45 ");
  boxA->SetEnabled(true);
  EXPECT_EQ(names(), "B@45 A@45 ");

  // Changed while off: size, place and body.
  boxA->SetEnabled(false);
  // Three changes are made while the collider is off, and none may show until it is back. Then its
  // near face lies at 20 - 4 / 2 = 18, which reads as 180.
  boxA->SetSize(glm::vec3(4));
  a->GetTransform()->SetPosition(glm::vec3(0, 0, 20));
  auto* rb = a->AddComponent<Rigidbody>();
  rb->SetUseGravity(false);
  // A collider that is off has no attached body, even with one on the same object; it picks the
  // body up when it is switched on.
  EXPECT_EQ(boxA->GetAttachedRigidbody(), nullptr);
  EXPECT_EQ(names(), "B@45 ");
  boxA->SetEnabled(true);
  EXPECT_EQ(boxA->GetAttachedRigidbody(), rb);
  EXPECT_EQ(names(), "B@45 A@180 ");

  // Its touching pairs end without Exit while it is off and begin again after.
  std::vector<std::string> lines;
  // Placed 50 m lower, away from the boxes above. The floor's top is at -50 and the new box starts
  // at -49.5, already resting on it.
  GameObject* floor = MakeBox("Floor", glm::vec3(0, -50.5f, 0), glm::vec3(10, 1, 10), false);
  GameObject* box = MakeBox("Box", glm::vec3(0, -49.5f, 0), glm::vec3(1), true);
  box->AddComponent<ContactLog>()->lines = &lines;
  w.StepSeconds(0.2);
  auto* floorBox = floor->GetComponent<BoxCollider>();
  floorBox->SetEnabled(false);
  w.StepSeconds(0.1);
  floorBox->SetEnabled(true);
  // In 0.1 s without a floor the box drops about 5 cm, so it is lifted back to meet the floor from
  // its resting place and not from inside it.
  box->GetTransform()->SetPosition(glm::vec3(0, -49.5f, 0));
  w.StepSeconds(0.2);
  EXPECT_EQ(Folded(lines), (std::vector<std::string>{"Box:Enter:Floor", "Box:Stay:Floor"}));
  // Counted in the raw log, because Folded would show two Enters as one. One belongs to the time
  // before the switch and one to the time after; more are allowed.
  EXPECT_GE(std::count(lines.begin(), lines.end(), "Box:Enter:Floor"), 2);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Box:Exit:Floor"), 0);
}

// Drops a box on a static floor with a log on each, then checks in turn the order of the
// callbacks, the mirrored values the two sides receive, a resize during contact, and the parting.
TEST(Collision, CallbacksReachBothSidesInOrderWithPreSolveVelocities) {
  TestWorld w;
  std::vector<std::string> lines;
  GameObject* floor = MakeBox("Floor", glm::vec3(0, -0.5f, 0), glm::vec3(20, 1, 20), false);
  GameObject* box = MakeBox("Box", glm::vec3(0, 2, 0), glm::vec3(1), true);
  auto* floorLog = floor->AddComponent<ContactLog>();
  auto* boxLog = box->AddComponent<ContactLog>();
  // Both logs write into one vector; with one each, the order between floor and box could not be
  // checked.
  floorLog->lines = boxLog->lines = &lines;
  w.StepSeconds(1.0);
  ASSERT_GE(lines.size(), 4u);
  // The floor's collider is older, so it hears first; then the box.
  EXPECT_EQ(
      std::vector<std::string>(lines.begin(), lines.begin() + 4),
      (std::vector<std::string>{"Floor:Enter:Box", "Box:Enter:Floor", "Floor:Stay:Box", "Box:Stay:Floor"}));
  // Falling 1.5 m: about 5.4 m/s when it strikes, seen before the solve stopped it.
  EXPECT_LT(boxLog->enterOwnVelocityBeforeSolve.y, -4.5f);
  // The relative velocity is the other side's minus one's own: for the box 0 - (-5.4) = 5.4, and
  // for the floor -5.4 - 0 = -5.4. The contact normal changes its sign between the two sides in
  // the same way.
  EXPECT_GT(boxLog->enterRelativeVelocity.y, 4.5f);  // the floor rises towards the box
  EXPECT_LT(floorLog->enterRelativeVelocity.y, -4.5f);
  EXPECT_GT(boxLog->enterNormal.y, 0.9f);  // from the floor towards the box
  EXPECT_LT(floorLog->enterNormal.y, -0.9f);
  EXPECT_EQ(boxLog->enterOtherObject, floor);
  EXPECT_EQ(boxLog->enterOtherBody, nullptr);
  EXPECT_EQ(floorLog->enterOtherBody, box->GetComponent<Rigidbody>());
  // By now the solver has stopped the box, so the speed of the strike survives just in the values
  // saved at Enter.
  EXPECT_NEAR(box->GetComponent<Rigidbody>()->GetVelocity().y, 0.0f, 0.5f);

  // A resized collider is the same collider: its contact carries on.
  lines.clear();
  // Width and depth grow but the height stays 1, so the box neither lifts off nor sinks in and the
  // contact has no physical reason to end.
  box->GetComponent<BoxCollider>()->SetSize(glm::vec3(1.2f, 1.0f, 1.2f));
  w.Step(3);
  // The callback name must start right after the first colon: in Box:Stay:Floor that is position
  // 4, one past the colon at 3. An Enter or Exit line has no Stay in it and fails.
  for (const auto& l : lines) EXPECT_EQ(l.find("Stay"), l.find(':') + 1) << l;

  lines.clear();
  // Moving the transform of a dynamic body carries the body along, so the pair is apart at the
  // next step and each side gets its Exit.
  box->GetTransform()->SetPosition(glm::vec3(0, 5, 0));
  w.Step(2);
  EXPECT_EQ(Folded(lines), (std::vector<std::string>{"Floor:Exit:Box", "Box:Exit:Floor"}));
}

// Lets a ball fall through a trigger zone, then uses the same zone to check how the global switch
// and the rule given to a query combine.
TEST(Collision, TriggersReportEnterStayExitAndQueriesFollowTheTriggerRule) {
  TestWorld w;
  std::vector<std::string> lines;
  GameObject* zone = MakeBox("Zone", glm::vec3(0, 0, 0), glm::vec3(4, 1, 4), false);
  zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
  GameObject* ball = GameObject::Create("Ball");
  ball->GetTransform()->SetPosition(glm::vec3(0, 2, 0));
  ball->AddComponent<Rigidbody>();
  ball->AddComponent<SphereCollider>()->SetRadius(0.25f);
  zone->AddComponent<ContactLog>()->lines = &lines;
  ball->AddComponent<ContactLog>()->lines = &lines;
  // The ball touches the zone at y = 0.5 + 0.25 = 0.75 and leaves it at -0.75, after about 0.75 s,
  // so the time covers all three phases.
  w.StepSeconds(1.5);
  EXPECT_LT(ball->GetTransform()->GetPosition().y, -1.0f);  // fell through
  EXPECT_EQ(Folded(lines), (std::vector<std::string>{"Zone:TriggerEnter:Ball", "Ball:TriggerEnter:Zone",
                                                     "Zone:TriggerStay:Ball", "Ball:TriggerStay:Zone",
                                                     "Zone:TriggerExit:Ball", "Ball:TriggerExit:Zone"}));

  // By now the ball is far below the end of these casts, which reach down to about y = -5, so the
  // zone is the one collider they can meet and a count of 1 is exact.
  const glm::vec3 from(0, 5, 0), down(0, -1, 0);
  struct Case {
    bool global;
    QueryTriggerInteraction rule;
    bool hits;
  } cases[] = {
      {true, QueryTriggerInteraction::UseGlobal, true},
      {false, QueryTriggerInteraction::UseGlobal, false},
      {false, QueryTriggerInteraction::Collide, true},
      {true, QueryTriggerInteraction::Ignore, false},
  };
  // UseGlobal takes the answer from the switch, while Collide and Ignore override it; each of them
  // is therefore paired with the opposite switch value.
  for (const auto& c : cases) {
    Physics::SetQueriesHitTriggers(c.global);
    EXPECT_EQ(Physics::Raycast(from, down, 10.0f, Physics::DefaultRaycastLayers, c.rule), c.hits)
        << c.global << static_cast<int>(c.rule);
    EXPECT_EQ(Physics::SphereCastAll(from, 0.5f, down, 10.0f, Physics::AllLayers, c.rule).size(),
              c.hits ? 1u : 0u);
  }
  // The switch is static and not tied to this test's objects. Setting it here means that the rows
  // above can be reordered or extended without changing what is left behind.
  Physics::SetQueriesHitTriggers(true);
}

// Layer names and the pairs that ignore each other are given as settings text before the world
// starts. The test then checks that both the simulation and the queries keep to them.
TEST(LayerMask, NamesMasksAndTheCollisionMatrixComeFromSettings) {
  TestWorld::Config config;
  config.settingsJson = R"({"layers": {"8": "Ground", "9": "Target"},
                            "physics": {"ignoreLayerCollisions": [["Ground", "Target"]]}})";
  TestWorld w(config);
  EXPECT_EQ(LayerMask::NameToLayer("Target"), 9);
  // An unknown name gives -1, which must not be used as a shift count. GetMask leaves such a name
  // out, so the mask below has just bits 8 and 9.
  EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
  EXPECT_EQ(LayerMask::GetMask({"Ground", "Target", "Nope"}), (1 << 8) | (1 << 9));
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(8, 9));

  GameObject* floor = MakeBox("Floor", glm::vec3(0, -0.5f, 0), glm::vec3(20, 1, 20), false);
  // Set after MakeBox has made the collider, so the new layer has to reach a collider that already
  // exists.
  floor->SetLayer(8);
  GameObject* target = MakeBox("Target", glm::vec3(-2, 1, 0), glm::vec3(1), true);
  target->SetLayer(9);
  GameObject* plain = MakeBox("Plain", glm::vec3(2, 1, 0), glm::vec3(1), true);
  w.StepSeconds(1.0);
  // Both boxes start half a metre above the same floor. The one on layer 9 ignores layer 8 and
  // falls on, while the one on the default layer lands with its centre at 0.5.
  EXPECT_LT(target->GetTransform()->GetPosition().y, -1.0f);
  EXPECT_NEAR(plain->GetTransform()->GetPosition().y, 0.5f, 0.02f);

  RaycastHit hit;
  // The plain box stands between the start and the floor. The mask leaves it out, so the ray goes
  // through it and reports the floor.
  EXPECT_TRUE(
      Physics::Raycast(glm::vec3(2, 5, 0), glm::vec3(0, -1, 0), hit, 10.0f, LayerMask::GetMask({"Ground"})));
  EXPECT_EQ(hit.GetCollider()->GetGameObject(), floor);
  // At x = 2 there are just the plain box and the floor, and neither is on the Target layer.
  EXPECT_FALSE(
      Physics::Raycast(glm::vec3(2, 5, 0), glm::vec3(0, -1, 0), 10.0f, LayerMask::GetMask({"Target"})));
}

// Four posts stand in a row along z, centred at 3, 5, 7 and 9. Capsule, sphere and ray go down the
// row to check that results come nearest first, in vectors as well as in fixed buffers.
TEST(Physics, CastsThroughComponentsCollectAllAndFillBuffersNearestFirst) {
  TestWorld w;
  std::vector<GameObject*> posts;
  for (int i = 0; i < 4; ++i)
    posts.push_back(MakeBox("Post" + std::to_string(i), glm::vec3(0, 1, 3.0f + 2 * i), glm::vec3(1), false));
  const glm::vec3 p1(0, 0.5f, 0), p2(0, 1.5f, 0), forward(0, 0, 1);
  const auto all = Physics::CapsuleCastAll(p1, p2, 0.3f, forward, 20.0f);
  ASSERT_EQ(all.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(all[i].GetCollider()->GetGameObject(), posts[i]);
  // The first post's near face is at 2.5 and the capsule's surface leads its axis by 0.3, so it
  // travels 2.2.
  EXPECT_NEAR(all[0].distance, 2.2f, 0.02f);
  RaycastHit buffer[2];
  // No length is passed: the buffer's own size of 2 is the limit. The return value counts the
  // entries written, not the four posts in the way, and the entries kept are the nearest ones.
  EXPECT_EQ(Physics::CapsuleCastNonAlloc(p1, p2, 0.3f, forward, buffer, 20.0f), 2);
  EXPECT_EQ(buffer[1].GetCollider()->GetGameObject(), posts[1]);
  EXPECT_EQ(Physics::RaycastNonAlloc(glm::vec3(0, 1, 0), forward, buffer, 20.0f), 2);
  RaycastHit hit;
  ASSERT_TRUE(Physics::SphereCast(glm::vec3(0, 1, 0), 0.2f, forward, hit, 20.0f));
  EXPECT_EQ(hit.GetCollider()->GetGameObject(), posts[0]);
  // The capsule starting inside the first post reports it at distance 0 at its first point.
  const auto inside = Physics::CapsuleCastAll(glm::vec3(0, 1, 3), glm::vec3(0, 2, 3), 0.3f, forward, 20.0f);
  // A post that overlaps the start does not end the sweep: the other three are still reported
  // behind it.
  ASSERT_EQ(inside.size(), 4u);
  EXPECT_EQ(inside[0].distance, 0.0f);
  EXPECT_EQ(inside[0].point, glm::vec3(0, 1, 3));
  // The sphere covers z from 4.4 to 5.6. The neighbouring posts end at 3.5 and begin at 6.5, so
  // just the second one is inside.
  EXPECT_EQ(Physics::OverlapSphere(glm::vec3(0, 1, 5), 0.6f).size(), 1u);
}

// Loads colliders from scene text instead of building them in code, so it also covers how the
// fields shape, size, vertices, radius, height and direction are read.
TEST(MeshCollider, PrimitiveShapesFromContentHaveTheirSizes) {
  // Each shape sits at z = 10 on its own row; a ray along +z finds its near face.
  const char* scene = R"({"name": "Shapes", "objects": [
    {"name": "Sphere", "transform": {"position": [0, 0, 10]},
     "components": [{"type": "MeshCollider", "fields": {"shape": "sphere", "size": [2, 2, 2]}}]},
    {"name": "Box", "transform": {"position": [0, 5, 10]},
     "components": [{"type": "MeshCollider", "fields": {"shape": "box", "size": [1, 2, 3]}}]},
    {"name": "Cylinder", "transform": {"position": [0, 10, 10]},
     "components": [{"type": "MeshCollider", "fields": {"shape": "cylinder", "size": [1, 3, 1]}}]},
    {"name": "Hull", "transform": {"position": [0, 15, 10], "scale": [2, 2, 2]},
     "components": [{"type": "MeshCollider", "fields": {"vertices": [[-1, -1, -1], [1, -1, -1], [0, 1, -1], [0, 0, 1]]}}]},
    {"name": "Capsule", "transform": {"position": [0, 20, 10]},
     "components": [{"type": "CapsuleCollider", "fields": {"radius": 0.5, "height": 3, "direction": 2}}]},
    {"name": "Plane", "transform": {"position": [0, -10, 0]},
     "components": [{"type": "MeshCollider", "fields": {"shape": "plane", "size": [4, 0, 4]}}]}
  ]})";
  TestWorld::Config config;
  // The scene is handed over as a file before the world is made, and LoadScene then finds
  // scenes/Shapes.json by the bare name.
  config.files = {{"scenes/Shapes.json", scene}};
  TestWorld w(config);
  ASSERT_NE(SceneManager::LoadScene("Shapes"), nullptr);
  // The near face is 10 minus half the depth along z: sphere 10 - 1 = 9, box 10 - 3 / 2 = 8.5,
  // cylinder 10 - 0.5 = 9.5, capsule lying along z 10 - 3 / 2 = 8.5. The hull's base at z = -1 is
  // doubled by the object's scale, giving 10 - 2 = 8.
  struct Case {
    float y;
    float nearZ;
    float tolerance;
  } cases[] = {{0, 9.0f, 1e-3f}, {5, 8.5f, 1e-3f}, {10, 9.5f, 2e-2f}, {15, 8.0f, 2e-2f}, {20, 8.5f, 1e-3f}};
  for (const auto& c : cases) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(glm::vec3(0, c.y, 0), glm::vec3(0, 0, 1), hit, 50.0f)) << c.y;
    EXPECT_NEAR(hit.point.z, c.nearZ, c.tolerance) << c.y;
  }
  RaycastHit hit;
  // The plane's size of 4 reaches 2 to each side of its centre, so x = 1.5 is still on it and x =
  // 2.5 is past the edge. The rays start at y = -5, below the other shapes.
  ASSERT_TRUE(Physics::Raycast(glm::vec3(1.5f, -5, 1.5f), glm::vec3(0, -1, 0), hit, 50.0f));
  EXPECT_NEAR(hit.point.y, -10.0f, 0.01f);
  EXPECT_FALSE(Physics::Raycast(glm::vec3(2.5f, -5, 0), glm::vec3(0, -1, 0), 50.0f));
}

// Covers three separate matters in one world: frozen axes, torque with its speed limit, and
// collision detection switched off. The objects stand far enough apart along x not to meet.
TEST(Rigidbody, ConstraintsGravityAndTorqueModes) {
  TestWorld w;
  GameObject* frozen = GameObject::Create("Frozen");
  auto* rb = frozen->AddComponent<Rigidbody>();
  frozen->AddComponent<SphereCollider>();
  // Freezing y has to hold against gravity as well as against the upward push below, while the
  // push along z still gets through.
  rb->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
  rb->AddForce(glm::vec3(0, 5, 1), ForceMode::VelocityChange);
  rb->AddTorque(glm::vec3(3, 0, 0), ForceMode::VelocityChange);
  w.StepSeconds(1.0);
  // Exactly zero, since a frozen axis must not drift even by a rounding error. The free axis moves
  // 1 m in the second, with a tolerance.
  EXPECT_EQ(frozen->GetTransform()->GetPosition().y, 0.0f);
  EXPECT_NEAR(frozen->GetTransform()->GetPosition().z, 1.0f, 0.05f);
  EXPECT_EQ(rb->GetAngularVelocity(), glm::vec3(0));

  GameObject* spinner = GameObject::Create("Spinner");
  spinner->GetTransform()->SetPosition(glm::vec3(10, 0, 0));
  spinner->GetTransform()->SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  auto* srb = spinner->AddComponent<Rigidbody>();
  spinner->AddComponent<BoxCollider>();
  srb->SetUseGravity(false);
  // Without drag the spin changes by the torques alone, so the final speed can be checked against
  // the limit of 4.
  srb->SetAngularDrag(0.0f);
  srb->SetMaxAngularVelocity(4.0f);
  // About its own x axis, which the 90 degree turn has laid along world -z.
  srb->AddRelativeTorque(glm::vec3(2, 0, 0), ForceMode::VelocityChange);
  // Read before a step runs: VelocityChange acts at the call. The spin of 2 about the body's own x
  // appears as -2 about world z.
  const glm::vec3 wv = srb->GetAngularVelocity();
  EXPECT_NEAR(wv.z, -2.0f, 1e-4f);
  EXPECT_NEAR(wv.x, 0.0f, 1e-4f);
  // This one is given in world axes and would bring the spin to -2 - 10 = -12 about z, three times
  // the limit.
  srb->AddTorque(glm::vec3(0, 0, -10), ForceMode::VelocityChange);
  w.Step(2);
  EXPECT_NEAR(glm::length(srb->GetAngularVelocity()), 4.0f, 1e-3f);  // capped
  EXPECT_EQ(spinner->GetTransform()->GetPosition().y, 0.0f);

  // Without collision detection a body falls through the floor; with it, it lands.
  MakeBox("Floor", glm::vec3(20, -0.5f, 0), glm::vec3(10, 1, 10), false);
  // Both boxes start over the same floor, which spans x from 15 to 25, so the switch below is the
  // one difference that matters.
  GameObject* ghost = MakeBox("Ghost", glm::vec3(19, 1, 0), glm::vec3(1), true);
  GameObject* solid = MakeBox("Solid", glm::vec3(21, 1, 0), glm::vec3(1), true);
  ghost->GetComponent<Rigidbody>()->SetDetectCollisions(false);
  w.StepSeconds(1.0);
  EXPECT_LT(ghost->GetTransform()->GetPosition().y, -1.0f);
  EXPECT_NEAR(solid->GetTransform()->GetPosition().y, 0.5f, 0.02f);
}

}  // namespace
}  // namespace engine
