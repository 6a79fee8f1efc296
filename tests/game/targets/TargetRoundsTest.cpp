// Rounds against the battle mediator on the shipped tables: fake shots clear the rounds of a
// two-round level to the match end, the round-cleared table, the DieRule 4 replacement at
// round start, collider switching and pausing.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/Core/Log.h"
#include "game/targets/TargetManager.h"
#include "support/LogCapture.h"
#include "tests/game/shooting/MatchWorld.h"

using matchtest::MatchWorld;
using matchtest::ObstacleType;

namespace {

// The level's targets as the battle view loaded them on "sready".
TargetManager& LoadedLevel(MatchWorld& m, int level) {
  EXPECT_EQ(MatchWorld::Player().choosenFieldID, level);
  EXPECT_TRUE(m.view->targetMgr);
  return *m.view->targetMgr;
}

// A shot that hits these targets in order: each hit applied to its target at its turn, then
// the shot finished as the shot camera finishes it.
void FireThrough(MatchWorld& m, const std::vector<TargetObject*>& targets, int score) {
  auto shot = ShootData::GetData({}, {}, MatchWorld::Player().curRound, {}, {}, {}, {}, 0.0f);
  for (TargetObject* t : targets) {
    auto r = std::make_shared<ShootResult>();
    r->id = t->ID();
    r->hitScore = score;
    r->hitCollider = MatchWorld::Zone(t);
    shot->listResults.push_back(r);
  }
  for (std::size_t q = 0; q < targets.size(); ++q)
    targets[q]->MultiOnCollider(*shot, *shot->listResults[q], static_cast<std::int32_t>(q));
  MatchWorld::Player().curShoot(shot);
  m.shooter->bulletFlying = true;
  m.view->trackCameraEvent();
}

}  // namespace

// Level 5 has two rounds of three plates: a shot through round 0's plates clears it and the
// mediator moves on, the next round comes in, and clearing it ends the match with a result.
TEST(ShippedLevels, FakeShotsClearTheRoundsAndEndTheMatch) {
  MatchWorld m(5, 10, targettests::ShippedSettings(), true);
  TargetManager& mgr = LoadedLevel(m, 5);
  ASSERT_EQ(m.mediator->MaxRound(), 1);
  mgr.showRoundTarget(0);
  for (int round = 0; round <= 1; ++round) {
    SCOPED_TRACE(round);
    ASSERT_EQ(MatchWorld::Player().curRound, round);
    const std::vector<TargetObject*> plates = mgr.foundRealTarget(round);
    ASSERT_EQ(plates.size(), 3u);
    for (TargetObject* t : plates) EXPECT_TRUE(t->m_objShape->GetActiveSelf());
    EXPECT_FALSE(mgr.checkRoundTarget(round));
    FireThrough(m, plates, 10);
    EXPECT_TRUE(mgr.checkRoundTarget(round));
    if (round == 0) {
      EXPECT_EQ(m.view->changedRounds, std::vector<std::int32_t>{1});
      EXPECT_FALSE(m.mediator->isMatchEnd);
      mgr.showRoundTarget(1);  // as the battle view does on the round change
    }
  }
  EXPECT_TRUE(m.mediator->isMatchEnd);
  m.w.world.Step(2);
  ASSERT_EQ(m.view->settled.size(), 1u);
  EXPECT_EQ(m.view->settled.front().score, 60);
}

