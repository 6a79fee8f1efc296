#include "game/data/TableSource.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <unordered_set>

#include "game/data/TableData.h"
#include "game/data/TableFields.h"

namespace kelvo {

namespace {

using Json = nlohmann::json;

template <class T>
bool FromJson(const Json& j, T& out, std::string& why);

template <>
bool FromJson(const Json& j, std::int32_t& out, std::string& why) {
  if (!j.is_number_integer()) {
    why = "expected an integer";
    return false;
  }
  if (j.is_number_unsigned()) {
    const auto v = j.get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
      why = "integer out of the 32-bit range";
      return false;
    }
    out = static_cast<std::int32_t>(v);
    return true;
  }
  const auto v = j.get<std::int64_t>();
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) {
    why = "integer out of the 32-bit range";
    return false;
  }
  out = static_cast<std::int32_t>(v);
  return true;
}

template <>
bool FromJson(const Json& j, float& out, std::string& why) {
  if (!j.is_number()) {
    why = "expected a number";
    return false;
  }
  out = j.get<float>();
  return true;
}

template <>
bool FromJson(const Json& j, std::string& out, std::string& why) {
  if (!j.is_string()) {
    why = "expected a string";
    return false;
  }
  out = j.get<std::string>();
  return true;
}

template <class E>
bool ListFromJson(const Json& j, std::vector<E>& out, std::string& why) {
  if (!j.is_array()) {
    why = "expected a list";
    return false;
  }
  out.clear();
  for (std::size_t i = 0; i < j.size(); ++i) {
    E element{};
    if (!FromJson(j[i], element, why)) {
      why = "element " + std::to_string(i) + ": " + why;
      return false;
    }
    out.push_back(std::move(element));
  }
  return true;
}

template <class Row>
bool ReadRows(const Json& doc, std::string_view fileName, std::vector<Row>& rows, std::string& error) {
  if (!doc.is_array()) {
    error = std::string(fileName) + ": expected a list of rows";
    return false;
  }
  std::unordered_set<std::int32_t> seen;
  for (const auto& row : rows) seen.insert(row.Key());
  for (std::size_t r = 0; r < doc.size(); ++r) {
    const Json& obj = doc[r];
    const std::string where = std::string(fileName) + ": row " + std::to_string(r + 1);
    if (!obj.is_object()) {
      error = where + ": expected an object";
      return false;
    }
    if (!obj.contains(Row::KeyName)) {
      error = where + ": missing key field '" + Row::KeyName + "'";
      return false;
    }
    std::set<std::string> known;
    Row row;
    bool ok = true;
    Row::VisitFields(row, [&](const char* name, auto& field) {
      known.insert(name);
      if (!ok) return;
      auto it = obj.find(name);
      if (it == obj.end()) return;
      std::string why;
      using F = tabtoy::FieldOf<decltype(field)>;
      bool good;
      if constexpr (tabtoy::FieldTraits<F>::IsList) {
        good = ListFromJson(*it, field, why);
      } else {
        good = FromJson(*it, field, why);
      }
      if (!good) {
        error = where + ": field '" + name + "': " + why;
        ok = false;
      }
    });
    if (!ok) return false;
    for (auto it = obj.begin(); it != obj.end(); ++it) {
      if (!known.count(it.key())) {
        error = where + ": unknown field '" + it.key() + "' (not a field of " + Row::TableName + ")";
        return false;
      }
    }
    if (!seen.insert(row.Key()).second) {
      error = where + ": duplicate id " + std::to_string(row.Key()) + " in table " + Row::TableName;
      return false;
    }
    rows.push_back(std::move(row));
  }
  return true;
}

template <class T>
Json ToJson(const T& v) {
  return Json(v);
}

template <class Row>
Json WriteRows(const std::vector<Row>& rows) {
  Json doc = Json::array();
  for (const auto& row : rows) {
    Json obj = Json::object();
    Row::VisitFields(row, [&](const char* name, const auto& field) {
      using F = tabtoy::FieldOf<decltype(field)>;
      if constexpr (tabtoy::FieldTraits<F>::IsList) {
        if (!field.empty()) obj[name] = field;
      } else {
        if (!tabtoy::FieldTraits<F>::IsDefault(field) || std::string_view(name) == Row::KeyName)
          obj[name] = field;
      }
    });
    doc.push_back(std::move(obj));
  }
  return doc;
}

}  // namespace

const std::vector<std::string>& TableSource::TableNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    TableData probe;
    probe.ForEachTable([&](auto& rows, auto&) {
      using Row = typename std::remove_reference_t<decltype(rows)>::value_type;
      out.emplace_back(Row::TableName);
    });
    return out;
  }();
  return names;
}

bool TableSource::ReadTable(std::string_view tableName, std::string_view jsonText, std::string_view fileName,
                            TableData& tables, std::string& error) {
  Json doc;
  try {
    doc = Json::parse(jsonText.begin(), jsonText.end(), nullptr, true, true);
  } catch (const std::exception& e) {
    error = std::string(fileName) + ": not valid JSON: " + e.what();
    return false;
  }
  bool found = false;
  bool ok = true;
  tables.ForEachTable([&](auto& rows, auto&) {
    using Row = typename std::remove_reference_t<decltype(rows)>::value_type;
    if (tableName != Row::TableName) return;
    found = true;
    ok = ReadRows(doc, fileName, rows, error);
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
    if (!ReadTable(path.stem().string(), text.str(), path.filename().string(), tables, error)) {
      errors.push_back(error);
    }
  }
  std::string error;
  if (errors.empty() && !tables.BuildIndexes(error)) errors.push_back(error);
  return errors.empty();
}

std::string TableSource::WriteTable(const TableData& tables, std::string_view tableName) {
  std::string out;
  tables.ForEachTable([&](const auto& rows, const auto&) {
    using Row = typename std::remove_cvref_t<decltype(rows)>::value_type;
    if (tableName == Row::TableName) out = WriteRows(rows).dump(1);
  });
  return out;
}

}  // namespace kelvo
