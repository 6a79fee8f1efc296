#include "game/shooting/AimController.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <limits>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Input/Input.h"
#include "engine/Input/InputSource.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Render/Camera.h"
#include "game/core/Startup/Global.h"
#include "game/core/kelvo/ContrastTest.h"
#include "game/data/GamePredata.h"
#include "game/data/PlayerInfo.h"
#include "game/targets/TargetManager.h"
#include "support/InputDriver.h"
#include "support/TestWorld.h"

namespace {

constexpr float FRAME = 1.0f / 60.0f;

testsupport::TestWorld::Config WithTags() {
  testsupport::TestWorld::Config c;
  c.settingsJson = R"({"tags": ["Target", "target"], "layers": {"8": "Ground", "9": "Target"}})";
  return c;
}

// The aim rig: root (controller) > body > aim, and the 3D camera under the root beside the body.
struct Rig {
  testsupport::TestWorld world{WithTags()};
  testsupport::InputDriver input{world};
  PlayerInfo player;
  AimController* aim = nullptr;
  engine::Transform* body = nullptr;
  engine::Transform* aimT = nullptr;
  engine::Transform* camT = nullptr;

  explicit Rig(Global::WeaponType type, Hand hand = Hand::RightHand) {
    auto& pre = GamePredata::Instance();
    pre.HumanRotRatio = {1.0f, 1.0f};
    pre.HumanVerticalFreeArea = {-10.0f, 10.0f};
    pre.HumanHorizontalFreeArea = {-20.0f, 20.0f};
    pre.ShotgunSensitivity = 2.0f;
    player._weapon.weaponType = static_cast<std::int32_t>(type);
    engine::GameObject* root = world.Create("Rig");
    aim = root->AddComponent<AimController>();
    engine::GameObject* b = world.Create("Body");
    b->GetTransform()->SetParent(root->GetTransform(), false);
    engine::GameObject* a = world.Create("Aim");
    a->GetTransform()->SetParent(b->GetTransform(), false);
    engine::GameObject* cam = world.Create("Camera3D");
    cam->GetTransform()->SetParent(root->GetTransform(), false);
    cam->GetTransform()->SetLocalPosition({0, 0, -1});
    body = b->GetTransform();
    aimT = a->GetTransform();
    camT = cam->GetTransform();
    aim->m_parentTrans = body;
    aim->m_aimTrans = aimT;
    aim->m_3dCamera = cam->AddComponent<engine::Camera>();
    aim->curHandLike = [hand] { return hand; };
    world.Step();  // Start: LoadAnimParam
    aim->Init(-5.0f, 5.0f, -8.0f, 8.0f, &player);
    aim->OnAim();  // fully drawn: both axes count
  }
  // A finger down, then one move per frame by `d`.
  void Swipe(glm::vec2 d, int frames) {
    input.Down({500, 500});
    world.Step();
    aim->BeginTouch();
    glm::vec2 p{500, 500};
    for (int i = 0; i < frames; ++i) {
      p += d;
      input.Move(p);
      world.Step();
    }
  }
};

float Yaw(engine::Transform* t) {
  const float y = t->GetLocalEulerAngles().y;
  return y > 180.0f ? y - 360.0f : y;
}

}  // namespace

TEST(AimController, ResistanceTurnDampsAndTheDeadZoneDrifts) {
  Rig rig(Global::WeaponType::Riflt);
  // One move of 10 px: k = 1 × 0.15 × 2, so the yaw velocity is 3 degrees per frame.
  rig.Swipe({10, 0}, 1);
  EXPECT_NEAR(rig.aim->velocity.y, 3.0f, 1e-4f);
  EXPECT_NEAR(Yaw(rig.aimT), 3.0f, 1e-3f);
  rig.world.Step();  // finger still: damped by (1 − dt / 2.5), and still turning
  EXPECT_NEAR(rig.aim->velocity.y, 3.0f * (1.0f - FRAME / 2.5f), 1e-4f);
  EXPECT_NEAR(Yaw(rig.aimT), 3.0f + 3.0f * (1.0f - FRAME / 2.5f), 1e-3f);

  // A velocity inside the dead zone is never damped: the aim drifts by it every frame.
  rig.aim->velocity = glm::vec3(0.0004f, 0.0f, 0.0f);
  rig.aim->lastRotation.x = 0.0f;
  for (int i = 0; i < 10; ++i) rig.world.Step();
  EXPECT_FLOAT_EQ(rig.aim->velocity.x, 0.0004f);
  EXPECT_NEAR(rig.aim->lastRotation.x, 0.004f, 1e-6f);

  rig.aim->EndTouch();
  EXPECT_EQ(rig.aim->velocity, glm::vec3(0.0f));
  const glm::vec3 before = rig.aim->lastRotation;
  rig.world.Step();
  EXPECT_EQ(rig.aim->lastRotation, before);  // END_TOUCH: nothing
}

