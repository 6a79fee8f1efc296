/*
 * Turns game reports into Firebase Analytics events by choosing an event name and, for some,
 * parameters. Apart from the empty Init, the reports end in one of the three local Log overloads,
 * which pass the event straight to the SDK, so nothing is kept between calls. Names built with
 * Join carry an id, level or type, so one report produces a different event for each value.
 * Numbers travel as integer parameters through Integer or as decimal text through Text.
 */
#include "game/ads_analytics/analytics/FirebaseEvent.h"

#include <vector>

#include "engine/Sdk/FirebaseAnalytics.h"
#include "game/ads_analytics/analytics/EventText.h"

namespace {

using Firebase = engine::sdk::FirebaseAnalytics;
using Parameter = Firebase::Parameter;
using kelvo::event_text::Join;

void Log(const std::string& name) { Firebase::LogEvent(name); }
void Log(const std::string& name, const std::string& parameter, const std::string& text) {
  Firebase::LogEvent(name, parameter, text);
}
// A braced list such as {Integer("point", 5)} at the call site selects this overload: it becomes a
// vector with one Parameter, while the three-argument overload is for a single text parameter.
void Log(const std::string& name, const std::vector<Parameter>& parameters) {
  Firebase::LogEvent(name, parameters);
}

// Widens to 64 bits explicitly, so the parameter is built as an integer and not as text.
Parameter Integer(const char* name, std::int32_t value) { return {name, std::int64_t{value}}; }
// Sends the number as decimal text, so 7 arrives as "7". Swapping this for Integer changes the
// type of an already used parameter.
Parameter Text(const char* name, std::int32_t value) { return {name, std::to_string(value)}; }

}  // namespace

// The interface declares Init as pure virtual, so a body is needed even though this sink has
// nothing to set up.
void FirebaseEvent::Init() {}

// Two events for one ad: the fixed name carries the tag as a parameter, and the second name
// carries the type. Type "X" gives EVT_RWD_X.
void FirebaseEvent::LogRewardedAd(const std::string& tag, const std::string& type) {
  Log("EVT_REWARDEDAD_SUCCESS", "REWARDEDAD_TAG", tag);
  Log(Join("EVT_RWD_", type));
}

// Without a type, the tag moves into the second event's name and the fixed event has no parameter.
// Tag "HP" gives EVT_REWARDEDAD_SUCCESS and then EVT_REWARDEDAD_HP.
void FirebaseEvent::LogRewardedAd(const std::string& tag) {
  Log("EVT_REWARDEDAD_SUCCESS");
  Log(Join("EVT_REWARDEDAD_", tag));
}

// The fixed event counts interstitials of all types together; the second splits them by type.
void FirebaseEvent::LogInterstitialAd(const std::string& type) {
  Log("EVT_INT_AD");
  Log(Join("EVT_INT_", type));
}

void FirebaseEvent::LogLevelStart(std::int32_t levelId) { Log(Join("L", levelId, "_LV_IN")); }

// The outcome is part of the name: level 12 gives L12_LV_WIN on success and L12_LV_FAIL otherwise,
// matching the L12_LV_IN of its start.
void FirebaseEvent::LogLevelEnd(std::int32_t levelId, bool success) {
  Log(Join("L", levelId, success ? "_LV_WIN" : "_LV_FAIL"));
}

void FirebaseEvent::LogFirstLogin() { Log("FIRST_LOGIN"); }
void FirebaseEvent::LogWeaponUse(std::int32_t weaponId) { Log(Join("EVT_WEAPON_USE_", weaponId)); }
void FirebaseEvent::LogWeaponPurchase(std::int32_t weaponId) { Log(Join("EVT_WEAPON_PURCHASE_", weaponId)); }

// The level goes into the name and the player's choice into the GO_AHEAD parameter as text, so
// both answers for a level share one event.
void FirebaseEvent::LogReview(std::int32_t level, bool goahead) {
  Log(Join("EVT_REVIEW_GAME_", level), "GO_AHEAD", kelvo::event_text::TrueFalse(goahead));
}

void FirebaseEvent::LogSlotMachineOpen() { Log("EVT_SLOTMACHINE_OPEN"); }
void FirebaseEvent::LogSlotMachineAdRequest() { Log("LogSlotMachineAdRequest"); }
void FirebaseEvent::LogRewardBoxOpen() { Log("EVT_REWARDBOX_OPEN"); }
void FirebaseEvent::LogBannerShow() { Log("EVT_SHOW_BANNER"); }
void FirebaseEvent::LogRewardBoxAdRequest() { Log("EVT_REWARDBOX_REQUEST"); }

