// The shipped prop levels 36 to 38, each entered by its id through "ENTER_LEVEL" and started as
// the roller's Sure starts play; the shots are driven as hits on the targets (the shot's own
// score path is not what is tested here): bottles fall, land, score and end the match early,
// the platform carries its ring, the opened flying bottle lands on its mark. Level 36 is played
// twice from the same seed with the same outcome.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "game/data/GlobalDataSource.h"
#include "game/data/ShootData.h"
#include "game/shooting/ShootMediator.h"
#include "game/targets/BottleProps.h"
#include "game/targets/PropMovers.h"
#include "game/targets/TargetManager.h"
#include "tests/game/battle_ui/LevelFlowWorld.h"

namespace {

using levelflowtest::LevelFlowWorld;

struct PropLevel {
  LevelFlowWorld w;

  // Entered by its id and in play, its round's targets shown.
  bool Enter(int level) {
    Messenger::Broadcast("ENTER_LEVEL", level);
    if (!w.StepUntilMenu()) return false;
    GlobalDataSource::Instance().EnterGame();
    const int first = level * 100 + 1;
    return w.StepUntil([first] { return Target(first) && Target(first)->m_objShape->GetActiveInHierarchy(); }, 600);
  }
  static TargetManager* Mgr() { return TargetManager::Instance(nullptr).get(); }
  static TargetObject* Target(int rowId) {
    TargetManager* m = Mgr();
    if (!m) return nullptr;
    for (TargetObject* t : m->GetRoundTargets(0))
      if (t->row().ID == rowId) return t;
    return nullptr;
  }
  // A hit on the target's first zone, applied at its hit time as the projectile applies it.
  static void Hit(TargetObject* t) {
    auto shot = ShootData::GetData({}, {}, 0, {}, {}, {}, {}, 0.0f);
    engine::Collider* zone = t->targetCtrl ? t->targetCtrl->colliders.front().collider.Get() : nullptr;
    auto result = ShootResult::GetData(t->ID(), {0, 0, -1}, t->getWorldPos(), 0.0f, 0, 10, zone);
    shot->listResults.push_back(result);
    t->MultiOnCollider(*shot, *result, 0);
  }
  static ShootMediator* Mediator() { return Mgr() ? dynamic_cast<ShootMediator*>(Mgr()->mediator) : nullptr; }
};

// Level 36 played by one hit; what came of it, as text.
std::string PlayBottles() {
  PropLevel p;
  if (!p.Enter(36)) return "not entered";
  TargetObject* first = PropLevel::Target(3601);
  TargetObject* a = PropLevel::Target(3602);
  TargetObject* b = PropLevel::Target(3603);
  if (!first || !a || !b) return "targets missing";
  const int before = BattleDataSource::Instance().currentScore();
  PropLevel::Hit(first);
  int frames = 0;
  while (!(a->IsDead() && b->IsDead()) && frames++ < 600) p.w.world.Step();
  std::ostringstream out;
  out << "dead " << first->IsDead() << a->IsDead() << b->IsDead() << " frames " << frames << " score "
      << BattleDataSource::Instance().currentScore() - before << " end " << PropLevel::Mediator()->isMatchEnd;
  auto* bottle = dynamic_cast<PhysicPlayBottleCtrl*>(a->aniPlayer.Get());
  const glm::vec3 piece = bottle->parts.front()->GetPosition();
  out << " piece " << piece.x << "," << piece.y << "," << piece.z;
  return out.str();
}

TEST(PropLevels, BottleLevelEndsWhenTheOpenedBottlesLandAndRepeatsWithTheSeed) {
  const std::string first = PlayBottles();
  EXPECT_EQ(first.substr(0, first.find(" frames")), "dead 111");
  EXPECT_NE(first.find("score 20 end 1"), std::string::npos) << first;
  EXPECT_EQ(PlayBottles(), first);
}

TEST(PropLevels, MoverLevelCarriesItsRingBackAndForth) {
  PropLevel p;
  ASSERT_TRUE(p.Enter(37));
  TargetObject* platform = PropLevel::Target(3701);
  TargetObject* ring = PropLevel::Target(3702);
  ASSERT_TRUE(platform && ring);
  auto* mover = platform->m_objShape->GetComponent<PhysicPlayMoveCtrl>();
  ASSERT_NE(mover, nullptr);
  p.w.world.Step();
  ASSERT_EQ(mover->mSubList.size(), 1u);
  EXPECT_EQ(mover->mSubList.front().Get(), ring->m_objShape.Get());
  const glm::vec3 offset = ring->getWorldPos() - platform->getWorldPos();
  float farthest = platform->getWorldPos().x;
  for (int i = 0; i < 150; ++i) {
    p.w.world.Step();
    farthest = std::max(farthest, platform->getWorldPos().x);
    EXPECT_NEAR(glm::length(ring->getWorldPos() - platform->getWorldPos() - offset), 0.0f, 1e-3f);
  }
  EXPECT_GT(farthest, mover->to.x - 0.3f);  // out to the destination
  p.w.world.StepSeconds(1.0);
  EXPECT_LT(platform->getWorldPos().x, farthest - 1.0f);  // and on the way back
}

TEST(PropLevels, FlyingBottleLevelLandsOnItsMarkScoresAndEnds) {
  PropLevel p;
  ASSERT_TRUE(p.Enter(38));
  TargetObject* first = PropLevel::Target(3801);
  TargetObject* flier = PropLevel::Target(3802);
  ASSERT_TRUE(first && flier);
  auto* bottle = dynamic_cast<PhysicPlayBottleCtrl*>(flier->aniPlayer.Get());
  auto* fly = bottle->mModelRigi->GetGameObject()->GetComponent<PhysicPlayParabolaCtrl>();
  ASSERT_NE(fly, nullptr);
  const int before = BattleDataSource::Instance().currentScore();
  PropLevel::Hit(first);
  EXPECT_TRUE(fly->IsRiseUp);
  ASSERT_TRUE(p.w.StepUntil([fly] { return fly->IsUpdate; }, 120));
  const float flight = fly->mSetpTime;
  EXPECT_GT(flight, 0.1f);
  ASSERT_TRUE(p.w.StepUntil([flier] { return flier->IsDead(); }, 600));
  EXPECT_TRUE(bottle->mIsOnGround);
  EXPECT_NEAR(bottle->partsModel->GetTransform()->GetPosition().x, fly->endPos.x, 1.0f);
  EXPECT_EQ(BattleDataSource::Instance().currentScore() - before, 10);
  EXPECT_TRUE(PropLevel::Mediator()->isMatchEnd);
}

}  // namespace
