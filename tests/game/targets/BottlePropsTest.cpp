// Bottle props built from the shipped bottle rows and template in a battle of level 36: closed
// until opened, a landing on "Ground" kills and scores while one on anything else does not, a
// shot in the air opens the bottle's list and scores nothing of its own, and a blast scores the
// bottles in its range and only opens the others.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/LayerMask.h"
#include "game/data/ShootData.h"
#include "game/targets/BottleProps.h"
#include "game/targets/PropEvents.h"
#include "tests/game/shooting/MatchWorld.h"

namespace {

using matchtest::MatchWorld;

struct BottleWorld {
  MatchWorld m{36};

  BottleWorld() { MatchWorld::Battle().currentScore(0); }
  // The ground; then the bottles' first frame.
  void Floor() {
    engine::GameObject* ground = m.w.world.Create("Ground");
    ground->SetLayer(engine::LayerMask::NameToLayer("Ground"));
    ground->GetTransform()->SetPosition(glm::vec3(0.0f, -0.5f, 0.0f));
    ground->AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(100.0f, 1.0f, 100.0f));
    m.w.world.Step();
  }

  // The bottle of row `id` built as the level builds it, shown, at world `at`.
  PhysicPlayBottleCtrl* Build(int id, glm::vec3 at) {
    auto node = TargetObject::GetTarget(nullptr, 0, m.mediator, m.w.tables.Tables().GetTargetDataByID(id), nullptr,
                                        "", m.view->targetMgr.get());
    if (!node) return nullptr;
    TargetObject* t = m.view->targetMgr->AddTarget(0, std::move(node));
    t->Activate();
    t->m_trans->SetPosition(at);
    t->ActivateCollider(true);
    return dynamic_cast<PhysicPlayBottleCtrl*>(t->aniPlayer.Get());
  }
  static TargetObject* Of(PhysicPlayBottleCtrl* b) { return b->GetTargetObj(); }
};

TEST(PhysicPlayBottleCtrl, OpenedBottlesFallAndOnlyALandingOnGroundKillsAndScores) {
  BottleWorld w;
  PhysicPlayBottleCtrl* onGround = w.Build(3602, glm::vec3(0.0f, 3.0f, 10.0f));
  PhysicPlayBottleCtrl* onTable = w.Build(3603, glm::vec3(6.0f, 3.0f, 10.0f));
  ASSERT_TRUE(onGround && onTable);
  w.Floor();
  engine::GameObject* table = w.m.w.world.Create("Table");  // not on "Ground"
  table->GetTransform()->SetPosition(glm::vec3(6.0f, 0.5f, 10.0f));
  table->AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(2.0f, 1.0f, 2.0f));

  // Closed: both hang where the level put them.
  w.m.w.world.StepSeconds(0.5);
  EXPECT_TRUE(onGround->mModelRigi->GetIsKinematic());
  EXPECT_NEAR(onGround->mModelRigi->GetTransform()->GetPosition().y, 3.0f, 1e-3f);

  PropEvents::BroadcastOpen({3602, 3603});
  EXPECT_FALSE(onGround->mModelRigi->GetIsKinematic());
  w.m.w.world.StepSeconds(2.0);

  EXPECT_TRUE(onGround->mIsOnGround);
  EXPECT_TRUE(BottleWorld::Of(onGround)->IsDead());
  EXPECT_FALSE(onGround->model->GetActiveSelf());
  EXPECT_TRUE(onGround->partsModel->GetActiveSelf());
  EXPECT_FLOAT_EQ(onGround->ExplosionForce, 500.0f);  // the drop force
  EXPECT_FLOAT_EQ(onGround->parts.front()->GetGameObject()->GetComponent<engine::Rigidbody>()->GetMass(), 1.0f);
  EXPECT_EQ(MatchWorld::Battle().currentScore(), 10);  // zone "1" of the one on the ground

  EXPECT_FALSE(onTable->mIsOnGround);
  EXPECT_FALSE(BottleWorld::Of(onTable)->IsDead());
  EXPECT_TRUE(onTable->model->GetActiveSelf());
  EXPECT_NEAR(onTable->mModelRigi->GetTransform()->GetPosition().y, 1.3f, 0.1f);  // resting on the table
}

TEST(PhysicPlayBottleCtrl, ShotInTheAirOpensItsListAndALaterLandingOnlyMarksIt) {
  BottleWorld w;
  PhysicPlayBottleCtrl* shot = w.Build(3601, glm::vec3(0.0f, 2.5f, 10.0f));
  PhysicPlayBottleCtrl* listed = w.Build(3602, glm::vec3(-2.0f, 3.0f, 10.0f));
  w.Floor();
  ASSERT_TRUE(shot && listed);
  // The level's open list gave 3601 its ids.
  EXPECT_EQ(BottleWorld::Of(shot)->m_shape->openRigiBody, (std::vector<std::int32_t>{3602, 3603}));
  TargetObject* t = BottleWorld::Of(shot);
  auto data = ShootData::GetData({}, {}, 0, {}, {}, {}, {}, 0.0f);
  auto result = ShootResult::GetData(t->ID(), {0, 0, -1}, t->getWorldPos(), 0.0f, 0, 10, MatchWorld::Zone(t));
  data->listResults.push_back(result);
  t->MultiOnCollider(*data, *result, 0);
  EXPECT_TRUE(t->IsDead());
  EXPECT_FALSE(shot->model->GetActiveSelf());
  EXPECT_FLOAT_EQ(shot->ExplosionForce, 200.0f);
  EXPECT_FALSE(listed->mModelRigi->GetIsKinematic());  // opened by the list
  w.m.w.world.StepSeconds(2.0);
  EXPECT_EQ(MatchWorld::Battle().currentScore(), 10);  // the listed one's landing only
  EXPECT_TRUE(BottleWorld::Of(listed)->IsDead());
  // A piece thrown forward (+z of the target) and up.
  EXPECT_GT(shot->parts.front()->GetPosition().z, 10.0f);
}

TEST(PhysicPlayBottleCtrl, ABlastScoresTheBottlesInItsRangeAndOnlyOpensTheOthers) {
  BottleWorld w;
  PhysicPlayBottleCtrl* near = w.Build(3602, glm::vec3(1.0f, 3.0f, 10.0f));
  PhysicPlayBottleCtrl* far = w.Build(3603, glm::vec3(3.0f, 3.0f, 10.0f));
  ASSERT_TRUE(near && far);
  w.Floor();
  PropEvents::BroadcastBoom(glm::vec3(0.0f, 3.0f, 10.0f), 2.0f, 100.0f);
  EXPECT_TRUE(BottleWorld::Of(near)->IsDead());
  EXPECT_FALSE(near->model->GetActiveSelf());
  EXPECT_TRUE(near->partsModel->GetActiveSelf());
  EXPECT_FALSE(BottleWorld::Of(far)->IsDead());
  EXPECT_FALSE(far->mModelRigi->GetIsKinematic());  // opened by the blast's open-all
  EXPECT_EQ(MatchWorld::Battle().currentScore(), 10);
}

}  // namespace
