// The shipped special-target levels entered directly by "ENTER_LEVEL" with their ids, as the
// level road enters a level, and played with hits applied at their hit times and shots
// finished as the shot camera finishes them (shots fired through the rig do not score yet). The held state (animator states, ragdoll bodies, score) is the same in two runs.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include <glm/gtc/quaternion.hpp>

#include "engine/Physics/RagdollBodyPart.h"
#include "game/data/GlobalDataSource.h"
#include "game/data/ShootData.h"
#include "game/shooting/Shooter.h"
#include "game/shooting/ShootView.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/UI/Image.h"
#include "game/targets/ChunkCrusher.h"
#include "game/targets/ExplodingFruit.h"
#include "game/targets/FenceObstacleContrl.h"
#include "game/targets/HaemalStrandInfo.h"
#include "game/targets/RoleHaemalStrandCtrl.h"
#include "game/targets/TambroDropArmController.h"
#include "game/targets/TargetRendererGather.h"
#include "game/targets/TargetController.h"
#include "game/targets/TargetExplodEffect.h"
#include "game/targets/TargetHoneyFlyingEffect.h"
#include "game/targets/TargetManager.h"
#include "tests/game/battle_ui/LevelFlowWorld.h"

namespace {

struct Play {
  levelflowtest::LevelFlowWorld w;
  Shooter* shooter = nullptr;
  ShootView* view = nullptr;
  std::ostringstream held;

  bool Enter(int level) {
    Messenger::Broadcast("ENTER_LEVEL", level);
    if (!w.StepUntilMenu()) return false;
    GlobalDataSource::Instance().EnterGame();
    w.world.StepSeconds(1.5);
    shooter = engine::GameObject::FindObjectOfType<Shooter>();
    view = engine::GameObject::FindObjectOfType<ShootView>(true);
    return shooter && view && shooter->Targets();
  }
  TargetManager& Mgr() { return *shooter->Targets(); }
  PlayerInfo& Player() { return BattleDataSource::Instance().curPlayer(); }
  TargetObject* Row(int id) {
    for (TargetObject* t : Mgr().targets)
      if (t->row().ID == id) return t;
    return nullptr;
  }
  // One hit on the target's first zone at its hit time; with `finish` the shot ends as the
  // shot camera ends it.
  void Shoot(TargetObject* t, int score, bool finish) {
    engine::Collider* zone = nullptr;
    if (t->targetCtrl && !t->targetCtrl->colliders.empty()) zone = t->targetCtrl->colliders.front().collider.Get();
    if (!zone && !t->m_dicScoreColliders.empty()) zone = t->m_dicScoreColliders.front().first.Get();
    ShootZone(t, zone, score, finish);
  }
  void ShootZone(TargetObject* t, engine::Collider* zone, int score, bool finish) {
    auto shot = ShootData::GetData({}, {}, Player().curRound, {}, {}, {}, {}, 0.0f);
    auto r = ShootResult::GetData(t->ID(), {0, 0, 1}, t->getWorldPos(), 0.0f, 0, score, zone);
    shot->listResults.push_back(r);
    t->MultiOnCollider(*shot, *r, 0);
    if (!finish) return;
    Player().curShoot(shot);
    shooter->bulletFlying = true;
    view->trackCameraEvent();
  }
  static std::string State(TargetExplodEffect* h) { return h->GetAnimator()->GetCurrentAnimatorStateInfo(0).name; }
  void Note(const std::string& what, TargetExplodEffect* h) {
    held << what << ": " << State(h) << " dead " << h->IsDead << " ragdoll "
         << static_cast<int>(h->RagdollMgr->GetState()) << "\n";
  }
};

std::string PlayWomanLevel() {
  Play p;
  if (!p.Enter(40)) return std::string("no battle: shooter ") + (p.shooter ? "yes" : "no") + ", view " + (p.view ? "yes" : "no");
  TargetExplodEffect* woman = dynamic_cast<TargetExplodEffect*>(p.Row(4002)->aniPlayer.Get());
  EXPECT_TRUE(p.Row(4002)->m_objShape->GetActiveSelf());
  p.Shoot(p.Row(4001), 10, true);  // a ring of 10: she congratulates
  p.w.world.Step(3);
  EXPECT_EQ(Play::State(woman), "congratulateAction");
  p.Note("after round 0", woman);
  // A hit on her (life 2 -> 1) flashes her shield; the next one kills her into the ragdoll.
  p.Shoot(p.Row(4002), 0, false);
  EXPECT_TRUE(woman->hitHumanField);
  p.w.world.Step(2);
  EXPECT_TRUE(woman->activ);
  p.Shoot(p.Row(4002), 0, false);
  p.w.world.StepSeconds(1.0);
  EXPECT_TRUE(woman->RagdollMgr->IsFullRagdoll() || woman->RagdollMgr->IsGettingUp());
  p.Note("end", woman);
  return p.held.str();
}

std::string PlayBeeLevel() {
  Play p;
  if (!p.Enter(41)) return "no battle";
  TargetObject* womanNode = p.Row(4103);
  auto* woman = dynamic_cast<TargetExplodEffect*>(womanNode->aniPlayer.Get());
  auto* hive = dynamic_cast<TargetHoneyFlyingEffect*>(p.Row(4102)->aniPlayer.Get());
  p.Shoot(p.Row(4102), 10, false);  // the first hit bursts the hive and leaves it standing
  EXPECT_FALSE(p.Row(4102)->IsDead());
  EXPECT_FALSE(hive->Flying);
  p.w.world.StepSeconds(1.0);
  p.Shoot(p.Row(4102), 10, false);  // the hive dies: the swarm flies to her
  EXPECT_TRUE(hive->Flying);
  p.w.world.StepSeconds(6.0);
  EXPECT_TRUE(womanNode->IsDead());
  EXPECT_TRUE(woman->RagdollMgr->IsFullRagdoll() || woman->RagdollMgr->IsGettingUp());
  p.Note("after the swarm", woman);
  for (engine::RagdollBodyPart* part : woman->RagdollMgr->GetBodyParts()) {
    const glm::vec3 at = part->GetTransform()->GetPosition();
    p.held << part->GetGameObject()->GetName() << " " << at.x << " " << at.y << " " << at.z << "\n";
  }
  for (const auto& [piece, unused] : hive->origPositions) {
    const glm::vec3 at = piece->GetPosition();
    p.held << piece->GetGameObject()->GetName() << " " << at.x << " " << at.y << " " << at.z << "\n";
  }
  p.Shoot(p.Row(4101), 10, true);
  p.w.world.Step(3);
  p.held << "score " << p.Player().curScore << " settled " << p.view->settled.size() << "\n";
  return p.held.str();
}

}  // namespace

