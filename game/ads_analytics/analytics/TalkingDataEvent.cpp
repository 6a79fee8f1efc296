/*
 * Turns game reports into one or two named events with text parameters and passes them to the
 * TalkingData SDK. The report methods are thin: P and TrueFalse make the parameter pairs, Join
 * builds names that carry an argument, and the file-local Log is the single way out to OnEvent.
 * Nothing on that path is stored or held back. Init has to come first: it starts the SDK, builds
 * the account and only then plugs ReportAccountLevel into PlayerProxy, so level changes travel
 * through a function pointer and not through a report method.
 */
#include "game/ads_analytics/analytics/TalkingDataEvent.h"

#include <string>
#include <utility>

#include "engine/Core/Log.h"
#include "engine/Platform/Settings.h"
#include "engine/Sdk/TalkingData.h"
#include "engine/Storage/PlayerPrefs.h"
#include "game/ads_analytics/ads_server/GMS.h"
#include "game/ads_analytics/analytics/EventText.h"
#include "game/core/Startup/Global.h"
#include "game/core/kelvo/ContrastTest.h"
#include "game/data/PlayerProxy.h"

namespace {

using TalkingData = engine::sdk::TalkingData;
using Dictionary = TalkingData::Dictionary;
using kelvo::event_text::Join;
using kelvo::event_text::TrueFalse;

// Both forms of Log end here, so a change meant for all events of this sink, such as an extra
// parameter, belongs in this function.
void Log(const std::string& id, const Dictionary& parameters) { TalkingData::OnEvent(id, parameters); }
// An event without data of its own.
void Log(const std::string& id) { Log(id, {{"default", "0"}}); }

// Numbers go out as decimal text, 12 as "12". A bool would also pick this overload and arrive as
// "1" or "0", so flag reports build their pair with TrueFalse instead.
std::pair<std::string, std::string> P(const char* name, std::int32_t value) {
  return {name, std::to_string(value)};
}
std::pair<std::string, std::string> P(const char* name, const std::string& value) { return {name, value}; }

// The battle records report the highest level to the account whenever a medal improves.
void ReportAccountLevel(std::int32_t level) {
  // Reached only through the pointer that Init stores in PlayerProxy. While there is no account
  // the level is dropped, not kept for later.
  if (Global::account()) Global::account()->SetLevel(level);
}

}  // namespace

void TalkingDataEvent::Init() {
  std::string appId = engine::Settings::GetString(APP_ID_SETTING, APP_ID_DEFAULT);
  // The id is registered with the log as a secret before the SDK receives it, so the registration
  // is in place for whatever Start may write.
  engine::Log::AddSecret(appId);
  kelvo::GMS* gms = kelvo::GMS::instance();
  // Without a GMS instance the SDK is started with an empty text in place of the Geo value; Init
  // does not wait for one.
  TalkingData::Start(appId, gms ? gms->Geo() : std::string());
  TalkingData::SetVerboseLogDisable();
  // The account is keyed by the SDK's device id and typed as anonymous, so no login is needed. It
  // is made after Start and before the two setters that use it.
  Global::account() = TalkingData::Account(TalkingData::GetDeviceId());
  Global::account()->SetAccountType(TalkingData::ACCOUNT_TYPE_ANONYMOUS);
  // The account's game server field carries the stored contrast test number as text, "0" when the
  // player has none stored. It is read once here, so a number stored later does not reach the
  // account through this call.
  Global::account()->SetGameServer(
      std::to_string(engine::PlayerPrefs::GetInt(kelvo::ContrastTest::CONTRAST_TEST_KEY(), 0)));
  // Connected last, when the account already exists, so that a medal reported right afterwards
  // finds an account to write to.
  KT::Data::PlayerProxy::accountLevelReport() = &ReportAccountLevel;
}

// The first event gathers all rewarded ads under one name with tag and type as parameters; the
// second puts the type into the name, so type "X" also logs EVT_RWD_X.
void TalkingDataEvent::LogRewardedAd(const std::string& tag, const std::string& type) {
  Log("EVT_REWARDEDAD_SUCCESS", {P("REWARDEDAD_TAG", tag), P("TYPE", type)});
  Log(Join("EVT_RWD_", type));
}