// The underscores keep the three numbers apart: weapon 4, ad 1 of 3 becomes EVT_AD_2_WEAPON_4_1_3,
// which could not be split again without them.
void FirebaseEvent::LogAd2Weapon(std::int32_t weaponId, std::int32_t currAdIdx, std::int32_t adTotal) {
  Log(Join("EVT_AD_2_WEAPON_", weaponId, "_", currAdIdx, "_", adTotal));
}

void FirebaseEvent::LogUnlockCS() { Log("EVT_UNLOCK_CS"); }
// The three CS reports share the L prefix with ordinary levels and differ by suffix: level 5 gives
// L5_CS_IN here and L5_LV_IN for an ordinary start.
void FirebaseEvent::LogCSLevelEnter(std::int32_t level) { Log(Join("L", level, "_CS_IN")); }
void FirebaseEvent::LogCSLevelWin(std::int32_t level) { Log(Join("L", level, "_CS_WIN")); }
void FirebaseEvent::LogCSLevelFail(std::int32_t level) { Log(Join("L", level, "_CS_FAIL")); }
void FirebaseEvent::OnMateFunctionUnlock() { Log("MATE_FUNCTION_UNLOCK"); }
void FirebaseEvent::OnEnterMatePanel() { Log("EVT_ENTER_MATE_PANEL"); }
void FirebaseEvent::OnMateUnlock(std::int32_t mateId) { Log(Join("MATE_UNLOCK_", mateId)); }
void FirebaseEvent::OnMateEquiped(std::int32_t mateId) { Log(Join("MATE_EQUIPED_", mateId)); }

// The draw count selects the event and the talent is a parameter: count 3 with talent 8 logs
// TALENT_DRAWCOUNT_3 with Talent_ID 8.
void FirebaseEvent::OnTalentDrawCount(std::int32_t count, std::int32_t talentId) {
  Log(Join("TALENT_DRAWCOUNT_", count), {Integer("Talent_ID", talentId)});
}

void FirebaseEvent::OnFirstOpenTalentEnoughPoint() { Log("FIRST_OPEN_TALENT_ENOUGH_POINT"); }

void FirebaseEvent::OnEnterDungeon(const std::string& enterMethod, std::int32_t periodNum) {
  Log(Join("ENTER_DUNGEON_", periodNum), "EnterMethod", enterMethod);
}

void FirebaseEvent::OnEnterTalent(std::int32_t point) { Log("ENTER_TALENT", {Integer("point", point)}); }
void FirebaseEvent::OnLottery10Unlock() { Log("EVT_LOTTERY10_UNLOCK"); }

// The level is sent as text under a fixed event name, unlike the integer point of OnEnterTalent.
void FirebaseEvent::OnEnterLottery10(std::int32_t level) {
  Log("EVT_ENTER_LOTTERY10", "level", std::to_string(level));
}

void FirebaseEvent::OnLottery3() { Log("EVT_LOTTERY_3"); }
void FirebaseEvent::OnLottery10() { Log("EVT_LOTTERY_10"); }
void FirebaseEvent::OnLottery() { Log("EVT_LOTTERY_ALL"); }
void FirebaseEvent::OnUnLockRank() { Log("EVT_RANKING_UNLOCK"); }
void FirebaseEvent::OnEnterRankingPanel() { Log("EVT_ENTER_RANKING_PANEL"); }

// The level is in the name and the round in the parameter, the reverse of the argument order.
// Round 2, level 9 logs RANKING_SUCCESS_9 with RankingRound 2.
void FirebaseEvent::OnRankingSuccess(std::int32_t round, std::int32_t level) {
  Log(Join("RANKING_SUCCESS_", level), {Integer("RankingRound", round)});
}

void FirebaseEvent::OnEnterRankLevel(std::int32_t round, std::int32_t level) {
  Log(Join("EVT_RANK_LEVEL_", level), {Integer("RankingRound", round)});
}

void FirebaseEvent::OnPopAddPowerPanel() { Log("EVT_POP_ADDPOWER_PANEL"); }
void FirebaseEvent::OnClickTop50Btn() { Log("EVT_CLICK_TOP50_BTN"); }
void FirebaseEvent::OnClickRankingReset() { Log("EVT_CLICK_RANKING_RESET"); }
void FirebaseEvent::OnClickRankingResetConfirm() { Log("EVT_CLICK__RESET_CONFIRM"); }

// Here the round is in the name, since this event has no level to report.
void FirebaseEvent::OnCurRankRoundComplete(std::int32_t round, std::int32_t consumeTime) {
  Log(Join("EVT_RANK_ROUND_COMPLETE_", round), {Integer("ConsumeTime", consumeTime)});
}

