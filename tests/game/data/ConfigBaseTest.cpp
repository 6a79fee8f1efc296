/*
 * Checks where a configuration file is looked up, depending on the installed variant number and
 * the runtime platform, and that the base class alone can't be loaded. The path test builds up one
 * data folder step by step, so its blocks depend on their order. PlatformScope switches the
 * platform for a block and puts both process-wide values back at its end.
 */
#include "game/data/ConfigBase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "game/core/KT/FSM/DeviceFSM.h"
#include "game/data/PlayerData.h"
#include "support/TestWorld.h"

using KT::Data::ConfigBase;

namespace {
struct LevelsConfig : ConfigBase {
  std::string configFileName() const override { return "Levels.json"; }
};

// Restores the process-wide values the tests change.
struct PlatformScope {
  // Both initialisers run before the constructor body, so they hold the values from before the
  // switch.
  engine::RuntimePlatform saved = KT::FSM::DeviceFSM::Instance().rtPlatform;
  int version = ConfigBase::curVersion();
  explicit PlatformScope(engine::RuntimePlatform p) { KT::FSM::DeviceFSM::Instance().rtPlatform = p; }
  ~PlatformScope() {
    KT::FSM::DeviceFSM::Instance().rtPlatform = saved;
    ConfigBase::curVersion() = version;
  }
};
}  // namespace

TEST(ConfigBase, PathsFollowTheVariantAndThePlatform) {
  testsupport::TestWorld world;
  const std::string data = world.DataPath().string();
  const std::string content = world.ContentRoot().string();
  LevelsConfig config;
  {
    PlatformScope phone(engine::RuntimePlatform::Android);
    ConfigBase::curVersion() = 0;
    EXPECT_EQ(ConfigBase::versionPath(), "ReadWritePath/Config/");
    EXPECT_EQ(config.configPath(), "ReadWritePath/Config/Levels.json");
    // No installed variant yet: the streaming folder serves, and a missing file names nothing.
    EXPECT_EQ(ConfigBase::getBasePath(), content);
    EXPECT_EQ(ConfigBase::getBasePath("id.bin"), "");
    ConfigBase::curVersion() = 3;
    EXPECT_EQ(ConfigBase::versionPath(), "ReadWritePath/v3/");
    std::filesystem::create_directories(world.DataPath() / "ReadWritePath/v3");
    EXPECT_EQ(ConfigBase::getBasePath(), content);  // an empty folder is not an install
    // The temporary stream is closed at the end of this statement, so the file is on disk before
    // the next lookup. One file is enough to turn the folder into an install.
    std::ofstream(world.DataPath() / "ReadWritePath/v3/Levels.json") << "{}";
    EXPECT_EQ(ConfigBase::getBasePath(), data);
    EXPECT_EQ(config.ToString(), data + "/ReadWritePath/v3/Levels.json");
    EXPECT_EQ(ConfigBase::getBasePath("ReadWritePath"), (world.DataPath() / "ReadWritePath").string());
  }
  {
    // The v3 install from the block above is still in the data folder, yet on the desktop the
    // content folder wins.
    PlatformScope desktop(engine::RuntimePlatform::LinuxPlayer);
    ConfigBase::curVersion() = 3;
    EXPECT_EQ(ConfigBase::getBasePath(), content);
    // The test creates no x.txt: here the path is built without the empty answer that a missing
    // file gets on the phone.
    EXPECT_EQ(ConfigBase::getBasePath("x.txt"), (world.ContentRoot() / "x.txt").string());
  }
}

TEST(ConfigBase, TheBaseNamesNoFile) {
  ConfigBase base;
  EXPECT_THROW((void)base.configFileName(), std::logic_error);
  // Loading needs a file name, so the base fails here with the same exception.
  EXPECT_THROW(base.loadFromConfig(), std::logic_error);
}

TEST(PlayerData, ReadsAnyTextAsAnEmptyRecord) {
  EXPECT_EQ(KT::Data::PlayerData::ParseFrom("{}").ToString(), "{}");
  EXPECT_EQ(KT::Data::PlayerData::ParseFrom("not json").ToString(), "{}");
}
