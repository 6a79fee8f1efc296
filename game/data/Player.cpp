/*
 * Reads and changes the player's saved state, which lives in saveManager's player and global
 * configs; the setters change memory only, and SaveData writes it out. Weapon calls combine the
 * save dictionary with the loaded tables, making missing entries from table rows. Medal tables
 * arrive through the mailbox and are pulled in before each read or save. Day counters are refilled
 * when the local date changes, and time stamp slots must be calibrated before they are set.
 */
#include "game/data/Player.h"

#include "engine/Core/Log.h"
#include "engine/Platform/Clock.h"
#include "game/data/CacheDataClass.h"
#include "game/data/DataManager.h"

namespace kelvo {

namespace {

// Null when the tables are not loaded or the id has no row, so callers have one test for both.
const WeaponDefine* WeaponRow(std::int32_t id) {
  auto& tables = DataManager::Instance().csvData;
  if (!tables) return nullptr;
  auto it = tables->_WeaponByid.find(id);
  return it == tables->_WeaponByid.end() ? nullptr : it->second;
}

const WeaponPropertyDefine* PropertyRow(std::int32_t id) {
  auto& tables = DataManager::Instance().csvData;
  if (!tables) return nullptr;
  auto it = tables->_WeaponPropertyByID.find(id);
  return it == tables->_WeaponPropertyByID.end() ? nullptr : it->second;
}

// Looks up without inserting, so reading an absent key does not add an entry to the save as
// operator[] would.
template <class Map>
auto ValueOr(const Map& map, std::int32_t key, typename Map::mapped_type fallback) {
  auto it = map.find(key);
  return it == map.end() ? fallback : it->second;
}

// Days since 1970-01-01 to a civil date (proleptic Gregorian).
void CivilFromDays(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d) {
  // Moves day 0 to 0000-03-01. Years that begin in March have the leap day last, which keeps the
  // month arithmetic below regular.
  z += 719468;
  // An era is 400 years, or 146097 days; the adjustment for negative z makes the division round
  // down.
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  // Removes the leap days before dividing by 365. For 1970-01-01, z is 719468, era 4 and doe
  // 135080, which gives yoe 369 and so y = 1969.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months count from March as 0. In the same example doy is 306, mp 10 and d 1.
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  // January and February belong to the March year that began before them, so 1969 becomes 1970
  // here.
  if (m <= 2) ++y;
}

}  // namespace

Player::Player() = default;

Player::Player(const std::string& path) : saveManager(path) {}

bool Player::SaveData() {
  // Pulls in the newest medals first; without this the file would get the table from the last
  // read.
  TakeMedalTable();
  return saveManager.FileSync();
}

void Player::ClearInfo() {
  // Drops tables still on their way, so medals from before the reset cannot reappear in the fresh
  // config.
  medalMailbox_->Supersede();
  saveManager.playerConfig = PlayerConfig::DefaultValue();
  saveManager.globalConfig = GlobalConfig::DefaultValue();
}

// Replaces the balance rather than adding to it; the reason is not used.
void Player::SetDollars(std::int32_t value, const std::string& /*reason*/) {
  saveManager.playerConfig.dollars = value;
}

void Player::TakeMedalTable() {
  if (auto table = medalMailbox_->Take()) saveManager.globalConfig.levelMedal = std::move(*table);
}

const std::optional<std::vector<MedalData>>& Player::GetLevelMedal() {
  TakeMedalTable();
  return saveManager.globalConfig.levelMedal;
}

void Player::SetLevelMedal(std::optional<std::vector<MedalData>> value) {
  // Without this the next TakeMedalTable could overwrite the value set here with an older pending
  // table.
  medalMailbox_->Supersede();
  saveManager.globalConfig.levelMedal = std::move(value);
}

std::int32_t Player::GetLevelRewardGainCount(std::int32_t level) const {
  return ValueOr(saveManager.playerConfig.levelRewards, level, 0);
}

void Player::SetLevelRewardGainCount(std::int32_t level, std::int32_t count) {
  saveManager.playerConfig.levelRewards[level] = count;
}

std::int32_t Player::GetTreasureState(std::int32_t weaponId) const {
  return ValueOr(saveManager.playerConfig.treasureStates, weaponId, 0);
}

void Player::SetTreasureState(std::int32_t weaponId, std::int32_t state) {
  saveManager.playerConfig.treasureStates[weaponId] = state;
}

// ---- weapons ----

std::int32_t Player::GetWeaponInUse(std::int32_t weaponType) const {
  return ValueOr(saveManager.playerConfig.weaponsInUse, weaponType, -1);
}

bool Player::IsWeaponInUse(std::int32_t weaponId) const {
  for (const auto& [type, id] : saveManager.playerConfig.weaponsInUse)
    if (id == weaponId) return true;
  return false;
}

void Player::SetWeaponInUse(std::int32_t weaponId) {
  const WeaponDefine* row = WeaponRow(weaponId);
  if (!row) {
    engine::Log::Error("Player: SetWeaponInUse(" + std::to_string(weaponId) +
                       ") has no Weapon row; the weapons in use are unchanged");
    return;
  }
  auto& config = saveManager.playerConfig;
  auto current = config.weaponsInUse.find(row->weaponType);
  // Only an owned weapon is remembered as the last one. If owned 5 is followed by unowned 8 and
  // then unowned 9, the last weapon stays 5, and InspectUseWeapon falls back to it. This has to
  // run before the slot is overwritten.
  if (current != config.weaponsInUse.end() && IsOwnWeapon(current->second))
    config.lastWeaponsInUse[row->weaponType] = current->second;
  config.weaponsInUse[row->weaponType] = weaponId;
}

// Gives the weapon in use if it is owned, else the last owned one recorded for the type, else -1.
// The fallback is not checked for ownership again.
std::int32_t Player::InspectUseWeapon(std::int32_t weaponType) const {
  const std::int32_t inUse = GetWeaponInUse(weaponType);
  if (inUse >= 0 && IsOwnWeapon(inUse)) return inUse;
  return ValueOr(saveManager.playerConfig.lastWeaponsInUse, weaponType, -1);
}

bool Player::IsOwnWeapon(std::int32_t weaponId) const {
  const auto& dic = saveManager.playerConfig.weaponInfoDic;
  auto it = dic.find(weaponId);
  return it != dic.end() && it->second.weaponBaseData.state != WeaponState::Lock;
}

// Judges only weapons that have a save entry, so an empty dictionary gives true.
bool Player::IsOwnAllWeapon() const {
  for (const auto& [id, info] : saveManager.playerConfig.weaponInfoDic)
    if (info.weaponBaseData.state == WeaponState::Lock) return false;
  return true;
}

// Changes an existing entry only; InitWeaponData or GetWeaponSaveInfo must have made it first.
void Player::SetWeaponOwn(std::int32_t weaponId) { SetWeaponInfo(weaponId, WeaponState::CanEquipment); }

std::vector<WeaponBaseData> Player::GetOwnWeaponArray(std::int32_t weaponType) const {
  std::vector<WeaponBaseData> out;
  for (const auto& [id, info] : saveManager.playerConfig.weaponInfoDic)
    if (info.weaponBaseData.weaponType == weaponType && info.weaponBaseData.state != WeaponState::Lock)
      out.push_back(info.weaponBaseData);
  return out;
}

WeaponBaseData Player::GetWeaponData(std::int32_t weaponId) const {
  const auto& dic = saveManager.playerConfig.weaponInfoDic;
  auto it = dic.find(weaponId);
  if (it != dic.end()) return it->second.weaponBaseData;
  const WeaponDefine* row = WeaponRow(weaponId);
  return {weaponId, row ? row->weaponType : -1, WeaponState::Lock};
}

WeaponState Player::GetWeaponState(std::int32_t weaponId) const {
  const auto& dic = saveManager.playerConfig.weaponInfoDic;
  auto it = dic.find(weaponId);
  return it == dic.end() ? WeaponState::Lock : it->second.weaponBaseData.state;
}

std::vector<AttributeUpdateInfo> Player::BuildAttributeList(
    const std::vector<std::int32_t>& properties) const {
  std::vector<AttributeUpdateInfo> list;
  list.reserve(properties.size());
  // Each attribute starts at level 0; a property without a table row gets type -1.
  for (std::int32_t a : properties) list.push_back({false, a, 0, GetAttributeInfo(a, 0).type});
  return list;
}

// Brings the save in line with the tables: common weapons without an entry get a locked one, and
// existing entries keep their state and gain only a missing attribute list.
void Player::InitWeaponData() {
  auto& tables = DataManager::Instance().csvData;
  if (!tables) return;
  auto& dic = saveManager.playerConfig.weaponInfoDic;
  for (const WeaponDefine& row : tables->Weapon) {
    if (row.isCommon != 1) continue;
    auto it = dic.find(row.id);
    if (it == dic.end())
      GetWeaponSaveInfo(row.id);
    else if (!it->second.attributeList)
      it->second.attributeList = BuildAttributeList(row.properties);
  }
}

// Returns a copy, so changes to it reach the save only through SetWeaponInfo. The call itself may
// add an entry or fill in a missing attribute list. Without a table row it returns the saved entry
// as it is, or an unsaved locked one.
WeaponSaveInfo Player::GetWeaponSaveInfo(std::int32_t weaponId) {
  auto& dic = saveManager.playerConfig.weaponInfoDic;
  auto it = dic.find(weaponId);
  const WeaponDefine* row = WeaponRow(weaponId);
  if (!row) {
    if (it != dic.end()) return it->second;
    engine::Log::Error("Player: weapon " + std::to_string(weaponId) +
                       " has no Weapon row; no save entry made");
    WeaponSaveInfo empty;
    empty.weaponBaseData = {weaponId, -1, WeaponState::Lock};
    empty.nextWeaponID = -1;
    return empty;
  }
  if (it == dic.end()) {
    WeaponSaveInfo info;
    info.isNoDefault = false;
    info.weaponBaseData = {weaponId, row->weaponType, WeaponState::Lock};
    info.attributeList = BuildAttributeList(row->properties);
    info.nextWeaponID = -1;
    it = dic.emplace(weaponId, std::move(info)).first;
  } else if (!it->second.attributeList) {
    it->second.attributeList = BuildAttributeList(row->properties);
  }
  return it->second;
}

Player::AttributeInfo Player::GetAttributeInfo(std::int32_t attributeId, std::int32_t level) const {
  const WeaponPropertyDefine* row = PropertyRow(attributeId);
  if (!row) return {std::string(), 0, 0, 0, -1};
  const float value = CacheDataClass::CalculationTalentValue(row, level);
  // The cast drops the fraction, so a value of 12.9 is reported as 12.
  return {row->propertyName, static_cast<std::int32_t>(value), level, row->maxLevel, row->propertyType};
}

std::int32_t Player::GetAttributeUpdateInfo(std::int32_t weaponId, std::int32_t attributeId) {
  // Called for its effect of making the entry; the result is a copy, so the stored entry is looked
  // up again below.
  GetWeaponSaveInfo(weaponId);
  auto& dic = saveManager.playerConfig.weaponInfoDic;
  auto it = dic.find(weaponId);
  if (it == dic.end()) return 0;  // no Weapon row: nothing to keep the attribute in
  auto& list = it->second.attributeList;
  if (!list) list.emplace();
  for (const auto& a : *list)
    if (a.attributeID == attributeId) return a.attributeLevel;
  // An attribute the list lacks is added at level 0, which lets a later SetWeaponInfo find it and
  // raise it.
  list->push_back({false, attributeId, 0, GetAttributeInfo(attributeId, 0).type});
  return 0;
}

// The three SetWeaponInfo overloads update what is already saved and silently do nothing when the
// weapon, or here the attribute, is absent.
void Player::SetWeaponInfo(std::int32_t weaponId, const WeaponSaveInfo& entry) {
  auto& dic = saveManager.playerConfig.weaponInfoDic;
  auto it = dic.find(weaponId);
  if (it != dic.end()) it->second = entry;
}

void Player::SetWeaponInfo(std::int32_t weaponId, WeaponState state) {
  auto& dic = saveManager.playerConfig.weaponInfoDic;
  auto it = dic.find(weaponId);
  if (it != dic.end()) it->second.weaponBaseData.state = state;
}

void Player::SetWeaponInfo(std::int32_t weaponId, std::int32_t attributeId, std::int32_t level) {
  auto& dic = saveManager.playerConfig.weaponInfoDic;
  auto it = dic.find(weaponId);
  if (it == dic.end() || !it->second.attributeList) return;
  for (auto& a : *it->second.attributeList) {
    if (a.attributeID == attributeId) {
      a.attributeLevel = level;
      return;
    }
  }
}

// Adds up the saved levels, so 2, 0 and 3 give 5; like GetWeaponSaveInfo, it may create the entry.
std::int32_t Player::GetWeaponAttributeSumLevel(std::int32_t weaponId) {
  WeaponSaveInfo info = GetWeaponSaveInfo(weaponId);
  std::int32_t sum = 0;
  if (info.attributeList)
    for (const auto& a : *info.attributeList) sum += a.attributeLevel;
  return sum;
}

// Replaces the whole dictionary with the common weapons, all ready to equip. No attribute lists
// are built here; InitWeaponData and GetWeaponSaveInfo add missing ones. Without tables the result
// is empty.
void Player::CreatNewData() {
  auto& tables = DataManager::Instance().csvData;
  std::map<std::int32_t, WeaponSaveInfo> dic;
  if (tables) {
    for (const WeaponDefine& row : tables->Weapon) {
      if (row.isCommon != 1) continue;
      WeaponSaveInfo info;
      info.isNoDefault = true;
      info.weaponBaseData = {row.id, row.weaponType, WeaponState::CanEquipment};
      info.nextWeaponID = 0;
      dic[row.id] = std::move(info);
    }
  }
  saveManager.playerConfig.weaponInfoDic = std::move(dic);
}

// ---- daily counters and time stamps ----

std::uint8_t Player::GetDayUseCount(DayUseType type) {
  auto& dic = saveManager.playerConfig.dayUseDic;
  const auto key = static_cast<std::int32_t>(type);
  auto it = dic.find(key);
  if (it != dic.end()) return it->second;
  const auto index = static_cast<std::size_t>(type);
  // A type beyond the array gets 0 instead of reading past its end.
  const std::uint8_t allowance = index < DayUseDataArray.size() ? DayUseDataArray[index] : 0;
  // Stored on the first read, because SetDayUseCount changes only counters that already exist.
  dic[key] = allowance;
  return allowance;
}

void Player::SetDayUseCount(DayUseType type, std::uint8_t value) {
  auto& dic = saveManager.playerConfig.dayUseDic;
  auto it = dic.find(static_cast<std::int32_t>(type));
  if (it != dic.end()) it->second = value;
}

void Player::ResetDayUseDic() {
  auto& dic = saveManager.playerConfig.dayUseDic;
  // Clearing first also removes keys that have no place in DayUseDataArray.
  dic.clear();
  for (std::size_t i = 0; i < DayUseDataArray.size(); ++i)
    dic[static_cast<std::int32_t>(i)] = DayUseDataArray[i];
}

std::int32_t Player::TodayNumber() {
  const std::int64_t ms = engine::Clock::LocalNowMs();
  // Rounds down for times before 1970 too: -1 ms becomes day -1, where plain division would give
  // 0.
  const std::int64_t days = (ms >= 0 ? ms : ms - 86399999) / 86400000;
  std::int64_t y = 0;
  unsigned m = 0, d = 0;
  CivilFromDays(days, y, m, d);
  // Packs the date as year, month and day digits; 1970-01-01 becomes 19700101.
  return static_cast<std::int32_t>(y * 10000 + m * 100 + d);
}

void Player::ResetTodayData() {
  Player& p = Instance();
  const std::int32_t today = TodayNumber();
  // Any different date refills the counters, including an earlier one after the clock is set back.
  if (today == p.saveManager.playerConfig.timeDayInfo) return;
  p.saveManager.playerConfig.timeDayInfo = today;
  p.ResetDayUseDic();
}

void Player::TimeStampDataCalibration() {
  auto& slots = Instance().saveManager.playerConfig.timeStampArray;
  const std::size_t length = slots ? slots->size() : 0;
  if (length == TimeStampTypeCount) return;
  std::vector<std::int32_t> fresh(TimeStampTypeCount, 0);
  // Keeps slots by position: a shorter saved array is padded with zeros, and a longer one loses
  // its tail.
  for (std::size_t i = 0; i < length && i < TimeStampTypeCount; ++i) fresh[i] = (*slots)[i];
  slots = std::move(fresh);
}

std::int32_t Player::GetTimeStampData(TimeStampType type) const {
  const auto& slots = saveManager.playerConfig.timeStampArray;
  const auto index = static_cast<std::size_t>(type);
  // An uncalibrated or too short array reads as 0, the same as a stamp that was never set.
  if (!slots || index >= slots->size()) return 0;
  return (*slots)[index];
}

void Player::SetTimeStampData(TimeStampType type, std::int32_t stamp) {
  auto& slots = saveManager.playerConfig.timeStampArray;
  const auto index = static_cast<std::size_t>(type);
  if (!slots || index >= slots->size()) {
    engine::Log::Error("Player: time stamp " + std::to_string(index) +
                       " set before the calibration; ignored");
    return;
  }
  (*slots)[index] = stamp;
}

std::uint8_t Player::GetRewardWeaponData(std::int32_t weaponId) {
  auto& dic = saveManager.playerConfig.rewardWeaponDataDic;
  // emplace leaves an existing value alone and adds 0 otherwise, so reading a weapon once is what
  // lets SetRewardWeaponData change it.
  return dic.emplace(weaponId, 0).first->second;
}

void Player::SetRewardWeaponData(std::int32_t weaponId, std::uint8_t value) {
  auto& dic = saveManager.playerConfig.rewardWeaponDataDic;
  auto it = dic.find(weaponId);
  if (it != dic.end()) it->second = value;
}

}  // namespace kelvo
