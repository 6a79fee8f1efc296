#pragma once
// The analytics sink of the second analytics SDK: every parameter value is text, a report
// without data sends the one parameter "default" = "0", and some reports log a second event
// named after their argument. Init starts the SDK and makes the player's account, kept in
// Global::account, to which the battle records then report the highest level. Logs without
// asking whether the SDK is ready. Not in the registered sink list; keeps no state of its own.
#include <cstdint>
#include <string>

#include "game/ads_analytics/analytics/INetWorkEvent.h"

class TalkingDataEvent : public INetWorkEvent {
 public:
  // The setting that holds the SDK's application id; never logged.
  static constexpr const char* APP_ID_SETTING = "analytics.talkingData.appId";
  static constexpr const char* APP_ID_DEFAULT = "7C19B04E2AF6D835C1E0A97B4D2F6183";

  TalkingDataEvent() = default;

  void Init() override;
  void LogRewardedAd(const std::string& tag, const std::string& type) override;
  void LogRewardedAd(const std::string& tag) override;
  void LogInterstitialAd(const std::string& type) override;
  void LogLevelStart(std::int32_t levelId) override;
  void LogLevelEnd(std::int32_t levelId, bool success) override;
  void LogFirstLogin() override;
  void LogWeaponUse(std::int32_t weaponId) override;
  void LogWeaponPurchase(std::int32_t weaponId) override;
  void LogReview(std::int32_t level, bool goahead) override;
  void LogSlotMachineOpen() override;
  void LogSlotMachineAdRequest() override;
  void LogRewardBoxOpen() override;
  void LogBannerShow() override;
  void LogRewardBoxAdRequest() override;
  void LogAd2Weapon(std::int32_t weaponId, std::int32_t currAdIdx, std::int32_t adTotal) override;
  void LogUnlockCS() override;
  void LogCSLevelEnter(std::int32_t level) override;
  void LogCSLevelWin(std::int32_t level) override;
  void LogCSLevelFail(std::int32_t level) override;
  void OnMateFunctionUnlock() override;
  void OnEnterMatePanel() override;
  void OnMateUnlock(std::int32_t mateId) override;
  void OnMateEquiped(std::int32_t mateId) override;
  void OnTalentDrawCount(std::int32_t count, std::int32_t talentId) override;
  void OnFirstOpenTalentEnoughPoint() override;
  void OnEnterDungeon(const std::string& enterMethod, std::int32_t periodNum) override;
  void OnEnterTalent(std::int32_t point) override;
  void OnLottery10Unlock() override;
  void OnEnterLottery10(std::int32_t level) override;
  void OnLottery3() override;
  void OnLottery10() override;
  void OnLottery() override;
  void OnUnLockRank() override;
  void OnEnterRankingPanel() override;
  void OnRankingSuccess(std::int32_t round, std::int32_t level) override;
  void OnEnterRankLevel(std::int32_t round, std::int32_t level) override;
  void OnPopAddPowerPanel() override;
  void OnClickTop50Btn() override;
  void OnClickRankingReset() override;
  void OnClickRankingResetConfirm() override;
  void OnCurRankRoundComplete(std::int32_t round, std::int32_t consumeTime) override;
  void OnPassDungeonLevel(std::int32_t rowNum, std::int32_t periodNum, std::int32_t sinperCount,
                          std::int32_t shootgunCount, std::int32_t sinperBulletCount,
                          std::int32_t shootgunBulletCount, std::int32_t playAdCount) override;
  void OnFailDungeonLevel(std::int32_t periodNum, std::int32_t infoID, std::int32_t levelID,
                          std::int32_t sinperLeftBulletCount, std::int32_t shootgunLeftBulletCount) override;
  void OnClickDungeonGrid(std::int32_t periodNum, std::int32_t rowNum, std::int32_t infoID,
                          std::int32_t kindType) override;
  void OnResultDungeonLevel(std::int32_t levelID, const std::string& result,
                            std::int32_t bulletCostCount) override;
  void LogUnlimitPowerLevelEnter(std::int32_t level) override;
  void LogUnlimitPowerLevelWin(std::int32_t level) override;
  void OnWeaponPowerup(std::int32_t weaponID, std::int32_t count) override;
  // Level items (no caller in the game).
  void OnOpenLevelItemViewAD(std::int32_t itemID, std::int32_t levelID);
  void OnWatchLevelItemAD(std::int32_t itemID, std::int32_t levelID);
  void OnConsumeLevelItem(std::int32_t itemID, std::int32_t levelID);
  void OnUnuseItemEnterLevel(std::int32_t levelID);
  void OnNoItemEnterLevel(std::int32_t levelID);
  void OnRandomLevelItemReward(std::int32_t itemID);
};
