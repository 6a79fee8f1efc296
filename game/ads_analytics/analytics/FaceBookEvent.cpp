/*
 * Maps each game report to one app event of the social SDK, with a fixed name except for weapon
 * power-ups. The methods only choose the name, the parameters and whether a value is summed; the
 * Log overloads bring these into one form, and the first of them checks the SDK and sends. No
 * state is shared between reports, so their order does not matter here.
 */
#include "game/ads_analytics/analytics/FaceBookEvent.h"

#include <optional>
#include <utility>

#include "engine/Sdk/Facebook.h"
#include "game/ads_analytics/analytics/EventText.h"

namespace {

using Facebook = engine::sdk::Facebook;
using Params = Facebook::Params;
using kelvo::event_text::Join;

// With 1 per event, the service's sum for an event equals the number of times it was logged.
constexpr float SUM = 1.0f;

// Logs the event when the SDK is up; `params` absent means no dictionary at all, an empty
// list a dictionary without entries.
void Log(const char* name, std::optional<float> valueToSum, std::optional<Params> params) {
  // The one gate for all events: the other two overloads end here, so no reporting method needs a
  // check of its own. Nothing is queued for later.
  if (!Facebook::IsInitialized()) return;
  Facebook::LogAppEvent(name, valueToSum, std::move(params));
}

// For events without parameters. It passes an empty dictionary, not an absent one; a caller that
// wants none has to use the three-argument form with std::nullopt.
void Log(const char* name, std::optional<float> valueToSum = std::nullopt) {
  Log(name, valueToSum, Params{});
}

// Takes the parameters second, so that callers can write them as a braced list right after the
// name. The sum is left out unless a caller adds SUM.
void Log(const char* name, Params params, std::optional<float> valueToSum = std::nullopt) {
  Log(name, valueToSum, std::optional<Params>(std::move(params)));
}

}  // namespace

// Nothing to prepare: readiness is asked of the SDK at every report.
void FaceBookEvent::Init() {}

// Shares its event name with the overload below, so both kinds are counted together; only this one
// adds TYPE.
void FaceBookEvent::LogRewardedAd(const std::string& tag, const std::string& type) {
  Log("EVT_REWARDEDAD_SUCCESS", {{"REWARDEDAD_TAG", tag}, {"TYPE", type}}, SUM);
}

void FaceBookEvent::LogRewardedAd(const std::string& tag) {
  Log("EVT_REWARDEDAD_SUCCESS", {{"REWARDEDAD_TAG", tag}}, SUM);
}

// The type is sent under "INT_TAG", unlike the rewarded event, where "TYPE" is a second parameter
// beside the tag.
void FaceBookEvent::LogInterstitialAd(const std::string& type) {
  Log("EVT_INT_AD", {{"INT_TAG", type}}, SUM);
}

void FaceBookEvent::LogLevelStart(std::int32_t levelId) {
  Log("EventLevelStart", {{"ParameterLevel", levelId}});
}

// The flag stays a boolean here, while LogReview sends its flag as text.
void FaceBookEvent::LogLevelEnd(std::int32_t levelId, bool success) {
  Log("EventLevelEnd", {{"ParameterLevel", levelId}, {"ParameterSuccess", success}});
}

// Only asks whether the SDK is up; the first login is not an app event of this service.
void FaceBookEvent::LogFirstLogin() { (void)Facebook::IsInitialized(); }

void FaceBookEvent::LogWeaponUse(std::int32_t weaponId) { Log("EVT_WEAPON_USE", {{"WEAPON_ID", weaponId}}); }

void FaceBookEvent::LogWeaponPurchase(std::int32_t weaponId) {
  Log("EVT_WEAPON_PURCHASE", {{"WEAPON_ID", weaponId}});
}

// The flag goes out as the text "True" or "False"; the explicit std::string makes the value text
// instead of a bare character pointer.
void FaceBookEvent::LogReview(std::int32_t level, bool goahead) {
  Log("EVT_REVIEW_GAME",
      {{"LEVEL", level}, {"GO_AHEADID", std::string(kelvo::event_text::TrueFalse(goahead))}});
}

