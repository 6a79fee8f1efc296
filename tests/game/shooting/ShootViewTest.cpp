// The battle view on the shipped content and levels: the battle scene's load chain to
// "sready" and the shooter's set-up, round and wave starts at shooter ready (with the reward
// delay), the wind cadence, the refill of an empty clip, the shotgun wave fill, and the
// settlement opening the statement panel.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <vector>

#include "../targets/ShippedSettings.h"
#include "MatchWorld.h"
#include "ShippedSceneWorld.h"
#include "game/core/Messenger.h"
#include "game/core/PrventMultipleCall.h"
#include "game/core/kelvo/ContrastTest.h"
#include "game/data/DataManager.h"
#include "game/data/RewardRandomInfo.h"
#include "game/loading/ResLoaderMgr.h"
#include "game/menus/UIGuidePanel.h"
#include "game/shooting/ArmController.h"
#include "game/shooting/Shoot.h"
#include "game/shooting/WindManager.h"

using datasourcetest::Tag;
using matchtest::Hit;
using matchtest::MatchWorld;
using Drag = KT::Util::DragProcessor;

namespace {

constexpr int SHOTGUN = 2;

// A shot of the current round recorded as the shooter records it (the mediator is not asked).
void RecordShot() {
  auto shot = std::make_shared<ShootData>();
  shot->round = MatchWorld::Player().curRound;
  MatchWorld::Player().curShoot(shot);
}

}  // namespace

// Shoot::Init loads the shipped UI root, whose plug makes the mediator; "sready" runs the
// view's load (target group, the shooter of the scene, the camera's finish hook, the level
// entry released); the shooter is set up one dispatcher step later; the view hides itself on
// its first frame and "LevelUIOpen" shows it again.
TEST(ShootView, TheBattleSceneLoadsTheUIRootAndSetsUpTheShooter) {
  // The shipped settings, so that the battle scene finds the game's layers; no panel manager.
  matchtest::ShippedSceneWorld w(1);
  engine::GameObject* scene = w.world.Instantiate("Prefabs/Battle/ShootScene");
  ASSERT_TRUE(scene);
  Shoot* shoot = scene->GetComponent<Shoot>();
  ASSERT_TRUE(shoot && shoot->mTranShooter);
  Shooter* shooter = shoot->mTranShooter->GetGameObject()->GetComponent<Shooter>();
  ASSERT_TRUE(shooter);
  ASSERT_FALSE(PrventMultipleCall::entry());  // a level entry is under way

  shoot->Init();
  ASSERT_TRUE(shoot->uiRoot);
  ShootView* view = shoot->uiRoot->GetComponent<ShootView>();
  ASSERT_TRUE(view);
  ASSERT_TRUE(view->mMediator);
  EXPECT_EQ(view->mMediator->view(), view);
  EXPECT_EQ(view->proChallengData.ID, 1);  // "sready" reached the mediator
  EXPECT_EQ(view->mTransShooter, shoot->mTranShooter);
  EXPECT_EQ(view->shooter.Get(), shooter);
  ASSERT_TRUE(view->transTarget);
  EXPECT_EQ(view->transTarget->GetName(), "TargetGroup");
  EXPECT_EQ(view->targetMgr, TargetManager::Instance(nullptr));
  auto* track = shooter->camTrack->GetGameObject()->GetComponent<LocalMoveCamera>();
  ASSERT_TRUE(track);
  EXPECT_TRUE(track->CameraTrackFinished);
  EXPECT_TRUE(view->mMediator->doQuitWork);
  EXPECT_FALSE(PrventMultipleCall::entry()) << "the load released the level entry";

  // The shipped widgets the view drives.
  EXPECT_TRUE(view->clipController && view->countDown && view->countDownstart && view->targetStateContrlUI &&
              view->floatingWordContrl && view->windUI && view->pauseMgr && view->tipsMgr);
  EXPECT_TRUE(view->cancleAndroid && view->btn_weapon && view->weaponDepot && view->subEyeImg &&
              view->subEyeBoader && view->rectTrans);
  EXPECT_EQ(view->totalBullet, 10);
  ASSERT_TRUE(view->scoreView);
  EXPECT_EQ((std::vector<int>{view->scoreView->mTopScore, view->scoreView->mCopperScore, view->scoreView->mSilverScore,
                              view->scoreView->mGoldScore}),
            (std::vector<int>{40, 20, 30, 40}));
  EXPECT_FALSE(view->scoreView->hasCrown);
  EXPECT_EQ(view->scoreView->Score->text, "0/40");
  EXPECT_EQ(view->clipController->text_Rifle->text, "5");  // level 1: five counted shots
  EXPECT_TRUE(view->clipController->rifleBullets->GetActiveSelf());
  EXPECT_FALSE(view->clipController->shotGunBullets->GetActiveSelf());
  EXPECT_EQ(view->textStage->text, "Stage 1");
  EXPECT_FALSE(view->windUI->GetGameObject()->GetActiveSelf());

  EXPECT_FALSE(shooter->baseView) << "the shooter is set up after Init returned";
  w.world.Step();
  EXPECT_EQ(shooter->baseView.Get(), view);
  EXPECT_EQ(shooter->mView.Get(), view);
  EXPECT_FALSE(view->GetGameObject()->GetActiveSelf());
  EXPECT_FALSE(view->btnCancel.Get() == nullptr);
  Messenger::Broadcast("LevelUIOpen");
  EXPECT_TRUE(view->GetGameObject()->GetActiveSelf());

  // The guide the view loads on guide levels is shipped.
  auto* guide = KT::Loader::ResLoaderMgr::Instance().Load<engine::GameObject>("UnPack/Guide", "",
                                                                              ShootView::TEMPLATE_MODE);
  ASSERT_TRUE(guide);
  EXPECT_TRUE(guide->GetComponent<UIGuidePanel>());
}

