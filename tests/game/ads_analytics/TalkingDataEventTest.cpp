/*
 * Checks the analytics events by reading back what the TalkingData SDK recorded, and the account
 * that Init creates. The first test calls one report at a time and compares the full list of
 * events. The second runs Init without and then with a stored group, then plays a won round
 * through PlayerProxy and expects the account's level to change. Account, preferences and player
 * are global state, so the steps reset what they depend on.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Sdk/SdkLog.h"
#include "engine/Sdk/TalkingData.h"
#include "engine/Storage/PlayerPrefs.h"
#include "game/ads_analytics/ads_server/GMS.h"
#include "game/ads_analytics/analytics/TalkingDataEvent.h"
#include "game/core/Startup/Global.h"
#include "game/core/KT/Util/AsyncTask.h"
#include "game/core/kelvo/ContrastTest.h"
#include "game/data/Player.h"
#include "game/data/PlayerProxy.h"
#include "support/SdkHarness.h"
#include "support/TestWorld.h"

using engine::sdk::TalkingData;
using KT::Data::PlayerProxy;

namespace {
// Flattens each event to id|key=value|key=value, so one string comparison covers the id, the
// parameters and their order.
std::vector<std::string> Logged() {
  std::vector<std::string> out;
  for (const auto& e : TalkingData::LoggedEvents()) {
    std::string line = e.id;
    for (const auto& [k, v] : e.parameters) line += "|" + k + "=" + v;
    out.push_back(line);
  }
  return out;
}
}  // namespace

// Every value is text, reports without data send "default" = "0", and some reports log a
// second event named after their argument.
TEST(TalkingDataEvent, EventsCarryTextValues) {
  struct Case {
    const char* operation;
    std::function<void(TalkingDataEvent&)> call;
    std::vector<std::string> logged;
  };
  // Booleans are expected as True or False. With one argument, LogRewardedAd puts it in both
  // REWARDEDAD_TAG and TYPE; with two, the first is the tag, while the second is the type and
  // names the follow-up event, so FAILURE and REVIVE give EVT_RWD_REVIVE.
  const std::vector<Case> cases = {
      {"LogLevelStart",
       [](TalkingDataEvent& e) { e.LogLevelStart(12); },
       {"EventLevelStart|Level=12", "lvl_12_enter|default=0"}},
      {"LogLevelEnd",
       [](TalkingDataEvent& e) { e.LogLevelEnd(12, false); },
       {"EventLevelEnd|Level=12|Success=False"}},
      {"LogRewardedAd/1",
       [](TalkingDataEvent& e) { e.LogRewardedAd("DOUBLE"); },
       {"EVT_REWARDEDAD_SUCCESS|REWARDEDAD_TAG=DOUBLE|TYPE=DOUBLE", "EVT_RWD_DOUBLE|default=0"}},
      {"LogRewardedAd/2",
       [](TalkingDataEvent& e) { e.LogRewardedAd("FAILURE", "REVIVE"); },
       {"EVT_REWARDEDAD_SUCCESS|REWARDEDAD_TAG=FAILURE|TYPE=REVIVE", "EVT_RWD_REVIVE|default=0"}},
      {"LogInterstitialAd",
       [](TalkingDataEvent& e) { e.LogInterstitialAd("LEVEL_END"); },
       {"EVT_INT_AD|INT_TAG=LEVEL_END", "EVT_INT_LEVEL_END|default=0"}},
      {"LogFirstLogin", [](TalkingDataEvent& e) { e.LogFirstLogin(); }, {"FIRST_LOGIN|default=0"}},
      {"LogBannerShow", [](TalkingDataEvent& e) { e.LogBannerShow(); }, {"EVT_SHOW_BANNER|default=0"}},
      {"LogReview",
       [](TalkingDataEvent& e) { e.LogReview(5, true); },
       {"EVT_REVIEW_GAME|LEVEL=5|GO_AHEADID=True"}},
      {"LogAd2Weapon",
       [](TalkingDataEvent& e) { e.LogAd2Weapon(7, 2, 5); },
       {"EVT_AD_2_WEAPON|WEAPONID=7|CURR=2|TOTAL=5"}},
      {"OnCurRankRoundComplete",
       [](TalkingDataEvent& e) { e.OnCurRankRoundComplete(4, 90); },
       {"EVT_RANK_ROUND_COMPLETE|ConsumeTime=90|RankingRound=4"}},
      {"OnWeaponPowerup",
       [](TalkingDataEvent& e) { e.OnWeaponPowerup(3, 2); },
       {"Weapon_3_get|parameter=enhance_2"}},
      {"OnWatchLevelItemAD",
       [](TalkingDataEvent& e) { e.OnWatchLevelItemAD(9, 30); },
       {"EVT_WATCH_LEVEL_ITEM_AD_9|levelID=30"}},
  };
  TalkingDataEvent sink;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operation);
    // Made anew for each row, because the whole event list is compared and events left from an
    // earlier row would break the match.
    testsupport::SdkHarness sdk;
    c.call(sink);
    EXPECT_EQ(Logged(), c.logged);
  }
}

// Init starts the SDK on the client's country as channel, makes the anonymous account of
// the device with the A/B group as game server, and from then on an improved medal reports
// the highest level to that account.
TEST(TalkingDataEvent, InitMakesTheAccountTheBattleRecordsReportTo) {
  testsupport::TestWorld world;
  testsupport::SdkHarness sdk;
  // Set before Init, since the account is expected to take this id as its own.
  TalkingData::SetDeviceId("device-7");
  // The pass without a group has to come first: the second pass stores group 2 in the preferences,
  // and nothing here removes it again.
  for (const bool grouped : {false, true}) {
    SCOPED_TRACE(grouped ? "stored group" : "no group");
    // Cleared so that a non-null account afterwards must come from this pass's Init and not from
    // the one before.
    Global::account() = nullptr;
    if (grouped) engine::PlayerPrefs::SetInt(kelvo::ContrastTest::CONTRAST_TEST_KEY(), 2);
    engine::PlayerPrefs::SetString(kelvo::GMS::GEO_KEY, "DE");
    TalkingDataEvent().Init();
    EXPECT_EQ(TalkingData::GetChannelId(), "DE");
    ASSERT_NE(Global::account(), nullptr);
    EXPECT_EQ(Global::account()->GetAccountId(), "device-7");
    EXPECT_EQ(Global::account()->GetAccountType(), TalkingData::ACCOUNT_TYPE_ANONYMOUS);
    // Without a stored group the game server is the text 0.
    EXPECT_EQ(Global::account()->GetGameServer(), grouped ? "2" : "0");
  }
  // The application id goes to the SDK, never into its record.
  const auto starts = engine::sdk::SdkLog::Calls("TalkingData", "Start");
  ASSERT_FALSE(starts.empty());
  EXPECT_EQ(starts.back().args.front(), "***");

  // Drops a player left over from earlier code, so the levels and medals below start from a new
  // instance.
  if (kelvo::Player::HasInstance()) kelvo::Player::Instance().Destroy();
  kelvo::Player& player = kelvo::Player::Instance();
  player.SetMaxlevel(9);
  player.SetLevelMedal(std::vector<kelvo::MedalData>{kelvo::MedalData{4, 2}});
  PlayerProxy proxy;
  proxy.create(1, 100, 100, 100, 4, static_cast<std::int32_t>(proxy.curHand()), 1);
  // This is a copy, so the win and the Gold phase take effect only once it is passed back through
  // shootParam(end), which must happen before changeParam.
  auto end = proxy.shootParam();
  end.winLose = KT::Data::WinOrLose::Win;
  end.phase = KT::Data::ShootPhase::Gold;
  proxy.shootParam(end);
  proxy.changeParam();
  // The level may be reported from a queued task, so the account is read only after the queue has
  // drained.
  KT::Util::AsyncTask::Instance().WaitUntilIdle();
  // The 9 is the maximum level set on the player, not the 4 used in the medal record and in
  // create.
  EXPECT_EQ(Global::account()->GetLevel(), 9);

  // The report hook and the account are static and would outlive this test, so both are cleared
  // before the player is destroyed.
  PlayerProxy::accountLevelReport() = nullptr;
  Global::account() = nullptr;
  kelvo::Player::Instance().Destroy();
}
