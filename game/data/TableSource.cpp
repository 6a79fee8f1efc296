/*
 * Turns JSON text into typed table rows and back, with the record's field visitor driving both
 * directions so that no field is named here. Reading picks the table by name, converts each row
 * through the FromJson overload of the field's C++ type, and hands the finished rows to TableData
 * in one call. Writing walks the same fields through the ToJson overloads and leaves out what
 * reading would fill in by itself. A failure travels up as text, each level putting its own place
 * in front.
 */
#include "game/data/TableSource.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <unordered_set>

#include "engine/Reflect/JsonDocument.h"
#include "game/data/TableData.h"
#include "game/data/TableFields.h"

namespace kelvo {

namespace {

using engine::JsonIn;
using engine::JsonOut;

// The kinds a row field can have; the checks are stricter than the engine's records (an id
// written as 1.0 is a typing slip in a table, not a number to round).
bool FromJson(JsonIn j, std::int32_t& out, std::string& why) {
  if (!j.IsInteger()) {
    why = "expected an integer";
    return false;
  }
  const std::int64_t v = j.AsInt();  // saturates beyond the 64-bit range, so the test below holds
  // Without this test the cast would wrap: 2147483648 would be stored as -2147483648 and could
  // pass for a real id.
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) {
    why = "integer out of the 32-bit range";
    return false;
  }
  out = static_cast<std::int32_t>(v);
  return true;
}

bool FromJson(JsonIn j, float& out, std::string& why) {
  if (!j.IsNumber()) {
    why = "expected a number";
    return false;
  }
  const double d = j.AsDouble();
  // Converting a double beyond the float range is undefined in C++, so 1e39 is refused before the
  // cast. A value inside the range may still lose precision in it.
  if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
    why = "number out of the float range";
    return false;
  }
  out = static_cast<float>(d);
  return true;
}

bool FromJson(JsonIn j, std::string& out, std::string& why) {
  if (!j.IsString()) {
    why = "expected a string";
    return false;
  }
  out = j.AsString();
  return true;
}

// The scalar overloads must stay above this template. The call for an element finds them by
// ordinary lookup from here, and argument-dependent lookup would not search this namespace.
template <class E>
bool FromJson(JsonIn j, std::vector<E>& out, std::string& why) {
  if (!j.IsArray()) {
    why = "expected a list";
    return false;
  }
  out.clear();
  for (std::size_t i = 0; i < j.Size(); ++i) {
    E element{};
    if (!FromJson(j.At(i), element, why)) {
      // Elements count from 0 while rows count from 1, so a message can read "row 3: field 'X':
      // element 0: expected an integer".
      why = "element " + std::to_string(i) + ": " + why;
      return false;
    }
    out.push_back(std::move(element));
  }
  return true;
}

void ToJson(JsonOut out, std::int32_t v) { out.SetInt(v); }
// The float's own value as a double, so it reads back as exactly the same float.
void ToJson(JsonOut out, float v) { out.SetDouble(static_cast<double>(v)); }
void ToJson(JsonOut out, const std::string& v) { out.SetString(v); }
template <class E>
void ToJson(JsonOut out, const std::vector<E>& v) {
  out.MakeArray();
  for (const auto& e : v) ToJson(out.Append(), e);
}

// All or nothing: rows gather in a local vector and reach the table only through AddRows at the
// end, so a fault in any row leaves the table as it was.
template <class Row>
bool ReadRows(JsonIn doc, std::string_view fileName, TableData& tables, const RowList<Row>& existing,
              std::string& error) {
  if (!doc.IsArray()) {
    error = std::string(fileName) + ": expected a list of rows";
    return false;
  }
  std::unordered_set<std::int32_t> seen;
  // Starting with the ids already in the table lets a clash with an earlier load be reported with
  // its file and row, which AddRows could not name.
  for (const auto& row : existing) seen.insert(row.Key());
  std::vector<Row> rows;
  rows.reserve(doc.Size());
  for (std::size_t r = 0; r < doc.Size(); ++r) {
    const JsonIn obj = doc.At(r);
    const std::string where = std::string(fileName) + ": row " + std::to_string(r + 1);
    if (!obj.IsObject()) {
      error = where + ": expected an object";
      return false;
    }
    // An absent field keeps its constructor value, so a row without its key would otherwise
    // quietly take the default id.
    if (!obj.Has(Row::KeyName)) {
      error = where + ": missing key field '" + Row::KeyName + "'";
      return false;
    }
    Row row;
    std::unordered_set<std::string_view> known;
    bool ok = true;
    tabtoy::ForEachField(row, [&](std::string_view name, auto& field, std::int32_t) {
      known.insert(name);
      // The field walk cannot be stopped early; skipping the remaining fields keeps the first
      // error from being overwritten.
      if (!ok) return;
      const JsonIn value = obj.Get(name);
      if (!value.Valid()) return;
      std::string why;
      if (!FromJson(value, field, why)) {
        error = where + ": field '" + std::string(name) + "': " + why;
        ok = false;
      }
    });
    if (!ok) return false;
    for (const std::string& key : obj.Keys()) {
      if (!known.count(key)) {
        error = where + ": unknown field '" + key + "' (not a field of " + Row::TableName + ")";
        return false;
      }
    }
    // The key is readable only now, after the walk has filled the row.
    if (!seen.insert(row.Key()).second) {
      error = where + ": duplicate id " + std::to_string(row.Key()) + " in table " + Row::TableName;
      return false;
    }
    rows.push_back(std::move(row));
  }
  return tables.AddRows(std::move(rows), &error);
}