// Play shows the battle root again without what the battle panels show: its score bar (the
// score HUD's), on a wave level its target counter (the wave HUD's), on a timed level its time
// bar (the timer HUD's), which the level timer then no longer shows. They stood at "0/40" over
// the live bar, a count that never fell, and a second clock. What play needs stays.
TEST(ShootView, PlayShowsTheRootWithoutTheBattlePanelsWidgets) {
  struct Case {
    int level;
    bool counter;  // the root's target counter shows (a wave level without the wave HUD)
  };
  for (const Case c : {Case{1, false}, Case{5, false}, Case{8, true}}) {
    SCOPED_TRACE(c.level);
    matchtest::ShippedSceneWorld w(c.level);
    ShootView* view = w.LoadBattleView();
    ASSERT_TRUE(view && view->TargetScoreStar && view->countDown && view->targetStateContrlUI && view->clipController);
    w.world.Step();
    Messenger::Broadcast("LevelUIOpen");
    ASSERT_TRUE(view->GetGameObject()->GetActiveSelf());
    view->SetCountDown(1.0f);
    EXPECT_FALSE(view->TargetScoreStar->GetActiveSelf());
    EXPECT_FALSE(view->countDown->GetGameObject()->GetActiveSelf());
    EXPECT_EQ(view->targetStateContrlUI->GetGameObject()->GetActiveSelf(), c.counter);
    EXPECT_TRUE(view->clipController->GetGameObject()->GetActiveInHierarchy());
  }
}

// A single-round level starts its round at loading and at shooter ready; with the wind on the
// first is only counted and the wind is drawn at the 2nd round start and then every
// windChange-th (windChange 0: only the 2nd). Without the scene's wind nothing is drawn.
TEST(ShootView, WindCadence) {
  struct Case {
    int windChange;
    bool sceneWind;
    std::vector<int> drawnAt;  // round starts, counted from 1 (1 = at loading)
  };
  const Case cases[] = {{3, true, {2, 5, 8}}, {1, true, {2, 3, 4, 5, 6, 7, 8, 9}}, {0, true, {2}}, {3, false, {}}};
  for (const Case& c : cases) {
    MatchWorld m(6);
    m.view->StartCoroutine(kelvo::ContrastTest::Init(3, [] { return true; }));  // the group with wind
    ASSERT_TRUE(kelvo::ContrastTest::OpenWind());
    DataManager::Instance().csvData->GetLevelByID(6)->windChange = c.windChange;
    ShootView::IsOpenWindScrene() = c.sceneWind;
    m.view->reCalcWindCount = -1;
    WindManager& wind = WindManager::Instance();
    std::vector<int> drawn;
    for (int start = 1; start <= 9; ++start) {
      wind.m_activatedWindForce = glm::vec3(0.0f);
      m.view->RoundStart();
      if (glm::length(wind.m_activatedWindForce) > 0.0f) drawn.push_back(start);
    }
    EXPECT_EQ(drawn, c.drawnAt) << "windChange " << c.windChange << " scene wind " << c.sceneWind;
  }
}