TEST(AimController, LeftHandMirrorsYawAndItsOverflowButNotPitch) {
  for (Hand hand : {Hand::RightHand, Hand::LeftHand}) {
    const float sign = hand == Hand::RightHand ? 1.0f : -1.0f;
    {
      Rig rig(Global::WeaponType::Riflt, hand);
      rig.Swipe({10, 0}, 4);  // yaw far past the free range of 8
      EXPECT_NEAR(rig.aim->lastRotation.y, sign * 8.0f, 1e-4f) << static_cast<int>(hand);
      // The overflow (aim yaw past its bound) reaches the body negated for the left hand,
      // so the body turns the same way for both hands.
      EXPECT_NEAR(Yaw(rig.body), 20.0f, 1e-3f) << static_cast<int>(hand);
    }
    Rig pitch(Global::WeaponType::Riflt, hand);
    pitch.Swipe({0, 5}, 1);  // finger up: pitch down (negative) for both hands
    EXPECT_NEAR(pitch.aim->lastRotation.x, -1.5f, 1e-4f) << static_cast<int>(hand);
  }
}

TEST(AimController, OverflowTurnsTheBodyUpToItsClampCarryingTheCamera) {
  for (auto type : {Global::WeaponType::Riflt, Global::WeaponType::Shotgun}) {
    Rig rig(type);
    const glm::vec3 camLocal = rig.camT->GetLocalPosition();
    rig.Swipe({10, 0}, 10);
    const float clamp = type == Global::WeaponType::Shotgun ? 24.0f : 20.0f;  // shotgun: × 1.2
    EXPECT_NEAR(rig.aim->lastRotation.y, 8.0f, 1e-4f);
    EXPECT_NEAR(Yaw(rig.body), clamp, 1e-3f);
    // The camera turned with the body and went back to its own parent.
    EXPECT_EQ(rig.camT->GetParent(), rig.aim->GetTransform());
    EXPECT_NEAR(glm::length(rig.camT->GetPosition() - rig.body->GetRotation() * camLocal), 0.0f, 1e-3f);
    // Beyond both limits nothing turns any more.
    const float aimYaw = Yaw(rig.aimT), bodyYaw = Yaw(rig.body);
    rig.input.Move({620, 500});
    rig.world.Step();
    EXPECT_NEAR(Yaw(rig.aimT), aimYaw, 1e-4f);
    EXPECT_NEAR(Yaw(rig.body), bodyYaw, 1e-4f);
  }
}

TEST(AimController, NoResistanceMapsTheFingerStraightToAngles) {
  Rig rig(Global::WeaponType::Shotgun, Hand::LeftHand);
  kelvo::ContrastTest::noSistance() = true;
  rig.Swipe({4, 2}, 1);
  // (−d.y, d.x) × 0.05 × sensitivity 2, no hand mirroring, no velocity.
  EXPECT_NEAR(rig.aim->lastRotation.x, -0.2f, 1e-5f);
  EXPECT_NEAR(rig.aim->lastRotation.y, 0.4f, 1e-5f);
  EXPECT_EQ(rig.aim->velocity, glm::vec3(0.0f));
  rig.world.Step();  // finger still: no drift
  EXPECT_NEAR(rig.aim->lastRotation.y, 0.4f, 1e-5f);
}

// A window's mouse as the source: finger 0 is the held left button, and the source reports a
// mouse sensitivity.
class MouseSource : public engine::InputSource {
 public:
  glm::vec2 at{500.0f, 500.0f};
  bool held = false;
  float sensitivity = 0.01f;
  void Poll(double, engine::RawInputState& state) override {
    state = engine::RawInputState{};
    state.hasMouse = true;
    state.mouseSensitivity = sensitivity;
    state.mousePosition = at;
    state.mouseButtons[0] = held;
    if (held || wasHeld_) state.contacts.push_back({0, at, held, false});
    wasHeld_ = held;
  }

 private:
  bool wasHeld_ = false;
};

