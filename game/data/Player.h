#pragma once
// The saved player: the one facade every part uses to read and change the two saved records
// (coins only through SetDollars). Changes stay in memory until SaveData writes the file.
// A data singleton, made by the run's start (which loads the file) and alive for the run; main
// thread only, except the medal table's worker copy, which arrives through the mailbox.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/core/Vanto/SingleDataClass.h"
#include "game/data/MedalTableMailbox.h"
#include "game/data/SaveManager.h"

namespace kelvo {

class Player : public Vanto::SingleDataClass<Player> {
 public:
  enum class DayUseType : std::uint8_t { WeaponUpdateAD = 0 };
  enum class TimeStampType : std::uint8_t { RewardWeaponAD = 0, WeaponUpdateAD = 1 };
  static constexpr std::size_t TimeStampTypeCount = 2;

  struct AttributeInfo {
    std::string name;
    std::int32_t value = 0;
    std::int32_t level = 0;
    std::int32_t maxLevel = 0;
    std::int32_t type = 0;
  };

  Player();
  // A player over the save file at `path` (tests, tools).
  explicit Player(const std::string& path);

  SaveManager saveManager;
  // The daily allowance of each DayUseType.
  std::vector<std::uint8_t> DayUseDataArray{5};

  // Writes both records (after taking in the newest medal table). False when the write failed.
  bool SaveData();
  // Both records back to their defaults, in memory only.
  void ClearInfo();

  // ---- coins, stamina, profile ----
  std::int32_t GetDollars() const { return saveManager.playerConfig.dollars; }
  // The reason names the cause at the call site; it is neither stored nor sent.
  void SetDollars(std::int32_t value, const std::string& reason);
  std::int32_t GetHp() const { return saveManager.playerConfig.hp; }
  void SetHp(std::int32_t value) { saveManager.playerConfig.hp = value; }
  float GetShotgunRangeRatio() const { return saveManager.playerConfig.shotgunRangeRatio; }
  void SetShotgunRangeRatio(float value) { saveManager.playerConfig.shotgunRangeRatio = value; }
  const std::string& GetUserName() const { return saveManager.playerConfig.userName; }
  void SetUserName(const std::string& value) { saveManager.playerConfig.userName = value; }
  std::uint16_t GetUserNumber() const { return saveManager.playerConfig.userNumber; }
  void SetUserNumber(std::uint16_t value) { saveManager.playerConfig.userNumber = value; }
  bool GetIsFirstLogin() const { return saveManager.playerConfig.firstLogin; }
  void SetIsFirstLogin(bool value) { saveManager.playerConfig.firstLogin = value; }

  // ---- the global record ----
  std::int16_t GetMuteType() const { return saveManager.globalConfig.mute; }
  void SetMuteType(std::int16_t value) { saveManager.globalConfig.mute = value; }
  std::int32_t GetMaxlevel() const { return saveManager.globalConfig.level; }
  void SetMaxlevel(std::int32_t value) { saveManager.globalConfig.level = value; }
  std::int32_t GetMaxLevelPractice() const { return saveManager.globalConfig.levelPractice; }
  void SetMaxLevelPractice(std::int32_t value) { saveManager.globalConfig.levelPractice = value; }
  Hand GetHand() const { return saveManager.globalConfig.hand; }
  void SetHand(Hand value) { saveManager.globalConfig.hand = value; }
  // The saved medal table, including the newest copy handed over by the battle records.
  const std::optional<std::vector<MedalData>>& GetLevelMedal();
  void SetLevelMedal(std::optional<std::vector<MedalData>> value);
  std::int32_t GetMaxRewardLevel() const { return saveManager.globalConfig.maxRewardLevel; }
  void SetMaxRewardLevel(std::int32_t value) { saveManager.globalConfig.maxRewardLevel = value; }
  std::int32_t GetAssessmentLevel() const { return saveManager.globalConfig.evaluationLevel; }
  void SetAssessmentLevel(std::int32_t value) { saveManager.globalConfig.evaluationLevel = value; }
  // Where the battle records hand over medal tables (any thread may publish into it).
  const std::shared_ptr<MedalTableMailbox>& GetMedalMailbox() const { return medalMailbox_; }

