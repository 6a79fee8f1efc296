// The shipped special-target levels entered directly by "ENTER_LEVEL" with their ids, as the
// level road enters a level, and played with hits applied at their hit times and shots
// finished as the shot camera finishes them (shots fired through the rig do not score yet). The held state (animator states, ragdoll bodies, score) is the same in two runs.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/Physics/RagdollBodyPart.h"
#include "game/data/GlobalDataSource.h"
#include "game/data/ShootData.h"
#include "game/shooting/Shooter.h"
#include "game/shooting/ShootView.h"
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
    auto shot = ShootData::GetData({}, {}, Player().curRound, {}, {}, {}, {}, 0.0f);
    engine::Collider* zone = nullptr;
    if (t->targetCtrl && !t->targetCtrl->colliders.empty()) zone = t->targetCtrl->colliders.front().collider.Get();
    if (!zone && !t->m_dicScoreColliders.empty()) zone = t->m_dicScoreColliders.front().first.Get();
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