// With no type of its own the tag stands in for it: tag "A" sends TYPE "A" and then logs
// EVT_RWD_A, keeping the parameter set of the two-argument form.
void TalkingDataEvent::LogRewardedAd(const std::string& tag) {
  Log("EVT_REWARDEDAD_SUCCESS", {P("REWARDEDAD_TAG", tag), P("TYPE", tag)});
  Log(Join("EVT_RWD_", tag));
}

// Same pairing as for rewarded ads: one common event, then one named after the type.
void TalkingDataEvent::LogInterstitialAd(const std::string& type) {
  Log("EVT_INT_AD", {P("INT_TAG", type)});
  Log(Join("EVT_INT_", type));
}

// Level 12 gives EventLevelStart with Level "12", then lvl_12_enter, which creates a separate
// event name for each level.
void TalkingDataEvent::LogLevelStart(std::int32_t levelId) {
  Log("EventLevelStart", {P("Level", levelId)});
  Log(Join("lvl_", levelId, "_enter"));
}

// Unlike the start of a level, its end logs a single event; the outcome is a parameter and the
// level is not part of the name.
void TalkingDataEvent::LogLevelEnd(std::int32_t levelId, bool success) {
  Log("EventLevelEnd", {P("Level", levelId), {"Success", TrueFalse(success)}});
}

void TalkingDataEvent::LogFirstLogin() { Log("FIRST_LOGIN"); }
void TalkingDataEvent::LogWeaponUse(std::int32_t weaponId) {
  Log("EVT_WEAPON_USE", {P("WEAPON_ID", weaponId)});
}

void TalkingDataEvent::LogWeaponPurchase(std::int32_t weaponId) {
  Log("EVT_WEAPON_PURCHASE", {P("WEAPON_ID", weaponId)});
}

void TalkingDataEvent::LogReview(std::int32_t level, bool goahead) {
  Log("EVT_REVIEW_GAME", {P("LEVEL", level), {"GO_AHEADID", TrueFalse(goahead)}});
}

void TalkingDataEvent::LogSlotMachineOpen() { Log("EVT_SLOTMACHINE_OPEN"); }
void TalkingDataEvent::LogSlotMachineAdRequest() { Log("LogSlotMachineAdRequest"); }
void TalkingDataEvent::LogRewardBoxOpen() { Log("EVT_REWARDBOX_OPEN"); }
void TalkingDataEvent::LogBannerShow() { Log("EVT_SHOW_BANNER"); }
void TalkingDataEvent::LogRewardBoxAdRequest() { Log("EVT_REWARDBOX_REQUEST"); }

// The three numbers are sent as given. Since they share one type, swapped arguments would compile
// and only show up in the reports.
void TalkingDataEvent::LogAd2Weapon(std::int32_t weaponId, std::int32_t currAdIdx, std::int32_t adTotal) {
  Log("EVT_AD_2_WEAPON", {P("WEAPONID", weaponId), P("CURR", currAdIdx), P("TOTAL", adTotal)});
}

void TalkingDataEvent::LogUnlockCS() { Log("EVT_UNLOCK_CS"); }
// The trailing underscore is part of the fixed event name; the level is not appended but sent as a
// parameter. The win and fail reports follow the same pattern.
void TalkingDataEvent::LogCSLevelEnter(std::int32_t level) {
  Log("EVT_CS_LEVEL_ENTER_", {P("level", level)});
}
void TalkingDataEvent::LogCSLevelWin(std::int32_t level) { Log("EVT_CS_LEVEL_WIN_", {P("level", level)}); }
void TalkingDataEvent::LogCSLevelFail(std::int32_t level) { Log("EVT_CS_LEVEL_FAIL_", {P("level", level)}); }
void TalkingDataEvent::OnMateFunctionUnlock() { Log("EVT_MATE_FUNCTION_UNLOCK"); }
void TalkingDataEvent::OnEnterMatePanel() { Log("EVT_ENTER_MATE_PANEL"); }
void TalkingDataEvent::OnMateUnlock(std::int32_t mateId) { Log("EVT_MATE_UNLOCK", {P("MATE_ID", mateId)}); }
void TalkingDataEvent::OnMateEquiped(std::int32_t mateId) { Log("EVT_MATE_EQUIPED", {P("MATE_ID", mateId)}); }