  // ---- guide, rewards, treasures ----
  const std::vector<std::int32_t>& GetGuideLVs() const { return saveManager.playerConfig.guideLVs; }
  void SetGuideInfo(std::int32_t lv) { saveManager.playerConfig.guideLVs.push_back(lv); }
  std::int32_t GetLevelRewardGainCount(std::int32_t level) const;
  void SetLevelRewardGainCount(std::int32_t level, std::int32_t count);
  std::int32_t GetTreasureState(std::int32_t weaponId) const;
  void SetTreasureState(std::int32_t weaponId, std::int32_t state);

  // ---- weapons ----
  // The weapon id in use for a weapon type; -1 when the type has none.
  std::int32_t GetWeaponInUse(std::int32_t weaponType) const;
  bool IsWeaponInUse(std::int32_t weaponId) const;
  // Makes the weapon the one in use for its Weapon row's type; the previous one is kept as the
  // last in use when it is owned. Ownership of the new one is not checked. A weapon without a
  // Weapon row changes nothing (logged).
  void SetWeaponInUse(std::int32_t weaponId);
  // The weapon in use when owned, else the type's last weapon in use; -1 when neither exists.
  std::int32_t InspectUseWeapon(std::int32_t weaponType) const;
  bool IsOwnWeapon(std::int32_t weaponId) const;
  bool IsOwnAllWeapon() const;
  void SetWeaponOwn(std::int32_t weaponId);
  std::vector<WeaponBaseData> GetOwnWeaponArray(std::int32_t weaponType) const;
  // The entry's data; without an entry {id, the row's type (-1 without a row), Lock}.
  WeaponBaseData GetWeaponData(std::int32_t weaponId) const;
  WeaponState GetWeaponState(std::int32_t weaponId) const;
  std::map<std::int32_t, WeaponSaveInfo>& WeaponDict() { return saveManager.playerConfig.weaponInfoDic; }
  void InitWeaponData();
  // Ensures the weapon's entry (locked, attributes at level 0) and gives a copy of it. Without
  // a Weapon row nothing is added (logged) and an empty locked entry is given.
  WeaponSaveInfo GetWeaponSaveInfo(std::int32_t weaponId);
  AttributeInfo GetAttributeInfo(std::int32_t attributeId, std::int32_t level) const;
  std::int32_t GetAttributeUpdateInfo(std::int32_t weaponId, std::int32_t attributeId);
  void SetWeaponInfo(std::int32_t weaponId, const WeaponSaveInfo& entry);
  void SetWeaponInfo(std::int32_t weaponId, WeaponState state);
  void SetWeaponInfo(std::int32_t weaponId, std::int32_t attributeId, std::int32_t level);
  std::int32_t GetWeaponAttributeSumLevel(std::int32_t weaponId);
  void CreatNewData();

  // ---- daily counters and time stamps ----
  std::uint8_t GetDayUseCount(DayUseType type);
  void SetDayUseCount(DayUseType type, std::uint8_t value);
  std::int32_t GetTimeDayInfo() const { return saveManager.playerConfig.timeDayInfo; }
  void ResetDayUseDic();
  // Today's local date (engine clock) as yyyyMMdd; a new day resets the daily counters.
  static void ResetTodayData();
  static void DataCalibration() { TimeStampDataCalibration(); }
  static void TimeStampDataCalibration();
  // Slot `type` of the time stamps; 0 (get) or nothing (set) before the calibration made it.
  std::int32_t GetTimeStampData(TimeStampType type) const;
  void SetTimeStampData(TimeStampType type, std::int32_t stamp);
  std::uint8_t GetRewardWeaponData(std::int32_t weaponId);
  void SetRewardWeaponData(std::int32_t weaponId, std::uint8_t value);

  // The local date of the engine clock as the number yyyyMMdd.
  static std::int32_t TodayNumber();

 private:
  void TakeMedalTable();
  std::vector<AttributeUpdateInfo> BuildAttributeList(const std::vector<std::int32_t>& properties) const;

  std::shared_ptr<MedalTableMailbox> medalMailbox_ = std::make_shared<MedalTableMailbox>();
};

}  // namespace kelvo
