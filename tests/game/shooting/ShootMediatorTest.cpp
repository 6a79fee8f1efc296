// The battle mediator on the shipped levels against fake targets: what comes after a shot
// (next shot, next wave, the supply offer, the end and its delay), the medal phase, the
// congratulations, the end guards, and whole matches of each level kind to their stored
// result and medal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MatchWorld.h"
#include "engine/Core/Log.h"
#include "game/menus/UIManager.h"
#include "game/menus/LevelSelecter.h"
#include "game/menus/GameView.h"
#include "support/LogCapture.h"

using datasourcetest::Tag;
using KT::Data::ShootPhase;
using KT::Data::WinOrLose;
using matchtest::FakeAnim;
using matchtest::FakeDrop;
using matchtest::Hit;
using matchtest::MatchWorld;
using matchtest::ObstacleType;

namespace {

constexpr int SHOTGUN = 2;

}  // namespace

// The plug makes the mediator on the battle UI root; "sready" reads the level's challenge and
// rounds through the view; "free" runs the view's quit work.
TEST(ShootMediator, ThePlugMakesItAndSreadyReadsTheLevel) {
  struct Case {
    int level, maxRound, weaponType;
  };
  const Case cases[] = {{1, 0, 0}, {5, 1, SHOTGUN}, {14, 2, SHOTGUN}, {8, 2, SHOTGUN}};
  for (const auto& [level, maxRound, weaponType] : cases) {
    SCOPED_TRACE(level);
    MatchWorld m(level);
    EXPECT_EQ(MatchWorld::Player().weaponType(), weaponType);  // the weapon in use of the level's kind
    ASSERT_NE(m.mediator, nullptr);
    EXPECT_TRUE(KTCore::OrrinFacade::Instance()->HasMediator("ShootMediator"));
    EXPECT_EQ(m.mediator->view(), m.view);
    EXPECT_EQ(m.mediator->challenge().ID, level);
    EXPECT_EQ(m.view->proChallengData.ID, level);
    EXPECT_EQ(m.mediator->MaxRound(), maxRound);
    EXPECT_EQ(MatchWorld::Player().maxRoundIndex, maxRound);
    ASSERT_TRUE(m.view->targetMgr);
    EXPECT_EQ(TargetManager::Instance(nullptr), m.view->targetMgr);
    EXPECT_EQ(m.view->targetMgr->mediator, m.mediator);
    EXPECT_TRUE(MatchWorld::Battle().matchEnd);
    KTCore::OrrinFacade::Instance()->SendNotification("free");
    EXPECT_EQ(m.view->quitWorks, 1);
  }
}