TEST(SpecialLevels, WomanLevelPlaysThroughWithCheersRepeatably) {
  const std::string first = PlayWomanLevel();
  EXPECT_EQ(first, PlayWomanLevel());
  EXPECT_NE(first.find("after round 0: congratulateAction"), std::string::npos) << first;
  EXPECT_NE(first.find("end: missAction dead 1 ragdoll 1"), std::string::npos) << first;
}

TEST(SpecialLevels, BeeLevelPlaysThroughWithTheSwarmRepeatably) {
  const std::string first = PlayBeeLevel();
  EXPECT_EQ(first, PlayBeeLevel());
  EXPECT_NE(first.find("dead 1 ragdoll"), std::string::npos) << first;
}

namespace {

// Loose copies of a dropped limb: live bodies in the scene named after the part's template.
int LooseParts(const std::string& name) {
  int n = 0;
  for (engine::Rigidbody* body : engine::GameObject::FindObjectsOfType<engine::Rigidbody>())
    if (body->GetGameObject()->GetName().rfind(name, 0) == 0 && !body->GetIsKinematic()) ++n;
  return n;
}

}  // namespace

// Level 41: the hive's bar loses its segment at the first hit; the second hit sends the swarm,
// whose strike kills the woman, and the fruit on her mount point falls once she is down.
TEST(SpecialLevels, BeeLevelEmptiesTheHiveBarAndDropsTheWomansFruit) {
  Play p;
  ASSERT_TRUE(p.Enter(41));
  TargetObject* hiveNode = p.Row(4102);
  TargetObject* fruitNode = p.Row(4104);
  ASSERT_TRUE(hiveNode && fruitNode);
  RoleHaemalStrandCtrl* bar = hiveNode->roleHaemalStrandCtrl.Get();
  ASSERT_TRUE(bar && bar->haemalStrandInfo);
  HaemalStrandInfo* info = bar->haemalStrandInfo.Get();
  ASSERT_EQ(info->currHP, 1);
  engine::Image* segment = info->mTrans[0]->GetChild(0)->GetGameObject()->GetComponent<engine::Image>();
  ASSERT_TRUE(segment);
  EXPECT_FALSE(info->GetGameObject()->GetActiveSelf());
  auto* fruit = dynamic_cast<ExplodingFruit*>(fruitNode->aniPlayer.Get());
  ASSERT_TRUE(fruit && fruit->ExtraBody);
  EXPECT_TRUE(fruit->ExtraBody->GetIsKinematic());

  p.Shoot(hiveNode, 10, false);
  EXPECT_TRUE(info->GetGameObject()->GetActiveSelf());  // the bar shows at the hit
  EXPECT_GT(segment->GetFillAmount(), 0.0f);            // and empties after its delay
  p.w.world.StepSeconds(HaemalStrandInfo::HIT_DELAY + HaemalStrandInfo::FILL_TIME + 0.2);
  EXPECT_EQ(segment->GetFillAmount(), 0.0f);

  p.Shoot(hiveNode, 10, false);
  p.w.world.StepSeconds(6.0);
  EXPECT_TRUE(p.Row(4103)->IsDead());
  EXPECT_FALSE(fruit->ExtraBody->GetIsKinematic());  // fallen with the woman
  EXPECT_FALSE(fruitNode->IsDead());
}

