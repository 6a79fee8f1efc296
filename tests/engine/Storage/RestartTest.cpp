#include <gtest/gtest.h>

#include "engine/App/Application.h"
#include "engine/Storage/AtomicFile.h"
#include "engine/Storage/PlayerPrefs.h"
#include "engine/Storage/SaveFile.h"
#include "support/TestWorld.h"

namespace {
struct PlayerConfig {
  int dollars = 0;
  std::vector<int> weapons;
  template <class V>
  void Visit(V& v) {
    v("dollars", dollars);
    v("weapons", weapons);
  }
};
}  // namespace

// Preferences and named save files are written at shutdown without an explicit Save. A new
// application on the same data folder reads both back.
TEST(StorageRestart, PrefsAndSavesSurviveAnApplicationRestart) {
  testsupport::TestWorld world;
  ASSERT_TRUE(world.Started());
  std::string data = engine::Application::GetPersistentDataPath();
  engine::PlayerPrefs::SetInt("APP_STARTUP_COUNT", 3);
  engine::PlayerPrefs::SetString("GMS_UID_NEW2", "5f2b6c1a9d3e4f5a6b7c8d9e");
  // Saved but not synced: the shutdown syncs it.
  engine::SaveFile::Named("VantoData.bin")->Save("PlayerConfig", PlayerConfig{1200, {1, 4}});
  EXPECT_EQ(engine::SaveFile::Named("../VantoData.bin"), nullptr);
  engine::Application::Shutdown();

  engine::Application::Options options;
  options.contentRoot = world.ContentRoot().string();
  options.dataPath = data;
  ASSERT_TRUE(engine::Application::Start(options));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("APP_STARTUP_COUNT"), 3);
  EXPECT_EQ(engine::PlayerPrefs::GetString("GMS_UID_NEW2"), "5f2b6c1a9d3e4f5a6b7c8d9e");
  PlayerConfig back = engine::SaveFile::Named("VantoData.bin")->Load("PlayerConfig", PlayerConfig{});
  EXPECT_EQ(back.dollars, 1200);
  EXPECT_EQ(back.weapons, (std::vector<int>{1, 4}));
}

TEST(StorageRestart, PauseWritesThePreferences) {
  testsupport::TestWorld world;
  engine::PlayerPrefs::SetInt("AD_REWARD_COUNT", 2);
  engine::Application::SetPaused(true);
  // Written during the pause call itself, before any further frame.
  auto text = engine::storage::AtomicFile::Read(engine::PlayerPrefs::GetPath());
  ASSERT_TRUE(text);
  EXPECT_NE(text->find("AD_REWARD_COUNT"), std::string::npos);
  engine::Application::SetPaused(false);
}