// The decision after each shot, on shipped levels: 1 (rifle, 5 shots, 20/30/40), 5 (shotgun,
// 4 shots, two waves, 18/30/42/54) and 8 (timed shotgun, three waves).
TEST(ShootMediator, AfterAShotComesTheNextShotAWaveTheSupplyOrTheEnd) {
  enum class Next { Shot, Wave, Supply, End };
  struct Case {
    const char* what;
    int level, round, targets, hits, ring, usedBefore, scoreBefore;
    bool supplied;
    Next next;
    ShootPhase phase = ShootPhase::None;
  };
  const Case cases[] = {
      {"a hit, targets left", 1, 0, 2, 1, 10, 0, 0, false, Next::Shot},
      {"a miss", 1, 0, 1, 0, 0, 0, 0, false, Next::Shot},
      {"gold with shots left", 1, 0, 2, 1, 10, 1, 35, false, Next::End, ShootPhase::Gold},
      {"the one round cleared", 1, 0, 1, 1, 5, 0, 0, false, Next::End, ShootPhase::Fail},
      {"last shot below gold, targets left", 1, 0, 2, 1, 10, 4, 0, false, Next::Supply},
      {"last shot again after the offer", 1, 0, 2, 1, 10, 4, 20, true, Next::End, ShootPhase::Silver},
      {"a wave cleared with the shots used up", 5, 0, 1, 1, 10, 3, 0, false, Next::Wave},
      {"a wave left with the shots used up", 5, 0, 2, 1, 10, 3, 0, false, Next::Supply},
      {"gold in a wave left", 5, 0, 2, 1, 10, 0, 40, false, Next::End, ShootPhase::Gold},
      {"gold in a cleared wave that is not the last", 5, 0, 1, 1, 10, 0, 40, false, Next::Wave},
      {"the last wave cleared", 5, 1, 1, 1, 10, 1, 50, false, Next::End, ShootPhase::Crown},
      {"timed: a wave cleared", 8, 0, 1, 1, 10, 0, 0, false, Next::Wave},
      {"timed: shots never run out", 8, 0, 2, 1, 10, 40, 0, false, Next::Shot},
      {"timed: the last wave cleared, its hit paid", 8, 2, 1, 1, 10, 0, 0, false, Next::End, ShootPhase::Gold},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MatchWorld m(c.level);
    PlayerInfo& p = MatchWorld::Player();
    p.curRound = c.round;
    p.curArrow(c.usedBefore);
    p.curScore = c.scoreBefore;
    if (c.supplied) MatchWorld::Proxy().SetIsSupplyParam(true);
    std::vector<Hit> hits;
    for (int i = 0; i < c.targets; ++i) {
      TargetObject* t = m.AddTarget(c.round, c.level * 100 + 1 + i);
      if (i < c.hits) hits.push_back({t, c.ring});
    }
    m.Shoot(hits);

    const bool timed = c.level == 8;
    EXPECT_EQ(p.curArrow(), c.usedBefore + 1);
    EXPECT_EQ(m.view->shownBulletsUsed, std::vector<int>{c.usedBefore + 1});
    EXPECT_FALSE(m.shooter->bulletFlying);
    EXPECT_EQ(p.curScore, c.scoreBefore + (timed ? 0 : c.hits * c.ring));
    if (!timed) {
      EXPECT_EQ(MatchWorld::Battle().attScore, c.hits * c.ring);
      EXPECT_TRUE(m.Open(Tag::BattleTip));
    }
    EXPECT_EQ(m.view->changedRounds,
              c.next == Next::Wave ? std::vector<int>{c.round + 1} : std::vector<int>{});
    EXPECT_EQ(m.view->newRoundStarts, c.next == Next::Shot || c.next == Next::Wave ? 1 : 0);
    EXPECT_EQ(m.Open(Tag::ReplenishBullet), c.next == Next::Supply);
    EXPECT_EQ(m.mediator->isMatchEnd, c.next == Next::End);
    EXPECT_EQ(m.shooter->isStopShoot, c.next == Next::End);
    if (c.next == Next::Wave) {
      EXPECT_EQ(p.curRound, c.round + 1);
      EXPECT_EQ(m.mediator->currRoundFiredBullets, 0);
    }
    if (c.next == Next::Supply) {
      EXPECT_TRUE(MatchWorld::Proxy().param().isSupply);
      MatchWorld::Battle().newRoundStart();  // the offer taken
      EXPECT_EQ(m.view->newRoundStarts, 1);
    }
    EXPECT_EQ(m.Stored(), ShootPhase::None);  // the end waits at least a frame
    m.w.world.Step(2);
    EXPECT_EQ(m.Stored(), c.phase);
    EXPECT_EQ(m.view->settled.size(), c.next == Next::End ? 1u : 0u);
    if (c.next == Next::End) {
      EXPECT_EQ(m.view->levelEnds, std::vector<int>{m.mediator->currRoundFiredBullets});
    }
  }
}

