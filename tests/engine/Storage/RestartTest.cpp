#include <gtest/gtest.h>

#include "engine/Platform/Application.h"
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

// Preferences are saved at shutdown without an explicit Save; the save file by Sync. A new
// application on the same data folder reads both back.
TEST(StorageRestart, PrefsAndSavesSurviveAnApplicationRestart) {
  testsupport::TestWorld world;
  ASSERT_TRUE(world.Started());
  std::string data = engine::Application::GetPersistentDataPath();
  engine::PlayerPrefs::SetInt("APP_STARTUP_COUNT", 3);
  engine::PlayerPrefs::SetString("GMS_UID_NEW2", "5f2b6c1a9d3e4f5a6b7c8d9e");
  {
    engine::SaveFile save(data + "/VantoData.bin");
    save.Save("PlayerConfig", PlayerConfig{1200, {1, 4}});
    ASSERT_TRUE(save.Sync());
  }
  engine::Application::Shutdown();

  engine::Application::Options options;
  options.contentRoot = world.ContentRoot().string();
  options.dataPath = data;
  ASSERT_TRUE(engine::Application::Start(options));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("APP_STARTUP_COUNT"), 3);
  EXPECT_EQ(engine::PlayerPrefs::GetString("GMS_UID_NEW2"), "5f2b6c1a9d3e4f5a6b7c8d9e");
  engine::SaveFile save(data + "/VantoData.bin");
  PlayerConfig back = save.Load("PlayerConfig", PlayerConfig{});
  EXPECT_EQ(back.dollars, 1200);
  EXPECT_EQ(back.weapons, (std::vector<int>{1, 4}));
}
