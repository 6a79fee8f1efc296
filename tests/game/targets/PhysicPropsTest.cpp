// Breakable and exploding props of the shipped prop levels and the two prop events: opening
// by id or for all, the shot that breaks a stack's base, the barrel chain with each barrel
// passing over its own blast, power without range, and a prop broken twice.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "game/targets/TargetOpenRigiBody.h"
#include "tests/game/targets/PropWorld.h"

using proptest::PropWorld;

TEST(PropEvents, OpenByIdOpensThatRowOnlyAndAnEmptyListOpensAll) {
  PropWorld w(32);
  for (int id : {3201, 3202, 3203, 3204}) ASSERT_TRUE(w.Prop(id) && w.Closed(id)) << id;
  PropEvents::BroadcastOpen({3202});
  EXPECT_FALSE(w.Closed(3202));
  EXPECT_TRUE(w.Body(3202)->GetUseGravity());
  for (int id : {3201, 3203, 3204}) EXPECT_TRUE(w.Closed(id)) << id;
  PropEvents::BroadcastOpenAll();  // the "null" list
  for (int id : {3201, 3203, 3204}) EXPECT_FALSE(w.Closed(id)) << id;
  // Parsing and formatting the level's list.
  const auto dict = TargetOpenRigiBody::GetTargetRigiBodyDict({"3201&3202;3203", "", "7", "8&", "1&2&3"});
  EXPECT_EQ(TargetOpenRigiBody::GetTargetRigiBodyList(dict), std::vector<std::string>{"3201&3202;3203"});
}

// The stack: the shot base breaks and opens the two bricks on it, which fall and break on
// landing; the crate beside them, not in the base's list, is opened only when the first
// landed brick (whose own list is empty) breaks.
TEST(BreakableProps, ShotBaseOpensItsStackWhichBreaksOnLanding) {
  PropWorld w(32);
  EXPECT_EQ(w.Target(3201)->m_shape->openRigiBody, (std::vector<std::int32_t>{3202, 3203}));
  w.ShootDead(3201);
  EXPECT_TRUE(w.Target(3201)->IsDead());
  EXPECT_FALSE(w.Intact(3201));
  EXPECT_TRUE(w.PiecesShown(3201));
  ASSERT_FALSE(w.opens.empty());
  EXPECT_EQ(w.opens.front(), (std::vector<std::int32_t>{3202, 3203}));
  EXPECT_TRUE(w.booms.empty());
  EXPECT_FALSE(w.Closed(3202));
  EXPECT_FALSE(w.Closed(3203));
  EXPECT_TRUE(w.Closed(3204));
  w.m.w.world.StepSeconds(3.0);
  for (int id : {3202, 3203}) {
    EXPECT_FALSE(w.Intact(id)) << id;
    EXPECT_TRUE(w.PiecesShown(id)) << id;
    EXPECT_TRUE(w.Target(id)->IsDead()) << id;
  }
  EXPECT_FALSE(w.Closed(3204));
  EXPECT_TRUE(w.Intact(3204));
}

// Barrel 3401 shot: it explodes without pieces and ignores its own blast; barrel 3402 (3 away)
// explodes in turn and shows its pieces; brick 3403 (3 from 3402) is destroyed; the crate 3404
// (no pieces, 3 away) is thrown whole and lives; brick 3405 (9 away) is only opened.
TEST(BreakableProps, BarrelChainWithEachBarrelPassingOverItsOwnBlast) {
  PropWorld w(34);
  const glm::vec3 crateAt = w.Body(3404)->GetTransform()->GetPosition();
  const glm::vec3 brickAt = w.Body(3405)->GetTransform()->GetPosition();
  w.ShootDead(3401);
  EXPECT_TRUE(w.Prop(3401)->isSelfBoom);
  EXPECT_FALSE(w.Intact(3401));
  EXPECT_FALSE(w.PiecesShown(3401));
  EXPECT_EQ(w.booms, (std::vector<float>{5.0f, 5.0f}));
  EXPECT_FALSE(w.Prop(3402)->isSelfBoom);
  EXPECT_FALSE(w.Intact(3402));
  EXPECT_TRUE(w.PiecesShown(3402));
  EXPECT_TRUE(w.Target(3402)->IsDead());
  EXPECT_TRUE(w.Target(3403)->IsDead());
  EXPECT_TRUE(w.PiecesShown(3403));
  EXPECT_FALSE(w.Target(3404)->IsDead());
  EXPECT_TRUE(w.Intact(3404));
  EXPECT_FALSE(w.Target(3405)->IsDead());
  EXPECT_TRUE(w.Intact(3405));
  EXPECT_FALSE(w.Closed(3405));
  w.m.w.world.StepSeconds(0.5);
  // Pushed, against opened only (resting where it stood).
  EXPECT_GT(glm::distance(w.Body(3404)->GetTransform()->GetPosition(), crateAt), 0.02f);
  EXPECT_LT(glm::distance(w.Body(3405)->GetTransform()->GetPosition(), brickAt), 0.005f);
  // Broken props hide themselves after their display time; a later blast reaching the brick
  // left standing destroys it (it has pieces) without a blast of its own.
  w.m.w.world.StepSeconds(1.5);
  EXPECT_FALSE(w.Target(3403)->m_objShape->GetActiveSelf());
  const std::size_t before = w.booms.size();
  PropEvents::BroadcastBoom(w.Prop(3405)->GetModelRigiPos(), 1.0f, 100.0f);
  EXPECT_TRUE(w.Target(3405)->IsDead());
  EXPECT_TRUE(w.PiecesShown(3405));
  EXPECT_EQ(w.booms.size(), before + 1);
}

