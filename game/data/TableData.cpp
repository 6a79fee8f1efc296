/*
 * Fills typed row lists from a tagged byte stream, builds id lookups over them, and writes the
 * rows back in the same format. Deserialize counts the rows to size the lists, reads each row into
 * the list whose TableIndex matches its tag, and builds the indexes only when the whole stream has
 * been read. That order matters because the indexes hold plain row pointers: a list that grows
 * afterwards may move its rows and leave those pointers dangling.
 */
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
    // The row's type selects the overload below, so a new table needs a Deserialize of its own.
    TableData::Deserialize(row, reader);
  };
  return handler;
}

template <class Row>
Row* Lookup(std::unordered_map<std::int32_t, Row*>& index, std::int32_t id, Row* def, tabtoy::Logger& logger,
            const char* lookupName) {
  auto it = index.find(id);
  if (it != index.end()) return it->second;
  // A default from the caller counts as an answer, so a miss is logged only when def is null, for
  // example "GetSoundByID failed, ID: 12".
  if (def != nullptr) return def;
  logger.WriteLine(tabtoy::LogLevel::Error,
                   std::string(lookupName) + " failed, " + Row::KeyName + ": " + std::to_string(id));
  return nullptr;
}

}  // namespace

namespace {

// Deserialize uses each table's TableIndex to look into an array of this size without a check, so
// every TableIndex must stay below it.
constexpr std::size_t kCountedTables = 32;

// Counts the row entries of each table ahead of the walk, so each list is allocated once.
// Only an estimate: it stops at the first entry that does not fit.
void CountRows(std::span<const std::uint8_t> bytes, std::size_t (&counts)[kCountedTables]) {
  std::size_t pos = 0;
  // pos moves on only after the bytes left have been checked, so it never passes the end and this
  // unsigned subtraction cannot wrap.
  while (bytes.size() - pos >= 4) {
    std::int32_t tag;
    std::memcpy(&tag, bytes.data() + pos, 4);
    pos += 4;
    // The upper 16 bits of a tag hold its type and the lower 16 the table index, so a row tag
    // ending in 7 belongs to Sound. Other tags are stepped over without reading a length, as in
    // the main walk.
    if ((tag >> 16) != tabtoy::RowTagType) continue;
    if (bytes.size() - pos < 4) break;
    std::int32_t length;
    std::memcpy(&length, bytes.data() + pos, 4);
    pos += 4;
    // Comparing the length with the bytes left, rather than adding it to pos first, keeps a huge
    // value from overflowing.
    if (length < 0 || static_cast<std::size_t>(length) > bytes.size() - pos) break;
    pos += static_cast<std::size_t>(length);
    const std::int32_t index = tag & 0xFFFF;
    if (index >= 0 && static_cast<std::size_t>(index) < kCountedTables) ++counts[index];
  }
}

}  // namespace

bool TableData::Deserialize(TableData& tables, tabtoy::DataReader& reader, std::string& error) {
  std::size_t counts[kCountedTables] = {};
  CountRows(reader.Ahead(), counts);
  EachTable(tables, [&](auto& list, auto&) {
    using Row = typename std::remove_reference_t<decltype(list)>::value_type;
    // Rows already in a list are kept and new ones appended: with 10 held and 40 counted, room is
    // made for 50. Call Clear first to replace the data.
    list.rows_.reserve(list.rows_.size() + counts[Row::TableIndex]);
  });
  for (;;) {
    const std::int32_t tag = reader.ReadTag();
    if (tag == -1) break;
    if ((tag >> 16) != tabtoy::RowTagType) continue;  // passed over alone
    const std::int32_t tableIndex = tag & 0xFFFF;
    EachTable(tables, [&](auto& list, auto&) {
      using Row = typename std::remove_reference_t<decltype(list)>::value_type;
      // The row is created at the end of its list and filled in place, so no copy is made; if
      // reading it fails, the partly filled row stays in the list.
      if (Row::TableIndex == tableIndex) reader.ReadStructInto(list.rows_.emplace_back(), RowHandler<Row>());
    });
  }
  // Checked before indexing, so a broken stream never gets indexes built over its rows; those read
  // so far remain in the lists.
  if (reader.Failed()) {
    error = reader.Error() + " at byte " + std::to_string(reader.ErrorPosition());
    return false;
  }
  return tables.BuildIndexes(error);
}

