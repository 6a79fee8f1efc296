#pragma once
// One analytics service as the game reports to it: every report the game can make, turned by
// the implementing sink into the service's own event names and parameters. Sinks are owned
// by the game-management client's sink list and live for the run; nothing comes back from a
// sink. Main thread only.
#include <cstdint>
#include <string>

class INetWorkEvent {
 public:
  virtual ~INetWorkEvent() = default;

  virtual void Init() = 0;
  virtual void LogRewardedAd(const std::string& tag, const std::string& type) = 0;
  virtual void LogRewardedAd(const std::string& tag) = 0;
  virtual void LogInterstitialAd(const std::string& type) = 0;
  virtual void LogLevelStart(std::int32_t levelId) = 0;
  virtual void LogLevelEnd(std::int32_t levelId, bool success) = 0;
  virtual void LogFirstLogin() = 0;
  virtual void LogWeaponUse(std::int32_t weaponId) = 0;
  virtual void LogWeaponPurchase(std::int32_t weaponId) = 0;
  virtual void LogReview(std::int32_t level, bool goahead) = 0;
  virtual void LogSlotMachineOpen() = 0;
  virtual void LogSlotMachineAdRequest() = 0;
  virtual void LogRewardBoxOpen() = 0;
  virtual void LogBannerShow() = 0;
  virtual void LogRewardBoxAdRequest() = 0;
  virtual void LogAd2Weapon(std::int32_t weaponId, std::int32_t currAdIdx, std::int32_t adTotal) = 0;
  virtual void LogUnlockCS() = 0;
  virtual void LogCSLevelEnter(std::int32_t level) = 0;
  virtual void LogCSLevelWin(std::int32_t level) = 0;
  virtual void LogCSLevelFail(std::int32_t level) = 0;
  virtual void OnMateFunctionUnlock() = 0;
  virtual void OnEnterMatePanel() = 0;
  virtual void OnMateUnlock(std::int32_t mateId) = 0;
  virtual void OnMateEquiped(std::int32_t mateId) = 0;
  virtual void OnTalentDrawCount(std::int32_t count, std::int32_t talentId) = 0;
  virtual void OnFirstOpenTalentEnoughPoint() = 0;
  virtual void OnEnterDungeon(const std::string& enterMethod, std::int32_t periodNum) = 0;
  virtual void OnEnterTalent(std::int32_t point) = 0;
  virtual void OnLottery10Unlock() = 0;
  virtual void OnEnterLottery10(std::int32_t level) = 0;
  virtual void OnLottery3() = 0;
  virtual void OnLottery10() = 0;
  virtual void OnLottery() = 0;
  virtual void OnUnLockRank() = 0;
  virtual void OnEnterRankingPanel() = 0;
  virtual void OnRankingSuccess(std::int32_t round, std::int32_t level) = 0;
  virtual void OnEnterRankLevel(std::int32_t round, std::int32_t level) = 0;
  virtual void OnPopAddPowerPanel() = 0;
  virtual void OnClickTop50Btn() = 0;
  virtual void OnClickRankingReset() = 0;
  virtual void OnClickRankingResetConfirm() = 0;
  virtual void OnCurRankRoundComplete(std::int32_t round, std::int32_t consumeTime) = 0;
  virtual void OnPassDungeonLevel(std::int32_t rowNum, std::int32_t periodNum, std::int32_t sinperCount,
                                  std::int32_t shootgunCount, std::int32_t sinperBulletCount,
                                  std::int32_t shootgunBulletCount, std::int32_t playAdCount) = 0;
  virtual void OnFailDungeonLevel(std::int32_t periodNum, std::int32_t infoID, std::int32_t levelID,
                                  std::int32_t sinperLeftBulletCount,
                                  std::int32_t shootgunLeftBulletCount) = 0;
  virtual void OnClickDungeonGrid(std::int32_t periodNum, std::int32_t rowNum, std::int32_t infoID,
                                  std::int32_t kindType) = 0;
  virtual void OnResultDungeonLevel(std::int32_t levelID, const std::string& result,
                                    std::int32_t bulletCostCount) = 0;
  virtual void LogUnlimitPowerLevelEnter(std::int32_t level) = 0;
  virtual void LogUnlimitPowerLevelWin(std::int32_t level) = 0;
  virtual void OnWeaponPowerup(std::int32_t weaponID, std::int32_t count) = 0;
};
