// The bee hive on the shipped level 41 (hive 4102, woman 4103): a non-lethal hit bursts it
// once; its death sends the swarm to the first living woman of the round, who reacts on
// arrival and is struck 3 s later through the ordinary hit path; with no woman left no swarm
// flies and the buzzing stops.
#include <gtest/gtest.h>

#include "engine/Physics/Rigidbody.h"
#include "game/data/DataManager.h"
#include "ReactiveTargetWorld.h"

using specialtargets::SpecialWorld;

namespace {

std::vector<engine::Rigidbody*> Pieces(TargetHoneyFlyingEffect* hive) {
  std::vector<engine::Rigidbody*> out;
  for (const auto& [piece, unused] : hive->origPositions)
    if (auto* rb = piece->GetGameObject()->GetComponent<engine::Rigidbody>()) out.push_back(rb);
  return out;
}

}  // namespace

TEST(TargetHoneyFlyingEffect, SwarmStrikesTheWomanThreeSecondsAfterArriving) {
  SpecialWorld s(41);
  TargetObject* hiveNode = s.Row(4102);
  TargetObject* womanNode = s.Row(4103);
  TargetHoneyFlyingEffect* hive = SpecialWorld::Hive(hiveNode);
  TargetExplodEffect* woman = SpecialWorld::Human(womanNode);
  ASSERT_NE(hive, nullptr);
  ASSERT_NE(woman, nullptr);
  ASSERT_EQ(Pieces(hive).size(), 3u);
  EXPECT_EQ(hive->origPositions.size(), 4u);  // three inner pieces and the common stem
  EXPECT_FALSE(hive->partsInnerRoot->GetActiveSelf());
  EXPECT_FALSE(hive->ExplodeEffect->GetActiveSelf());

  // A hit that leaves life bursts the hive and stops its buzzing particles; no swarm yet.
  hiveNode->Life(2);
  s.HitNow(hiveNode);
  EXPECT_TRUE(hive->hasExploded);
  EXPECT_TRUE(hive->partsInnerRoot->GetActiveSelf());
  EXPECT_FALSE(hive->partsOuterRoot->GetActiveSelf());
  for (engine::Rigidbody* rb : Pieces(hive)) EXPECT_FALSE(rb->GetIsKinematic());
  EXPECT_FALSE(hive->SurroundEffect->GetComponent<engine::ParticleSystem>()->isPlaying());
  EXPECT_FALSE(hive->Flying);
  s.m.w.world.StepSeconds(0.5);

  // The death does not burst again but releases the swarm.
  s.HitNow(hiveNode);
  ASSERT_TRUE(hiveNode->IsDead());
  ASSERT_TRUE(hive->Flying);
  EXPECT_EQ(hive->woman.Get(), womanNode);
  EXPECT_TRUE(woman->IsAttackedByBee);
  EXPECT_EQ(hive->FlyingEndPos, woman->head->GetPosition());
  ASSERT_TRUE(hive->honeyFlyingGo);
  EXPECT_TRUE(hive->ExplodeEffect->GetActiveSelf());
  s.m.w.world.StepSeconds(1.1);
  EXPECT_FALSE(hive->ExplodeEffect->GetActiveSelf());

  // Arrival: the woman reacts ("bee"), the long swarm sits on her; 3 s later she is struck.
  ASSERT_TRUE(s.StepUntil([&] { return !hive->Flying; }, 600));
  const std::int64_t arrived = engine::Time::GetFrameCount();
  s.m.w.world.Step(2);
  EXPECT_EQ(woman->state, TargetExplodEffect::ObstacleAnimState::none);
  EXPECT_EQ(s.State(woman), "beeAction");
  EXPECT_NE(engine::GameObject::Find("Bee_Swarm_Long(Clone)"), nullptr);
  ASSERT_TRUE(s.StepUntil([&] { return womanNode->IsDead(); }, 400));
  EXPECT_NEAR(static_cast<double>(engine::Time::GetFrameCount() - arrived) / 60.0, 3.0, 0.1);
  EXPECT_TRUE(woman->IsDead);
  EXPECT_TRUE(woman->RagdollMgr->IsFullRagdoll());
  EXPECT_FALSE(hive->honeyFlyingGo);
  s.m.w.world.StepSeconds(4.0);
  EXPECT_EQ(engine::GameObject::Find("Bee_Swarm_Long(Clone)"), nullptr);
}

// Two women in the round: the swarm goes for the first living one in the obstacle list; with
// none living no swarm is made.
TEST(TargetHoneyFlyingEffect, FirstLivingWomanElseNoSwarm) {
  for (bool anyAlive : {true, false}) {
    SCOPED_TRACE(anyAlive);
    SpecialWorld s(41);
    TargetObject* first = s.Row(4103);
    const kelvo::TargetDataDefine* row = DataManager::Instance().csvData->GetTargetDataByID(4103);
    TargetObject* second = s.Mgr().AddTarget(
        0, TargetObject::GetTarget(nullptr, 0, s.m.mediator, row, s.m.view->transTarget.Get(), "", &s.Mgr()));
    ASSERT_NE(second, nullptr);
    second->Activate();
    first->IsDead(true);
    if (!anyAlive) second->IsDead(true);
    TargetObject* hiveNode = s.Row(4102);
    TargetHoneyFlyingEffect* hive = SpecialWorld::Hive(hiveNode);
    s.HitNow(hiveNode);  // level 41's hive takes two hits
    ASSERT_FALSE(hiveNode->IsDead());
    s.m.w.world.StepSeconds(1.0);
    s.HitNow(hiveNode);
    ASSERT_TRUE(hiveNode->IsDead());
    EXPECT_EQ(hive->Flying, anyAlive);
    EXPECT_EQ(static_cast<bool>(hive->honeyFlyingGo), anyAlive);
    EXPECT_EQ(hive->woman.Get(), anyAlive ? second : nullptr);
    EXPECT_FALSE(SpecialWorld::Human(first)->IsAttackedByBee);
    EXPECT_EQ(SpecialWorld::Human(second)->IsAttackedByBee, anyAlive);
  }
}

// The woman dies in the 3 s after the swarm arrived: nothing more is applied to her, and the
// swarm object goes anyway.
TEST(TargetHoneyFlyingEffect, WomanDeadBeforeTheStrike) {
  SpecialWorld s(41);
  TargetObject* womanNode = s.Row(4103);
  TargetHoneyFlyingEffect* hive = SpecialWorld::Hive(s.Row(4102));
  s.HitNow(s.Row(4102));  // level 41's hive takes two hits
  s.m.w.world.StepSeconds(0.5);
  s.HitNow(s.Row(4102));
  ASSERT_TRUE(s.Row(4102)->IsDead());
  ASSERT_TRUE(s.StepUntil([&] { return !hive->Flying; }, 600));
  womanNode->IsDead(true);
  const int life = womanNode->Life();
  s.m.w.world.StepSeconds(3.2);
  EXPECT_EQ(womanNode->Life(), life);
  EXPECT_FALSE(SpecialWorld::Human(womanNode)->IsDead);  // no death reaction played
  EXPECT_FALSE(hive->honeyFlyingGo);
}