// The overloads from here on differ only in the row class; RowHandler reaches them through the
// type of its row.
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

// Each getter pairs one index with the name shown in its error text. The result is a row owned by
// the tables or the caller's own def, so a row pointer must not be kept across Clear or another
// load.
ChallengeDataDefine* TableData::GetChallengeDataByID(std::int32_t ID, ChallengeDataDefine* def) {
  return Lookup(_ChallengeDataByID.map_, ID, def, TableLogger, "GetChallengeDataByID");
}
FieldDataDefine* TableData::GetFieldDataByID(std::int32_t ID, FieldDataDefine* def) {
  return Lookup(_FieldDataByID.map_, ID, def, TableLogger, "GetFieldDataByID");
}
FieldShapeDataDefine* TableData::GetFieldShapeDataByID(std::int32_t ID, FieldShapeDataDefine* def) {
  return Lookup(_FieldShapeDataByID.map_, ID, def, TableLogger, "GetFieldShapeDataByID");
}
GameConfigDefine* TableData::GetGameConfigByid(std::int32_t id, GameConfigDefine* def) {
  return Lookup(_GameConfigByid.map_, id, def, TableLogger, "GetGameConfigByid");
}
LanguageDefine* TableData::GetLanguageByid(std::int32_t id, LanguageDefine* def) {
  return Lookup(_LanguageByid.map_, id, def, TableLogger, "GetLanguageByid");
}
LevelDefine* TableData::GetLevelByID(std::int32_t ID, LevelDefine* def) {
  return Lookup(_LevelByID.map_, ID, def, TableLogger, "GetLevelByID");
}
RewardDatasDefine* TableData::GetRewardDatasByID(std::int32_t ID, RewardDatasDefine* def) {
  return Lookup(_RewardDatasByID.map_, ID, def, TableLogger, "GetRewardDatasByID");
}
SoundDefine* TableData::GetSoundByID(std::int32_t ID, SoundDefine* def) {
  return Lookup(_SoundByID.map_, ID, def, TableLogger, "GetSoundByID");
}
TargetDataDefine* TableData::GetTargetDataByID(std::int32_t ID, TargetDataDefine* def) {
  return Lookup(_TargetDataByID.map_, ID, def, TableLogger, "GetTargetDataByID");
}
TargetGroupDefine* TableData::GetTargetGroupByID(std::int32_t ID, TargetGroupDefine* def) {
  return Lookup(_TargetGroupByID.map_, ID, def, TableLogger, "GetTargetGroupByID");
}
WeaponDefine* TableData::GetWeaponByid(std::int32_t id, WeaponDefine* def) {
  return Lookup(_WeaponByid.map_, id, def, TableLogger, "GetWeaponByid");
}
WeaponPartDefine* TableData::GetWeaponPartByid(std::int32_t id, WeaponPartDefine* def) {
  return Lookup(_WeaponPartByid.map_, id, def, TableLogger, "GetWeaponPartByid");
}
WeaponPropertyDefine* TableData::GetWeaponPropertyByID(std::int32_t ID, WeaponPropertyDefine* def) {
  return Lookup(_WeaponPropertyByID.map_, ID, def, TableLogger, "GetWeaponPropertyByID");
}

void TableData::Clear() {
  // Rows and index are emptied together, since an index left behind would point at destroyed rows.
  EachTable(*this, [](auto& list, auto& index) {
    list.rows_.clear();
    index.map_.clear();
  });
}

bool TableData::BuildIndexes(std::string& error) {
  bool ok = true;
  EachTable(*this, [&](auto& list, auto& index) {
    // After the first failure the later indexes are emptied instead of built, so they keep no
    // pointers from an earlier load, and error still describes the table that failed.
    if (!ok) {
      index.map_.clear();
      return;
    }
    ok = IndexRows(list.rows_, index.map_, error);
  });
  return ok;
}

std::vector<std::uint8_t> TableData::WriteBody() const {
  tabtoy::DataWriter writer;
  ForEachTable([&](const auto& rows, const auto&) {
    for (const auto& row : rows) {
      using Row = std::remove_cvref_t<decltype(row)>;
      // A row's length stands before its fields but is known only after they are written, so the
      // mark taken here goes to EndRow, which closes the row. Rows come out grouped by table, in
      // the order ForEachTable visits them; indexes are not written, as loading rebuilds them.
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
