/*
 * Runs a table of calls on a FirebaseEvent and compares the events that FirebaseAnalytics lists
 * afterwards with the text each row expects. Logged() flattens every event into one line, so a
 * single string comparison covers its name, the order of its parameters and the kind of each
 * value. The whole list is compared, so an extra, missing or reordered event fails the row, and
 * each row depends on starting with nothing logged.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/Sdk/FirebaseAnalytics.h"
#include "game/ads_analytics/analytics/FirebaseEvent.h"
#include "support/SdkHarness.h"

using engine::sdk::FirebaseAnalytics;

namespace {
// "name|p=text|q=#42" for each logged event: text values plain, integers after '#'.
std::vector<std::string> Logged() {
  std::vector<std::string> out;
  for (const auto& e : FirebaseAnalytics::LoggedEvents()) {
    std::string line = e.name;
    for (const auto& p : e.parameters) {
      line += "|" + p.name + "=";
      // Only text and 64-bit integers are handled: std::get throws on a variant holding another
      // alternative, so a parameter of a new kind ends the test with an exception instead of
      // passing as text.
      if (const auto* text = std::get_if<std::string>(&p.value)) {
        line += *text;
      } else {
        // The '#' keeps a number and its text apart: OnTalentDrawCount(3, 44) gives Talent_ID=#44,
        // while OnEnterLottery10(16) gives level=16 because that level is sent as a string.
        line += "#";
        line += std::to_string(std::get<std::int64_t>(p.value));
      }
    }
    out.push_back(line);
  }
  return out;
}
}  // namespace

// Arguments folded into names, the second event named after the argument, text versus
// integer parameters, and the argument order the names use.
TEST(FirebaseEvent, EventsNamesAndParameterKinds) {
  struct Case {
    const char* operation;
    std::function<void(FirebaseEvent&)> call;
    // Every event in the order logged; an empty list, as for Init, means the call must log
    // nothing.
    std::vector<std::string> logged;
  };
  // Number arguments within a row differ from each other so that a swap shows.
  // OnPassDungeonLevel(1, 2, ...) puts the second argument first and ends its name in _2_1, while
  // OnFailDungeonLevel(1, 2, ...) keeps the order and ends in _1_2.
  const std::vector<Case> cases = {
      {"Init", [](FirebaseEvent& e) { e.Init(); }, {}},
      {"LogLevelStart", [](FirebaseEvent& e) { e.LogLevelStart(12); }, {"L12_LV_IN"}},
      {"LogLevelEnd fail", [](FirebaseEvent& e) { e.LogLevelEnd(12, false); }, {"L12_LV_FAIL"}},
      {"LogLevelEnd win", [](FirebaseEvent& e) { e.LogLevelEnd(3, true); }, {"L3_LV_WIN"}},
      {"LogRewardedAd/2",
       [](FirebaseEvent& e) { e.LogRewardedAd("WEAPON", "AD_2_WEAPON"); },
       {"EVT_REWARDEDAD_SUCCESS|REWARDEDAD_TAG=WEAPON", "EVT_RWD_AD_2_WEAPON"}},
      {"LogRewardedAd/1",
       [](FirebaseEvent& e) { e.LogRewardedAd("DOUBLE"); },
       {"EVT_REWARDEDAD_SUCCESS", "EVT_REWARDEDAD_DOUBLE"}},
      {"LogInterstitialAd",
       [](FirebaseEvent& e) { e.LogInterstitialAd("ROLLER"); },
       {"EVT_INT_AD", "EVT_INT_ROLLER"}},
      {"LogFirstLogin", [](FirebaseEvent& e) { e.LogFirstLogin(); }, {"FIRST_LOGIN"}},
      {"LogReview", [](FirebaseEvent& e) { e.LogReview(5, true); }, {"EVT_REVIEW_GAME_5|GO_AHEAD=True"}},
      {"LogAd2Weapon", [](FirebaseEvent& e) { e.LogAd2Weapon(7, 2, 5); }, {"EVT_AD_2_WEAPON_7_2_5"}},
      {"OnMateFunctionUnlock", [](FirebaseEvent& e) { e.OnMateFunctionUnlock(); }, {"MATE_FUNCTION_UNLOCK"}},
      {"OnTalentDrawCount",
       [](FirebaseEvent& e) { e.OnTalentDrawCount(3, 44); },
       {"TALENT_DRAWCOUNT_3|Talent_ID=#44"}},
      {"OnEnterDungeon",
       [](FirebaseEvent& e) { e.OnEnterDungeon("map", 6); },
       {"ENTER_DUNGEON_6|EnterMethod=map"}},
      {"OnEnterLottery10",
       [](FirebaseEvent& e) { e.OnEnterLottery10(16); },
       {"EVT_ENTER_LOTTERY10|level=16"}},
      {"OnRankingSuccess",
       [](FirebaseEvent& e) { e.OnRankingSuccess(2, 17); },
       {"RANKING_SUCCESS_17|RankingRound=#2"}},
      {"OnCurRankRoundComplete",
       [](FirebaseEvent& e) { e.OnCurRankRoundComplete(4, 90); },
       {"EVT_RANK_ROUND_COMPLETE_4|ConsumeTime=#90"}},
      {"OnPassDungeonLevel",
       [](FirebaseEvent& e) { e.OnPassDungeonLevel(1, 2, 3, 4, 5, 6, 7); },
       {"PASS_DUNGEON_LEVEL_2_1|sinperCount=3|shootgunCount=4|sinperBulletCount=5|shootgunBulletCount=6|"
        "playAdCount=7"}},
      {"OnFailDungeonLevel",
       [](FirebaseEvent& e) { e.OnFailDungeonLevel(1, 2, 3, 4, 5); },
       {"FAIL_DUNGEON_LEVEL_1_2|levelID=3|sinperLeftBulletCount=4|shootgunLeftBulletCount=5"}},
      {"OnClickDungeonGrid",
       [](FirebaseEvent& e) { e.OnClickDungeonGrid(1, 2, 3, 4); },
       {"CLICK_DUNGEON_GRID_1_2|levelID=#3|kindType=#4"}},
      {"OnResultDungeonLevel",
       [](FirebaseEvent& e) { e.OnResultDungeonLevel(21, "win", 6); },
       {"RESULT_DUNGEON_LEVEL_21|result=win|bulletCostCount=#6"}},
      {"OnClickRankingResetConfirm",
       [](FirebaseEvent& e) { e.OnClickRankingResetConfirm(); },
       {"EVT_CLICK__RESET_CONFIRM"}},
      {"OnWeaponPowerup",
       [](FirebaseEvent& e) { e.OnWeaponPowerup(3, 2); },
       {"Weapon_3_get|parameter=enhance_2"}},
      {"OnWatchLevelItemAD",
       [](FirebaseEvent& e) { e.OnWatchLevelItemAD(9, 30); },
       {"WATCH_LEVEL_ITEMAD_9|levelID=#30"}},
  };
  FirebaseEvent sink;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operation);
    // Made anew for each row and before the call, so that events of earlier rows don't count in
    // this one's list.
    testsupport::SdkHarness sdk;
    c.call(sink);
    EXPECT_EQ(Logged(), c.logged);
  }
}
