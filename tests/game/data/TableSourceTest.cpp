/*
 * Feeds JSON text, and in one test a folder of files, to the table reader, then compares either
 * the exact error strings or the rows that come back. Faulty input must fail with a message that
 * names the file and, where one is at fault, the row and field. Good input is checked by a round
 * trip: filled tables are written, read into an empty set and compared as whole bodies.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TableFixtures.h"
#include "engine/Reflect/FieldJson.h"
#include "game/data/TableData.h"
#include "game/data/TableSource.h"

using kelvo::TableSource;

// Rows are counted from 1 but list elements from 0: in [1, "2"] the faulty "2" is element 1. A
// repeated key is reported at its later row, so IDs 3, 4, 3 fail at row 3.
TEST(TableSource, RefusesRowsThatDoNotMatchTheirRecord) {
  struct Case {
    const char* table;
    const char* json;
    const char* error;
  };
  const Case cases[] = {
      {"Level", R"([{"ID": 1}, {"ID": 2, "posx": 1.0}])",
       "Level.json: row 2: unknown field 'posx' (not a field of Level)"},
      {"Level", R"([{"ID": 1, "posX": "far"}])", "Level.json: row 1: field 'posX': expected a number"},
      {"Level", R"([{"ID": 1.5}])", "Level.json: row 1: field 'ID': expected an integer"},
      {"Weapon", R"([{"id": 3, "properties": [1, "2"]}])",
       "Weapon.json: row 1: field 'properties': element 1: expected an integer"},
      {"Weapon", R"([{"id": 3, "properties": 4}])",
       "Weapon.json: row 1: field 'properties': expected a list"},
      {"Sound", R"([{"ID": 3000000000}])", "Sound.json: row 1: field 'ID': integer out of the 32-bit range"},
      {"Sound", R"([{"name": "x"}])", "Sound.json: row 1: missing key field 'ID'"},
      {"Sound", R"([{"ID": 3}, {"ID": 4}, {"ID": 3}])", "Sound.json: row 3: duplicate id 3 in table Sound"},
      {"Sound", R"({"ID": 3})", "Sound.json: expected a list of rows"},
      {"Sounds", R"([])", "Sounds.json: no table is named 'Sounds'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    kelvo::TableData tables;
    std::string error;
    EXPECT_FALSE(TableSource::ReadTable(c.table, c.json, std::string(c.table) + ".json", tables, error));
    EXPECT_EQ(error, c.error);
  }
}

TEST(TableSource, ReadsCommentsAndRoundTripsEveryTable) {
  kelvo::TableData tables;
  std::string error;
  ASSERT_TRUE(TableSource::ReadTable(
      "Sound", "// clips\n[{\"ID\": 3, \"name\": \"BGM_LOBBY\", /* loud */ \"vol\": 1}]", "Sound.json",
      tables, error))
      << error;
  // Asserted, not expected, because indexing an empty vector on the next line would be undefined.
  ASSERT_EQ(tables.Sound.size(), 1u);
  EXPECT_EQ(tables.Sound[0].name, "BGM_LOBBY");

  kelvo::TableData full;
  tabletest::FillAllTables(full, 2);
  kelvo::TableData back;
  for (const std::string& name : TableSource::TableNames()) {
    ASSERT_TRUE(
        TableSource::ReadTable(name, TableSource::WriteTable(full, name), name + ".json", back, error))
        << error;
  }
  ASSERT_TRUE(back.BuildIndexes(error)) << error;
  EXPECT_EQ(back.WriteBody(), full.WriteBody());
}

TEST(TableSource, FolderFaultsNameTheFile) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(::testing::TempDir()) / "table_source_folder";
  // Files left by an aborted run could add entries to the exact error list below.
  fs::remove_all(dir);
  fs::create_directories(dir);
  // Each stream is a temporary that closes at the end of its statement, so the text is on disk
  // before the folder is read.
  std::ofstream(dir / "Level.json") << R"([{"ID": 1}, {"ID": 2, "fov": "wide"}])";
  std::ofstream(dir / "Levels.json") << "[]";
  std::ofstream(dir / "Sound.json") << R"([{"ID": 3}])";
  kelvo::TableData tables;
  std::vector<std::string> errors;
  EXPECT_FALSE(TableSource::ReadFolder(dir.string(), tables, errors));
  // The fault in Level.json does not stop the reading: Levels.json is reported too, and the good
  // Sound.json adds nothing.
  const std::vector<std::string> expected = {"Level.json: row 2: field 'fov': expected an integer",
                                             "Levels.json: no table is named 'Levels'"};
  EXPECT_EQ(errors, expected);
  fs::remove_all(dir);
}

TEST(TableSource, RowsAreRecordsOfTheEngineToo) {
  // The rows' one field list serves the engine's records as well: every row of every table
  // goes through the engine's JSON and back unchanged.
  kelvo::TableData full;
  tabletest::FillAllTables(full, 1);
  // A failed ASSERT returns from this lambda only, so the remaining tables are still visited.
  full.ForEachTable([](const auto& rows, const auto&) {
    using Row = typename std::remove_cvref_t<decltype(rows)>::value_type;
    SCOPED_TRACE(Row::TableName);
    std::string error;
    const auto back = engine::FromJson<Row>(engine::ToJson(rows[0]), &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(tabletest::Dump(*back), tabletest::Dump(rows[0]));
  });
}