// The count comes first in the argument list although the talent id is written first below; the
// parameters are matched by name, so only the caller's order matters.
void TalkingDataEvent::OnTalentDrawCount(std::int32_t count, std::int32_t talentId) {
  Log("EVT_TALENT_DRAWCOUNT", {P("Talent_ID", talentId), P("DrawCount", count)});
}

void TalkingDataEvent::OnFirstOpenTalentEnoughPoint() { Log("EVT_FIRST_OPEN_TALENT_ENOUGH_POINT"); }

void TalkingDataEvent::OnEnterDungeon(const std::string& enterMethod, std::int32_t periodNum) {
  Log("EVT_ENTER_DUNGEON", {P("periodNum", periodNum), P("EnterMethod", enterMethod)});
}

void TalkingDataEvent::OnEnterTalent(std::int32_t point) { Log("EVT_ENTER_TALENT", {P("point", point)}); }
void TalkingDataEvent::OnLottery10Unlock() { Log("EVT_LOTTERY10_UNLOCK"); }
void TalkingDataEvent::OnEnterLottery10(std::int32_t level) {
  Log("EVT_ENTER_LOTTERY10", {P("level", level)});
}
void TalkingDataEvent::OnLottery3() { Log("EVT_LOTTERY_3"); }
void TalkingDataEvent::OnLottery10() { Log("EVT_LOTTERY_10"); }
void TalkingDataEvent::OnLottery() { Log("EVT_LOTTERY_ALL"); }
void TalkingDataEvent::OnUnLockRank() { Log("EVT_RANKING_UNLOCK"); }
void TalkingDataEvent::OnEnterRankingPanel() { Log("EVT_ENTER_RANKING_PANEL"); }

// Shares its two parameter names with OnEnterRankLevel; renaming them in one place only would stop
// entries and successes from lining up by the same keys.
void TalkingDataEvent::OnRankingSuccess(std::int32_t round, std::int32_t level) {
  Log("EVT_RANKING_SUCCESS", {P("RankingRound", round), P("RankingLv", level)});
}

void TalkingDataEvent::OnEnterRankLevel(std::int32_t round, std::int32_t level) {
  Log("EVT_RANK_LEVEL", {P("RankingRound", round), P("RankingLv", level)});
}

void TalkingDataEvent::OnPopAddPowerPanel() { Log("EVT_POP_ADDPOWER_PANEL"); }
void TalkingDataEvent::OnClickTop50Btn() { Log("EVT_CLICK_TOP50_BTN"); }
void TalkingDataEvent::OnClickRankingReset() { Log("EVT_CLICK_RANKING_RESET"); }
void TalkingDataEvent::OnClickRankingResetConfirm() { Log("EVT_CLICK__RESET_CONFIRM"); }

void TalkingDataEvent::OnCurRankRoundComplete(std::int32_t round, std::int32_t consumeTime) {
  Log("EVT_RANK_ROUND_COMPLETE", {P("ConsumeTime", consumeTime), P("RankingRound", round)});
}

// Takes the row before the period, while the fail and grid reports take the period first. All
// seven arguments are integers, so the compiler does not catch a mix-up.
void TalkingDataEvent::OnPassDungeonLevel(std::int32_t rowNum, std::int32_t periodNum,
                                          std::int32_t sinperCount, std::int32_t shootgunCount,
                                          std::int32_t sinperBulletCount, std::int32_t shootgunBulletCount,
                                          std::int32_t playAdCount) {
  Log("EVT_PASS_DUNGEON_LEVEL",
      {P("periodNum", periodNum), P("rowNum", rowNum), P("sinperCount", sinperCount),
       P("shootgunCount", shootgunCount), P("sinperBulletCount", sinperBulletCount),
       P("shootgunBulletCount", shootgunBulletCount), P("playAdCount", playAdCount)});
}