// When a round counts as cleared: obstacles and non-scoring targets never hold it; a live real
// target does; a dead one only while its DieRule 4 replacement is still to come. The target
// goes in a round the loaded level does not use.
TEST(TargetRounds, ClearedTable) {
  constexpr int kFreeRound = 9;
  struct Case {
    const char* what;
    std::optional<ObstacleType> controller;
    bool real, dead;
    int dieRule, reId;
    bool cleared;
  };
  const Case cases[] = {
      {"Woman obstacle", ObstacleType::Woman, true, false, 0, 0, true},
      {"live, no controller", std::nullopt, true, false, 0, 0, false},
      {"live, controller None", ObstacleType::None, true, false, 0, 0, false},
      {"not scoring", std::nullopt, false, false, 0, 0, true},
      {"dead, DieRule 0", std::nullopt, true, true, 0, 0, true},
      {"dead, DieRule 4 to come", std::nullopt, true, true, 4, 50, false},
      {"dead, DieRule 4 without ReID", std::nullopt, true, true, 4, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MatchWorld m(1);
    ASSERT_TRUE(m.view->targetMgr->GetRoundTargets(kFreeRound).empty());
    TargetObject* t = m.AddTarget(kFreeRound, 101);
    t->isRealTarget = c.real;
    if (c.controller) m.AddController(t, *c.controller);
    t->s_isDead = c.dead;
    t->m_targetData.DieRule = c.dieRule;
    t->m_targetData.ReID = c.reId;
    EXPECT_EQ(m.view->targetMgr->checkRoundTarget(kFreeRound), c.cleared);
  }
  MatchWorld m(1);
  EXPECT_TRUE(m.view->targetMgr->checkRoundTarget(3));  // an absent round
}

// A dead DieRule 4 target is replaced at the next round start by a node of its ReID row in the
// round it was shot in, and leaves every list; members present at the start are activated once.
TEST(TargetRounds, DieRule4ReplacedAtRoundStart) {
  MatchWorld m(5, 0, targettests::ShippedSettings(), true);
  TargetManager& mgr = LoadedLevel(m, 5);
  TargetObject* plate = mgr.GetRoundTargets(0).front();
  plate->m_targetData.DieRule = 4;
  plate->m_targetData.ReID = 505;
  auto shot = ShootData::GetData({}, {}, 0, {}, {}, {}, {}, 0.0f);
  ShootResult hit;
  plate->MultiOnCollider(*shot, hit, 0);
  ASSERT_TRUE(plate->IsDead());
  const std::size_t before = mgr.GetRoundTargets(0).size();
  mgr.showRoundTarget(0);
  const std::vector<TargetObject*> after = mgr.GetRoundTargets(0);
  EXPECT_EQ(after.size(), before);
  EXPECT_EQ(std::count(after.begin(), after.end(), plate), 0);
  EXPECT_EQ(std::count(mgr.targets.begin(), mgr.targets.end(), plate), 0);
  EXPECT_EQ(after.back()->m_targetData.ID, 505);
  EXPECT_TRUE(after.back()->m_objShape->GetActiveSelf());
  EXPECT_FALSE(mgr.checkRoundTarget(0));
}

// Drawing switches the round's hit colliders on, a cancel never switches them off; the shot
// switches only the pass-through members; pausing and resuming both leave a real controller
// target's countdown off.
TEST(TargetRounds, CollidersAndPause) {
  MatchWorld m(1);
  TargetObject* stops = m.AddTarget(0, 101);
  TargetObject* passes = m.AddTarget(0, 102);
  passes->m_targetData.Attrib = 4;
  stops->m_life = passes->m_life = 1;
  engine::Collider* a = MatchWorld::Zone(stops);
  engine::Collider* b = MatchWorld::Zone(passes);
  a->SetEnabled(false);
  b->SetEnabled(false);
  TargetManager& mgr = *m.view->targetMgr;
  EXPECT_TRUE(mgr.isInteractive(0));
  EXPECT_FALSE(mgr.isInteractive(1));
  mgr.roundCollision(0, true);
  EXPECT_TRUE(a->GetEnabled() && b->GetEnabled());
  mgr.roundCollision(0, false);
  EXPECT_TRUE(a->GetEnabled() && b->GetEnabled());
  mgr.roundInteractiveCollision(0, false);
  EXPECT_TRUE(a->GetEnabled());
  EXPECT_FALSE(b->GetEnabled());

  kelvo::TargetController* ctrl = m.AddController(stops);
  for (const float factor : {0.0f, 1.0f}) {
    ctrl->destoryTimerEnable = true;
    mgr.OnPauseOrStart(0, factor);
    EXPECT_FALSE(ctrl->destoryTimerEnable) << factor;
  }
}
