/*
 * Follows reports from the GMSExt functions through the sinks in the GMS object's
 * netWorkEventArray to what Facebook lists as logged. One test lets GMS::Init fill that array;
 * others push their own sinks, which record the call or throw, to see which operation was used and
 * whether delivery goes on. The tests share GMS::instance(), so they rely on the fixture's world
 * and SDK harness to begin with no sinks and no logged events.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Sdk/Facebook.h"
#include "game/ads_analytics/ads_server/GMS.h"
#include "game/ads_analytics/analytics/EventText.h"
#include "game/ads_analytics/analytics/FaceBookEvent.h"
#include "game/ads_analytics/analytics/GMSExt.h"
#include "game/core/KT/Util/AsyncTask.h"
#include "game/data/Player.h"
#include "game/data/PlayerProxy.h"
#include "support/LogCapture.h"
#include "support/SdkHarness.h"
#include "support/TestWorld.h"

using engine::sdk::Facebook;
using kelvo::GMS;
using kelvo::GMSExt;
using kelvo::InterstitialAdType;
using kelvo::RewardedAdType;
using Params = Facebook::Params;
using kelvo::event_text::Join;

namespace {

// Records what reaches it (as the Facebook sink would log it, plus the operation used).
struct RecordingSink : FaceBookEvent {
  // Not owned: the test's vector has to outlive every report made to this sink.
  std::vector<std::string>* seen;
  explicit RecordingSink(std::vector<std::string>* s) : seen(s) {}
  void LogRewardedAd(const std::string& tag, const std::string& type) override {
    seen->push_back(Join("LogRewardedAd(", tag, ",", type, ")"));
  }
  // Recorded in a different shape from the two-argument overload, "LogRewardedAd(T)" against
  // "LogRewardedAd(T,BAG)", so a report sent through the wrong one fails the comparison.
  void LogRewardedAd(const std::string& tag) override { seen->push_back(Join("LogRewardedAd(", tag, ")")); }
  void LogInterstitialAd(const std::string& type) override {
    seen->push_back(Join("LogInterstitialAd(", type, ")"));
  }
  void LogLevelStart(std::int32_t levelId) override { seen->push_back(Join("LogLevelStart(", levelId, ")")); }
};

// Its exception text has to turn up in the logged error, which ties that log line to this sink.
struct ThrowingSink : FaceBookEvent {
  void LogLevelStart(std::int32_t) override { throw std::runtime_error("sink broke"); }
};

// Gives a text parameter the string kind; a bare literal is a pointer, which also converts to
// bool, and bool is a valid parameter value here.
std::string S(const char* text) { return text; }

class GMSExtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here makes gtest skip the test body, so no test runs in a world that did not
    // start.
    ASSERT_TRUE(world.Started());
    Facebook::GetScript().initialisedAtStart = true;
  }
  void TearDown() override {
    // Background tasks finish first, so that none is still running while the Player is destroyed.
    KT::Util::AsyncTask::Instance().WaitUntilIdle();
    if (kelvo::Player::HasInstance()) kelvo::Player::Instance().Destroy();
  }
  // Members are destroyed after TearDown and in reverse order, so the world is still up for the
  // cleanup above and outlasts the harness.
  testsupport::TestWorld world;
  testsupport::SdkHarness sdk;
};

}  // namespace

// The client's Init registers one Facebook sink; each of the eight reports, with the values
// the game passes, reaches it once and comes out as the social SDK's typed app event.
TEST_F(GMSExtTest, EightReportsReachTheRegisteredSinkAsAppEvents) {
  GMS* gms = GMS::instance();
  gms->Init();
  // The second Init must not add another sink, or every report below would be logged twice.
  gms->Init();
  ASSERT_EQ(gms->netWorkEventArray.size(), 1u);
  EXPECT_NE(dynamic_cast<FaceBookEvent*>(gms->netWorkEventArray[0].get()), nullptr);

  // The level entry passes the level being entered, the battle data source its win/lose.
  KT::Data::PlayerProxy proxy;
  // The 7 comes back as choosenFieldID and is the ParameterLevel the rows below expect.
  proxy.create(1, 100, 100, 100, 7, static_cast<std::int32_t>(proxy.curHand()), 1);
  // This is a copy, so the changed winLose only counts once it is written back through the setter.
  auto end = proxy.shootParam();
  end.winLose = KT::Data::WinOrLose::Win;
  proxy.shootParam(end);
  const std::int32_t level = proxy.param().choosenFieldID;
  const bool won = proxy.shootParam().winLose == KT::Data::WinOrLose::Win;

  struct Report {
    const char* what;
    std::function<void()> call;
    const char* name;  // null: no app event
    std::optional<Params> params;
    std::optional<float> sum;
  };
  // Both ad reports, rewarded and interstitial, carry a value to sum of 1; the other reports carry
  // none.
  const std::optional<float> one = 1.0f;
  // Kinds matter as well as values: the level end's success is the bool true, but the review's
  // answer is the text "False". The tag constant for failure bullets goes out as "FAILURE", and
  // the power-up of weapon 305 to 3 puts the id in the event name and "enhance_3" in the
  // parameter.
  const std::vector<Report> reports = {
      {"first login", [&] { GMSExt::LogFirstLogin(gms); }, nullptr, std::nullopt, std::nullopt},
      {"level start", [&] { GMSExt::LogLevelStart(gms, level); }, "EventLevelStart",
       Params{{"ParameterLevel", 7}}, std::nullopt},
      {"level end", [&] { GMSExt::LogLevelEnd(gms, level, won); }, "EventLevelEnd",
       Params{{"ParameterLevel", 7}, {"ParameterSuccess", true}}, std::nullopt},
      {"review later", [&] { GMSExt::LogReview(gms, level, false); }, "EVT_REVIEW_GAME",
       Params{{"LEVEL", 7}, {"GO_AHEADID", S("False")}}, std::nullopt},
      {"settlement timer",
       [&] {
         GMSExt::LogRewardedAd(gms, GMSExt::REWARDEDAD_TAG_DOUBLE, RewardedAdType::CHAPTER_CD_PARACHUTE);
       },
       "EVT_REWARDEDAD_SUCCESS", Params{{"REWARDEDAD_TAG", S("DOUBLE")}, {"TYPE", S("CHAPTER_CD_PARACHUTE")}},
       one},
      {"ammunition",
       [&] { GMSExt::LogRewardedAd(gms, GMSExt::REWARDEDAD_TAG_FAILURE_BULLETS, RewardedAdType::REVIVE); },
       "EVT_REWARDEDAD_SUCCESS", Params{{"REWARDEDAD_TAG", S("FAILURE")}, {"TYPE", S("REVIVE")}}, one},
      {"ad to weapon", [&] { GMSExt::LogAd2Weapon(gms, 305, 2, 5); }, "EVT_AD_2_WEAPON",
       Params{{"WEAPONID", 305}, {"CURR", 2}, {"TOTAL", 5}}, std::nullopt},
      {"strengthen ad", [&] { GMSExt::LogRewardedAd(gms, "WeaponUpAD", RewardedAdType::WeaponUpAD); },
       "EVT_REWARDEDAD_SUCCESS", Params{{"REWARDEDAD_TAG", S("WeaponUpAD")}, {"TYPE", S("WeaponUpAD")}}, one},
      {"power-up", [&] { GMSExt::OnWeaponPowerup(gms, 305, 3); }, "Weapon_305_get",
       Params{{"parameter", S("enhance_3")}}, std::nullopt},
      {"level-end interstitial", [&] { GMSExt::LogInterstitialAd(gms, InterstitialAdType::LEVEL_END); },
       "EVT_INT_AD", Params{{"INT_TAG", S("LEVEL_END")}}, one},
      {"roller interstitial", [&] { GMSExt::LogInterstitialAd(gms, InterstitialAdType::ROLLER); },
       "EVT_INT_AD", Params{{"INT_TAG", S("ROLLER")}}, one},
  };
  for (const Report& r : reports) {
    SCOPED_TRACE(r.what);
    // Events pile up over the rows because one harness serves the whole test, so each row checks
    // growth: by one, or by zero for the first login.
    const std::size_t before = Facebook::LoggedEvents().size();
    r.call();
    const auto& events = Facebook::LoggedEvents();
    // Fatal on a wrong count, since back() on an empty list is undefined.
    ASSERT_EQ(events.size(), before + (r.name ? 1 : 0));
    if (!r.name) continue;
    EXPECT_EQ(events.back().name, r.name);
    EXPECT_EQ(events.back().parameters, r.params);
    EXPECT_EQ(events.back().valueToSum, r.sum);
  }
}

// Placements go out by enumerator name exactly as spelled, always through the two-argument
// rewarded report; a value without a name goes out in decimal.
TEST_F(GMSExtTest, PlacementsGoOutByEnumeratorName) {
  std::vector<std::string> seen;
  GMS* gms = GMS::instance();
  gms->netWorkEventArray.push_back(std::make_unique<RecordingSink>(&seen));
  // Listed in the enum's numeric order, because the loop casts the index to the type: 0 is
  // REWARD_BOX and 13 is WeaponUpAD. A new enumerator needs its name here and a higher loop bound.
  const char* rewarded[] = {"REWARD_BOX",    "SLOT_MACHINE", "AD_2_WEAPON",
                            "BAG",           "STORE",        "CHAPTER_CD_PARACHUTE",
                            "REVIVE",        "HP",           "UnlimitFirePower",
                            "DungeonBullet", "Lottry10AD",   "Lottry3AD",
                            "Ranking_Power", "WeaponUpAD"};
  for (int i = 0; i < 14; ++i) {
    seen.clear();
    GMSExt::LogRewardedAd(gms, "T", static_cast<RewardedAdType>(i));
    EXPECT_EQ(seen, std::vector<std::string>{Join("LogRewardedAd(T,", rewarded[i], ")")});
  }
  const char* interstitial[] = {"ROLLER", "IN_BATTLE", "LEVEL_END", "APP_FOUCS"};
  for (int i = 0; i < 4; ++i) {
    seen.clear();
    GMSExt::LogInterstitialAd(gms, static_cast<InterstitialAdType>(i));
    EXPECT_EQ(seen, std::vector<std::string>{Join("LogInterstitialAd(", interstitial[i], ")")});
  }
  // 14 is one past the last named value.
  EXPECT_EQ(kelvo::ToName(static_cast<RewardedAdType>(14)), "14");
}

// A sink that throws is logged; the sinks after it still get the report.
TEST_F(GMSExtTest, ThrowingSinkDoesNotStopTheOthers) {
  std::vector<std::string> seen;
  GMS* gms = GMS::instance();
  // Order matters: the throwing sink sits at index 0, which the expected log text names, and both
  // working sinks come after it.
  gms->netWorkEventArray.push_back(std::make_unique<ThrowingSink>());
  gms->netWorkEventArray.push_back(std::make_unique<RecordingSink>(&seen));
  gms->netWorkEventArray.push_back(std::make_unique<FaceBookEvent>());
  testsupport::LogCapture log;
  GMSExt::LogLevelStart(gms, 4);
  EXPECT_EQ(seen, std::vector<std::string>{"LogLevelStart(4)"});
  // The real sink, last in the list, shows that delivery reached the end.
  ASSERT_EQ(Facebook::LoggedEvents().size(), 1u);
  EXPECT_EQ(Facebook::LoggedEvents()[0].name, "EventLevelStart");
  EXPECT_EQ(log.Count(engine::LogType::Error, "sink 0 failed in LogLevelStart (sink broke)"), 1)
      << log.Text();
}

// Before the client's Init (or without a client) there is no sink to report to.
TEST_F(GMSExtTest, NoSinkListReportsNothing) {
  // A null client is accepted; the next call has a client whose sink array is still empty.
  GMSExt::LogLevelStart(nullptr, 3);
  GMSExt::LogLevelEnd(GMS::instance(), 3, true);
  EXPECT_TRUE(Facebook::LoggedEvents().empty());
}
