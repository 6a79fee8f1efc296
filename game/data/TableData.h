#pragma once
// The 13 configuration tables of "TableData.bin": each table's rows in file order and an index
// from row id to row. Built once by the table loader and read-only afterwards (only the
// level-authoring tool edits target rows in memory). Not copyable: the indexes point into
// the row lists.
#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/data/ChallengeDataDefine.h"
#include "game/data/DataReader.h"
#include "game/data/FieldDataDefine.h"
#include "game/data/FieldShapeDataDefine.h"
#include "game/data/GameConfigDefine.h"
#include "game/data/LanguageDefine.h"
#include "game/data/LevelDefine.h"
#include "game/data/Logger.h"
#include "game/data/RewardDatasDefine.h"
#include "game/data/SoundDefine.h"
#include "game/data/TargetDataDefine.h"
#include "game/data/TargetGroupDefine.h"
#include "game/data/WeaponDefine.h"
#include "game/data/WeaponPartDefine.h"
#include "game/data/WeaponPropertyDefine.h"

namespace kelvo {

class TableData {
 public:
  TableData() = default;
  TableData(const TableData&) = delete;
  TableData& operator=(const TableData&) = delete;

  // Receives lookup failures; has no target unless a caller adds one.
  tabtoy::Logger TableLogger;

  std::vector<ChallengeDataDefine> ChallengeData;
  std::vector<FieldDataDefine> FieldData;
  std::vector<FieldShapeDataDefine> FieldShapeData;
  std::vector<GameConfigDefine> GameConfig;
  std::vector<LanguageDefine> Language;
  std::vector<LevelDefine> Level;
  std::vector<RewardDatasDefine> RewardDatas;
  std::vector<SoundDefine> Sound;
  std::vector<TargetDataDefine> TargetData;
  std::vector<TargetGroupDefine> TargetGroup;
  std::vector<WeaponDefine> Weapon;
  std::vector<WeaponPartDefine> WeaponPart;
  std::vector<WeaponPropertyDefine> WeaponProperty;

  std::unordered_map<std::int32_t, ChallengeDataDefine*> _ChallengeDataByID;
  std::unordered_map<std::int32_t, FieldDataDefine*> _FieldDataByID;
  std::unordered_map<std::int32_t, FieldShapeDataDefine*> _FieldShapeDataByID;
  std::unordered_map<std::int32_t, GameConfigDefine*> _GameConfigByid;
  std::unordered_map<std::int32_t, LanguageDefine*> _LanguageByid;
  std::unordered_map<std::int32_t, LevelDefine*> _LevelByID;
  std::unordered_map<std::int32_t, RewardDatasDefine*> _RewardDatasByID;
  std::unordered_map<std::int32_t, SoundDefine*> _SoundByID;
  std::unordered_map<std::int32_t, TargetDataDefine*> _TargetDataByID;
  std::unordered_map<std::int32_t, TargetGroupDefine*> _TargetGroupByID;
  std::unordered_map<std::int32_t, WeaponDefine*> _WeaponByid;
  std::unordered_map<std::int32_t, WeaponPartDefine*> _WeaponPartByid;
  std::unordered_map<std::int32_t, WeaponPropertyDefine*> _WeaponPropertyByID;

  // The build id the file header must carry.
  static const char* GetBuildID() { return "d41d8cd98f00b204e9800998ecf8427e"; }

  // The top-level walk: appends each row entry to its table, passes unknown tags over, then
  // builds the indexes. False on a read failure or a duplicate id, with the reason in error;
  // the tables are then incomplete and must be dropped.
  static bool Deserialize(TableData& tables, tabtoy::DataReader& reader, std::string& error);

