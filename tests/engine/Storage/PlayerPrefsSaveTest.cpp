// When the preferences reach the disk: the frame that changed them writes them at its end (once,
// however many changes), a frame that changed nothing writes nothing, and a value its owner
// keeps in memory (DeferString) is made once, at that save or when the key is read.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/App/Application.h"
#include "engine/Storage/AtomicFile.h"
#include "engine/Storage/PlayerPrefs.h"
#include "support/TestWorld.h"

using engine::PlayerPrefs;

namespace {
std::string OnDisk() {
  auto text = engine::storage::AtomicFile::Read(PlayerPrefs::GetPath());
  return text ? *text : std::string();
}
}  // namespace

TEST(PlayerPrefsSave, TheFrameThatChangedThemWritesThemAtItsEnd) {
  testsupport::TestWorld::Config config;
  config.sceneServices = false;  // no game component writing preferences of its own
  testsupport::TestWorld world(config);
  ASSERT_FALSE(PlayerPrefs::GetPath().empty());
  world.Step(1);
  PlayerPrefs::SetInt("APP_STARTUP_COUNT", 1);
  PlayerPrefs::SetString("GMS_UID_NEW2", "abc");
  EXPECT_EQ(OnDisk().find("APP_STARTUP_COUNT"), std::string::npos) << "not before the frame ends";
  world.Step(1);
  const std::string first = OnDisk();
  EXPECT_NE(first.find("APP_STARTUP_COUNT"), std::string::npos);
  EXPECT_NE(first.find("GMS_UID_NEW2"), std::string::npos);
  // Nothing changed: no write (a file removed behind the game's back stays removed until a
  // change or an explicit save).
  std::filesystem::remove(PlayerPrefs::GetPath());
  world.Step(3);
  EXPECT_FALSE(std::filesystem::exists(PlayerPrefs::GetPath()));
  PlayerPrefs::SetInt("APP_STARTUP_COUNT", 1);  // the same value is no change
  world.Step(1);
  EXPECT_FALSE(std::filesystem::exists(PlayerPrefs::GetPath()));
  PlayerPrefs::SetInt("APP_STARTUP_COUNT", 2);
  world.Step(1);
  EXPECT_NE(OnDisk().find("\"APP_STARTUP_COUNT\": 2"), std::string::npos) << OnDisk();
}

TEST(PlayerPrefsSave, ADeferredTextIsMadeOnceWhenSavedOrRead) {
  testsupport::TestWorld world;
  int made = 0;
  std::string lines = "a";
  PlayerPrefs::DeferString("Q", [&] {
    ++made;
    return lines;
  });
  lines = "a\nb";  // changed again before the save: the save writes the newest
  EXPECT_TRUE(PlayerPrefs::HasKey("Q"));
  EXPECT_TRUE(PlayerPrefs::IsDeferred("Q"));
  EXPECT_EQ(made, 0);
  world.Step(1);
  EXPECT_EQ(made, 1);
  EXPECT_FALSE(PlayerPrefs::IsDeferred("Q"));
  EXPECT_NE(OnDisk().find("\"Q\": \"a\\nb\""), std::string::npos) << OnDisk();
  EXPECT_EQ(PlayerPrefs::GetString("Q"), "a\nb");
  EXPECT_EQ(made, 1);
  // Read before any save: made then, and only then.
  PlayerPrefs::DeferString("Q", [&] {
    ++made;
    return std::string("c");
  });
  EXPECT_EQ(PlayerPrefs::GetString("Q"), "c");
  EXPECT_EQ(made, 2);
  world.Step(1);
  EXPECT_EQ(made, 2);
  // A plain set or a delete replaces a deferred text; it is never made.
  PlayerPrefs::DeferString("Q", [&] {
    ++made;
    return std::string("lost");
  });
  PlayerPrefs::SetString("Q", "set");
  EXPECT_EQ(PlayerPrefs::GetString("Q"), "set");
  PlayerPrefs::DeferString("R", [&] {
    ++made;
    return std::string("lost");
  });
  PlayerPrefs::DeleteKey("R");
  EXPECT_FALSE(PlayerPrefs::HasKey("R"));
  world.Step(1);
  EXPECT_EQ(made, 2);
  EXPECT_EQ(OnDisk().find("lost"), std::string::npos);
}