// With a mouse the aim follows the drag at the sensitivity's degrees per pixel and stops where
// the mouse stops (no flick left over); touches keep their resistance (the cases above).
TEST(AimController, AMouseTurnsTheAimByItsSensitivityAndStopsWithIt) {
  for (Hand hand : {Hand::RightHand, Hand::LeftHand}) {
    Rig rig(Global::WeaponType::Riflt, hand);
    auto mouse = std::make_shared<MouseSource>();
    engine::Input::SetSource(mouse);
    mouse->held = true;
    rig.world.Step();
    rig.aim->BeginTouch();
    for (int i = 0; i < 5; ++i) {
      mouse->at += glm::vec2(40.0f, 20.0f);  // 200 px right, 100 px up in five frames
      rig.world.Step();
    }
    const float sign = hand == Hand::RightHand ? 1.0f : -1.0f;
    EXPECT_NEAR(rig.aim->lastRotation.y, sign * 2.0f, 1e-4f);
    EXPECT_NEAR(rig.aim->lastRotation.x, -1.0f, 1e-4f);
    EXPECT_EQ(rig.aim->velocity, glm::vec3(0.0f));
    for (int i = 0; i < 10; ++i) rig.world.Step();  // held still: the aim stays
    EXPECT_NEAR(rig.aim->lastRotation.y, sign * 2.0f, 1e-4f);
    mouse->held = false;
    rig.world.Step();
    engine::Input::SetSource(nullptr);
  }
}

TEST(AimController, SniperAndBowsNeverTurn) {
  for (auto type : {Global::WeaponType::Sniper, Global::WeaponType::Bow, Global::WeaponType::Crossbow}) {
    Rig rig(type);
    int reports = 0;
    rig.aim->OnDetect = [&reports](float, glm::vec3) { ++reports; };
    rig.Swipe({40, 30}, 10);
    EXPECT_EQ(rig.aimT->GetLocalEulerAngles(), glm::vec3(0.0f)) << static_cast<int>(type);
    EXPECT_EQ(rig.body->GetLocalEulerAngles(), glm::vec3(0.0f)) << static_cast<int>(type);
    EXPECT_EQ(reports, 0);
  }
}

TEST(AimController, NearestTargetRatioAndTheOcclusionRay) {
  Rig rig(Global::WeaponType::Riflt);
  // Eye at the origin looking along +z (the scope sits behind it).
  engine::GameObject* eye = rig.world.Create("Eye");
  engine::GameObject* scope = rig.world.Create("Scope");
  scope->GetTransform()->SetPosition({0, 0, -1});
  std::vector<std::unique_ptr<TargetObject>> nodes;
  auto target = [&](const char* name, glm::vec3 at) {
    engine::GameObject* o = rig.world.Create(name);
    o->GetTransform()->SetPosition(at);
    auto node = std::make_unique<TargetObject>();
    node->m_objShape = o;
    node->transCenter = o->GetTransform();
    nodes.push_back(std::move(node));
    return nodes.back().get();
  };
  TargetObject* far = target("Far", {3.0f, 0, 50});
  TargetObject* near = target("Near", {0.9f, 0, 30});
  TargetObject* hidden = target("Hidden", {0.1f, 0, 20});
  AimController::TargetPlan_Projection proj;
  ASSERT_TRUE(AimController::FindNearest({far, near, hidden}, eye->GetTransform()->GetPosition(),
                                         eye->GetTransform()->GetPosition() - scope->GetTransform()->GetPosition(),
                                         proj));
  EXPECT_EQ(proj.nearTarObj, hidden);
  EXPECT_NEAR(proj.min_distance, 0.1f, 1e-4f);

  // A "Target" collider on the ray from the hidden target's centre, away from the eye, hides it.
  engine::GameObject* cover = rig.world.Create("Cover");
  cover->GetTransform()->SetPosition({0.1f, 0, 25});
  cover->AddComponent<engine::BoxCollider>();
  cover->SetTag("Target");
  ASSERT_TRUE(AimController::FindNearest({far, near, hidden}, glm::vec3(0), glm::vec3(0, 0, 1), proj));
  EXPECT_EQ(proj.nearTarObj, near);
  EXPECT_NEAR(proj.min_distance, 0.9f, 1e-4f);
  // Another tag does not hide.
  cover->SetTag("target");
  ASSERT_TRUE(AimController::FindNearest({far, near, hidden}, glm::vec3(0), glm::vec3(0, 0, 1), proj));
  EXPECT_EQ(proj.nearTarObj, hidden);

  // No target qualifies (aim parallel to every plane): the last result stays.
  EXPECT_FALSE(AimController::FindNearest({far, near}, glm::vec3(0), glm::vec3(1, 0, 0), proj));
  EXPECT_EQ(proj.nearTarObj, hidden);

  // The report: largest float until a target was found.
  float ratio = 0.0f;
  rig.aim->OnDetect = [&ratio](float r, glm::vec3) { ratio = r; };
  rig.Swipe({1, 0}, 1);
  EXPECT_EQ(ratio, std::numeric_limits<float>::max());
}
