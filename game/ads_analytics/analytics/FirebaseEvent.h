#pragma once
// The analytics sink of the first analytics SDK: most arguments are folded into the event
// names, some reports log a fixed event and one named after the argument, and parameters
// are text or 64-bit integers. Logs without asking whether the SDK is ready. Not in the
// registered sink list; a build that wants it adds it there. Keeps no state.
#include <cstdint>
#include <string>

#include "game/ads_analytics/analytics/INetWorkEvent.h"

class FirebaseEvent : public INetWorkEvent {
 public:
  FirebaseEvent() = default;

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
