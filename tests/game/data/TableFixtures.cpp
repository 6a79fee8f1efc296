/*
 * Builds the inputs of the table tests: complete files with a matching digest around any body, and
 * tables filled with predictable values from one running counter.
 */
#include "TableFixtures.h"

#include <cctype>

#include "engine/Util/Md5.h"

namespace tabletest {

// The digest covers the body alone, so header parts can be altered without invalidating it.
Bytes MakeFile(const Bytes& body, const HeaderParts& parts) {
  std::string digest = engine::util::Md5Hex(body.data(), body.size());
  if (parts.upperCaseDigest) {
    // The cast to unsigned char is needed because toupper is undefined for negative values.
    for (char& c : digest) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  tabtoy::DataWriter w;
  w.WriteString(parts.magic);
  w.WriteInt32(parts.version);
  w.WriteString(parts.buildId);
  w.WriteString(digest);
  w.WriteRaw(body.data(), body.size());
  return w.TakeBytes();
}

void FillAllTables(kelvo::TableData& tables, int rowsPerTable) {
  int n = 0;
  // The visitor gets the rows as const, so new ones are collected aside and handed to AddRows.
  tables.ForEachTable([&](const auto& table, const auto&) {
    using Row = typename std::remove_cvref_t<decltype(table)>::value_type;
    std::vector<Row> rows;
    for (int r = 0; r < rowsPerTable; ++r) {
      Row row;
      tabtoy::ForEachField(row, [&](std::string_view, auto& field, std::int32_t) {
        using F = tabtoy::FieldOf<decltype(field)>;
        ++n;
        if constexpr (std::is_same_v<F, std::int32_t>) {
          // Starts at -993 and steps by 7, skipping zero; ids never repeat.
          field = n * 7 - 1000;
        } else if constexpr (std::is_same_v<F, float>) {
          field = static_cast<float>(n) * 0.25f - 100.0f;
        } else if constexpr (std::is_same_v<F, std::string>) {
          field = std::to_string(n);
          // Adds a two-byte UTF-8 character and list separators.
          field.append(" \xC3\xA9|&:");
        } else if constexpr (std::is_same_v<F, std::vector<std::int32_t>>) {
          field = {n, -n, n * 3};
        } else if constexpr (std::is_same_v<F, std::vector<float>>) {
          field = {n + 0.5f, -1.25f, 3e7f};
        } else {
          field = {std::to_string(n), "", "c"};
        }
      });
      rows.push_back(std::move(row));
    }
    tables.AddRows(std::move(rows));
  });
}

}  // namespace tabletest
