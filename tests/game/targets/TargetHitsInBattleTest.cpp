// Hits applied by the targets themselves (no dead flags set by hand) drive the battle
// mediator: a fake shot kills round 0's target, the next wave comes in, the last wave's kill
// ends the match.
#include <gtest/gtest.h>

#include "game/data/ShootData.h"
#include "tests/game/shooting/MatchWorld.h"

using matchtest::MatchWorld;

TEST(TargetHitsInBattle, KillsThroughMultiOnColliderClearTheWavesAndEndTheMatch) {
  MatchWorld m(5);  // two waves
  PlayerInfo& p = MatchWorld::Player();
  TargetObject* first = m.AddTarget(0, 501);
  TargetObject* last = m.AddTarget(1, 504);
  for (TargetObject* t : {first, last}) {
    t->m_targetData.Attrib = 2;  // one hit costs one life
    t->Life(1);
  }
  auto shootAt = [&](TargetObject* t) {
    auto shot = ShootData::GetData({}, {}, p.curRound, {}, {}, {}, {}, 0.0f);
    auto result = ShootResult::GetData(t->ID(), {0, 0, 1}, t->getWorldPos(), 0.0f, 0, 10, MatchWorld::Zone(t));
    shot->listResults.push_back(result);
    t->MultiOnCollider(*shot, *result, 0);  // the projectile's call at the hit time
    p.curShoot(shot);
    m.shooter->bulletFlying = true;
    m.view->trackCameraEvent();
  };
  shootAt(first);
  EXPECT_TRUE(first->IsDead());
  EXPECT_EQ(p.curRound, 1);
  EXPECT_FALSE(m.mediator->isMatchEnd);
  shootAt(last);
  EXPECT_TRUE(last->IsDead());
  EXPECT_TRUE(m.mediator->isMatchEnd);
}