// A battle loaded with its wind off (as after the level entry panel) draws no wind; the wind the
// battle before it drew must not blow its shots. Level 6 is windy, so the first battle draws.
TEST(ShootView, ABattleWithoutWindIsNotBlownByTheLastOnesWind) {
  MatchWorld m(6);
  m.view->StartCoroutine(kelvo::ContrastTest::Init(3, [] { return true; }));  // the group with wind
  ASSERT_TRUE(kelvo::ContrastTest::OpenWind());
  WindManager& wind = WindManager::Instance();
  ShootView::IsOpenWindScrene() = true;
  m.view->reCalcWindCount = -1;
  m.view->RoundStart();  // at loading: only counted
  m.view->RoundStart();  // at shooter ready: drawn
  ASSERT_GT(glm::length(wind.realWind()), 0.0f);

  ShootView::IsOpenWindScrene() = false;
  KTCore::OrrinFacade::Instance()->SendNotification("sready");  // the next battle's load
  m.view->reCalcWindCount = -1;
  m.view->RoundStart();
  m.view->RoundStart();
  EXPECT_EQ(wind.realWind(), glm::vec3(0.0f));
  EXPECT_EQ(wind.WindWithRotation(nullptr), glm::vec3(0.0f)) << "the shot's cast would still be pushed";
  EXPECT_EQ(wind.getActivatedWind(), glm::vec3(0.0f));
}

// At shooter ready: a single-round level starts its round at once; a level with waves waits
// for the wave start, which a weapon reward delays by 2 s (a buff does not); a timed level
// starts its timer and round 3 s after the countdown, plus the reward delay.
TEST(ShootView, RoundAndWaveStartAtShooterReady) {
  struct Case {
    int level;
    int reward;  // 0 none, 1 weapon, 2 buff
    double before, after;  // seconds: not yet started, started
  };
  const Case cases[] = {{1, 0, 0.0, 0.0}, {5, 0, 0.0, 0.1}, {5, 1, 1.9, 2.1}, {5, 2, 0.0, 0.1},
                        {8, 0, 2.9, 3.1}, {8, 1, 4.9, 5.1}};
  for (const Case& c : cases) {
    MatchWorld m(c.level);
    if (c.reward) RewardRandomInfo::SetRewardID(c.level, c.reward == 1 ? 30 : 100);
    TargetObject* t = m.AddTarget(0, c.level * 100 + 1);
    t->m_objShape->SetActive(false);
    const bool waves = m.mediator->MaxRound() > 0;
    const bool timed = c.level == 8;
    m.view->OnShootReady();
    auto started = [&] { return t->m_objShape->GetActiveSelf(); };
    EXPECT_EQ(m.view->readyForRoundStart, waves && !timed) << "level " << c.level;
    if (c.after == 0.0) {
      EXPECT_TRUE(started()) << "level " << c.level;
      continue;
    }
    m.w.world.StepSeconds(c.before);
    EXPECT_FALSE(started()) << "level " << c.level << " reward " << c.reward;
    EXPECT_FALSE(m.view->timerEnable);
    m.w.world.StepSeconds(c.after - c.before);
    EXPECT_TRUE(started()) << "level " << c.level << " reward " << c.reward;
    EXPECT_EQ(m.view->timerEnable, timed);
    if (waves && !timed) {
      EXPECT_FALSE(m.view->readyForRoundStart);
      EXPECT_EQ(MatchWorld::Battle().wave(), 0);
    }
  }
}