// The period comes before the row in the name although the row is the first argument: rowNum 3 and
// periodNum 12 give PASS_DUNGEON_LEVEL_12_3. The five counts go out as text.
void FirebaseEvent::OnPassDungeonLevel(std::int32_t rowNum, std::int32_t periodNum, std::int32_t sinperCount,
                                       std::int32_t shootgunCount, std::int32_t sinperBulletCount,
                                       std::int32_t shootgunBulletCount, std::int32_t playAdCount) {
  Log(Join("PASS_DUNGEON_LEVEL_", periodNum, "_", rowNum),
      {Text("sinperCount", sinperCount), Text("shootgunCount", shootgunCount),
       Text("sinperBulletCount", sinperBulletCount), Text("shootgunBulletCount", shootgunBulletCount),
       Text("playAdCount", playAdCount)});
}

void FirebaseEvent::OnFailDungeonLevel(std::int32_t periodNum, std::int32_t infoID, std::int32_t levelID,
                                       std::int32_t sinperLeftBulletCount,
                                       std::int32_t shootgunLeftBulletCount) {
  Log(Join("FAIL_DUNGEON_LEVEL_", periodNum, "_", infoID),
      {Text("levelID", levelID), Text("sinperLeftBulletCount", sinperLeftBulletCount),
       Text("shootgunLeftBulletCount", shootgunLeftBulletCount)});
}

// The period is the first argument here, unlike in OnPassDungeonLevel, but the name has the same
// period-then-row order. The infoID argument is sent under the parameter name levelID.
void FirebaseEvent::OnClickDungeonGrid(std::int32_t periodNum, std::int32_t rowNum, std::int32_t infoID,
                                       std::int32_t kindType) {
  Log(Join("CLICK_DUNGEON_GRID_", periodNum, "_", rowNum),
      {Integer("levelID", infoID), Integer("kindType", kindType)});
}

// Mixes both parameter kinds: result is passed through as the caller's text, the bullet count as
// an integer.
void FirebaseEvent::OnResultDungeonLevel(std::int32_t levelID, const std::string& result,
                                         std::int32_t bulletCostCount) {
  Log(Join("RESULT_DUNGEON_LEVEL_", levelID),
      {{"result", result}, Integer("bulletCostCount", bulletCostCount)});
}

void FirebaseEvent::LogUnlimitPowerLevelEnter(std::int32_t level) {
  Log(Join("L", level, "_UNLIMIT_POWER_IN"));
}
void FirebaseEvent::LogUnlimitPowerLevelWin(std::int32_t level) {
  Log(Join("L", level, "_UNLIMIT_POWER_WIN"));
}

// The count is placed inside the parameter's text: weapon 6 with count 2 logs Weapon_6_get with
// parameter = enhance_2.
void FirebaseEvent::OnWeaponPowerup(std::int32_t weaponID, std::int32_t count) {
  Log(Join("Weapon_", weaponID, "_get"), "parameter", Join("enhance_", count));
}

// The level-item reports are plain members outside INetWorkEvent, so they can be called only
// through a FirebaseEvent. Those about a given item and level put the item in the name and the
// level in a parameter.
void FirebaseEvent::OnOpenLevelItemViewAD(std::int32_t itemID, std::int32_t levelID) {
  Log(Join("OPEN_LEVEL_ITEM_VIEWAD_", itemID), {Integer("levelID", levelID)});
}

void FirebaseEvent::OnWatchLevelItemAD(std::int32_t itemID, std::int32_t levelID) {
  Log(Join("WATCH_LEVEL_ITEMAD_", itemID), {Integer("levelID", levelID)});
}

void FirebaseEvent::OnConsumeLevelItem(std::int32_t itemID, std::int32_t levelID) {
  Log(Join("CONSUME_LEVEL_ITEM_", itemID), {Integer("levelID", levelID)});
}

void FirebaseEvent::OnUnuseItemEnterLevel(std::int32_t levelID) {
  Log("UNUSE_ITEM_ENTER_LEVEL", {Integer("levelID", levelID)});
}

void FirebaseEvent::OnNoItemEnterLevel(std::int32_t levelID) {
  Log("NOITEM_ENTER_LEVEL", {Integer("levelID", levelID)});
}

// The item is a parameter here, so rewards of all items share one event name.
void FirebaseEvent::OnRandomLevelItemReward(std::int32_t itemID) {
  Log("RANDOM_LEVEL_ITEM_REWARD", {Integer("itemID", itemID)});
}