// Level 43: the first ring dies for good (DieRule 4); the next round start builds its
// replacement, row 4303, in its place.
TEST(SpecialLevels, RingLevelReplacesItsDeadRingAtTheNextRoundStart) {
  Play p;
  ASSERT_TRUE(p.Enter(43));
  TargetObject* first = p.Row(4301);
  ASSERT_TRUE(first);
  EXPECT_EQ(p.Row(4303), nullptr);
  EXPECT_FALSE(p.Mgr().checkRoundTarget(0));
  p.Shoot(first, 10, false);
  EXPECT_TRUE(first->IsDead());
  EXPECT_FALSE(p.Mgr().checkRoundTarget(0));  // held open until the replacement comes
  p.Mgr().showRoundTarget(0);
  TargetObject* next = p.Row(4303);
  ASSERT_TRUE(next);
  EXPECT_EQ(p.Row(4301), nullptr);
  EXPECT_TRUE(next->m_objShape->GetActiveInHierarchy());
  EXPECT_FALSE(next->IsDead());
}

// Level 34: the shot barrel blasts its round, and the second barrel it strikes blasts in turn.
TEST(SpecialLevels, BarrelLevelChainsItsOilDrums) {
  Play p;
  ASSERT_TRUE(p.Enter(34));
  TargetObject* first = p.Row(3401);
  TargetObject* second = p.Row(3402);
  ASSERT_TRUE(first && second);
  ASSERT_EQ(first->targetCtrl->TcType, kelvo::TargetController::ObstacleType::OilDrum);
  p.Shoot(first, 10, false);
  EXPECT_TRUE(first->IsDead());
  EXPECT_TRUE(second->IsDead());
}

// Level 45: the crate takes two hits; the first one already crushes its look (effect and
// sound) and leaves it standing.
TEST(SpecialLevels, CrateLevelCrushesAtTheFirstHit) {
  Play p;
  ASSERT_TRUE(p.Enter(45));
  TargetObject* crate = p.Row(4501);
  ASSERT_TRUE(crate);
  auto* crusher = dynamic_cast<ChunkCrusher*>(crate->aniPlayer.Get());
  ASSERT_TRUE(crusher);
  p.Shoot(crate, 10, false);
  EXPECT_FALSE(crate->IsDead());
  EXPECT_EQ(crate->Life(), 1);
  for (const auto& hidden : crusher->HidingObjs) {
    if (hidden) {
      EXPECT_FALSE(hidden->GetActiveSelf());
    }
  }
  p.Shoot(crate, 10, false);
  EXPECT_TRUE(crate->IsDead());
}

// Level 49: the fence shakes at its first hit and breaks at its second; a shot at the
// gunman's left arm throws loose copies of the arm and hand off and hides the arm.
TEST(SpecialLevels, GunmanLevelShakesTheFenceAndDropsALimb) {
  Play p;
  ASSERT_TRUE(p.Enter(49));
  TargetObject* fenceNode = p.Row(4902);
  TargetObject* gunman = p.Row(4901);
  ASSERT_TRUE(fenceNode && gunman);
  FenceObstacleContrl* fence = fenceNode->m_objShape->GetComponent<FenceObstacleContrl>();
  ASSERT_TRUE(fence && fence->mAnimation);
  p.Shoot(fenceNode, 0, false);
  EXPECT_TRUE(fence->mAnimation->IsPlaying("Door_Hit"));
  EXPECT_FALSE(fenceNode->IsDead());
  p.Shoot(fenceNode, 0, false);
  EXPECT_TRUE(fence->mAnimation->IsPlaying("Door_Die"));
  EXPECT_TRUE(fenceNode->IsDead());

  // His shadow keeps the rotation he started with.
  TargetShadow* shadow = gunman->m_objShape->GetComponent<TargetShadow>();
  ASSERT_TRUE(shadow);
  const glm::quat kept = shadow->GetTransform()->GetRotation();
  shadow->GetTransform()->SetRotation(glm::angleAxis(0.5f, glm::vec3(0.0f, 1.0f, 0.0f)));
  p.w.world.Step(1);
  EXPECT_NEAR(std::fabs(glm::dot(shadow->GetTransform()->GetRotation(), kept)), 1.0f, 1e-5f);

  TambroDropArmController* drop = gunman->GetTambroDrop();
  ASSERT_TRUE(drop && drop->dropLeftArmCol);
  EXPECT_EQ(LooseParts("Gunman_LeftArm"), 0);
  p.ShootZone(gunman, drop->dropLeftArmCol.Get(), 5, false);
  EXPECT_FALSE(drop->dropLeftArmCol->GetGameObject()->GetActiveSelf());
  EXPECT_EQ(LooseParts("Gunman_LeftArm"), 1);
  EXPECT_EQ(LooseParts("Gunman_LeftHand"), 1);
  EXPECT_EQ(gunman->Life(), 2);
  p.w.world.StepSeconds(3.5);  // the loose parts are gone 3 s later
  EXPECT_EQ(LooseParts("Gunman_LeftArm"), 0);
}
