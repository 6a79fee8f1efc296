/*
 * Pins down what each reporting method of the Facebook analytics sink sends to the SDK. Table()
 * pairs one call with the event name, parameters and value to sum it must produce, and both tests
 * run through that same table. The first runs it with the SDK up and compares the newest logged
 * event after each call; the second runs it with the SDK down, starts the SDK afterwards and
 * expects an empty log. A new sink method needs a row here, and the two totals in the first test
 * move with it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/Sdk/Facebook.h"
#include "engine/Sdk/SdkLog.h"
#include "game/ads_analytics/analytics/FaceBookEvent.h"
#include "support/SdkHarness.h"

using engine::sdk::Facebook;
using Params = Facebook::Params;

namespace {

// One expected outcome: the call to make on the sink, and the event it must leave in the SDK's
// log.
struct Row {
  // Label for the failure trace only. Overloads of one method are told apart by their argument
  // count, as in "LogRewardedAd/2" and "LogRewardedAd/1".
  const char* operation;
  std::function<void(FaceBookEvent&)> call;
  const char* name;  // null: nothing is logged
  // Two kinds of "no parameters" are kept apart: nullopt means the event was logged without a
  // dictionary, an empty Params means it was logged with an empty one. Rows with a null name never
  // have this field compared.
  std::optional<Params> params;
  // An empty optional means the event carries no value to sum, which is not the same as a sum of
  // 0.
  std::optional<float> sum;
};

// Makes the text a std::string before it becomes a parameter value. A bare literal is a const
// char*, which can convert to bool, so the helper keeps the intended type explicit.
std::string S(const char* text) { return text; }

// The sink's whole event table, in the interface's order. Parameters are typed: an int is a
// 32-bit integer, a bool a boolean, a std::string text.
std::vector<Row> Table() {
  const std::optional<float> one = 1.0f;
  const std::optional<float> none;
  // Copied into a row, this gives an optional that holds an empty dictionary, so it does not
  // compare equal to nullopt.
  const Params empty;
  // Arguments within a call differ, so a swapped pair shows up. OnTalentDrawCount(3, 44) must give
  // Talent_ID 44 and DrawCount 3, and OnPassDungeonLevel(1, 2, ...) must give periodNum 2 and
  // rowNum 1, both listed in another order than the arguments. LogReview expects the text "True",
  // while LogLevelEnd expects a real boolean. OnWeaponPowerup(3, 2) puts the first number in the
  // event name, "Weapon_3_get", and the second in the value, "enhance_2".
  return {
      {"Init", [](FaceBookEvent& e) { e.Init(); }, nullptr, std::nullopt, none},
      {"LogRewardedAd/2", [](FaceBookEvent& e) { e.LogRewardedAd("WEAPON", "AD_2_WEAPON"); },
       "EVT_REWARDEDAD_SUCCESS", Params{{"REWARDEDAD_TAG", S("WEAPON")}, {"TYPE", S("AD_2_WEAPON")}}, one},
      {"LogRewardedAd/1", [](FaceBookEvent& e) { e.LogRewardedAd("DOUBLE"); }, "EVT_REWARDEDAD_SUCCESS",
       Params{{"REWARDEDAD_TAG", S("DOUBLE")}}, one},
      {"LogInterstitialAd", [](FaceBookEvent& e) { e.LogInterstitialAd("LEVEL_END"); }, "EVT_INT_AD",
       Params{{"INT_TAG", S("LEVEL_END")}}, one},
      {"LogLevelStart", [](FaceBookEvent& e) { e.LogLevelStart(12); }, "EventLevelStart",
       Params{{"ParameterLevel", 12}}, none},
      {"LogLevelEnd", [](FaceBookEvent& e) { e.LogLevelEnd(5, true); }, "EventLevelEnd",
       Params{{"ParameterLevel", 5}, {"ParameterSuccess", true}}, none},
      {"LogFirstLogin", [](FaceBookEvent& e) { e.LogFirstLogin(); }, nullptr, std::nullopt, none},
      {"LogWeaponUse", [](FaceBookEvent& e) { e.LogWeaponUse(3); }, "EVT_WEAPON_USE",
       Params{{"WEAPON_ID", 3}}, none},
      {"LogWeaponPurchase", [](FaceBookEvent& e) { e.LogWeaponPurchase(4); }, "EVT_WEAPON_PURCHASE",
       Params{{"WEAPON_ID", 4}}, none},
      {"LogReview", [](FaceBookEvent& e) { e.LogReview(5, true); }, "EVT_REVIEW_GAME",
       Params{{"LEVEL", 5}, {"GO_AHEADID", S("True")}}, none},
      {"LogSlotMachineOpen", [](FaceBookEvent& e) { e.LogSlotMachineOpen(); }, "EVT_SLOTMACHINE_OPEN", empty,
       none},
      {"LogSlotMachineAdRequest", [](FaceBookEvent& e) { e.LogSlotMachineAdRequest(); },
       "LogSlotMachineAdRequest", empty, none},
      {"LogRewardBoxOpen", [](FaceBookEvent& e) { e.LogRewardBoxOpen(); }, "EVT_REWARDBOX_OPEN", empty, none},
      {"LogBannerShow", [](FaceBookEvent& e) { e.LogBannerShow(); }, "EVT_SHOW_BANNER", empty, none},
      {"LogRewardBoxAdRequest", [](FaceBookEvent& e) { e.LogRewardBoxAdRequest(); }, "EVT_REWARDBOX_REQUEST",
       empty, none},
      {"LogAd2Weapon", [](FaceBookEvent& e) { e.LogAd2Weapon(7, 2, 5); }, "EVT_AD_2_WEAPON",
       Params{{"WEAPONID", 7}, {"CURR", 2}, {"TOTAL", 5}}, none},
      {"LogUnlockCS", [](FaceBookEvent& e) { e.LogUnlockCS(); }, "EVT_UNLOCK_CS", empty, none},
      {"LogCSLevelEnter", [](FaceBookEvent& e) { e.LogCSLevelEnter(8); }, "EVT_CS_LEVEL_ENTER_",
       Params{{"level", 8}}, none},
      {"LogCSLevelWin", [](FaceBookEvent& e) { e.LogCSLevelWin(9); }, "EVT_CS_LEVEL_WIN_",
       Params{{"level", 9}}, none},
      {"LogCSLevelFail", [](FaceBookEvent& e) { e.LogCSLevelFail(10); }, "EVT_CS_LEVEL_FAIL_",
       Params{{"level", 10}}, none},
      {"OnMateFunctionUnlock", [](FaceBookEvent& e) { e.OnMateFunctionUnlock(); }, "EVT_MATE_FUNCTION_UNLOCK",
       empty, none},
      {"OnEnterMatePanel", [](FaceBookEvent& e) { e.OnEnterMatePanel(); }, "EVT_ENTER_MATE_PANEL", empty,
       none},
      {"OnMateUnlock", [](FaceBookEvent& e) { e.OnMateUnlock(11); }, "EVT_MATE_UNLOCK",
       Params{{"MATE_ID", 11}}, none},
      {"OnMateEquiped", [](FaceBookEvent& e) { e.OnMateEquiped(12); }, "EVT_MATE_EQUIPED",
       Params{{"MATE_ID", 12}}, none},
      {"OnTalentDrawCount", [](FaceBookEvent& e) { e.OnTalentDrawCount(3, 44); }, "EVT_TALENT_DRAWCOUNT",
       Params{{"Talent_ID", 44}, {"DrawCount", 3}}, none},
      {"OnFirstOpenTalentEnoughPoint", [](FaceBookEvent& e) { e.OnFirstOpenTalentEnoughPoint(); },
       "EVT_FIRST_OPEN_TALENT_ENOUGH_POINT", std::nullopt, none},
      {"OnEnterDungeon", [](FaceBookEvent& e) { e.OnEnterDungeon("map", 6); }, "EVT_ENTER_DUNGEON",
       Params{{"periodNum", 6}, {"EnterMethod", S("map")}}, one},
      {"OnEnterTalent", [](FaceBookEvent& e) { e.OnEnterTalent(15); }, "EVT_ENTER_TALENT",
       Params{{"point", 15}}, none},
      {"OnLottery10Unlock", [](FaceBookEvent& e) { e.OnLottery10Unlock(); }, "EVT_LOTTERY10_UNLOCK", empty,
       none},
      {"OnEnterLottery10", [](FaceBookEvent& e) { e.OnEnterLottery10(16); }, "EVT_ENTER_LOTTERY10",
       Params{{"level", 16}}, none},
      {"OnLottery3", [](FaceBookEvent& e) { e.OnLottery3(); }, "EVT_LOTTERY_3", empty, none},
      {"OnLottery10", [](FaceBookEvent& e) { e.OnLottery10(); }, "EVT_LOTTERY_10", empty, none},
      {"OnLottery", [](FaceBookEvent& e) { e.OnLottery(); }, "EVT_LOTTERY_ALL", empty, none},
      {"OnUnLockRank", [](FaceBookEvent& e) { e.OnUnLockRank(); }, "EVT_RANKING_UNLOCK", empty, none},
      {"OnEnterRankingPanel", [](FaceBookEvent& e) { e.OnEnterRankingPanel(); }, "EVT_ENTER_RANKING_PANEL",
       empty, none},
      {"OnRankingSuccess", [](FaceBookEvent& e) { e.OnRankingSuccess(2, 17); }, "EVT_RANKING_SUCCESS",
       Params{{"RankingRound", 2}, {"RankingLv", 17}}, one},
      {"OnEnterRankLevel", [](FaceBookEvent& e) { e.OnEnterRankLevel(3, 18); }, "EVT_RANK_LEVEL",
       Params{{"RankingRound", 3}, {"RankingLv", 18}}, one},
      {"OnPopAddPowerPanel", [](FaceBookEvent& e) { e.OnPopAddPowerPanel(); }, "EVT_POP_ADDPOWER_PANEL",
       empty, none},
      {"OnClickTop50Btn", [](FaceBookEvent& e) { e.OnClickTop50Btn(); }, "EVT_CLICK_TOP50_BTN", empty, none},
      {"OnClickRankingReset", [](FaceBookEvent& e) { e.OnClickRankingReset(); }, "EVT_CLICK_RANKING_RESET",
       empty, none},
      {"OnClickRankingResetConfirm", [](FaceBookEvent& e) { e.OnClickRankingResetConfirm(); },
       "EVT_CLICK__RESET_CONFIRM", empty, none},
      {"OnCurRankRoundComplete", [](FaceBookEvent& e) { e.OnCurRankRoundComplete(4, 90); },
       "EVT_RANK_ROUND_COMPLETE", Params{{"ConsumeTime", 90}, {"RankingRound", 4}}, one},
      {"OnPassDungeonLevel", [](FaceBookEvent& e) { e.OnPassDungeonLevel(1, 2, 3, 4, 5, 6, 7); },
       "EVT_PASS_DUNGEON_LEVEL",
       Params{{"periodNum", 2},
              {"rowNum", 1},
              {"sinperCount", 3},
              {"shootgunCount", 4},
              {"sinperBulletCount", 5},
              {"shootgunBulletCount", 6},
              {"playAdCount", 7}},
       none},
      {"OnFailDungeonLevel", [](FaceBookEvent& e) { e.OnFailDungeonLevel(1, 2, 3, 4, 5); },
       "EVT_FAIL_DUNGEON_LEVEL",
       Params{{"periodNum", 1},
              {"infoID", 2},
              {"levelID", 3},
              {"sinperLeftBulletCount", 4},
              {"shootgunLeftBulletCount", 5}},
       none},
      {"OnClickDungeonGrid", [](FaceBookEvent& e) { e.OnClickDungeonGrid(1, 2, 3, 4); },
       "EVT_CLICK_DUNGEON_GRID", Params{{"periodNum", 1}, {"rowNum", 2}, {"infoID", 3}, {"kindType", 4}},
       one},
      {"OnResultDungeonLevel", [](FaceBookEvent& e) { e.OnResultDungeonLevel(21, "win", 6); },
       "EVT_RESULT_DUNGEON_LEVEL", Params{{"levelID", 21}, {"result", S("win")}, {"bulletCostCount", 6}},
       one},
      {"LogUnlimitPowerLevelEnter", [](FaceBookEvent& e) { e.LogUnlimitPowerLevelEnter(22); },
       "EVT_UNLIMIT_POWER_ENTER_", Params{{"level", 22}}, none},
      {"LogUnlimitPowerLevelWin", [](FaceBookEvent& e) { e.LogUnlimitPowerLevelWin(23); },
       "EVT_UNLIMIT_POWER_LV_WIN_", Params{{"level", 23}}, none},
      {"OnWeaponPowerup", [](FaceBookEvent& e) { e.OnWeaponPowerup(3, 2); }, "Weapon_3_get",
       Params{{"parameter", S("enhance_2")}}, none},
  };
}

}  // namespace

// Every operation logs its event with the exact name, parameters in order and with their
// types, and value to sum; an empty dictionary stays distinct from none.
TEST(FaceBookEvent, EventTableMatchesTheLoggedAppEvents) {
  testsupport::SdkHarness sdk;
  // Without a running SDK the sink drops its reports, so this has to be set before the first row
  // is called.
  Facebook::GetScript().initialisedAtStart = true;
  FaceBookEvent sink;
  const auto table = Table();
  // Changes together with the table; stopping here keeps a miscounted table from being reported as
  // sink failures.
  ASSERT_EQ(table.size(), 49u);
  for (const Row& row : table) {
    SCOPED_TRACE(row.operation);
    // The log grows from row to row, so each row is judged by how much it adds, not by the total.
    const std::size_t before = Facebook::LoggedEvents().size();
    row.call(sink);
    const auto& events = Facebook::LoggedEvents();
    if (!row.name) {
      // A row without a name must leave the log as it was; there is no new event to look at, so
      // the remaining checks are skipped.
      EXPECT_EQ(events.size(), before);
      continue;
    }
    // Exactly one new event per call. The assertion ends the test on failure, because back() would
    // otherwise read an earlier row's event or an empty list.
    ASSERT_EQ(events.size(), before + 1);
    const Facebook::AppEvent& e = events.back();
    EXPECT_EQ(e.name, row.name);
    // Compares the optionals themselves, so a missing sum and a sum of 1 differ.
    EXPECT_EQ(e.valueToSum, row.sum);
    // Presence is checked on its own first, which is what separates no dictionary from an empty
    // one.
    EXPECT_EQ(e.parameters.has_value(), row.params.has_value());
    // Both sides must hold a value before they are dereferenced; a mismatch has already been
    // reported above.
    if (e.parameters && row.params) {
      EXPECT_EQ(*e.parameters, *row.params);
    }
  }
  // 49 rows less the two that log nothing, Init and LogFirstLogin, leaves 47 calls. This counts
  // the SDK's call record, separately from the event list used in the loop.
  EXPECT_EQ(engine::sdk::SdkLog::Count("Facebook", "LogAppEvent"), 47);
}

// Reports made while the SDK is not up are dropped, not queued.
TEST(FaceBookEvent, ReportsBeforeTheSdkIsUpAreDropped) {
  testsupport::SdkHarness sdk;
  FaceBookEvent sink;
  // No SDK start is scripted here, unlike in the first test, so the whole table is reported too
  // early.
  for (const Row& row : Table()) row.call(sink);
  Facebook::GetScript().initDelay = 0;
  // Started only after the reports, so that anything the sink or the SDK had held back would get
  // its chance to be sent.
  Facebook::Init(nullptr, nullptr);
  sdk.Frames(2);
  // Proves that the start really finished; an empty log would mean nothing if the SDK were still
  // down.
  ASSERT_TRUE(Facebook::IsInitialized());
  EXPECT_TRUE(Facebook::LoggedEvents().empty());
}