// A dropped target on the last shot waits 2 s before the end, a dying oil drum 3 s; with the
// score HUD's settlement hook the hook runs instead of the delayed end.
TEST(ShootMediator, EndDelaysAndTheSettlementHook) {
  {
    MatchWorld m(1);
    TargetObject* drop = m.AddTarget(0, 101);
    m.AddController(drop);
    m.AttachAnim<FakeDrop>(drop);
    m.AddTarget(0, 102);
    MatchWorld::Player().curArrow(4);
    MatchWorld::Proxy().SetIsSupplyParam(true);
    m.Shoot({{drop, 10}});
    EXPECT_EQ(m.mediator->delayTime, 2.0f);
    m.w.world.StepSeconds(1.8);
    EXPECT_EQ(m.Stored(), ShootPhase::None);
    m.w.world.StepSeconds(0.4);
    EXPECT_EQ(m.Stored(), ShootPhase::Fail);
  }
  {
    MatchWorld m(1);
    auto* drum = m.AddObstacle(0, 103, ObstacleType::OilDrum);
    auto* other = m.AddObstacle(0, 104, ObstacleType::Bee);
    m.AddTarget(0, 101);
    MatchWorld::Player().curArrow(4);
    MatchWorld::Proxy().SetIsSupplyParam(true);
    m.Shoot({{MatchWorld::Of(drum), 0}});
    EXPECT_EQ(m.mediator->delayTime, 3.0f);
    EXPECT_TRUE(m.Open(Tag::BattleTip));     // a miss tip, but the drum was the obstacle hit:
    EXPECT_EQ(drum->miss + other->miss, 0);  // no miss reactions
    m.w.world.StepSeconds(2.8);
    EXPECT_EQ(m.Stored(), ShootPhase::None);
    m.w.world.StepSeconds(0.4);
    EXPECT_EQ(m.Stored(), ShootPhase::Fail);
  }
  {
    MatchWorld m(1);
    int settles = 0;
    MatchWorld::Battle().settlementBullet = [&settles] { ++settles; };
    TargetObject* t = m.AddTarget(0, 101);
    m.Shoot({{t, 10}});
    EXPECT_EQ(settles, 1);
    EXPECT_TRUE(m.mediator->isMatchEnd);
    m.w.world.StepSeconds(1.0);
    EXPECT_EQ(m.Stored(), ShootPhase::None);  // the hook ends the match through matchEnd
    MatchWorld::Battle().matchEnd();
    EXPECT_EQ(m.Stored(), ShootPhase::Fail);
  }
}

// The medal phase by weapon and score (all thresholds inclusive), the crown only from a 4th
// threshold, and the stored record.
TEST(ShootMediator, MatchEndPhaseByWeaponAndScore) {
  struct Case {
    int level, weapon, score;
    bool newCrown, gotCrown;
    ShootPhase phase;
  };
  const Case cases[] = {
      {4, SHOTGUN, 45, false, false, ShootPhase::Crown}, {4, 0, 45, false, false, ShootPhase::Crown},
      {4, 0, 45, true, false, ShootPhase::Gold},         {4, 0, 45, true, true, ShootPhase::Crown},
      {4, 20000, 45, false, false, ShootPhase::Gold},    {4, 1, 90, false, false, ShootPhase::Gold},
      {4, 0, 44, false, false, ShootPhase::Gold},        {4, 0, 40, false, false, ShootPhase::Gold},
      {4, 0, 30, false, false, ShootPhase::Silver},      {4, 0, 29, false, false, ShootPhase::Copper},
      {4, 0, 20, false, false, ShootPhase::Copper},      {4, 0, 19, false, false, ShootPhase::Fail},
      {1, 0, 100, false, false, ShootPhase::Gold},       {1, SHOTGUN, 100, false, false, ShootPhase::Gold},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.weapon) + "/" + std::to_string(c.score));
    MatchWorld m(c.level, 5);
    UIManager::isNewCrownSettle() = c.newCrown;
    m.view->isGetCrown = c.gotCrown;
    PlayerInfo& p = MatchWorld::Player();
    p._weapon.weaponType = c.weapon;
    p.curScore = c.score;
    p.curArrow(3);
    p.combo = 2;
    m.mediator->MatchEnd();
    const KT::Data::PlayerShootParam r = MatchWorld::Proxy().shootParam();
    EXPECT_EQ(r.phase, c.phase);
    EXPECT_EQ(MatchWorld::Proxy().forBGPhase, c.phase);
    EXPECT_EQ(r.winLose, c.phase == ShootPhase::Fail ? WinOrLose::Lose : WinOrLose::Win);
    EXPECT_EQ(r.score, c.score);
    EXPECT_EQ(r.arrowed, 3);
    EXPECT_EQ(r.residueBullets, 2);
    EXPECT_EQ(r.combo, 2);
    EXPECT_EQ((std::vector<int>{r.CopperScore, r.SilverScore, r.GoldScore}), (std::vector<int>{20, 30, 40}));
    EXPECT_TRUE(m.mediator->mIsBottleMatch);
    EXPECT_EQ(m.view->settled.size(), 1u);
  }
  // A timed level wins gold only with currencies collected by the mediator.
  for (bool collected : {false, true}) {
    MatchWorld m(8);
    MatchWorld::Player().curScore = 100;
    if (collected) m.mediator->acquireCurrency.push_back({1, 5});
    m.mediator->MatchEnd();
    EXPECT_EQ(m.Stored(), collected ? ShootPhase::Gold : ShootPhase::Fail);
    EXPECT_EQ(MatchWorld::Proxy().shootParam().getCurrencies.size(), collected ? 1u : 0u);
  }
}

