// Device tier, the device id file, the vibrator, the developer console and the entry latch.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Platform/JavaBridge.h"
#include "engine/Render/QualitySettings.h"
#include "game/core/DetectHardware.h"
#include "game/core/PrventMultipleCall.h"
#include "game/core/SceneName.h"
#include "game/core/VibratorManager.h"
#include "game/core/kelvo/ShowLog.h"
#include "game/data/DeviceInfo.h"
#include "game/data/UniqueGUID.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"
#include "support/GameRunScope.h"

namespace fs = std::filesystem;

// Each row turns raw device figures into scores, lets DetectHardware pick a tier from their sum,
// and checks the quality level and feature numbers that go with it. The sums are 12, 4, 6 and 0,
// so the third row pins 6 as already MiddleEnd.
TEST(DetectHardware, TiersFromTheScores) {
  testsupport::TestWorld world;
  struct Row {
    std::int16_t api;
    int memoryMb, clockMhz;
    End_Device tier;
    int m, s;
  };
  const Row rows[] = {{3, 2048, 2000, End_Device::HighEnd, 1, 2},   // 3 + 8 + 1
                      {1, 512, 1500, End_Device::LowEnd, 4, 0},     // 1 + 2 + 1
                      {3, 512, 1100, End_Device::MiddleEnd, 2, 1},  // exactly 6
                      {0, 0, 0, End_Device::LowEnd, 4, 0}};
  for (const Row& r : rows) {
    Hardware h;
    h.OPENGL_ES_API = r.api;
    // Hardware holds scores, not raw figures: whole units of 256 MB and of 1024 MHz, with the
    // remainder dropped. 2048 >> 8 gives 8 and 512 >> 8 gives 2, while 1100, 1500 and 2000 >> 10
    // all give 1.
    h.Graphics_MemorySize = r.memoryMb >> 8;
    h.Graphics_Frequency = r.clockMhz >> 10;
    DetectHardware d(h);
    EXPECT_EQ(d.performance(), r.tier) << r.api << " " << r.memoryMb << " " << r.clockMhz;
    // The tier's integer value doubles as the engine's quality level, so reordering End_Device
    // would select other levels.
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), static_cast<int>(r.tier));
    EXPECT_EQ(d.m_feature(), r.m);
    EXPECT_EQ(d.s_feature(), r.s);
  }
  // Vulkan scores 6 by itself, as much as the whole third row adds up to.
  EXPECT_EQ(Hardware::ApiScore(engine::GraphicsDeviceType::Vulkan), 6);
  EXPECT_TRUE(SceneName::isShootingScene(SceneName::Bake_Dust2));
  EXPECT_FALSE(SceneName::isShootingScene(SceneName::GameScene));
}

TEST(UniqueGUID, StableIdAndUnreadableFileKept) {
  testsupport::TestWorld world;
  UniqueGUID& guid = UniqueGUID::getInstance();
  // The instance is shared by the whole process, so an id held from earlier has to be dropped
  // before this world's folder is used.
  guid.Forget();
  const std::string id = DeviceInfo::GUID();
  EXPECT_EQ(id.size(), 32u);
  const fs::path file = world.DataPath() / "id.bin";
  std::ifstream in(file);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  // The stored text is four characters longer than the id, so the two cannot be compared directly.
  EXPECT_EQ(text.size(), 36u);
  guid.Forget();
  EXPECT_EQ(DeviceInfo::GUID(), id);  // read back from the file
  fs::remove(file);
  // Without this the id held in memory would be returned and the missing file would go unnoticed.
  guid.Forget();
  EXPECT_NE(DeviceInfo::GUID(), id);  // deleting the file makes a new id

  // An "id.bin" that cannot be read (here a folder) is left alone; the run gets its own id.
  fs::remove(file);
  // A folder under the file's name makes reading fail whatever rights the test runs with.
  fs::create_directory(file);
  guid.Forget();
  testsupport::LogCapture log;
  const std::string session = DeviceInfo::GUID();
  EXPECT_EQ(session.size(), 32u);
  EXPECT_TRUE(fs::is_directory(file));
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "id.bin"));
  // No file can back this id, so getting it twice shows that it is held in memory until Forget().
  EXPECT_EQ(DeviceInfo::GUID(), session);
  guid.Forget();
}