// A shot that empties the clip refills it with what is left, at most its capacity of 5: 3
// left refill 3, 16 left refill 5, no shot limit fills it. The rifle's input comes back once
// the arm is idle (at once without an animator).
TEST(ShootView, AnEmptyClipIsRefilledWithWhatIsLeft) {
  struct Case {
    int initedArrowCnt, usedBefore, refill;
  };
  const Case cases[] = {{8, 4, 3}, {20, 3, 5}, {0, 4, 5}};
  for (const Case& c : cases) {
    MatchWorld m(1);
    TargetObject* ring = m.AddTarget(0, 101);
    PlayerInfo& p = MatchWorld::Player();
    p._weapon.clipCapcity = 5;
    p.initedArrowCnt = c.initedArrowCnt;
    p.curArrow(c.usedBefore);
    p.bulletsInClip = 1;
    Drag::IsActivated() = true;
    if (c.initedArrowCnt > 0) {
      m.Shoot({});  // a miss costs the clip's last bullet
      (void)ring;
    } else {
      // Without a shot limit the mediator would end the counted level; the view alone.
      p.CostBullet();
      RecordShot();
      m.view->NewRoundStart();
    }
    EXPECT_EQ(p.bulletsInClip, c.refill) << c.initedArrowCnt << " shots, " << c.usedBefore << " used";
    EXPECT_TRUE(Drag::IsActivated());
  }
}

// A shotgun wave change with a full clip starts the wave at once; with 2 bullets missing the
// arm fills 2 and the wave starts after the fill.
TEST(ShootView, ShotgunWaveFill) {
  for (const bool missing : {false, true}) {
    MatchWorld m(5);
    auto* arm = m.shooter->GetGameObject()->AddComponent<ArmController>();
    m.shooter->armCtrl = arm;
    arm->mShooter = m.shooter;
    PlayerInfo& p = MatchWorld::Player();
    p._weapon.weaponType = SHOTGUN;
    p._weapon.clipCapcity = 5;
    p.initedArrowCnt = 10;
    p.bulletsInClip = missing ? 4 : 6;  // 3 or 5 after the shot
    TargetObject* a = m.AddTarget(0, 501);
    m.AddTarget(1, 504);
    m.Shoot({{a, 10}});
    EXPECT_EQ(m.view->changedRounds, std::vector<int>{1});
    EXPECT_EQ(p.bulletsInClip, 5);
    EXPECT_EQ(m.shooter->isFillingBullet, missing);
    EXPECT_EQ(MatchWorld::Battle().wave(), missing ? 0 : 1) << "the wave waits for the fill";
    m.w.world.Step(3);
    EXPECT_FALSE(m.shooter->isFillingBullet);
    EXPECT_EQ(MatchWorld::Battle().wave(), 1);
    EXPECT_FALSE(m.view->readyForRoundStart) << "the wave has started";
  }
}

// The match end of a level that is not timed opens the statement panel 1 s later.
TEST(ShootView, SettlementOpensTheStatementAfterOneSecond) {
  MatchWorld m(1);
  m.view->QuitBattleAni(KT::Data::PlayerShootParam{}, false, nullptr);
  m.w.world.StepSeconds(0.9);
  EXPECT_FALSE(m.Open(Tag::Statement));
  m.w.world.StepSeconds(0.2);
  EXPECT_TRUE(m.Open(Tag::Statement));
}

// Shipped level 7 is a rifle level of two waves (one ring each). The shot that clears the
// first wave brings the rifle back to ready (reloading an empty clip) and then starts the
// second wave; the second ring's shot ends the match.
TEST(ShootView, RifleWaveStartsOnceTheShooterIsReady) {
  for (const bool emptyClip : {false, true}) {
    MatchWorld m(7);
    ASSERT_GT(m.mediator->MaxRound(), 0) << "level 7 ships two rounds";
    auto* arm = m.shooter->GetGameObject()->AddComponent<ArmController>();
    m.shooter->armCtrl = arm;
    arm->mShooter = m.shooter;
    PlayerInfo& p = MatchWorld::Player();
    p._weapon.weaponType = 0;
    p._weapon.clipCapcity = 5;
    p.initedArrowCnt = 5;
    p.bulletsInClip = emptyClip ? 1 : 3;
    p.maxRoundIndex = 1;  // as the level load sets it
    TargetObject* first = m.AddTarget(0, 701);
    TargetObject* second = m.AddTarget(1, 702);
    second->m_objShape->SetActive(false);
    m.Shoot({{first, 10}});
    EXPECT_EQ(m.view->changedRounds, std::vector<int>{1});
    EXPECT_EQ(p.curRound, 1);
    EXPECT_EQ(p.bulletsInClip, emptyClip ? 4 : 2) << "an empty clip is refilled with what is left";
    EXPECT_EQ(MatchWorld::Battle().wave(), 1) << "the wave is announced at ready";
    m.w.world.Step(2);
    EXPECT_FALSE(m.view->readyForRoundStart) << "the wave has started";
    EXPECT_TRUE(second->m_objShape->GetActiveSelf()) << "the second ring is shown";
    m.Shoot({{second, 10}});
    EXPECT_EQ(m.view->changedRounds, std::vector<int>{1}) << "the last wave's clear ends the match";
  }
}

