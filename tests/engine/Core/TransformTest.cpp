/*
 * Checks the rotation conventions, the conversion between local and world poses, and the rules for
 * parenting. Angles are degrees in a left-handed system with z forward, and poses are compared
 * with a tolerance because they go through float rotations. The hierarchy tests build objects in a
 * TestWorld and read the results back through the transforms.
 */
#include <gtest/gtest.h>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

using engine::GameObject;
using engine::Transform;
namespace math = engine::math;

namespace {

void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps) << "x";
  EXPECT_NEAR(a.y, b.y, eps) << "y";
  EXPECT_NEAR(a.z, b.z, eps) << "z";
}

// A quaternion and its negative are the same rotation, so the sign of the dot product is ignored.
// The limit of 0.99999 allows about half a degree of difference.
void ExpectSameRotation(const glm::quat& a, const glm::quat& b) {
  EXPECT_GT(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 0.99999f);
}

}  // namespace

TEST(Transform, EulerAnglesApplyZThenXThenYLeftHanded) {
  // The cases with two angles fix the order. With (90, 90, 0), pitch first turns forward to down
  // and the yaw leaves it there; with yaw first it would end up pointing right.
  struct Case {
    glm::vec3 euler, in, out;
  } cases[] = {
      {{0, 90, 0}, math::FORWARD, math::RIGHT},   // yaw right turns forward to the right
      {{90, 0, 0}, math::FORWARD, math::DOWN},    // positive pitch looks down
      {{0, 0, 90}, math::UP, math::LEFT},         // positive roll tips up to the left
      {{90, 90, 0}, math::FORWARD, math::DOWN},   // x before y
      {{90, 0, 90}, math::RIGHT, math::FORWARD},  // z before x
      {{0, 90, 90}, math::RIGHT, {0, 1, 0}},      // z before y: right -> up, yaw keeps up
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
    ExpectNear(math::Euler(c.euler) * c.in, c.out);
  }
}

TEST(Transform, EulerAnglesRoundTripIntoZeroTo360) {
  // The pitches stay between -90 and 90, where the angles can be recovered uniquely. Negative ones
  // come back wrapped: -30 as 330 and -170 as 190.
  const glm::vec3 angles[] = {{10, 20, 30}, {-30, 45, -60}, {80, 200, 350}, {0, 0, 0}, {45, -170, 5}};
  for (glm::vec3 a : angles) {
    glm::vec3 back = math::EulerAngles(math::Euler(a));
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
    ExpectSameRotation(math::Euler(back), math::Euler(a));
    ExpectNear(back, glm::mod(a + 360.0f, 360.0f), 1e-3f);
  }
  // Looking straight down: the yaw is kept in y.
  glm::vec3 lock = math::EulerAngles(math::Euler(90, 30, 0));
  // At a pitch of 90, yaw and roll turn about the same axis and many angle pairs fit, so the
  // rotation is compared and not the angles.
  ExpectSameRotation(math::Euler(lock), math::Euler(90, 30, 0));
}

TEST(Transform, WorldPoseComposesParentChain) {
  testsupport::TestWorld world;
  GameObject* parent = world.Create("parent");
  GameObject* child = world.Create("child");
  Transform* p = parent->GetTransform();
  Transform* c = child->GetTransform();
  p->SetPosition({1, 2, 3});
  p->SetEulerAngles({0, 90, 0});
  p->SetLocalScale({2, 2, 2});
  // With false the child's local values are kept, and the two setters below then give its pose
  // relative to the parent.
  c->SetParent(p, false);
  c->SetLocalPosition({1, 0, 0});
  c->SetLocalEulerAngles({0, 90, 0});
  // (1,0,0) scaled by 2 and turned right by 90 degrees points back (-z).
  ExpectNear(c->GetPosition(), {1, 2, 1});
  // The two yaws of 90 add up to 180, which is why forward points to -z.
  ExpectSameRotation(c->GetRotation(), math::Euler(0, 180, 0));
  ExpectNear(c->GetForward(), {0, 0, -1});
  ExpectNear(c->GetLossyScale(), {2, 2, 2});
  ExpectNear(p->InverseTransformPoint(c->GetPosition()), {1, 0, 0});
  // A direction is only rotated and keeps its length of 1, while a vector is also scaled and comes
  // out with length 2.
  ExpectNear(p->TransformDirection(math::FORWARD), math::RIGHT);
  ExpectNear(p->TransformVector(math::FORWARD), 2.0f * math::RIGHT);

  c->SetPosition({5, 5, 5});
  ExpectNear(c->GetPosition(), {5, 5, 5});
  ExpectNear(p->TransformPoint(c->GetLocalPosition()), {5, 5, 5});
  // Asks for no rotation in the world, so the local yaw has to cancel the parent's 90.
  c->SetRotation(glm::quat(1, 0, 0, 0));
  ExpectSameRotation(c->GetLocalRotation(), math::Euler(0, -90, 0));
}