// A challenge with fewer than three thresholds is reported, and a missing threshold is never
// reached: no gold end, no gold medal, stored as 0.
TEST(ShootMediator, MissingThresholdsAreNeverReached) {
  MatchWorld m(1);
  m.w.tables.Tables().GetChallengeDataByID(1)->Condition = {20, 30};
  testsupport::LogCapture log;
  m.mediator->OnInit();
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "lists 2 score thresholds of 3"));
  TargetObject* t = m.AddTarget(0, 101);
  m.AddTarget(0, 102);
  m.Shoot({{t, 500}});
  EXPECT_FALSE(m.mediator->isMatchEnd);
  EXPECT_EQ(m.view->newRoundStarts, 1);
  m.mediator->MatchEnd();
  EXPECT_EQ(m.Stored(), ShootPhase::Silver);
  EXPECT_EQ(MatchWorld::Proxy().shootParam().GoldScore, 0);
}

// Ring scores congratulate through the round's obstacles: 4 nothing, 5-9 clap, 10-14
// congratulate, 15 and more high; nothing with the shotgun or after a crown hit. A miss makes
// every obstacle of the round react unless an obstacle was hit.
TEST(ShootMediator, RingScoreCongratulationsAndMisses) {
  struct Case {
    int score, clap, congratulate, high;
  };
  const Case cases[] = {{4, 0, 0, 0},  {5, 1, 0, 0},  {9, 1, 0, 0},
                        {10, 0, 1, 0}, {14, 0, 1, 0}, {15, 0, 0, 1}};
  MatchWorld m(1);
  auto* woman = m.AddObstacle(0, 105, ObstacleType::Woman);
  auto* bee = m.AddObstacle(0, 106, ObstacleType::Bee);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    woman->Reset();
    m.mediator->ShowRingNum(c.score);
    EXPECT_EQ((std::vector<int>{woman->clap, woman->congratulate, woman->high}),
              (std::vector<int>{c.clap, c.congratulate, c.high}));
    EXPECT_EQ(bee->Total(), woman->Total());
    EXPECT_TRUE(m.Open(Tag::BattleTip));
    bee->Reset();
  }
  woman->Reset();
  m.mediator->isHitCrownTarget = true;
  m.mediator->ShowRingNum(15);
  m.mediator->isHitCrownTarget = false;
  MatchWorld::Player()._weapon.weaponType = SHOTGUN;
  m.mediator->ShowRingNum(15);
  EXPECT_EQ(woman->Total(), 0);

  m.mediator->ShowMiss(nullptr);
  EXPECT_EQ(woman->miss + bee->miss, 2);
  m.mediator->ShowMiss(MatchWorld::Of(bee));
  EXPECT_EQ(woman->miss + bee->miss, 2);
}

