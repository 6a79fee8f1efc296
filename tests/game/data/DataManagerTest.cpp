/*
 * Checks how DataManager loads the game tables, from a file on disk to `csvData`. The fixture
 * tests write a generated table file to a temporary folder and step the load by hand. They then
 * compare the callbacks, progress, tables, last result and error log. A load ends in one of three
 * ways: tables set, header rejected with null tables but the normal callback, or the failure
 * callback with the tables left as they were. The routine tests take the same load through a
 * coroutine in a stepped world, where the file must be in place before the host begins.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TableFixtures.h"
#include "engine/Core/Component.h"
#include "game/data/DataManager.h"
#include "game/data/DeviceInfo.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"
#include "support/GameRunScope.h"

namespace fs = std::filesystem;
using tabletest::BodyBuilder;
using tabletest::Bytes;

namespace {

// A fresh DataManager (the run's), a temporary folder and a capture of the data log.
class DataManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folder.
    dir_ = fs::path(::testing::TempDir()) / ("data_manager_" + std::to_string(::getpid()));
    // A run that died before TearDown may have left files under the same process id.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  testsupport::GameRunScope run_;

  // Binary mode matters because newline translation would change bytes that the digest covers. The
  // temporary stream closes at the end of its statement, so the file is complete before the path
  // is returned.
  std::string Write(const std::string& name, const Bytes& bytes) {
    const fs::path p = dir_ / name;
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return p.string();
  }

  // Runs a load to its end, one Step per frame; records the progress seen after each step.
  void Run(const std::string& path) {
    auto load = DataManager::Instance().StartTableLoad([this] { ++callbacks_; },
                                                       [this](const kelvo::TableLoadResult& r) {
                                                         ++failures_;
                                                         failure_ = r;
                                                       },
                                                       path);
    // The limit turns a load that never ends into a test failure instead of a hang.
    for (int frame = 0; frame < 1000; ++frame) {
      const bool done = load->Step();
      // Recorded before the return, so the last entry is the progress at which the load ended.
      progress_.push_back(DataManager::Instance().downloadProgress);
      if (done) return;
    }
    // FAIL leaves only this helper; the checks in the calling test still run.
    FAIL() << "load never finished";
  }

  // Builds two Level rows of 16 bytes each: row tag, length 8, the ID tag and the id. With the
  // 82-byte header the file is 114 bytes long. Equal ids give a file with a valid digest that
  // fails only when its rows are read.
  static Bytes LevelFile(std::int32_t firstId, std::int32_t secondId) {
    return tabletest::MakeFile(BodyBuilder()
                                   .Row(5, BodyBuilder().I32(0x00010000).I32(firstId).Take())
                                   .Row(5, BodyBuilder().I32(0x00010000).I32(secondId).Take())
                                   .Take());
  }

  // Error lines, as "error: text".
  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    for (const auto& e : log_.Entries()) {
      if (e.type == engine::LogType::Error) out.push_back("error: " + e.message);
    }
    return out;
  }

  testsupport::LogCapture log_;
  fs::path dir_;
  std::vector<float> progress_;
  int callbacks_ = 0;
  int failures_ = 0;
  kelvo::TableLoadResult failure_;
};

}  // namespace

TEST_F(DataManagerTest, LoadsWithProgressThenRunsTheCallback) {
  // Big enough to need several steps, so the progress is seen below 0.9 first.
  kelvo::TableData big;
  tabletest::FillAllTables(big, 2);
  std::vector<kelvo::LanguageDefine> texts(6000);
  // The ids 100000 to 105999 are all different, and the text alone comes to 6000 * 300 = 1,800,000
  // bytes.
  for (int i = 0; i < 6000; ++i) {
    texts[i].id = 100000 + i;
    texts[i].en = std::string(300, 'x');
  }
  ASSERT_TRUE(big.AddRows(std::move(texts)));
  const std::string path = Write("TableData.bin", big.WriteFile());
  // A file that fits in one chunk could be read in a single step, and the check for progress below
  // 0.9 would then mean nothing.
  ASSERT_GT(fs::file_size(path), DataManager::ChunkBytes);
  Run(path);
  EXPECT_EQ(callbacks_, 1);
  EXPECT_EQ(failures_, 0);
  EXPECT_TRUE(Lines().empty());
  ASSERT_GE(progress_.size(), 3u);
  EXPECT_EQ(progress_[0], 0.0f);  // the first step only starts the load
  EXPECT_GT(progress_[1], 0.0f);
  EXPECT_LT(progress_[1], 0.9f);
  for (std::size_t i = 1; i < progress_.size(); ++i) EXPECT_GE(progress_[i], progress_[i - 1]);
  EXPECT_FLOAT_EQ(progress_.back(), 1.0f);
  ASSERT_NE(DataManager::Instance().csvData, nullptr);
  EXPECT_EQ(DataManager::Instance().csvData->Language.size(), big.Language.size());
  EXPECT_TRUE(DataManager::Instance().LastResult().Ok());
}

TEST_F(DataManagerTest, MissingFileReportsFailureAndKeepsTables) {
  // An empty table set stands in for earlier tables; comparing its address afterwards shows
  // whether the load replaced it.
  DataManager::Instance().csvData = std::make_unique<kelvo::TableData>();
  auto* before = DataManager::Instance().csvData.get();
  // The folder "nowhere" is not created, so opening the file fails.
  const std::string path = (dir_ / "nowhere" / "TableData.bin").string();
  Run(path);
  EXPECT_EQ(callbacks_, 0);
  ASSERT_EQ(failures_, 1);
  EXPECT_EQ(failure_.status, kelvo::TableLoadStatus::Unreadable);
  EXPECT_EQ(failure_.path, path);
  EXPECT_EQ(DataManager::Instance().csvData.get(), before);
  // A failed load stops at 0.9; 1.0 is reached only when the normal callback runs.
  EXPECT_FLOAT_EQ(DataManager::Instance().downloadProgress, 0.9f);
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  // Searching backwards from position 0 makes this a prefix test, which leaves the rest of the
  // message free.
  EXPECT_EQ(lines[0].rfind("error: Datamanager GetTableData: cannot open " + path, 0), 0u) << lines[0];
}

TEST_F(DataManagerTest, DamagedDigestGivesNullTablesAndStillRunsTheCallback) {
  DataManager::Instance().csvData = std::make_unique<kelvo::TableData>();
  Bytes file = LevelFile(1, 2);
  // The last byte belongs to the second id, so the header stays intact while the contents no
  // longer match its digest.
  file.back() ^= 0x40;
  Run(Write("TableData.bin", file));
  EXPECT_EQ(callbacks_, 1);
  EXPECT_EQ(failures_, 0);
  // Unlike the failure cases, a rejected header drops the earlier tables. Code in the normal
  // callback therefore can't assume that `csvData` is set.
  EXPECT_EQ(DataManager::Instance().csvData, nullptr);
  EXPECT_FLOAT_EQ(DataManager::Instance().downloadProgress, 1.0f);
  EXPECT_EQ(DataManager::Instance().LastResult().status, kelvo::TableLoadStatus::HeaderRejected);
  EXPECT_EQ(DataManager::Instance().LastResult().header, tabtoy::FileState::InvalidData);
  EXPECT_EQ(DataManager::Instance().LastResult().message,
            "the header does not match: digest does not match the contents");
  EXPECT_EQ(Lines(), std::vector<std::string>{"error: combine file crack!"});
}

TEST_F(DataManagerTest, DuplicateLevelIdsLeaveTablesUnsetAndTheCallbackUnrun) {
  const std::string path = Write("TableData.bin", LevelFile(3, 3));
  Run(path);
  EXPECT_EQ(callbacks_, 0);
  ASSERT_EQ(failures_, 1);
  EXPECT_EQ(failure_.status, kelvo::TableLoadStatus::Malformed);
  EXPECT_EQ(DataManager::Instance().csvData, nullptr);
  EXPECT_FLOAT_EQ(DataManager::Instance().downloadProgress, 0.9f);
  EXPECT_EQ(Lines(), std::vector<std::string>{"error: Datamanager GetTableData: " + path +
                                              ": duplicate id 3 in table Level"});
}

TEST_F(DataManagerTest, TruncatedFileFailsWithOutOfStructBound) {
  // The last 24 bytes are the first row's entry (8) and the whole second row (16). Dropping the
  // final 2 leaves a row whose length says 8 with only 6 bytes behind it. The two values in front
  // are not row tags and are passed over.
  Bytes file = LevelFile(1, 2);
  // Keep the header valid for the shorter body: rebuild it around a cut body.
  Bytes body(file.end() - 24, file.end() - 2);
  Run(Write("TableData.bin", tabletest::MakeFile(body)));
  ASSERT_EQ(failures_, 1);
  EXPECT_NE(failure_.message.find("Out of struct bound"), std::string::npos) << failure_.message;
  EXPECT_EQ(callbacks_, 0);
}

TEST_F(DataManagerTest, FileCutInsideItsHeaderSaysSoAndKeepsTables) {
  DataManager::Instance().csvData = std::make_unique<kelvo::TableData>();
  auto* before = DataManager::Instance().csvData.get();
  Bytes file = LevelFile(1, 2);
  // Magic and version take the first 10 bytes and the build id the next 36, so a cut at 30 falls
  // within it.
  file.resize(30);  // inside the build id
  const std::string path = Write("TableData.bin", file);
  Run(path);
  EXPECT_EQ(callbacks_, 0);
  ASSERT_EQ(failures_, 1);
  // A header cut short counts as malformed, not as rejected, which is why the tables survive here
  // but not after a digest mismatch.
  EXPECT_EQ(failure_.status, kelvo::TableLoadStatus::Malformed);
  EXPECT_EQ(DataManager::Instance().csvData.get(), before);
  EXPECT_EQ(Lines(), std::vector<std::string>{"error: Datamanager GetTableData: " + path +
                                              ": the file ends inside its header (30 bytes)"});
}

namespace {

// Runs the start-up's table routine on a scene object, as the root object does.
class TableLoaderHost : public engine::Component {
 public:
  int done = 0;
  int failed = 0;
  // The callbacks hold a plain pointer to this host, so it must stay alive until the routine has
  // finished.
  void Begin() {
    StartCoroutine(DataManager::Instance().GetTableData([this] { ++done; },
                                                        [this](const kelvo::TableLoadResult&) { ++failed; }));
  }
};

}  // namespace

TEST(DataManagerRoutine, LoadsFromThePersistentFolderOneStepPerFrame) {
  testsupport::TestWorld world;
  ASSERT_TRUE(world.Started());
  // Compared as text, so the trailing slash is part of the expected result.
  EXPECT_EQ(DataManager::DefaultPath(), (world.DataPath() / "ReadWritePath/Config/").string());
  EXPECT_EQ(DeviceInfo::PersisitFullPath("salt.bin"), (world.DataPath() / "salt.bin").string());

  kelvo::TableData tables;
  tabletest::FillAllTables(tables, 1);
  const Bytes file = tables.WriteFile();
  fs::create_directories(world.DataPath() / "ReadWritePath/Config");
  std::ofstream(world.DataPath() / "ReadWritePath/Config/TableData.bin", std::ios::binary)
      .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));

  // Starting from null means that only this load can satisfy the later check for tables.
  DataManager::Instance().csvData.reset();
  auto* host = world.CreateWith<TableLoaderHost>("Loader");
  host->Begin();
  EXPECT_EQ(host->done, 0) << "the outcome comes in a later frame";
  // Stops at the first frame that reports success, and gives up after ten.
  for (int frame = 0; frame < 10 && host->done == 0; ++frame) world.Step();
  EXPECT_EQ(host->done, 1);
  EXPECT_EQ(host->failed, 0);
  ASSERT_NE(DataManager::Instance().csvData, nullptr);
  EXPECT_EQ(DataManager::Instance().csvData->Weapon.size(), 1u);
  // The DataManager is shared, so the tables are released here rather than left for a later test.
  DataManager::Instance().csvData.reset();
}

TEST(DataManagerRoutine, MissingFileRunsTheFailureCallbackOnly) {
  // Declared before the world so that it is already capturing when the world starts and outlives
  // it.
  testsupport::LogCapture log;
  testsupport::TestWorld world;
  DataManager::Instance().csvData.reset();
  auto* host = world.CreateWith<TableLoaderHost>("Loader");
  host->Begin();
  world.Step(3);
  EXPECT_EQ(host->done, 0);
  EXPECT_EQ(host->failed, 1);
  EXPECT_EQ(DataManager::Instance().csvData, nullptr);
  EXPECT_EQ(log.Count(engine::LogType::Error, "TableData.bin"), 1) << log.Text();
}