TEST(Transform, SetParentKeepsWorldOrLocalPose) {
  testsupport::TestWorld world;
  Transform* p = world.Create("p")->GetTransform();
  p->SetPosition({10, 0, 0});
  p->SetEulerAngles({0, 0, 90});
  p->SetLocalScale({2, 1, 1});
  for (bool worldStays : {true, false}) {
    SCOPED_TRACE(worldStays);
    Transform* c = world.Create("c")->GetTransform();
    c->SetPosition({1, 2, 3});
    c->SetEulerAngles({0, 30, 0});
    c->SetParent(p, worldStays);
    EXPECT_EQ(c->GetParent(), p);
    if (worldStays) {
      // Keeping the world position means new local values: the offset (-9, 2, 3) from the parent,
      // with its roll and then its x scale of 2 undone, is (1, 9, 3).
      ExpectNear(c->GetPosition(), {1, 2, 3});
      ExpectSameRotation(c->GetRotation(), math::Euler(0, 30, 0));
    } else {
      ExpectNear(c->GetLocalPosition(), {1, 2, 3});
      ExpectSameRotation(c->GetLocalRotation(), math::Euler(0, 30, 0));
    }
    // Without a parent it becomes a root of the scene again and does not drop out of it.
    c->SetParent(nullptr, true);
    EXPECT_EQ(c->GetParent(), nullptr);
    EXPECT_EQ(c->GetGameObject()->GetScene(), p->GetGameObject()->GetScene());
  }
}

TEST(Transform, ChildLookupAndSiblingOrder) {
  testsupport::TestWorld world;
  Transform* root = world.Create("root")->GetTransform();
  Transform* a = world.Create("a")->GetTransform();
  Transform* b = world.Create("b")->GetTransform();
  Transform* c = world.Create("c")->GetTransform();
  Transform* deep = world.Create("deep")->GetTransform();
  // The order of these calls is the sibling order: a, b, c.
  for (Transform* t : {a, b, c}) t->SetParent(root);
  deep->SetParent(b);
  b->GetGameObject()->SetActive(false);  // lookups by path include inactive children

  EXPECT_EQ(root->GetChildCount(), 3);
  EXPECT_EQ(root->GetChild(1), b);
  EXPECT_EQ(root->GetChild(3), nullptr);
  EXPECT_EQ(root->Find("b/deep"), deep);
  EXPECT_EQ(root->Find("b/missing"), nullptr);
  EXPECT_EQ(deep->GetRoot(), root);
  EXPECT_TRUE(deep->IsChildOf(root));
  EXPECT_FALSE(root->IsChildOf(deep));

  // Gives c, a, b. Moving a to the clamped last place then makes it c, b, a.
  c->SetAsFirstSibling();
  EXPECT_EQ(root->GetChild(0), c);
  EXPECT_EQ(a->GetSiblingIndex(), 1);
  a->SetSiblingIndex(99);  // clamped to the last place
  EXPECT_EQ(root->GetChild(2), a);
  // This path starts with the name of the root, whereas Transform::Find above starts at the
  // children.
  EXPECT_EQ(GameObject::Find("root/c"), c->GetGameObject());
  EXPECT_EQ(GameObject::Find("root/b/deep"), nullptr);  // Find sees active objects only
}

TEST(Transform, RefusesCyclesAndDetachedRootsWithAnError) {
  testsupport::TestWorld world;
  testsupport::LogCapture log;
  Transform* a = world.Create("a")->GetTransform();
  Transform* b = world.Create("b")->GetTransform();
  b->SetParent(a);
  // Would make a a child of its own child. The call is refused and a stays a root.
  a->SetParent(b);
  EXPECT_EQ(a->GetParent(), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "descendant"));

  auto detached = GameObject::CreateDetached("loose");
  // The tree still belongs to the owning pointer from CreateDetached, so SetParent refuses to move
  // it into the scene.
  detached->GetTransform()->SetParent(a);
  EXPECT_EQ(detached->GetTransform()->GetParent(), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "detached root"));
}

TEST(Transform, LookAtAndRotateAround) {
  testsupport::TestWorld world;
  Transform* t = world.Create("t")->GetTransform();
  t->SetPosition({0, 0, 0});
  t->LookAt(glm::vec3(10, 0, 0));
  ExpectNear(t->GetForward(), math::RIGHT);
  ExpectNear(t->GetUp(), math::UP);
  t->SetPosition({1, 0, 0});
  t->RotateAround({0, 0, 0}, math::UP, 90);
  // A turn of 90 degrees to the right about the origin takes right to back, so x = 1 becomes z =
  // -1.
  ExpectNear(t->GetPosition(), {0, 0, -1});
  // Facing +z again makes the step the same along its own axes as along the world's: -1 + 2 = 1.
  t->SetForward({0, 0, 1});
  t->Translate({0, 0, 2});
  ExpectNear(t->GetPosition(), {0, 0, 1});
}