// Shotgun hits count the real targets hit (the protected one not): 1 claps, 2 congratulate,
// 3 or more congratulate high. On a timed level only priced targets count and pay; a target
// missing from the price list pays nothing.
TEST(ShootMediator, ShotgunHitCountsAndPrices) {
  {
    MatchWorld m(5);
    auto* woman = m.AddObstacle(0, 590, ObstacleType::Woman, true);
    std::vector<TargetObject*> t;
    for (int i = 0; i < 4; ++i) t.push_back(m.AddTarget(0, 501 + i));
    const std::pair<std::vector<Hit>, std::vector<int>> shots[] = {
        {{}, {0, 0, 0}},
        {{{t[0], 5, false}}, {1, 0, 0}},
        {{{t[0], 5, false}, {MatchWorld::Of(woman), 5, false}}, {1, 0, 0}},
        {{{t[0], 5, false}, {t[1], 5, false}}, {0, 1, 0}},
        {{{t[0], 5, false}, {t[1], 5, false}, {t[2], 5, false}, {t[3], 5, false}}, {0, 0, 1}},
    };
    for (const auto& [hits, expected] : shots) {
      woman->Reset();
      m.Shoot(hits);
      EXPECT_EQ((std::vector<int>{woman->clap, woman->congratulate, woman->high}), expected) << hits.size();
    }
  }
  {
    MatchWorld m(8);
    auto* woman = m.AddObstacle(0, 890, ObstacleType::Woman);
    TargetObject* a = m.AddTarget(0, 801);
    TargetObject* b = m.AddTarget(0, 802);
    TargetObject* unpriced = m.AddTarget(0, 803);
    unpriced->m_targetData = *m.w.tables.Tables().GetTargetDataByID(101);
    m.Shoot({{a, 0, false}, {b, 0, false}, {unpriced, 0, false}});
    EXPECT_EQ(woman->congratulate, 1);
    EXPECT_EQ(MatchWorld::Battle().timerGold, 10);
    EXPECT_EQ(MatchWorld::Player().curScore, 0);  // timed levels score in coins
  }
}

// With the new crown settlement a rifle hit on the crown target flies its logo, marks the
// crown won, congratulates high and holds the ring-score reactions back.
TEST(ShootMediator, CrownTargetOnRifle) {
  MatchWorld m(4);
  UIManager::isNewCrownSettle() = true;
  auto* woman = m.AddObstacle(0, 490, ObstacleType::Woman);
  TargetObject* crown = m.AddTarget(0, 401);
  m.AddController(crown)->_isCrownTarget = true;
  m.AttachAnim(crown);
  m.AddTarget(0, 402);
  crown->m_trans->SetPosition({1, 2, 3});
  MatchWorld::Player().curScore = 35;
  m.Shoot({{crown, 10}});
  EXPECT_TRUE(m.view->isGetCrown);
  EXPECT_EQ(woman->high, 1);
  EXPECT_EQ(woman->Total(), 1);
  m.w.world.Step(2);
  EXPECT_EQ(m.Stored(), ShootPhase::Crown);  // 45 reaches the crown after the crown hit
}

