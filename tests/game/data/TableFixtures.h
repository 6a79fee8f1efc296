#pragma once
// Small builders shared by the table tests: raw table files, fully filled tables, and a
// field-by-field dump of rows driven by the records' own field lists.
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "game/data/DataWriter.h"
#include "game/data/TableData.h"
#include "game/data/TableFields.h"

namespace tabletest {

using Bytes = std::vector<std::uint8_t>;

// A file around body with a header whose parts can be spoiled one at a time.
struct HeaderParts {
  std::string magic = "TT";
  std::int32_t version = 4;
  std::string buildId = kelvo::TableData::GetBuildID();
  bool upperCaseDigest = false;
};

Bytes MakeFile(const Bytes& body, const HeaderParts& parts = {});

// Body bytes from little-endian int32 values, strings and raw bytes.
class BodyBuilder {
 public:
  BodyBuilder& I32(std::int32_t v) {
    w_.WriteInt32(v);
    return *this;
  }
  BodyBuilder& F32(float v) {
    w_.WriteFloat(v);
    return *this;
  }
  BodyBuilder& Str(const std::string& s) {
    w_.WriteString(s);
    return *this;
  }
  BodyBuilder& Raw(const Bytes& b) {
    w_.WriteRaw(b.data(), b.size());
    return *this;
  }
  // A top-level row entry of table index t holding the given row bytes.
  BodyBuilder& Row(std::int32_t table, const Bytes& rowBytes) {
    I32(tabtoy::RowTag(table));
    I32(static_cast<std::int32_t>(rowBytes.size()));
    return Raw(rowBytes);
  }
  Bytes Take() { return w_.TakeBytes(); }

 private:
  tabtoy::DataWriter w_;
};

// Every field of every row set to a distinct non-default value; lists get three elements.
void FillAllTables(kelvo::TableData& tables, int rowsPerTable);

template <class T>
std::string ValueText(const T& v) {
  if constexpr (std::is_same_v<T, float>) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%a", static_cast<double>(v));
    return buf;
  } else if constexpr (std::is_same_v<T, std::string>) {
    return "\"" + v + "\"";
  } else if constexpr (std::is_same_v<T, std::int32_t>) {
    return std::to_string(v);
  } else {
    std::string out = "[";
    for (const auto& e : v) out += ValueText(e) + ",";
    return out + "]";
  }
}

// (field name, value text) for every field of a row, in declared order.
template <class Row>
std::vector<std::pair<std::string, std::string>> Dump(const Row& row) {
  std::vector<std::pair<std::string, std::string>> out;
  tabtoy::ForEachField(row, [&](std::string_view name, const auto& field, std::int32_t) {
    out.emplace_back(std::string(name), ValueText(field));
  });
  return out;
}

}  // namespace tabletest
