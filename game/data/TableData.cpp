#include "game/data/TableData.h"

#include <cstring>
#include <string>
#include <utility>

#include "game/data/DataWriter.h"
#include "game/data/TableFields.h"

namespace kelvo {

namespace {

// One handler per row class, made on first use and reused for every row.
template <class Row>
const tabtoy::DeserializeHandler<Row>& RowHandler() {
  static const tabtoy::DeserializeHandler<Row> handler = [](Row& row, tabtoy::DataReader& reader) {
    TableData::Deserialize(row, reader);
  };
  return handler;
}

template <class Row>
Row* Lookup(std::unordered_map<std::int32_t, Row*>& index, std::int32_t id, Row* def, tabtoy::Logger& logger,
            const char* lookupName) {
  auto it = index.find(id);
  if (it != index.end()) return it->second;
  if (def != nullptr) return def;
  logger.WriteLine(tabtoy::LogLevel::Error,
                   std::string(lookupName) + " failed, " + Row::KeyName + ": " + std::to_string(id));
  return nullptr;
}

}  // namespace

namespace {

// Counts the row entries of each table ahead of the walk, so each list is allocated once.
// Only an estimate: it stops at the first entry that does not fit.
void ReserveRows(TableData& tables, std::span<const std::uint8_t> bytes) {
  std::size_t counts[32] = {};
  std::size_t pos = 0;
  while (bytes.size() - pos >= 4) {
    std::int32_t tag;
    std::memcpy(&tag, bytes.data() + pos, 4);
    pos += 4;
    if ((tag >> 16) != tabtoy::RowTagType) continue;
    if (bytes.size() - pos < 4) break;
    std::int32_t length;
    std::memcpy(&length, bytes.data() + pos, 4);
    pos += 4;
    if (length < 0 || static_cast<std::size_t>(length) > bytes.size() - pos) break;
    pos += static_cast<std::size_t>(length);
    const std::int32_t index = tag & 0xFFFF;
    if (index < 32) ++counts[index];
  }
  tables.ForEachTable([&](auto& rows, auto&) {
    using Row = typename std::remove_reference_t<decltype(rows)>::value_type;
    rows.reserve(rows.size() + counts[Row::TableIndex]);
  });
}

}  // namespace

bool TableData::Deserialize(TableData& tables, tabtoy::DataReader& reader, std::string& error) {
  ReserveRows(tables, reader.Ahead());
  for (;;) {
    const std::int32_t tag = reader.ReadTag();
    if (tag == -1) break;
    if ((tag >> 16) != tabtoy::RowTagType) continue;  // passed over alone
    const std::int32_t tableIndex = tag & 0xFFFF;
    tables.ForEachTable([&](auto& rows, auto&) {
      using Row = typename std::remove_reference_t<decltype(rows)>::value_type;
      if (Row::TableIndex == tableIndex) reader.ReadStructInto(rows.emplace_back(), RowHandler<Row>());
    });
  }
  if (reader.Failed()) {
    error = reader.Error() + " at byte " + std::to_string(reader.ErrorPosition());
    return false;
  }
  return tables.BuildIndexes(error);
}

void TableData::Deserialize(ChallengeDataDefine& row, tabtoy::DataReader& reader) {
  tabtoy::DeserializeRow(row, reader);
}
void TableData::Deserialize(FieldDataDefine& row, tabtoy::DataReader& reader) {
  tabtoy::DeserializeRow(row, reader);
}
void TableData::Deserialize(FieldShapeDataDefine& row, tabtoy::DataReader& reader) {
  tabtoy::DeserializeRow(row, reader);
}
void TableData::Deserialize(GameConfigDefine& row, tabtoy::DataReader& reader) {
  tabtoy::DeserializeRow(row, reader);
}
void TableData::Deserialize(LanguageDefine& row, tabtoy::DataReader& reader) {
  tabtoy::DeserializeRow(row, reader);
}
void TableData::Deserialize(LevelDefine& row, tabtoy::DataReader& reader) {
  tabtoy::DeserializeRow(row, reader);
}
void TableData::Deserialize(RewardDatasDefine& row, tabtoy::DataReader& reader) {
  tabtoy::DeserializeRow(row, reader);
}
void TableData::Deserialize(SoundDefine& row, tabtoy::DataReader& reader) {
  tabtoy::DeserializeRow(row, reader);
}
void TableData::Deserialize(TargetDataDefine& row, tabtoy::DataReader& reader) {
  tabtoy::DeserializeRow(row, reader);
}
void TableData::Deserialize(TargetGroupDefine& row, tabtoy::DataReader& reader) {
  tabtoy::DeserializeRow(row, reader);
}
void TableData::Deserialize(WeaponDefine& row, tabtoy::DataReader& reader) {
  tabtoy::DeserializeRow(row, reader);
}
void TableData::Deserialize(WeaponPartDefine& row, tabtoy::DataReader& reader) {
  tabtoy::DeserializeRow(row, reader);
}
void TableData::Deserialize(WeaponPropertyDefine& row, tabtoy::DataReader& reader) {
  tabtoy::DeserializeRow(row, reader);
}

ChallengeDataDefine* TableData::GetChallengeDataByID(std::int32_t ID, ChallengeDataDefine* def) {
  return Lookup(_ChallengeDataByID, ID, def, TableLogger, "GetChallengeDataByID");
}
FieldDataDefine* TableData::GetFieldDataByID(std::int32_t ID, FieldDataDefine* def) {
  return Lookup(_FieldDataByID, ID, def, TableLogger, "GetFieldDataByID");
}
FieldShapeDataDefine* TableData::GetFieldShapeDataByID(std::int32_t ID, FieldShapeDataDefine* def) {
  return Lookup(_FieldShapeDataByID, ID, def, TableLogger, "GetFieldShapeDataByID");
}
GameConfigDefine* TableData::GetGameConfigByid(std::int32_t id, GameConfigDefine* def) {
  return Lookup(_GameConfigByid, id, def, TableLogger, "GetGameConfigByid");
}
LanguageDefine* TableData::GetLanguageByid(std::int32_t id, LanguageDefine* def) {
  return Lookup(_LanguageByid, id, def, TableLogger, "GetLanguageByid");
}
LevelDefine* TableData::GetLevelByID(std::int32_t ID, LevelDefine* def) {
  return Lookup(_LevelByID, ID, def, TableLogger, "GetLevelByID");
}
RewardDatasDefine* TableData::GetRewardDatasByID(std::int32_t ID, RewardDatasDefine* def) {
  return Lookup(_RewardDatasByID, ID, def, TableLogger, "GetRewardDatasByID");
}
SoundDefine* TableData::GetSoundByID(std::int32_t ID, SoundDefine* def) {
  return Lookup(_SoundByID, ID, def, TableLogger, "GetSoundByID");
}
TargetDataDefine* TableData::GetTargetDataByID(std::int32_t ID, TargetDataDefine* def) {
  return Lookup(_TargetDataByID, ID, def, TableLogger, "GetTargetDataByID");
}
TargetGroupDefine* TableData::GetTargetGroupByID(std::int32_t ID, TargetGroupDefine* def) {
  return Lookup(_TargetGroupByID, ID, def, TableLogger, "GetTargetGroupByID");
}
WeaponDefine* TableData::GetWeaponByid(std::int32_t id, WeaponDefine* def) {
  return Lookup(_WeaponByid, id, def, TableLogger, "GetWeaponByid");
}
WeaponPartDefine* TableData::GetWeaponPartByid(std::int32_t id, WeaponPartDefine* def) {
  return Lookup(_WeaponPartByid, id, def, TableLogger, "GetWeaponPartByid");
}
WeaponPropertyDefine* TableData::GetWeaponPropertyByID(std::int32_t ID, WeaponPropertyDefine* def) {
  return Lookup(_WeaponPropertyByID, ID, def, TableLogger, "GetWeaponPropertyByID");
}

void TableData::Clear() {
  ForEachTable([](auto& rows, auto& index) {
    rows.clear();
    index.clear();
  });
}

bool TableData::BuildIndexes(std::string& error) {
  bool ok = true;
  ForEachTable([&](auto& rows, auto& index) {
    index.clear();
    if (!ok) return;
    index.reserve(rows.size());
    for (auto& row : rows) {
      if (!index.emplace(row.Key(), &row).second) {
        using Row = std::remove_reference_t<decltype(row)>;
        error = std::string("duplicate id ") + std::to_string(row.Key()) + " in table " + Row::TableName;
        ok = false;
        return;
      }
    }
  });
  return ok;
}

std::vector<std::uint8_t> TableData::WriteBody() const {
  tabtoy::DataWriter writer;
  ForEachTable([&](const auto& rows, const auto&) {
    for (const auto& row : rows) {
      using Row = std::remove_cvref_t<decltype(row)>;
      const std::size_t mark = writer.BeginRow(tabtoy::RowTag(Row::TableIndex));
      tabtoy::SerializeRow(row, writer);
      writer.EndRow(mark);
    }
  });
  return writer.TakeBytes();
}

std::vector<std::uint8_t> TableData::WriteFile() const {
  const std::vector<std::uint8_t> body = WriteBody();
  return tabtoy::DataWriter::MakeFile(body, GetBuildID());
}

}  // namespace kelvo