// Once the end is decided no other path ends the match again; the bottle end waits for a
// pending delay and ends at once otherwise; the time-out ends timed levels once; a target
// that removes itself starts the next round only while no shot flies and the match is open.
TEST(ShootMediator, EndGuards) {
  {
    MatchWorld m(1);
    TargetObject* t = m.AddTarget(0, 101);
    m.Shoot({{t, 10}});
    m.mediator->MatchEndForBottle();
    m.mediator->NextRoundStart(false);
    m.w.world.StepSeconds(1.0);
    EXPECT_EQ(m.view->settled.size(), 1u);
    EXPECT_EQ(m.view->levelEnds.size(), 1u);
    testsupport::LogCapture log;
    const int rounds = m.view->newRoundStarts;
    m.mediator->OnTargetAutoDestory();
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "OnTargetAutoDestory: shoot has completed."));
    EXPECT_EQ(m.view->newRoundStarts, rounds);
  }
  {
    MatchWorld m(1);
    TargetObject* t = m.AddTarget(0, 101);
    m.mediator->MatchEndForBottle();  // a target left, below gold
    EXPECT_FALSE(m.mediator->isMatchEnd);
    t->s_isDead = true;
    m.mediator->delayTime = 2.0f;
    m.mediator->MatchEndForBottle();  // a pending end delay
    EXPECT_FALSE(m.mediator->isMatchEnd);
    m.mediator->delayTime = 0.0f;
    m.mediator->MatchEndForBottle();
    EXPECT_TRUE(m.shooter->isStopShoot);
    EXPECT_EQ(m.Stored(), ShootPhase::Fail);  // at once
    m.mediator->MatchEndForBottle();
    EXPECT_EQ(m.view->settled.size(), 1u);
  }
  {
    MatchWorld m(8);
    m.view->timerEnable = true;
    m.view->OnElapsedTimeUpdate(30.0f);
    EXPECT_TRUE(m.view->timerEnable);
    m.view->OnElapsedTimeUpdate(30.5f);
    EXPECT_FALSE(m.view->timerEnable);
    EXPECT_EQ(m.view->levelEnds.size(), 1u);
    m.mediator->MatchEndForBottle();  // never on a timed level
    m.w.world.StepSeconds(0.9);
    EXPECT_EQ(m.Stored(), ShootPhase::None);
    m.view->OnElapsedTimeUpdate(31.0f);
    m.w.world.StepSeconds(0.2);
    EXPECT_EQ(m.Stored(), ShootPhase::Fail);
    EXPECT_EQ(m.view->levelEnds.size(), 1u);
    EXPECT_EQ(m.view->settled.size(), 1u);
  }
  {
    MatchWorld m(5);
    TargetObject* t = m.AddTarget(0, 501);
    m.AddTarget(1, 504);
    t->s_isDead = true;
    m.shooter->bulletFlying = true;
    m.mediator->OnTargetAutoDestory();
    EXPECT_TRUE(m.view->changedRounds.empty());
    m.shooter->bulletFlying = false;
    m.mediator->OnTargetAutoDestory();
    EXPECT_EQ(m.view->changedRounds, std::vector<int>{1});
    EXPECT_EQ(MatchWorld::Player().curArrow(), 0);  // no shot spent
  }
}

// The countdown of a controller target, bound to the mediator as the target build binds it,
// ends through it: the next wave comes once the round is cleared, without a shot spent.
TEST(ShootMediator, ACountdownEndStartsTheNextWaveOnceTheRoundIsCleared) {
  MatchWorld m(5);
  TargetObject* t = m.AddTarget(0, 501);
  kelvo::TargetController* ctrl = m.AddController(t);
  m.AddTarget(1, 504);
  ctrl->DestoryDelay(0.1f, nullptr);
  m.w.world.StepSeconds(0.3);
  EXPECT_FALSE(ctrl->destoryTimerEnable);
  EXPECT_TRUE(m.view->changedRounds.empty());  // the target still lives
  t->s_isDead = true;
  ctrl->DestoryDelay(0.1f, nullptr);
  m.w.world.StepSeconds(0.3);
  EXPECT_EQ(m.view->changedRounds, std::vector<int>{1});
  EXPECT_EQ(MatchWorld::Player().curRound, 1);
  EXPECT_EQ(MatchWorld::Player().curArrow(), 0);
}