void FaceBookEvent::LogSlotMachineOpen() { Log("EVT_SLOTMACHINE_OPEN"); }
// Sent under a name without the "EVT_" prefix, so a filter on that prefix does not find it.
void FaceBookEvent::LogSlotMachineAdRequest() { Log("LogSlotMachineAdRequest"); }
void FaceBookEvent::LogRewardBoxOpen() { Log("EVT_REWARDBOX_OPEN"); }
void FaceBookEvent::LogBannerShow() { Log("EVT_SHOW_BANNER"); }
void FaceBookEvent::LogRewardBoxAdRequest() { Log("EVT_REWARDBOX_REQUEST"); }

// Both numbers are sent as received, so the caller decides whether currAdIdx counts from 0 or 1.
void FaceBookEvent::LogAd2Weapon(std::int32_t weaponId, std::int32_t currAdIdx, std::int32_t adTotal) {
  Log("EVT_AD_2_WEAPON", {{"WEAPONID", weaponId}, {"CURR", currAdIdx}, {"TOTAL", adTotal}});
}

void FaceBookEvent::LogUnlockCS() { Log("EVT_UNLOCK_CS"); }
// Despite the trailing underscore, the level is not joined to the name: all levels share one event
// and differ in the "level" parameter. The win and fail events work the same way.
void FaceBookEvent::LogCSLevelEnter(std::int32_t level) { Log("EVT_CS_LEVEL_ENTER_", {{"level", level}}); }
void FaceBookEvent::LogCSLevelWin(std::int32_t level) { Log("EVT_CS_LEVEL_WIN_", {{"level", level}}); }
void FaceBookEvent::LogCSLevelFail(std::int32_t level) { Log("EVT_CS_LEVEL_FAIL_", {{"level", level}}); }
void FaceBookEvent::OnMateFunctionUnlock() { Log("EVT_MATE_FUNCTION_UNLOCK"); }
void FaceBookEvent::OnEnterMatePanel() { Log("EVT_ENTER_MATE_PANEL"); }
void FaceBookEvent::OnMateUnlock(std::int32_t mateId) { Log("EVT_MATE_UNLOCK", {{"MATE_ID", mateId}}); }
void FaceBookEvent::OnMateEquiped(std::int32_t mateId) { Log("EVT_MATE_EQUIPED", {{"MATE_ID", mateId}}); }

// The count is the first argument and the talent id the second, the reverse of the order in the
// list below. Both are 32-bit integers, so a swapped call still compiles.
void FaceBookEvent::OnTalentDrawCount(std::int32_t count, std::int32_t talentId) {
  Log("EVT_TALENT_DRAWCOUNT", {{"Talent_ID", talentId}, {"DrawCount", count}});
}

// The only event sent with no dictionary at all; the short Log form would send an empty one.
void FaceBookEvent::OnFirstOpenTalentEnoughPoint() {
  Log("EVT_FIRST_OPEN_TALENT_ENOUGH_POINT", std::nullopt, std::nullopt);
}

void FaceBookEvent::OnEnterDungeon(const std::string& enterMethod, std::int32_t periodNum) {
  Log("EVT_ENTER_DUNGEON", {{"periodNum", periodNum}, {"EnterMethod", enterMethod}}, SUM);
}

void FaceBookEvent::OnEnterTalent(std::int32_t point) { Log("EVT_ENTER_TALENT", {{"point", point}}); }
void FaceBookEvent::OnLottery10Unlock() { Log("EVT_LOTTERY10_UNLOCK"); }
void FaceBookEvent::OnEnterLottery10(std::int32_t level) { Log("EVT_ENTER_LOTTERY10", {{"level", level}}); }
// Each of the three lottery calls sends just its own event. A ten-draw does not also send
// "EVT_LOTTERY_ALL", so a total over all draws relies on the caller reporting OnLottery as well.
void FaceBookEvent::OnLottery3() { Log("EVT_LOTTERY_3"); }
void FaceBookEvent::OnLottery10() { Log("EVT_LOTTERY_10"); }
void FaceBookEvent::OnLottery() { Log("EVT_LOTTERY_ALL"); }
void FaceBookEvent::OnUnLockRank() { Log("EVT_RANKING_UNLOCK"); }
void FaceBookEvent::OnEnterRankingPanel() { Log("EVT_ENTER_RANKING_PANEL"); }

// Round comes before level, as in OnEnterRankLevel; the two events carry the same parameters and
// differ only in name.
void FaceBookEvent::OnRankingSuccess(std::int32_t round, std::int32_t level) {
  Log("EVT_RANKING_SUCCESS", {{"RankingRound", round}, {"RankingLv", level}}, SUM);
}

