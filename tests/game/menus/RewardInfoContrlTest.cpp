// The battle view's reward widget: the ad offer from level 27 (none before, none for a weapon
// kind without an offer), taking it pauses the battle and gives exactly +15 s or +2 bullets;
// the stored trial weapon is swapped in through the weapon loader, its stored draw reset, and
// the weapon it replaced is the weapon in use again when the battle settles.
#include <gtest/gtest.h>

#include "../shooting/MatchWorld.h"
#include "game/ads_analytics/ads/AdManager.h"
#include "game/shooting/MagazineClipController.h"
#include "game/menus/UIManager.h"
#include "game/data/DataManager.h"
#include "game/menus/PauseCtrl.h"
#include "game/menus/RewardInfoContrl.h"
#include "game/data/RewardRandomInfo.h"

using matchtest::MatchWorld;

namespace {

// The widget on the battle UI root with its buttons, card and pause controller.
struct Widget {
  explicit Widget(MatchWorld& m) {
    engine::GameObject* go = m.w.world.Create("RewardInfo");
    go->SetActive(false);
    ctrl = go->AddComponent<RewardInfoContrl>();
    ctrl->view = m.view;
    auto child = [&](const char* name) {
      engine::GameObject* c = engine::GameObject::Create(name);
      c->GetTransform()->SetParent(go->GetTransform(), false);
      return c;
    };
    ad = child("BtnAD")->AddComponent<engine::Button>();
    ctrl->btnAD = ad;
    receive = child("Receive")->AddComponent<engine::Button>();
    ctrl->btn_receive = receive;
    ctrl->rewardBG = child("RewardBG");
    ctrl->go_ball = child("Ball");
    ctrl->pos_time = child("PosTime")->GetTransform();
    ctrl->pos_bullet = child("PosBullet")->GetTransform();
    pause = child("Pause")->AddComponent<PauseCtrl>();
    pause->view = m.view;
    ctrl->pauseCtrl = pause;
    m.view->rewardCtrl = ctrl;
    go->SetActive(true);
  }
  RewardInfoContrl* ctrl = nullptr;
  engine::Button *ad = nullptr, *receive = nullptr;
  PauseCtrl* pause = nullptr;
};

// The ad facade, initialised, with an interstitial with success callback loaded (the ad
// pacing component's preload, asked for at once).
void WithAds(MatchWorld& m) {
  m.w.world.CreateWith<kelvo::AdManager>("AdManager");
  m.w.world.StepSeconds(1.0);
  kelvo::AdManager::instance()->LoadFakeRwdAd();
  m.w.world.StepSeconds(1.0);
  ASSERT_TRUE(kelvo::AdManager::instance()->HasLoadedFakeRwdAd());
}

}  // namespace