  static void Deserialize(ChallengeDataDefine& row, tabtoy::DataReader& reader);
  static void Deserialize(FieldDataDefine& row, tabtoy::DataReader& reader);
  static void Deserialize(FieldShapeDataDefine& row, tabtoy::DataReader& reader);
  static void Deserialize(GameConfigDefine& row, tabtoy::DataReader& reader);
  static void Deserialize(LanguageDefine& row, tabtoy::DataReader& reader);
  static void Deserialize(LevelDefine& row, tabtoy::DataReader& reader);
  static void Deserialize(RewardDatasDefine& row, tabtoy::DataReader& reader);
  static void Deserialize(SoundDefine& row, tabtoy::DataReader& reader);
  static void Deserialize(TargetDataDefine& row, tabtoy::DataReader& reader);
  static void Deserialize(TargetGroupDefine& row, tabtoy::DataReader& reader);
  static void Deserialize(WeaponDefine& row, tabtoy::DataReader& reader);
  static void Deserialize(WeaponPartDefine& row, tabtoy::DataReader& reader);
  static void Deserialize(WeaponPropertyDefine& row, tabtoy::DataReader& reader);

  // Lookups: the row of that id; else def when given; else an Error line through TableLogger
  // and null.
  ChallengeDataDefine* GetChallengeDataByID(std::int32_t ID, ChallengeDataDefine* def = nullptr);
  FieldDataDefine* GetFieldDataByID(std::int32_t ID, FieldDataDefine* def = nullptr);
  FieldShapeDataDefine* GetFieldShapeDataByID(std::int32_t ID, FieldShapeDataDefine* def = nullptr);
  GameConfigDefine* GetGameConfigByid(std::int32_t id, GameConfigDefine* def = nullptr);
  LanguageDefine* GetLanguageByid(std::int32_t id, LanguageDefine* def = nullptr);
  LevelDefine* GetLevelByID(std::int32_t ID, LevelDefine* def = nullptr);
  RewardDatasDefine* GetRewardDatasByID(std::int32_t ID, RewardDatasDefine* def = nullptr);
  SoundDefine* GetSoundByID(std::int32_t ID, SoundDefine* def = nullptr);
  TargetDataDefine* GetTargetDataByID(std::int32_t ID, TargetDataDefine* def = nullptr);
  TargetGroupDefine* GetTargetGroupByID(std::int32_t ID, TargetGroupDefine* def = nullptr);
  WeaponDefine* GetWeaponByid(std::int32_t id, WeaponDefine* def = nullptr);
  WeaponPartDefine* GetWeaponPartByid(std::int32_t id, WeaponPartDefine* def = nullptr);
  WeaponPropertyDefine* GetWeaponPropertyByID(std::int32_t ID, WeaponPropertyDefine* def = nullptr);

  // Empties every list and index.
  void Clear();
  // Rebuilds the indexes from the lists; false on the first duplicate id, named in error.
  bool BuildIndexes(std::string& error);

  // The body of a table file (every row of every table, in table order) and a whole file.
  std::vector<std::uint8_t> WriteBody() const;
  std::vector<std::uint8_t> WriteFile() const;

  // Calls f(rows, index) for each table in table order.
  template <class F>
  void ForEachTable(F&& f) {
    EachTable(*this, f);
  }
  template <class F>
  void ForEachTable(F&& f) const {
    EachTable(*this, f);
  }

 private:
  // The one table list behind both ForEachTable overloads; Self is TableData, const or not.
  template <class Self, class F>
  static void EachTable(Self& self, F& f) {
    f(self.ChallengeData, self._ChallengeDataByID);
    f(self.FieldData, self._FieldDataByID);
    f(self.FieldShapeData, self._FieldShapeDataByID);
    f(self.GameConfig, self._GameConfigByid);
    f(self.Language, self._LanguageByid);
    f(self.Level, self._LevelByID);
    f(self.RewardDatas, self._RewardDatasByID);
    f(self.Sound, self._SoundByID);
    f(self.TargetData, self._TargetDataByID);
    f(self.TargetGroup, self._TargetGroupByID);
    f(self.Weapon, self._WeaponByid);
    f(self.WeaponPart, self._WeaponPartByid);
    f(self.WeaponProperty, self._WeaponPropertyByID);
  }
};

}  // namespace kelvo
