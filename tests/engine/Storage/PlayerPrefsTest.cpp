#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>

#include "StorageTestSupport.h"
#include "engine/Storage/AtomicFile.h"
#include "engine/Storage/PlayerPrefs.h"
#include "support/LogCapture.h"

using engine::PlayerPrefs;

namespace {
struct PlayerPrefsTest : ::testing::Test {
  storagetest::TempFolder folder;
  void SetUp() override { ASSERT_TRUE(PlayerPrefs::Open(folder.path.string())); }
  void TearDown() override { PlayerPrefs::Close(); }
};
}  // namespace

TEST_F(PlayerPrefsTest, TypedValuesWithDefaultsHasAndDelete) {
  EXPECT_EQ(PlayerPrefs::GetInt("1.0_contrast_test", -1), -1);
  PlayerPrefs::SetInt("PHYSICALVAULE", 5);
  PlayerPrefs::SetFloat("volume", 0.25f);
  PlayerPrefs::SetString("APP_VERSION", "1.0.3");
  EXPECT_EQ(PlayerPrefs::GetInt("PHYSICALVAULE"), 5);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volume"), 0.25f);
  EXPECT_EQ(PlayerPrefs::GetString("APP_VERSION"), "1.0.3");
  // A key holds one kind; reading it as another gives the default.
  EXPECT_EQ(PlayerPrefs::GetInt("APP_VERSION", 7), 7);
  PlayerPrefs::SetString("PHYSICALVAULE", "x");
  EXPECT_EQ(PlayerPrefs::GetInt("PHYSICALVAULE", 9), 9);
  EXPECT_TRUE(PlayerPrefs::HasKey("volume"));
  PlayerPrefs::DeleteKey("volume");
  EXPECT_FALSE(PlayerPrefs::HasKey("volume"));
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("APP_VERSION"));
}

// Values survive closing and re-opening the same folder exactly (no float drift); unsaved
// changes are not on disk until Save.
TEST_F(PlayerPrefsTest, SurviveReopenOfTheSameFolder) {
  PlayerPrefs::SetInt("CURR_MAX_LEVEL", 41);
  PlayerPrefs::SetFloat("f", 0.1f);
  PlayerPrefs::SetString("RESEND_EVTS_KEY", "1&2&data\u00e9");
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::SetInt("unsaved", 1);
  std::string path = PlayerPrefs::GetPath();
  auto onDisk = engine::storage::AtomicFile::Read(path);
  ASSERT_TRUE(onDisk);
  EXPECT_EQ(onDisk->find("unsaved"), std::string::npos);
  PlayerPrefs::Close();  // saves
  PlayerPrefs::DeleteAll();
  ASSERT_TRUE(PlayerPrefs::Open(folder.path.string()));
  EXPECT_EQ(PlayerPrefs::GetInt("CURR_MAX_LEVEL"), 41);
  EXPECT_EQ(PlayerPrefs::GetFloat("f"), 0.1f);
  EXPECT_EQ(PlayerPrefs::GetString("RESEND_EVTS_KEY"), "1&2&data\u00e9");
  EXPECT_EQ(PlayerPrefs::GetInt("unsaved"), 1);
}

TEST_F(PlayerPrefsTest, DamagedFileIsKeptAsideAndNeverOverwritten) {
  PlayerPrefs::Close();
  const char* damaged[] = {"{\"ints\": {\"a\": 1", "[1,2]", "{\"ints\": {\"a\": \"text\"}}",
                           "{\"ints\": {\"a\": 1.5}}", "\xff\xfe"};
  for (const char* text : damaged) {
    std::string path = folder / PlayerPrefs::FILE_NAME;
    std::filesystem::remove(path + ".bad");
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    EXPECT_FALSE(PlayerPrefs::Open(folder.path.string())) << text;
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    auto aside = engine::storage::AtomicFile::Read(path + ".bad");
    ASSERT_TRUE(aside) << text;
    EXPECT_EQ(*aside, text);
    PlayerPrefs::SetInt("b", 2);
    EXPECT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();
    EXPECT_EQ(*engine::storage::AtomicFile::Read(path + ".bad"), text);
  }
}