template <class Row>
void WriteRows(const RowList<Row>& rows, JsonOut doc) {
  doc.MakeArray();
  for (const auto& row : rows) {
    JsonOut obj = doc.Append();
    obj.MakeObject();
    tabtoy::ForEachField(row, [&](std::string_view name, const auto& field, std::int32_t) {
      using Traits = tabtoy::FieldTraits<tabtoy::FieldOf<decltype(field)>>;
      if constexpr (Traits::IsList) {
        if (!field.empty()) ToJson(obj.Member(name), field);
      } else {
        // The key is written even when it is 0, because ReadRows refuses a row without it. Other
        // default values can be dropped, since reading restores them.
        if (!Traits::IsDefault(field) || name == Row::KeyName) ToJson(obj.Member(name), field);
      }
    });
  }
}

}  // namespace

const std::vector<std::string>& TableSource::TableNames() {
  // Built on the first call and kept for the rest of the program, so the returned reference stays
  // valid. The probe stays empty: only the row types of its lists are used.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    TableData probe;
    probe.ForEachTable([&](const auto& rows, const auto&) {
      using Row = typename std::remove_cvref_t<decltype(rows)>::value_type;
      out.emplace_back(Row::TableName);
    });
    return out;
  }();
  return names;
}

bool TableSource::ReadTable(std::string_view tableName, std::string_view jsonText, std::string_view fileName,
                            TableData& tables, std::string& error) {
  std::string parseError;
  const auto doc = engine::JsonDocument::Parse(jsonText, &parseError);
  if (!doc) {
    error = std::string(fileName) + ": not valid JSON: " + parseError;
    return false;
  }
  bool found = false;
  bool ok = true;
  tables.ForEachTable([&](const auto& rows, const auto&) {
    using Row = typename std::remove_cvref_t<decltype(rows)>::value_type;
    if (tableName != Row::TableName) return;
    // Tells an unknown table name from a table whose rows were refused, so the message from
    // ReadRows is not replaced below.
    found = true;
    ok = ReadRows<Row>(doc->Root(), fileName, tables, rows, error);
  });
  if (!found) {
    error = std::string(fileName) + ": no table is named '" + std::string(tableName) + "'";
    return false;
  }
  return ok;
}

bool TableSource::ReadFolder(const std::string& folder, TableData& tables, std::vector<std::string>& errors) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  }
  if (ec) {
    errors.push_back(folder + ": cannot list the folder: " + ec.message());
    return false;
  }
  // Directory order is unspecified; sorting makes the load order and the order of messages
  // repeatable.
  std::sort(files.begin(), files.end());
  for (const auto& path : files) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) {
      errors.push_back(path.filename().string() + ": cannot be read");
      continue;
    }
    std::string error;
    // The file name without its extension must equal the table name exactly. A refused file does
    // not end the loop, so after a false result the tables may hold the rows of the other files.
    if (!ReadTable(path.stem().string(), text.str(), path.filename().string(), tables, error)) {
      errors.push_back(error);
    }
  }
  std::string error;
  if (errors.empty() && !tables.BuildIndexes(error)) errors.push_back(error);
  return errors.empty();
}

// An unknown table name gives an empty string, whereas a known table without rows still gives the
// text of an empty array.
std::string TableSource::WriteTable(const TableData& tables, std::string_view tableName) {
  std::string out;
  tables.ForEachTable([&](const auto& rows, const auto&) {
    using Row = typename std::remove_cvref_t<decltype(rows)>::value_type;
    if (tableName != Row::TableName) return;
    engine::JsonDocument doc;
    WriteRows(rows, doc.MutableRoot());
    out = doc.Dump(1);
  });
  return out;
}

}  // namespace kelvo
