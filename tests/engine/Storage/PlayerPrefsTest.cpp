#include <gtest/gtest.h>

#include <fstream>

#include "StorageTestSupport.h"
#include "engine/Storage/AtomicFile.h"
#include "engine/Storage/PlayerPrefs.h"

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
                           "{\"ints\": {\"a\": 99999999999}}", "\xff\xfe"};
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
