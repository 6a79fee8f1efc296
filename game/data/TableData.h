#pragma once
// The 13 configuration tables of "TableData.bin": each table's rows in file order and an index
// from row id to row. Built once by the table loader and read-only afterwards (only the
// level-authoring tool edits target rows in memory). Not copyable: the indexes point into
// the row lists, so rows are added only through AddRows, which reindexes their table.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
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

class TableData;

// One table's rows in file order. Read-only outside TableData: the table's index holds
// pointers into this list, so only TableData may add to it.
template <class Row>
class RowList {
 public:
  using value_type = Row;
  using const_iterator = typename std::vector<Row>::const_iterator;

  const_iterator begin() const { return rows_.begin(); }
  const_iterator end() const { return rows_.end(); }
  std::size_t size() const { return rows_.size(); }
  bool empty() const { return rows_.empty(); }
  const Row& operator[](std::size_t i) const { return rows_[i]; }
  const Row& front() const { return rows_.front(); }
  const Row& back() const { return rows_.back(); }

 private:
  friend class TableData;
  std::vector<Row> rows_;
};

// One table's index from row id to its row in the table's RowList. Read-only outside
// TableData, which rebuilds it whenever the list changes.
template <class Row>
class RowIndex {
  using Map = std::unordered_map<std::int32_t, Row*>;

 public:
  using const_iterator = typename Map::const_iterator;

  const_iterator begin() const { return map_.begin(); }
  const_iterator end() const { return map_.end(); }
  const_iterator find(std::int32_t id) const { return map_.find(id); }
  std::size_t count(std::int32_t id) const { return map_.count(id); }
  std::size_t size() const { return map_.size(); }
  bool empty() const { return map_.empty(); }

 private:
  friend class TableData;
  Map map_;
};

class TableData {
 public:
  TableData() = default;
  TableData(const TableData&) = delete;
  TableData& operator=(const TableData&) = delete;

  // Receives lookup failures; has no target unless a caller adds one.
  tabtoy::Logger TableLogger;

  RowList<ChallengeDataDefine> ChallengeData;
  RowList<FieldDataDefine> FieldData;
  RowList<FieldShapeDataDefine> FieldShapeData;
  RowList<GameConfigDefine> GameConfig;
  RowList<LanguageDefine> Language;
  RowList<LevelDefine> Level;
  RowList<RewardDatasDefine> RewardDatas;
  RowList<SoundDefine> Sound;
  RowList<TargetDataDefine> TargetData;
  RowList<TargetGroupDefine> TargetGroup;
  RowList<WeaponDefine> Weapon;
  RowList<WeaponPartDefine> WeaponPart;
  RowList<WeaponPropertyDefine> WeaponProperty;

  RowIndex<ChallengeDataDefine> _ChallengeDataByID;
  RowIndex<FieldDataDefine> _FieldDataByID;
  RowIndex<FieldShapeDataDefine> _FieldShapeDataByID;
  RowIndex<GameConfigDefine> _GameConfigByid;
  RowIndex<LanguageDefine> _LanguageByid;
  RowIndex<LevelDefine> _LevelByID;
  RowIndex<RewardDatasDefine> _RewardDatasByID;
  RowIndex<SoundDefine> _SoundByID;
  RowIndex<TargetDataDefine> _TargetDataByID;
  RowIndex<TargetGroupDefine> _TargetGroupByID;
  RowIndex<WeaponDefine> _WeaponByid;
  RowIndex<WeaponPartDefine> _WeaponPartByid;
  RowIndex<WeaponPropertyDefine> _WeaponPropertyByID;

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

  // Appends rows to the table of their record and reindexes that table, so every index entry
  // points at a live row. A row pointer taken earlier may not survive the call (the list may
  // move); look rows up again afterwards. An id already in the table or repeated in rows
  // adds nothing and gives false, with the id and table in error (when given).
  template <class Row>
    requires requires { Row::TableIndex; }
  bool AddRows(std::vector<Row> rows, std::string* error = nullptr) {
    auto [list, index] = TableOf<Row>(*this);
    const std::size_t before = list.size();
    list.insert(list.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    std::string why;
    if (IndexRows(list, index, why)) return true;
    list.resize(before);
    IndexRows(list, index, why);
    if (error != nullptr) *error = why;
    return false;
  }
  template <class Row>
    requires requires { Row::TableIndex; }
  bool AddRow(Row row, std::string* error = nullptr) {
    std::vector<Row> rows;
    rows.push_back(std::move(row));
    return AddRows(std::move(rows), error);
  }

  // The body of a table file (every row of every table, in table order) and a whole file.
  std::vector<std::uint8_t> WriteBody() const;
  std::vector<std::uint8_t> WriteFile() const;

  // Calls f(rows, index) for each table in table order, with the RowList and RowIndex.
  template <class F>
  void ForEachTable(F&& f) const {
    EachTable(*this, f);
  }

 private:
  // Calls f(list, index) for each table in table order with the RowList and RowIndex of that
  // table, const when self is; the one table list behind every walk.
  template <class Self, class F>
  static void EachTable(Self& self, F&& f) {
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

  // The row vector and the index map of the table whose record is Row.
  template <class Row>
  static std::pair<std::vector<Row>&, std::unordered_map<std::int32_t, Row*>&> TableOf(TableData& self) {
    std::vector<Row>* list = nullptr;
    std::unordered_map<std::int32_t, Row*>* index = nullptr;
    EachTable(self, [&](auto& rows, auto& byId) {
      if constexpr (std::is_same_v<typename std::remove_reference_t<decltype(rows)>::value_type, Row>) {
        list = &rows.rows_;
        index = &byId.map_;
      }
    });
    return {*list, *index};
  }

  // Rebuilds one table's index; false on the first duplicate id, named in error.
  template <class Row>
  static bool IndexRows(std::vector<Row>& rows, std::unordered_map<std::int32_t, Row*>& index,
                        std::string& error) {
    index.clear();
    index.reserve(rows.size());
    for (auto& row : rows) {
      if (!index.emplace(row.Key(), &row).second) {
        error = std::string("duplicate id ") + std::to_string(row.Key()) + " in table " + Row::TableName;
        return false;
      }
    }
    return true;
  }
};

}  // namespace kelvo