TEST(Vibrator, VibratesThroughTheBridge) {
  testsupport::TestWorld world;
  IVibrator* vibrator = VibratorManager::obtain();
  ASSERT_NE(vibrator, nullptr);
  EXPECT_TRUE(VibratorAndroid::Instance()->HasService());
  vibrator->OnVibrate(40);
  bool vibrated = false;
  // The scan accepts the call at any place in the bridge's record, so other bridge calls do not
  // disturb it. The 40 passed above is not compared.
  for (const auto& call : engine::JavaBridge::Calls()) vibrated = vibrated || call.member == "vibrate";
  EXPECT_TRUE(vibrated);
}

TEST(ShowLog, WritesErrorsOnlyAndKeepsLinesWhenTheFileFails) {
  {
    // The inner scope ends this world before the second one, with the console switched on, is
    // built.
    testsupport::TestWorld off;
    auto* console = off.CreateWith<kelvo::ShowLog>("Console");
    off.Step();
    engine::Log::Error("boom");
    off.Step();
    EXPECT_TRUE(console->Errors().empty());  // off by default
    EXPECT_FALSE(fs::exists(off.DataPath() / "outLog.txt"));
  }
  testsupport::TestWorld::Config config;
  config.overrides = {"developer.console=true"};
  testsupport::TestWorld world(config);
  // The temporary stream closes at the end of the statement, so the old text is on disk before the
  // console starts.
  std::ofstream(world.DataPath() / "outLog.txt") << "old run\n";
  auto* console = world.CreateWith<kelvo::ShowLog>("Console");
  world.Step();
  EXPECT_FALSE(fs::exists(world.DataPath() / "outLog.txt"));  // emptied at start
  engine::Log::Warning("careful");
  engine::Log::Info("hello");
  // An error queues two entries, its text and an empty one here, and each is written with a line
  // break: hence "boom\n\n". The warning and the info line must leave no trace in the file.
  engine::Log::Write(engine::LogType::Error, "boom", "");
  world.Step();
  std::ifstream in(world.DataPath() / "outLog.txt");
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(text, "boom\n\n");
  EXPECT_EQ(console->Warnings().size(), 1u);

  // The file cannot be appended to: the line stays queued and one warning says so.
  fs::remove(world.DataPath() / "outLog.txt");
  fs::create_directory(world.DataPath() / "outLog.txt");
  testsupport::LogCapture log;
  engine::Log::Error("again");
  // Three frames run against the folder, yet one warning is expected and the queue must neither
  // lose nor repeat its lines.
  world.Step(3);
  EXPECT_EQ(console->Pending(), (std::vector<std::string>{"again", ""}));
  EXPECT_EQ(log.Count(engine::LogType::Warning, "could not append"), 1);
  fs::remove(world.DataPath() / "outLog.txt");
  // With the folder gone the next frame can create the file, and the kept lines leave the queue.
  world.Step();
  EXPECT_TRUE(console->Pending().empty());
}

// entry() returns the state the latch had before the call and leaves it set, so a caller goes
// ahead on false. The first call gives false, the second true, and reset() makes the next one
// false again.
TEST(PrventMultipleCall, LatchesUntilResetAndNotPastTheRun) {
  {
    testsupport::GameRunScope run;
    EXPECT_FALSE(PrventMultipleCall::entry());
    EXPECT_TRUE(PrventMultipleCall::entry());
    PrventMultipleCall::reset();
    // This sets the latch once more with no reset after it, so the first run ends with it held.
    EXPECT_FALSE(PrventMultipleCall::entry());
  }
  testsupport::GameRunScope next;  // a latch left set by the last run does not hold the next one
  EXPECT_FALSE(PrventMultipleCall::entry());
}