// The bullet numbers here are what is left, whereas the pass report uses other parameter names for
// its counts; the two sets are not interchangeable.
void TalkingDataEvent::OnFailDungeonLevel(std::int32_t periodNum, std::int32_t infoID, std::int32_t levelID,
                                          std::int32_t sinperLeftBulletCount,
                                          std::int32_t shootgunLeftBulletCount) {
  Log("EVT_FAIL_DUNGEON_LEVEL", {P("periodNum", periodNum), P("infoID", infoID), P("levelID", levelID),
                                 P("sinperLeftBulletCount", sinperLeftBulletCount),
                                 P("shootgunLeftBulletCount", shootgunLeftBulletCount)});
}

void TalkingDataEvent::OnClickDungeonGrid(std::int32_t periodNum, std::int32_t rowNum, std::int32_t infoID,
                                          std::int32_t kindType) {
  Log("EVT_CLICK_DUNGEON_GRID",
      {P("periodNum", periodNum), P("rowNum", rowNum), P("infoID", infoID), P("kindType", kindType)});
}

// The result text is forwarded unchanged, so its wording is decided by the caller and becomes part
// of the report data.
void TalkingDataEvent::OnResultDungeonLevel(std::int32_t levelID, const std::string& result,
                                            std::int32_t bulletCostCount) {
  Log("EVT_RESULT_DUNGEON_LEVEL",
      {P("levelID", levelID), P("result", result), P("bulletCostCount", bulletCostCount)});
}

void TalkingDataEvent::LogUnlimitPowerLevelEnter(std::int32_t level) {
  Log("EVT_UNLIMIT_POWER_ENTER_", {P("level", level)});
}

void TalkingDataEvent::LogUnlimitPowerLevelWin(std::int32_t level) {
  Log("EVT_UNLIMIT_POWER_LV_WIN_", {P("level", level)});
}

// The weapon goes into the event name and the count into the value: weapon 5 with count 3 logs
// Weapon_5_get with parameter "enhance_3".
void TalkingDataEvent::OnWeaponPowerup(std::int32_t weaponID, std::int32_t count) {
  Log(Join("Weapon_", weaponID, "_get"), {{"parameter", Join("enhance_", count)}});
}

// Item 4 in level 12 logs EVT_OPEN_LEVEL_ITEM_VIEWAD_4 with levelID "12". The watch and consume
// reports split their names by item in the same way.
void TalkingDataEvent::OnOpenLevelItemViewAD(std::int32_t itemID, std::int32_t levelID) {
  Log(Join("EVT_OPEN_LEVEL_ITEM_VIEWAD_", itemID), {P("levelID", levelID)});
}

void TalkingDataEvent::OnWatchLevelItemAD(std::int32_t itemID, std::int32_t levelID) {
  Log(Join("EVT_WATCH_LEVEL_ITEM_AD_", itemID), {P("levelID", levelID)});
}

void TalkingDataEvent::OnConsumeLevelItem(std::int32_t itemID, std::int32_t levelID) {
  Log(Join("EVT_CONSUME_LEVEL_ITEM_", itemID), {P("levelID", levelID)});
}

void TalkingDataEvent::OnUnuseItemEnterLevel(std::int32_t levelID) {
  Log("EVT_UNUSE_ITEM_ENTER_LEVEL", {P("levelID", levelID)});
}

void TalkingDataEvent::OnNoItemEnterLevel(std::int32_t levelID) {
  Log("EVT_NOITEM_ENTER_LEVEL", {P("levelID", levelID)});
}

// Here the item id is a parameter, so one event name covers all items, unlike the three reports
// above that carry the id in the name.
void TalkingDataEvent::OnRandomLevelItemReward(std::int32_t itemID) {
  Log("EVT_RANDOM_LEVEL_ITEM_REWARD", {P("itemID", itemID)});
}