// Level 26: no offer however long; 27 (rifle): the offer within 0.5 s, bullets; a timed
// shotgun level (47): time, once its clock runs; a level whose weapon kind has no offer: none.
TEST(RewardInfoContrl, OfferFromLevel27) {
  struct Case {
    int level;
    int fittedWeapon;  // -1: as shipped
    bool timerRuns;
    int type;
    bool offered;
  };
  const Case cases[] = {{26, -1, true, 1, false}, {27, -1, false, 2, true}, {47, -1, false, 1, false},
                        {47, -1, true, 1, true}, {27, 1, false, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    MatchWorld m(c.level);
    kelvo::LevelDefine* row = DataManager::Instance().csvData->GetLevelByID(c.level);
    ASSERT_NE(row, nullptr);
    const std::int32_t shipped = row->fittedWeapon;
    if (c.fittedWeapon >= 0) row->fittedWeapon = c.fittedWeapon;
    Widget wgt(m);
    ASSERT_NO_FATAL_FAILURE(WithAds(m));
    m.view->timerEnable = c.timerRuns;
    m.w.world.StepSeconds(4.0);
    row->fittedWeapon = shipped;
    EXPECT_EQ(wgt.ctrl->Type, c.type);
    EXPECT_EQ(wgt.ad->GetGameObject()->GetActiveSelf(), c.offered);
    if (c.offered) {
      wgt.ctrl->OnSettle();  // the match ended: withdrawn
      EXPECT_FALSE(wgt.ad->GetGameObject()->GetActiveSelf());
      m.w.world.StepSeconds(1.0);
      EXPECT_FALSE(wgt.ad->GetGameObject()->GetActiveSelf());
    }
  }
}

// Taking the offer pauses the battle once the card is up; receiving gives exactly +2 bullets
// on a rifle level and exactly +15 s on a timed shotgun level, resumes and hides the card. A
// second tap on the take button gives nothing more.
TEST(RewardInfoContrl, ReceivingGivesExactlyTheReward) {
  for (const int level : {27, 47}) {
    SCOPED_TRACE(level);
    MatchWorld m(level);
    auto* clip = m.root->AddComponent<MagazineClipController>();
    clip->toatlBullets = 10;
    m.view->clipController = clip;
    Widget wgt(m);
    ASSERT_NO_FATAL_FAILURE(WithAds(m));
    m.view->timerEnable = true;
    for (int i = 0; i < 600 && !wgt.ad->GetGameObject()->GetActiveSelf(); ++i) m.w.world.Step();
    ASSERT_TRUE(wgt.ad->GetGameObject()->GetActiveSelf());
    PlayerInfo& player = MatchWorld::Player();
    const std::int32_t arrows = player.initedArrowCnt, seconds = player.initedSecord;

    wgt.ad->Press();
    m.w.world.StepSeconds(3.0);  // the ad shows and closes
    EXPECT_FALSE(wgt.ad->GetGameObject()->GetActiveSelf());
    EXPECT_TRUE(wgt.ctrl->rewardBG->GetActiveSelf());
    EXPECT_TRUE(wgt.pause->Pause);
    wgt.receive->Press();
    wgt.receive->Press();
    m.w.world.StepSeconds(2.0);
    EXPECT_FALSE(wgt.pause->Pause);
    EXPECT_FALSE(wgt.ctrl->rewardBG->GetActiveSelf());
    if (level == 27) {
      EXPECT_EQ(player.initedArrowCnt, 12);
      EXPECT_EQ(player.initedSecord, seconds);
    } else {
      EXPECT_EQ(player.initedSecord, seconds + 15);
      EXPECT_EQ(player.initedArrowCnt, arrows);
    }
  }
}

// A stored trial weapon: swapped in at the battle's start through the weapon loader; on
// success the level's stored draw is gone and the weapon it replaced is kept for the menu
// scene; when the battle settles the replaced weapon is the weapon in use again (so the
// trial weapon is never saved as the player's own). A failed swap keeps the stored draw.
TEST(RewardInfoContrl, TrialWeaponServesOneBattle) {
  for (const bool rig : {true, false}) {
    SCOPED_TRACE(rig ? "swap works" : "no battle rig");
    MatchWorld m(27);
    FieldManager field;
    if (rig) {
      ASSERT_NE(m.InstallShippedRig(field), nullptr);
    }
    Widget wgt(m);
    kelvo::Player& player = kelvo::Player::Instance();
    const std::int32_t own = player.GetWeaponInUse(0);
    ASSERT_NE(own, 30);
    RewardRandomInfo::SetRewardID(27, 30);
    UIManager::CurrUseWeapon(0);
    m.view->OnShootReady();
    m.w.world.StepSeconds(2.0);
    if (rig) {
      EXPECT_EQ(player.GetWeaponInUse(0), 30);
      EXPECT_EQ(RewardRandomInfo::GetRewardItemID(27), 0);
      EXPECT_EQ(UIManager::CurrUseWeapon(), own);
    } else {
      EXPECT_EQ(player.GetWeaponInUse(0), own);
      EXPECT_EQ(RewardRandomInfo::GetRewardItemID(27), 30);
    }
    wgt.ctrl->OnSettle();
    EXPECT_EQ(player.GetWeaponInUse(0), own);
    EXPECT_EQ(UIManager::CurrUseWeapon(), 0);
  }
}
