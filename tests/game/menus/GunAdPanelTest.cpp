// The ad-for-weapon panel on the shipped template and tables with the ads stand-in: the wait
// before an ad (600 s before a weapon's first ad, 2 s between the next ones, equality still
// waits) and five ads that pay and earn weapon 31 even when the panel pages or closes while
// the progress bar fills.
#include <gtest/gtest.h>

#include "../battle_ui/LevelFlowWorld.h"
#include "engine/Platform/Clock.h"
#include "game/ads_analytics/ads/AdManager.h"
#include "game/core/kelvo/Utils.h"
#include "game/battle/BattleDataSource.h"
#include "game/menus/ADRewardData.h"
#include "game/menus/GunAdPanelUICtrl.h"
#include "support/SdkHarness.h"

using levelflowtest::LevelFlowWorld;
using levelflowtest::Tag;

namespace {

bool Shown(engine::Component* c) { return c && c->GetGameObject()->GetActiveInHierarchy(); }
bool Shown(engine::GameObject* go) { return go && go->GetActiveInHierarchy(); }

struct GunAdWorld {
  // `watched` ads of weapon 31 saved, the last ad `agoSeconds` before now (no stamp when < 0).
  GunAdWorld(std::uint8_t watched, std::int64_t agoSeconds) {
    sdk.AdsScript().availabilityDelay = 0;
    w.world.CreateWith<kelvo::AdManager>("AdManager");
    w.world.Step(2);
    kelvo::Player& player = kelvo::Player::Instance();
    kelvo::Player::TimeStampDataCalibration();
    // Through the run's reward list (made with the world), which writes through to the save.
    RewardWeaponUIData* entry = BattleDataSource::Instance().adRewardData().Find(31);
    EXPECT_NE(entry, nullptr);
    if (entry) entry->currentCount(watched);
    if (agoSeconds >= 0)
      player.SetTimeStampData(kelvo::Player::TimeStampType::RewardWeaponAD,
                              static_cast<std::int32_t>(kelvo::Utils::timestamp() - agoSeconds));
  }
  kelvo::GunAdPanelUICtrl* Open() {
    w.ui->OpenControllerr<kelvo::GunAdPanelUICtrl>(Tag::GunAdPanel);
    auto* panel = dynamic_cast<kelvo::GunAdPanelUICtrl*>(w.ui->FindController(Tag::GunAdPanel));
    EXPECT_TRUE(panel && w.ui->IsOpen(Tag::GunAdPanel));
    return panel;
  }

  LevelFlowWorld w{false};
  testsupport::SdkHarness sdk;
};

}  // namespace

// The wait before an ad: none before the first ever; 600 s before a weapon's first ad and
// 2 s between the next, counted from the last ad; an elapsed time equal to the wait still
// waits (countdown at zero) until one more second has passed.
TEST(GunAdPanel, IntervalBeforeAnAd) {
  struct Case {
    const char* what;
    std::uint8_t watched;
    std::int64_t ago;  // < 0: no ad ever
    bool canWatch;
    const char* countdown;
  };
  const Case cases[] = {
      {"first ad ever", 0, -1, true, ""},
      {"first ad, one second after another weapon's", 0, 1, false, "00:09:59"},
      {"first ad, exactly 600 s", 0, 600, false, "00:00:00"},
      {"first ad, 601 s", 0, 601, true, ""},
      {"next ad, exactly 2 s", 1, 2, false, "00:00:00"},
      {"next ad, 3 s", 1, 3, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GunAdWorld a(c.watched, c.ago);
    kelvo::GunAdPanelUICtrl* p = a.Open();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->nameContent->GetText(), "Vantage");
    EXPECT_EQ(p->sliderText->GetText(), std::to_string(c.watched) + "/5");
    EXPECT_EQ(p->globContent->GetText(), "500");
    EXPECT_EQ(Shown(p->sureBtn.Get()), c.canWatch);
    EXPECT_EQ(Shown(p->noClickBtn.Get()), !c.canWatch);
    EXPECT_FALSE(Shown(p->lockIcon.Get()));
    if (c.canWatch) continue;
    EXPECT_EQ(p->countdownText->GetText(), c.countdown);
    if (std::string(c.countdown) != "00:00:00") continue;
    // The same second: still blocked; one second on, the watch button returns.
    a.w.world.Step(3);
    EXPECT_FALSE(Shown(p->sureBtn.Get()));
    engine::Clock::Advance(1000);
    a.w.world.Step(1);
    EXPECT_TRUE(Shown(p->sureBtn.Get()));
    EXPECT_FALSE(Shown(p->noClickBtn.Get()));
  }
  EXPECT_EQ(kelvo::GunAdPanelUICtrl::TimerText(3725.2f), "01:02:06");
}

// Five ads on weapon 31 pay 5 x 500 coins and make it owned, although every ad is followed
// at once by paging (and the last by leaving the panel), which stops the bar's fill; the list
// is then empty and a further press watches nothing.
TEST(GunAdPanel, FiveAdsPayAndEarnTheWeaponWhilePaging) {
  GunAdWorld a(0, -1);
  kelvo::Player& player = kelvo::Player::Instance();
  player.SetDollars(100, "test");
  ASSERT_FALSE(player.IsOwnWeapon(31));
  kelvo::GunAdPanelUICtrl* p = a.Open();
  ASSERT_NE(p, nullptr);
  for (int ad = 1; ad <= 5; ++ad) {
    SCOPED_TRACE(ad);
    ASSERT_TRUE(Shown(p->sureBtn.Get()));
    p->OnClickSureBtn();
    // The frame the ad succeeds in: its fill has only begun when the panel pages or closes.
    ASSERT_TRUE(a.w.StepUntil([&] { return player.GetRewardWeaponData(31) == ad; }, 200));
    EXPECT_TRUE(p->s_workCoro);
    if (ad < 5) {
      p->OnClickPageDownBtn();
      EXPECT_FALSE(p->s_workCoro);
      EXPECT_EQ(player.GetDollars(), 100 + 500 * ad);
      EXPECT_EQ(p->sliderText->GetText(), std::to_string(ad) + "/5");
      // The next ad may come 2 s after this one: the countdown runs on frame time.
      engine::Clock::Advance(3000);
      a.w.world.StepSeconds(2.2);
    } else {
      p->OnClickLeaveBtn();
    }
  }
  a.w.world.Step(2);
  EXPECT_EQ(player.GetDollars(), 100 + 2500);
  EXPECT_TRUE(player.IsOwnWeapon(31));
  EXPECT_EQ(player.GetRewardWeaponData(31), 5);
  EXPECT_EQ(BattleDataSource::Instance().adRewardData().rewardWeaponCount(), 0);
  EXPECT_FALSE(a.w.ui->IsOpen(Tag::GunAdPanel));
  p->OnClickSureBtn();
  a.w.world.StepSeconds(2.0);
  EXPECT_EQ(player.GetDollars(), 100 + 2500);
}