// What is stored can be read back: a non-finite float is refused at the setter (one warning
// per key) and the file keeps loading; numbers in the file that a type cannot hold are caught
// (an unsigned 2^64 - 1 is not -1) and left out, as is a float that is not one (null as earlier
// builds wrote infinities), instead of costing every preference.
TEST_F(PlayerPrefsTest, NumbersAreStoredSoThatTheyReadBack) {
  testsupport::LogCapture log;
  PlayerPrefs::SetFloat("volume", 0.5f);
  PlayerPrefs::SetInt("coins", 7);
  PlayerPrefs::SetFloat("volume", std::numeric_limits<float>::infinity());
  PlayerPrefs::SetFloat("volume", std::nanf(""));
  EXPECT_EQ(log.Count(engine::LogType::Warning, "SetFloat(\"volume\")"), 1) << log.Text();
  EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.5f);
  PlayerPrefs::Close();
  ASSERT_TRUE(PlayerPrefs::Open(folder.path.string()));
  EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.5f);
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 7);
  PlayerPrefs::Close();

  // A number its kind cannot hold costs that one preference, with a warning naming it; the
  // others load and the next save writes the file without it.
  const std::string path = folder / PlayerPrefs::FILE_NAME;
  struct Case {
    const char* section;  // "ints" or "floats"
    const char* value;
  } cases[] = {
      {"ints", "18446744073709551615"}, {"ints", "2147483648"}, {"ints", "-2147483649"},
      {"ints", "1e30"},                 {"ints", "-99999999999999999999999"},
      {"floats", "null"},               {"floats", "1e300"},      {"floats", "-1e39"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.section) + " " + c.value);
    testsupport::LogCapture caseLog;
    const bool isInt = std::string(c.section) == "ints";
    const std::string bad = std::string(R"(, "bad": )") + c.value;
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        << R"({"ints": {"coins": 7)" << (isInt ? bad : "") << R"(}, "floats": {"ok": 0.25)" << (isInt ? "" : bad)
        << R"(}, "strings": {"name": "x"}})";
    ASSERT_TRUE(PlayerPrefs::Open(folder.path.string()));
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 7);
    EXPECT_EQ(PlayerPrefs::GetFloat("ok"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "x");
    EXPECT_FALSE(PlayerPrefs::HasKey("bad"));
    EXPECT_EQ(caseLog.Count(engine::LogType::Warning, isInt ? "int \"bad\"" : "float \"bad\""), 1)
        << caseLog.Text();
    EXPECT_FALSE(caseLog.Contains(engine::LogType::Error, "PlayerPrefs")) << caseLog.Text();
    PlayerPrefs::Close();
    EXPECT_FALSE(std::filesystem::exists(path + ".bad"));
    EXPECT_EQ(engine::storage::AtomicFile::Read(path).value_or("").find("bad"), std::string::npos);
  }
  // Several at once are named in one warning.
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      << R"({"ints": {"coins": 7, "big": 2147483648}, "floats": {"volume": null, "huge": 1e300, "ok": 0.25}})";
  ASSERT_TRUE(PlayerPrefs::Open(folder.path.string()));
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 7);
  EXPECT_EQ(PlayerPrefs::GetFloat("ok"), 0.25f);
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "float \"huge\", float \"volume\", int \"big\""))
      << log.Text();
}

// A save that reports success leaves the preferences on disk, also when the file was removed
// or replaced since the last write.
TEST_F(PlayerPrefsTest, SaveRewritesAFileRemovedOrReplaced) {
  PlayerPrefs::SetInt("CURR_MAX_LEVEL", 12);
  ASSERT_TRUE(PlayerPrefs::Save());
  const std::string path = PlayerPrefs::GetPath();
  std::filesystem::remove(path);
  ASSERT_TRUE(PlayerPrefs::Save());
  EXPECT_NE(engine::storage::AtomicFile::Read(path).value_or("").find("CURR_MAX_LEVEL"), std::string::npos);
  std::ofstream(path, std::ios::binary | std::ios::trunc) << "{}";
  ASSERT_TRUE(PlayerPrefs::Save());
  EXPECT_NE(engine::storage::AtomicFile::Read(path).value_or("").find("CURR_MAX_LEVEL"), std::string::npos);
}