// Power 5 with range 0: shot to death the brick only breaks and opens its list; broken by a
// contact it sets off a blast of range 0, which destroys nothing but opens every prop.
TEST(BreakableProps, PowerWithoutRangeBlastsOnlyWhenBrokenByAContact) {
  {
    PropWorld w(33);
    for (int id : {3301, 3303}) w.Prop(id)->boomPower = 5.0f;
    w.ShootDead(3301);
    EXPECT_TRUE(w.booms.empty());
    EXPECT_TRUE(w.PiecesShown(3301));
    ASSERT_EQ(w.opens.size(), 1u);
    EXPECT_TRUE(w.opens.front().empty());  // its own list is empty: every prop
  }
  PropWorld v(33);
  v.Prop(3303)->boomPower = 5.0f;
  v.Prop(3303)->DeathTarget(glm::vec3(0.0f), glm::vec3(0.0f, -1.0f, 0.0f));
  EXPECT_EQ(v.booms, std::vector<float>{0.0f});
  EXPECT_TRUE(v.PiecesShown(3303));
  for (int id : {3301, 3302}) {
    EXPECT_FALSE(v.Target(id)->IsDead()) << id;
    EXPECT_TRUE(v.Intact(id)) << id;
    EXPECT_FALSE(v.Closed(id)) << id;
  }
}

// Pieces pushed along a contact normal: straight down they get no spread, straight up they are
// spread along the prop's forward and right axes.
TEST(BreakableProps, PiecesSpreadAlongTheNormalOnlyWhenItPointsAlongAnAxis) {
  for (const float y : {-1.0f, 1.0f}) {
    PropWorld w(33);
    PhysicPlayBreakCtrl* brick = w.Prop(3301);
    brick->DeathTarget(glm::vec3(0.0f), glm::vec3(0.0f, y, 0.0f));
    float sideways = 0.0f;
    for (const auto& piece : brick->parts) {
      const glm::vec3 v = piece->GetGameObject()->GetComponent<engine::Rigidbody>()->GetVelocity();
      EXPECT_GT(v.y * y, 0.0f);
      sideways += std::abs(v.x) + std::abs(v.z);
    }
    if (y < 0.0f)
      EXPECT_FLOAT_EQ(sideways, 0.0f);
    else
      EXPECT_GT(sideways, 0.0f);
  }
}

// A prop broken twice (two of its handlers, or a handler after a blast) breaks once: one blast,
// one delayed hide.
TEST(BreakableProps, ASecondBreakOfABrokenPropDoesNothing) {
  PropWorld w(34);
  PhysicPlayBreakCtrl* barrel = w.Prop(3402);
  barrel->DeathTarget(glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
  const std::vector<float> first = w.booms;
  ASSERT_FALSE(first.empty());
  barrel->DeathTarget(glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
  EXPECT_EQ(w.booms, first);
  w.m.w.world.StepSeconds(barrel->displayTime + 0.1);
  EXPECT_FALSE(w.Target(3402)->m_objShape->GetActiveSelf());
}