// The shipped UI root's widgets on a rifle level. The weapon-depot button: shown only for a
// stored weapon reward of the level's weapon type; on a single-round level interactable only
// while the shooter is idle, on a level with waves left alone. The cancel button shows while
// aiming, hides (with its hint) on idle, draw and release, keeps its state on Disable, and its
// click handler is added once. The scope assistant shows at the given transparency.
TEST(ShootView, BattleWidgetsFollowTheShooter) {
  using S = Shooter::Shoot_Status;
  struct Case {
    int level, rewardWeapon;
    bool depotShown;
  };
  for (const Case c : {Case{1, 2, false}, Case{1, 7, true}, Case{7, 0, false}}) {
    matchtest::ShippedSceneWorld w(c.level);
    if (c.rewardWeapon) RewardRandomInfo::SetRewardID(c.level, c.rewardWeapon);
    ShootView* view = w.LoadBattleView();
    ASSERT_TRUE(view);
    w.world.Step();
    Messenger::Broadcast("LevelUIOpen");
    ASSERT_TRUE(view->btn_weapon);
    ASSERT_TRUE(view->weaponDepot);
    ASSERT_TRUE(view->btnCancel);
    EXPECT_EQ(view->currType, 0) << "level " << c.level;
    EXPECT_EQ(view->btn_weapon->GetGameObject()->GetActiveSelf(), c.depotShown) << "reward " << c.rewardWeapon;
    engine::Button* depot = view->weaponDepot.Get();
    const bool waves = c.level == 7;
    depot->SetInteractable(true);
    for (const auto& [status, interactable] :
         std::vector<std::pair<S, bool>>{{S::Drawing, false}, {S::Idle, true}, {S::Aiming, false},
                                         {S::Loosing, false}, {S::Disable, false}, {S::Idle, true}}) {
      view->ShopDisableRiflt(status);
      EXPECT_EQ(depot->GetInteractable(), waves || interactable) << "level " << c.level;
    }
    const int listeners = view->btnCancel->onClick.GetListenerCount();
    view->CancelBtnContrlRifle(S::Aiming);
    engine::GameObject* cancel = view->goCancel();
    ASSERT_TRUE(cancel);
    EXPECT_TRUE(cancel->GetActiveInHierarchy());
    view->CancelBtnContrlRifle(S::Disable);
    EXPECT_TRUE(cancel->GetActiveInHierarchy());
    for (S hide : {S::Idle, S::Drawing, S::Loosing}) {
      view->CancelBtnContrlRifle(S::Aiming);
      if (view->cancelTips) view->cancelTips->SetActive(true);
      view->CancelBtnContrlRifle(hide);
      EXPECT_FALSE(cancel->GetActiveInHierarchy());
      if (view->cancelTips) {
        EXPECT_FALSE(view->cancelTips->GetActiveSelf());
      }
    }
    EXPECT_LE(view->btnCancel->onClick.GetListenerCount(), listeners + 1) << "the click is added once";
    if (view->subEyeImg && view->subEyeBoader) {
      view->showAssistantView(0.5f);
      EXPECT_TRUE(view->subEyeImg->GetGameObject()->GetActiveSelf());
      EXPECT_FLOAT_EQ(view->subEyeImg->color.a, 0.5f);
      EXPECT_FLOAT_EQ(view->subEyeBoader->color.a, 0.5f);
      view->showAssistantView(0.0f);
      EXPECT_FALSE(view->subEyeImg->GetGameObject()->GetActiveSelf());
      EXPECT_FALSE(view->subEyeBoader->GetGameObject()->GetActiveSelf());
    }
  }
}