void FaceBookEvent::OnEnterRankLevel(std::int32_t round, std::int32_t level) {
  Log("EVT_RANK_LEVEL", {{"RankingRound", round}, {"RankingLv", level}}, SUM);
}

void FaceBookEvent::OnPopAddPowerPanel() { Log("EVT_POP_ADDPOWER_PANEL"); }
void FaceBookEvent::OnClickTop50Btn() { Log("EVT_CLICK_TOP50_BTN"); }
void FaceBookEvent::OnClickRankingReset() { Log("EVT_CLICK_RANKING_RESET"); }
void FaceBookEvent::OnClickRankingResetConfirm() { Log("EVT_CLICK__RESET_CONFIRM"); }

// The time is passed on without conversion, so its unit is whatever the caller uses.
void FaceBookEvent::OnCurRankRoundComplete(std::int32_t round, std::int32_t consumeTime) {
  Log("EVT_RANK_ROUND_COMPLETE", {{"ConsumeTime", consumeTime}, {"RankingRound", round}}, SUM);
}

// Takes rowNum before periodNum, while the fail and grid-click reports begin with periodNum. All
// seven arguments are integers, so the compiler does not catch a mix-up.
void FaceBookEvent::OnPassDungeonLevel(std::int32_t rowNum, std::int32_t periodNum, std::int32_t sinperCount,
                                       std::int32_t shootgunCount, std::int32_t sinperBulletCount,
                                       std::int32_t shootgunBulletCount, std::int32_t playAdCount) {
  Log("EVT_PASS_DUNGEON_LEVEL", {{"periodNum", periodNum},
                                 {"rowNum", rowNum},
                                 {"sinperCount", sinperCount},
                                 {"shootgunCount", shootgunCount},
                                 {"sinperBulletCount", sinperBulletCount},
                                 {"shootgunBulletCount", shootgunBulletCount},
                                 {"playAdCount", playAdCount}});
}

// The two bullet counts are what is left, whereas the pass event above sends its counts under
// names without "Left".
void FaceBookEvent::OnFailDungeonLevel(std::int32_t periodNum, std::int32_t infoID, std::int32_t levelID,
                                       std::int32_t sinperLeftBulletCount,
                                       std::int32_t shootgunLeftBulletCount) {
  Log("EVT_FAIL_DUNGEON_LEVEL", {{"periodNum", periodNum},
                                 {"infoID", infoID},
                                 {"levelID", levelID},
                                 {"sinperLeftBulletCount", sinperLeftBulletCount},
                                 {"shootgunLeftBulletCount", shootgunLeftBulletCount}});
}

void FaceBookEvent::OnClickDungeonGrid(std::int32_t periodNum, std::int32_t rowNum, std::int32_t infoID,
                                       std::int32_t kindType) {
  Log("EVT_CLICK_DUNGEON_GRID",
      {{"periodNum", periodNum}, {"rowNum", rowNum}, {"infoID", infoID}, {"kindType", kindType}}, SUM);
}

// The result is free text, sent unchanged and not checked against a list of outcomes.
void FaceBookEvent::OnResultDungeonLevel(std::int32_t levelID, const std::string& result,
                                         std::int32_t bulletCostCount) {
  Log("EVT_RESULT_DUNGEON_LEVEL",
      {{"levelID", levelID}, {"result", result}, {"bulletCostCount", bulletCostCount}}, SUM);
}

// As with the CS levels, the level is a parameter and not part of the name.
void FaceBookEvent::LogUnlimitPowerLevelEnter(std::int32_t level) {
  Log("EVT_UNLIMIT_POWER_ENTER_", {{"level", level}});
}

void FaceBookEvent::LogUnlimitPowerLevelWin(std::int32_t level) {
  Log("EVT_UNLIMIT_POWER_LV_WIN_", {{"level", level}});
}

// Here the weapon id is part of the event name, so each weapon gets an event of its own. Weapon 7
// with count 3 logs "Weapon_7_get" with "parameter" set to "enhance_3".
void FaceBookEvent::OnWeaponPowerup(std::int32_t weaponID, std::int32_t count) {
  // Kept in a local so that the pointer from c_str() stays valid throughout the Log call.
  const std::string name = Join("Weapon_", weaponID, "_get");
  Log(name.c_str(), {{"parameter", Join("enhance_", count)}});
}