// Whole matches to their stored phase and medal, one per level kind.
TEST(ShootMediator, CountedRifleMatchWithTheSupplyToGold) {
  MatchWorld m(1, 5);
  TargetObject* ring = m.AddTarget(0, 101);
  const int scores[] = {5, 5, 0, 5, 0};  // 15 of gold 40 with the 5 shots
  for (int s : scores) m.Shoot(s ? std::vector<Hit>{{ring, s, false}} : std::vector<Hit>{});
  ASSERT_TRUE(m.Open(Tag::ReplenishBullet));
  MatchWorld::Battle().ReplenishBulletAction();  // the rewarded ad gave 3 shots back
  EXPECT_EQ(MatchWorld::Player().curArrow(), 2);
  EXPECT_EQ(m.view->newRoundStarts, 5);
  for (int s : {10, 10}) m.Shoot({{ring, s, false}});
  EXPECT_FALSE(m.mediator->isMatchEnd);
  m.Shoot({{ring, 10, false}});  // 45
  m.w.world.Step(2);
  const KT::Data::PlayerShootParam r = MatchWorld::Proxy().shootParam();
  EXPECT_EQ(r.phase, ShootPhase::Gold);
  EXPECT_EQ(r.score, 45);
  EXPECT_EQ(r.arrowed, 5);
  EXPECT_EQ(r.residueBullets, 0);
  m.mediator->OnGameOver();
  m.w.world.Step(3);
  EXPECT_EQ(MatchWorld::Proxy().getMedal(1), ShootPhase::Gold);
  EXPECT_EQ(MatchWorld::Proxy().GetMaxlevel(), 1);
  EXPECT_TRUE(Global::NextIsMachine());
  EXPECT_EQ(m.Stored(), ShootPhase::None);  // applied
}

TEST(ShootMediator, MultiRoundShotgunMatchToTheCrown) {
  MatchWorld m(14, 6);
  std::vector<std::vector<TargetObject*>> waves(3);
  for (int round = 0; round < 3; ++round)
    for (int i = 0; i < 3; ++i) waves[round].push_back(m.AddTarget(round, 1401 + round * 3 + i));
  const int rings[3][3] = {{10, 9, 8}, {10, 10, 10}, {10, 10, 8}};
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(MatchWorld::Player().curRound, round);
    m.Shoot({{waves[round][0], rings[round][0]},
             {waves[round][1], rings[round][1]},
             {waves[round][2], rings[round][2]}});
  }
  EXPECT_EQ(m.view->changedRounds, (std::vector<int>{1, 2}));
  m.w.world.Step(2);
  const KT::Data::PlayerShootParam r = MatchWorld::Proxy().shootParam();
  EXPECT_EQ(r.score, 85);
  EXPECT_EQ(r.phase, ShootPhase::Crown);  // 81 is the crown score
  EXPECT_EQ(r.combo, 3);
  EXPECT_EQ(r.residueBullets, 3);
  m.mediator->OnGameOver();
  m.w.world.Step(3);
  EXPECT_EQ(MatchWorld::Proxy().getMedal(14), ShootPhase::Crown);
}

TEST(ShootMediator, TimedMatchEndsAtTheTimeOutAndReplays) {
  MatchWorld m(8);
  ShootView::IsOpenWindScrene() = true;
  for (int round = 0; round < 2; ++round) {
    TargetObject* a = m.AddTarget(round, 801 + round * 3);
    TargetObject* b = m.AddTarget(round, 802 + round * 3);
    m.Shoot({{a, 0}, {b, 0}});
  }
  EXPECT_EQ(MatchWorld::Player().curRound, 2);
  EXPECT_EQ(MatchWorld::Battle().timerGold, 20);
  m.AddTarget(2, 807);
  m.view->OnElapsedTimeUpdate(30.1f);
  m.w.world.StepSeconds(1.1);
  EXPECT_EQ(m.Stored(), ShootPhase::Gold);  // the hits earned coins: won
  std::vector<std::string> jobs;
  m.mediator->OnReplay([&jobs](std::string text) { jobs.push_back(text); });
  EXPECT_TRUE(LevelSelecter::IsAutoEnter());
  EXPECT_TRUE(GameView::IsOpenWindEnter());
  EXPECT_TRUE(jobs.empty());  // after the quit work, on the dispatcher
  m.w.world.Step(3);
  EXPECT_EQ(jobs, std::vector<std::string>{""});
  EXPECT_EQ(m.view->quitWorks, 1);
  EXPECT_EQ(MatchWorld::Proxy().getMedal(8), ShootPhase::Gold);
  EXPECT_EQ(m.Stored(), ShootPhase::None);
}
