// The menus' shared state: banking of the unbanked battle currency, the ad-reward cool-down,
// the ad-for-weapon offer, the weapon list and the pending menu call.
#include <gtest/gtest.h>

#include "LevelFlowWorld.h"
#include "engine/Platform/Clock.h"
#include "engine/Storage/PlayerPrefs.h"
#include "game/core/kelvo/Game.h"

using levelflowtest::LevelFlowWorld;

TEST(UIManager, BankingOfTemporaryCurrency) {
  struct Case {
    const char* what;
    bool coinsKey, diamondsKey;
    int coins, diamonds, dollarsBefore, dollarsAfter;
  };
  const Case cases[] = {
      {"coins", true, true, 120, 0, 1000, 1120},
      {"diamonds only", true, true, 0, 7, 1000, 1000},
      {"nothing stored", false, false, 0, 0, 1000, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LevelFlowWorld w(false);
    engine::PlayerPrefs::DeleteAll();
    if (c.coinsKey) engine::PlayerPrefs::SetInt("TEMP_COINS", c.coins);
    if (c.diamondsKey) engine::PlayerPrefs::SetInt("TEMP_DIAMONDS", c.diamonds);
    kelvo::Player::Instance().SetDollars(c.dollarsBefore, "test");
    UIManager::HandleTempCurrency();
    EXPECT_EQ(kelvo::Player::Instance().GetDollars(), c.dollarsAfter);
    // Both keys exist afterwards (a missing one is stored as 0) and hold 0.
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("TEMP_COINS"));
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("TEMP_DIAMONDS"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("TEMP_COINS", -1), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("TEMP_DIAMONDS", -1), 0);
  }
}

// Started at 5 s it reports the time left every frame, ends on the first frame at or below 0
// and then reads 5 again; it is scaled time, so it stands still at time scale 0.
TEST(UIManager, AdRewardCoolDown) {
  LevelFlowWorld w(false);
  std::vector<float> told;
  UIManager::onAdRewardToComplete() = engine::Action<float>([&told](float left) { told.push_back(left); });
  UIManager::AdRewardTime() = 5.0f;
  UIManager::IsAdRewardCd() = true;
  engine::Time::SetTimeScale(0.0f);
  w.world.StepSeconds(1.0);
  EXPECT_TRUE(UIManager::IsAdRewardCd());
  EXPECT_FLOAT_EQ(UIManager::AdRewardTime(), 5.0f);
  engine::Time::SetTimeScale(1.0f);
  w.world.StepSeconds(2.0);
  EXPECT_NEAR(UIManager::AdRewardTime(), 3.0f, 0.02f);
  w.world.StepSeconds(3.1);
  EXPECT_FALSE(UIManager::IsAdRewardCd());
  EXPECT_FLOAT_EQ(UIManager::AdRewardTime(), 5.0f);
  ASSERT_GE(told.size(), 2u);
  EXPECT_LE(told.back(), 0.0f);  // the last report is the one that ended it
  EXPECT_GT(told[told.size() - 2], 0.0f);
  UIManager::onAdRewardToComplete() = nullptr;
}

TEST(UIManager, AdOfferClosesOnceItsWeaponIsOwnedAndWeaponListOfTheDefaultGroup) {
  LevelFlowWorld w(false);
  w.world.Step();
  EXPECT_EQ(UIManager::rewardWeaponList(), (std::vector<std::int32_t>{11, 14, 16, 2, 28, 22}));
  EXPECT_EQ(UIManager::GetAdRewardUnlockCount(31), 5);
  EXPECT_EQ(UIManager::GetAdRewardUnlockCount(2), 0);
  kelvo::Player& player = kelvo::Player::Instance();
  player.GetWeaponSaveInfo(31);  // a locked record
  EXPECT_TRUE(UIManager::IsAdRewardWeapon(31));
  EXPECT_EQ(UIManager::GetAdRewardWeaponList(), std::vector<std::int32_t>{31});
  player.SetWeaponOwn(31);
  EXPECT_FALSE(UIManager::IsAdRewardWeapon(31));
  EXPECT_TRUE(UIManager::GetAdRewardWeaponList().empty());
}

TEST(UIManager, PendingMenuCallCancelledOnceAndDateKey) {
  LevelFlowWorld w(false);
  int ran = 0;
  UIManager::cor() = kelvo::Game::DelayedCall(engine::Action<>([&ran] { ++ran; }), 0.5f);
  UIManager::CancelCurrCoroutine();
  UIManager::CancelCurrCoroutine();  // nothing left to cancel
  w.world.StepSeconds(1.0);
  EXPECT_EQ(ran, 0);

  // The exhibition count is kept per day under that day's date text.
  UIManager::RewardExhibitionCount(2);
  const std::string today = UIManager::CurrDateTime();
  EXPECT_EQ(engine::PlayerPrefs::GetString("CURRDATATIME"), today);
  EXPECT_EQ(UIManager::RewardExhibitionCount(), 2);
  engine::Clock::Advance(24LL * 3600 * 1000);
  EXPECT_NE(UIManager::CurrDateTime(), today);
  EXPECT_EQ(UIManager::RewardExhibitionCount(), 0);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(today), 2);  // the old key stays
}
