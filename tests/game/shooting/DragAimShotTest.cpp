// The release path end to end on a small rig: a scripted drag through the engine's input
// source turns the aim, the release resolves the shot against colliders tagged "target".
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <memory>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/BoxCollider.h"
#include "game/data/GamePredata.h"
#include "game/shooting/AimController.h"
#include "game/shooting/InputManager.h"
#include "game/shooting/ShotResolver.h"
#include "FakeShotTarget.h"
#include "support/InputDriver.h"
#include "support/TestWorld.h"

namespace {

using Tgt = shottest::FakeShotTarget<10>;
struct Targets {
  std::vector<std::unique_ptr<Tgt>> list;
  Tgt* foundTarget(std::int32_t, engine::Collider* c) {
    for (auto& t : list)
      if (t->collider == c) return t.get();
    return nullptr;
  }
  Tgt* FindObject(std::int32_t, std::int32_t id) {
    for (auto& t : list)
      if (t->id == id) return t.get();
    return nullptr;
  }
  bool isInteractive(std::int32_t) const {
    for (auto& t : list)
      if (!t->stops) return true;
    return false;
  }
  void roundInteractiveCollision(std::int32_t, bool on) {
    for (auto& t : list)
      if (!t->stops) t->collider->SetEnabled(on);
  }
  void roundCollision(std::int32_t, bool) {}
};

// Binds the drag like the shooter does: draw on start, fire from the crosshair on release.
struct MiniShooter : engine::Component {
  AimController* aim = nullptr;
  engine::Transform* crosshair = nullptr;
  ShotResolver<Targets> resolver;
  std::shared_ptr<ShootData> handed;
  void OnInput(glm::vec3) {
    aim->BeginTouch();
    aim->OnAim();
  }
  KT::Util::MoveEndStatus OnInputEnd(glm::vec3) {
    aim->EndTouch();
    StartCoroutine(resolver.Fire(crosshair->GetPosition(), Global::WeaponType::Riflt, 50.0f,
                                 ShotResolver<Targets>::PostFire(this, &MiniShooter::PostFire)));
    return KT::Util::MoveEndStatus::Loosing;
  }
  void PostFire(std::shared_ptr<ShootData> d) { handed = std::move(d); }
};

}  // namespace

TEST(DragAimShot, ADragTurnsTheRigAndTheReleaseListsTheHitsInOrder) {
  testsupport::TestWorld::Config config;
  config.settingsJson = R"({"tags": ["target", "miss"], "layers": {"9": "Wall", "11": "Target"}})";
  testsupport::TestWorld w(config);
  testsupport::InputDriver input(w);
  auto& pre = GamePredata::Instance();
  pre.HumanRotRatio = {1.0f, 1.0f};
  pre.HumanVerticalFreeArea = {0.0f, 0.0f};  // the body stays put: the aim alone turns
  pre.HumanHorizontalFreeArea = {0.0f, 0.0f};

  // Rig: root (controller, drag source, shooter) > body > aim > eye (at the aim) and crosshair.
  engine::GameObject* root = w.Create("Rig");
  auto* aim = root->AddComponent<AimController>();
  auto* drag = root->AddComponent<KT::Util::InputManager>();
  auto* shooter = root->AddComponent<MiniShooter>();
  auto child = [&w](const char* name, engine::Transform* parent, glm::vec3 local) {
    engine::GameObject* o = w.Create(name);
    o->GetTransform()->SetParent(parent, false);
    o->GetTransform()->SetLocalPosition(local);
    return o->GetTransform();
  };
  engine::Transform* body = child("Body", root->GetTransform(), {0, 0, 0});
  engine::Transform* aimT = child("Aim", body, {0, 0, 0});
  aim->m_parentTrans = body;
  aim->m_aimTrans = aimT;
  shooter->aim = aim;
  shooter->crosshair = child("Crosshair", aimT, {0, 0, 2});
  shooter->resolver.eye = child("Eye", aimT, {0, 0, 0});

  // Along the aim after a full turn to the right (8 degrees): a pass-through target at 10 and
  // a stopping one at 20; straight ahead another target that a shot without the turn would hit.
  Targets targets;
  const glm::vec3 along{std::sin(glm::radians(8.0f)), 0.0f, std::cos(glm::radians(8.0f))};
  auto target = [&](std::int32_t id, glm::vec3 at, bool stops) {
    engine::GameObject* o = w.Create("Target");
    o->GetTransform()->SetPosition(at);
    o->SetTag("target");
    auto t = std::make_unique<Tgt>();
    t->id = id;
    t->stops = stops;
    t->collider = o->AddComponent<engine::BoxCollider>();
    targets.list.push_back(std::move(t));
  };
  target(1, along * 10.0f, false);
  target(2, along * 20.0f, true);
  target(3, {0, 0, 15}, true);
  engine::GameObject* wall = w.Create("Wall");
  wall->GetTransform()->SetPosition({0, 0, 60});
  wall->SetTag("miss");
  wall->AddComponent<engine::BoxCollider>()->SetSize({300, 300, 1});
  shooter->resolver.targetMgr = &targets;
  PlayerInfo player;
  shooter->resolver.player = &player;
  aim->curPlayer = &player;
  aim->curHandLike = [] { return Hand::RightHand; };

  w.Step();
  aim->Init(-5.0f, 5.0f, -8.0f, 8.0f, &player);
  drag->SetEvent({shooter, &MiniShooter::OnInput}, nullptr, {shooter, &MiniShooter::OnInputEnd});

  input.Down({900, 500});
  w.Step();
  for (int i = 1; i <= 6; ++i) {
    input.Move({900.0f + 10.0f * i, 500});
    w.Step();
  }
  input.Up();
  w.Step(2);  // the Ended frame, then the release frame
  EXPECT_NEAR(aim->lastRotation.y, 8.0f, 1e-4f);
  ASSERT_TRUE(shooter->handed);
  w.Step(2);
  auto shot = player.curShoot();
  ASSERT_EQ(shot, shooter->handed);
  ASSERT_EQ(shot->listResults.size(), 2u);
  EXPECT_EQ(shot->listResults[0]->id, 1);
  EXPECT_EQ(shot->listResults[1]->id, 2);
  EXPECT_TRUE(shot->containPenetrative && shot->containUnPenetrative);
  const auto& first = *shot->listResults[0];
  EXPECT_NEAR(first.hitTime, glm::length(first.hitRealPos - shot->firePos) / 50.0f, 1e-4f);
  EXPECT_GT(shot->listResults[1]->hitTime, first.hitTime);
  EXPECT_EQ(shot->hitTime, shot->listResults[1]->hitTime);
}
