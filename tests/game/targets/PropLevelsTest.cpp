// The shipped prop levels entered by their level id through "ENTER_LEVEL", as the level road
// enters a level: the field loads, play starts, and each prop kind reacts to shots that the
// test applies at their hit time (stack opening, breaking on landing, the barrel chain); the
// last kill ends the match. The same run twice gives the same end state.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "game/data/GlobalDataSource.h"
#include "game/data/ShootData.h"
#include "game/shooting/ShootMediator.h"
#include "game/shooting/ShootView.h"
#include "game/shooting/Shooter.h"
#include "game/targets/PhysicPlayBreakCtrl.h"
#include "game/targets/TargetManager.h"
#include "game/targets/TargetObject.h"
#include "tests/game/battle_ui/LevelFlowWorld.h"

namespace {

struct Outcome {
  std::string state;  // per prop: row, dead, intact, pieces shown, closed, body position (mm)
  bool matchEnded = false;
  std::map<int, bool> dead, intact, pieces;
};

void Append(std::string& out, glm::vec3 p) {
  char buf[64];
  std::snprintf(buf, sizeof buf, " (%ld %ld %ld)", std::lround(p.x * 1000), std::lround(p.y * 1000),
                std::lround(p.z * 1000));
  out += buf;
}

// Enters the level, starts play and kills the listed props one shot after the other, giving
// the props two seconds after each shot.
Outcome Play(int level, const std::vector<int>& shots) {
  levelflowtest::LevelFlowWorld w;
  w.WithoutAttributeBonus();  // each shot scores alone
  Messenger::Broadcast("ENTER_LEVEL", level);
  EXPECT_TRUE(w.StepUntilMenu());
  GlobalDataSource::Instance().EnterGame();
  w.world.StepSeconds(1.1);
  std::shared_ptr<TargetManager> mgr = TargetManager::Instance(nullptr);
  Outcome out;
  if (!mgr || !mgr->mediator) {
    ADD_FAILURE() << "no battle for level " << level;
    return out;
  }
  auto* mediator = dynamic_cast<ShootMediator*>(mgr->mediator);
  if (!mediator) {
    ADD_FAILURE() << "the targets of level " << level << " run without the battle's mediator";
    return out;
  }
  BaseShootView* view = mediator->baseView();
  auto find = [&](int row) -> TargetObject* {
    for (TargetObject* t : mgr->GetAllTargets())
      if (t->m_targetData.ID == row) return t;
    return nullptr;
  };
  for (int row : shots) {
    TargetObject* t = find(row);
    PlayerInfo* p = mediator->CurPlayer();
    if (!t || !p || mediator->isMatchEnd) {
      ADD_FAILURE() << "level " << level << ": cannot shoot " << row;
      break;
    }
    auto shot = ShootData::GetData({}, {}, p->curRound, {}, {}, {}, {}, 0.0f);
    auto result = ShootResult::GetData(t->ID(), {0, 0, -1}, t->getWorldPos(), 0.0f, 0, 10, nullptr);
    shot->listResults.push_back(result);
    t->MultiOnCollider(*shot, *result, 0);  // the projectile's call at the hit time
    w.world.StepSeconds(2.0);
    p->curShoot(shot);
    if (Shooter* s = view->shooter.Get()) s->bulletFlying = true;
    view->trackCameraEvent();  // the shot camera is done
    w.world.StepSeconds(0.5);
  }
  w.world.StepSeconds(2.0);
  out.matchEnded = mediator->isMatchEnd;
  for (TargetObject* t : mgr->GetAllTargets()) {
    auto* prop = dynamic_cast<PhysicPlayBreakCtrl*>(t->aniPlayer.Get());
    if (!prop) continue;
    const int row = t->m_targetData.ID;
    const engine::GameObject* parts = prop->partsModel.Get();
    out.dead[row] = t->IsDead();
    out.intact[row] = prop->IsIntact();
    out.pieces[row] = parts && parts->GetActiveSelf();
    const engine::Rigidbody* body = prop->mModelRigis.empty() ? nullptr : prop->mModelRigis.front().Get();
    out.state += std::to_string(row) + (t->IsDead() ? " dead" : " live") +
                 (prop->IsIntact() ? " intact" : " broken") + (out.pieces[row] ? " pieces" : "") +
                 (body && body->GetIsKinematic() ? " closed" : " open");
    if (body) Append(out.state, body->GetTransform()->GetPosition());
    for (const auto& piece : prop->parts)
      if (piece) Append(out.state, piece->GetPosition());
    out.state += "\n";
  }
  return out;
}

}  // namespace

TEST(PropLevels, StackLevelOpensAndBreaksItsStack) {
  const Outcome a = Play(32, {3201, 3204});
  for (int row : {3201, 3202, 3203}) {
    EXPECT_TRUE(a.dead.at(row)) << row;
    EXPECT_FALSE(a.intact.at(row)) << row;
    EXPECT_TRUE(a.pieces.at(row)) << row;
  }
  EXPECT_TRUE(a.dead.at(3204));
  EXPECT_TRUE(a.matchEnded);
  EXPECT_EQ(Play(32, {3201, 3204}).state, a.state);
}

TEST(PropLevels, BreakableLevelBreaksShotPropsAndTheOneItDrops) {
  const Outcome a = Play(33, {3301, 3302});
  EXPECT_TRUE(a.pieces.at(3301));
  EXPECT_FALSE(a.intact.at(3302));
  EXPECT_FALSE(a.pieces.at(3302));  // the crate has no pieces
  EXPECT_TRUE(a.dead.at(3303));     // dropped by the crate, broken on landing
  EXPECT_TRUE(a.pieces.at(3303));
  EXPECT_TRUE(a.matchEnded);
  EXPECT_EQ(Play(33, {3301, 3302}).state, a.state);
}

TEST(PropLevels, BarrelLevelChainsItsBlasts) {
  const Outcome a = Play(34, {3401, 3404, 3405});
  for (int row : {3401, 3402, 3403}) EXPECT_TRUE(a.dead.at(row)) << row;
  EXPECT_FALSE(a.pieces.at(3401));  // blown up by the shot: no pieces
  EXPECT_TRUE(a.pieces.at(3402));   // set off by the chain
  EXPECT_TRUE(a.pieces.at(3403));
  EXPECT_TRUE(a.matchEnded);
  EXPECT_EQ(Play(34, {3401, 3404, 3405}).state, a.state);
}
