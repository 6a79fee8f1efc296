#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <limits>
#include <fstream>
#include <iterator>
#include <thread>

#include "StorageTestSupport.h"
#include "engine/Storage/AtomicFile.h"
#include "engine/Storage/SaveFile.h"
#include "support/LogCapture.h"

namespace {
struct Record {
  int generation = 0;
  std::string name = "none";
  std::vector<int> values;
  template <class V>
  void Visit(V& v) {
    v("generation", generation);
    v("name", name);
    v("values", values);
  }
};
struct Other {
  int coins = 0;
  template <class V>
  void Visit(V& v) {
    v("coins", coins);
  }
};
}  // namespace

TEST(SaveFile, RecordsSurviveReopenAndMissingOnesGiveTheDefault) {
  storagetest::TempFolder folder;
  std::string path = folder / "VantoData.bin";
  {
    engine::SaveFile file(path);
    EXPECT_EQ(file.GetOpenState(), engine::SaveFile::OpenState::Missing);
    Record def;
    def.name = "default";
    EXPECT_EQ(file.Load<Record>("PlayerConfig", def).name, "default");
    Record r{3, "player", {1, 2, 3}};
    file.Save("PlayerConfig", r);
    file.Save("GlobalConfigKey", Other{250});
    ASSERT_TRUE(file.Sync());
  }
  engine::SaveFile reopened(path);
  EXPECT_EQ(reopened.GetOpenState(), engine::SaveFile::OpenState::Loaded);
  Record r = reopened.Load<Record>("PlayerConfig", Record{});
  EXPECT_EQ(r.generation, 3);
  EXPECT_EQ(r.name, "player");
  EXPECT_EQ(r.values, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(reopened.Load<Other>("GlobalConfigKey", Other{}).coins, 250);
  // Members a type lacks are ignored; a member of the wrong kind gives the default, and the
  // record's text is kept aside.
  EXPECT_EQ(reopened.Load<Other>("PlayerConfig", Other{7}).coins, 7);
  reopened.SetRecordJson("Broken", R"({"coins": "many"})");
  EXPECT_EQ(reopened.Load<Other>("Broken", Other{7}).coins, 7);
  EXPECT_EQ(*engine::storage::AtomicFile::Read(path + ".Broken.bad"), R"({"coins": "many"})");
  reopened.DeleteKey("Broken");
  EXPECT_FALSE(reopened.HasKey("Broken"));
}

namespace {
struct Profile {
  Record best;
  int level = 0;
  template <class V>
  void Visit(V& v) {
    v("level", level);
    v("best", best);
  }
};
}  // namespace

TEST(SaveFile, WritesFieldsInVisitOrderAndReadsNestedRecordsOfOtherBuilds) {
  storagetest::TempFolder folder;
  std::string path = folder / "VantoData.bin";
  {
    engine::SaveFile file(path);
    file.Save("PlayerConfig", Profile{Record{2, "p", {}}, 9});
    ASSERT_TRUE(file.Sync());
  }
  std::ifstream in(path);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto level = text.find("\"level\""), best = text.find("\"best\""), gen = text.find("\"generation\""),
             name = text.find("\"name\""), values = text.find("\"values\"");
  ASSERT_NE(values, std::string::npos) << text;
  EXPECT_TRUE(level < best && best < gen && gen < name && name < values) << text;

  engine::SaveFile file(path);
  file.SetRecordJson("PlayerConfig", R"({"level": 4, "best": {"generation": 5, "addedLater": true}})");
  Profile p = file.Load<Profile>("PlayerConfig", Profile{});
  EXPECT_EQ(p.level, 4);
  EXPECT_EQ(p.best.generation, 5);
  EXPECT_EQ(p.best.name, "none");
}

TEST(SaveFile, DamagedFileIsKeptAsideAndTheRunStartsEmpty) {
  storagetest::TempFolder folder;
  std::string path = folder / "VantoData.bin";
  for (const char* text :
       {"{\"records\": {\"PlayerConfig\": {\"gen", "{}", "{\"records\": {\"a\": 5}}", ""}) {
    std::filesystem::remove(path + ".bad");
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    engine::SaveFile file(path);
    EXPECT_EQ(file.GetOpenState(), engine::SaveFile::OpenState::Damaged) << text;
    EXPECT_FALSE(file.HasKey("PlayerConfig"));
    EXPECT_EQ(*engine::storage::AtomicFile::Read(path + ".bad"), text);
    file.Save("PlayerConfig", Record{1, "fresh", {}});
    EXPECT_TRUE(file.Sync());
    EXPECT_EQ(*engine::storage::AtomicFile::Read(path + ".bad"), text);
  }
}

namespace {
Record Big(int generation) {
  Record r;
  r.generation = generation;
  r.name = "gen" + std::to_string(generation);
  r.values.assign(400000, generation);
  return r;
}
}  // namespace

// Run only as the child of KilledWhileWritingLeavesPreviousFileReadable: saves a large
// record over and over until it is killed.
TEST(SaveFileChild, DISABLED_WriteForever) {
  const char* path = std::getenv("BOLTMERE_SAVE_CHILD_PATH");
  if (!path) GTEST_SKIP();
  engine::SaveFile file(path);
  for (int generation = 2;; ++generation) {
    file.Save("PlayerConfig", Big(generation));
    file.Sync();
  }
}

TEST(SaveFile, KilledWhileWritingLeavesPreviousFileReadable) {
  storagetest::TempFolder folder;
  std::string path = folder / "VantoData.bin";
  {
    engine::SaveFile file(path);
    file.Save("PlayerConfig", Big(1));
    ASSERT_TRUE(file.Sync());
  }
  std::string temp = engine::storage::AtomicFile::TempPathFor(path);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // A fresh process image: nothing of this multi-threaded test process is inherited.
    setenv("BOLTMERE_SAVE_CHILD_PATH", path.c_str(), 1);
    execl("/proc/self/exe", "boltmere_tests", "--gtest_filter=SaveFileChild.DISABLED_WriteForever",
          "--gtest_also_run_disabled_tests", static_cast<char*>(nullptr));
    _exit(127);
  }
  // Kill it in the middle of a write: once the temporary file holds part of a record.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  bool caught = false;
  while (std::chrono::steady_clock::now() < deadline) {
    std::error_code ec;
    auto size = std::filesystem::file_size(temp, ec);
    if (!ec && size > 0) {
      caught = true;
      break;
    }
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) break;  // the child died on its own
    std::this_thread::yield();
  }
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(caught) << "the child never started writing";

  engine::SaveFile reopened(path);
  ASSERT_EQ(reopened.GetOpenState(), engine::SaveFile::OpenState::Loaded);
  Record r = reopened.Load<Record>("PlayerConfig", Record{});
  // Either the first save or a later complete one, never a mixture.
  EXPECT_GE(r.generation, 1);
  EXPECT_EQ(r.name, "gen" + std::to_string(r.generation));
  ASSERT_EQ(r.values.size(), 400000u);
  EXPECT_EQ(r.values.front(), r.generation);
  EXPECT_EQ(r.values.back(), r.generation);
  EXPECT_FALSE(std::filesystem::exists(path + ".bad"));
}

namespace {
std::string FileText(const std::string& path) {
  auto text = engine::storage::AtomicFile::Read(path);
  return text ? *text : std::string();
}
std::vector<std::string> FilesIn(const std::filesystem::path& root) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::recursive_directory_iterator(root))
    names.push_back(std::filesystem::relative(e.path(), root).string());
  std::sort(names.begin(), names.end());
  return names;
}
}  // namespace

// A sync that reports success leaves the state on disk, also when nothing changed in memory
// but the file was removed or replaced during the run.
TEST(SaveFile, SyncRewritesAFileRemovedOrReplacedDuringTheRun) {
  storagetest::TempFolder folder;
  const std::string path = folder / "VantoData.bin";
  engine::SaveFile file(path);
  file.Save("GlobalConfigKey", Other{250});
  ASSERT_TRUE(file.Sync());
  const std::string written = FileText(path);
  std::filesystem::remove(path);
  ASSERT_TRUE(file.Sync());
  EXPECT_EQ(FileText(path), written);
  std::ofstream(path, std::ios::binary | std::ios::trunc) << R"({"version": 1, "records": {}})";
  ASSERT_TRUE(file.Sync());
  EXPECT_EQ(engine::SaveFile(path).Load<Other>("GlobalConfigKey", Other{}).coins, 250);
  // A file this object read and never changed counts as its own.
  engine::SaveFile reader(path);
  const auto stamp = engine::storage::AtomicFile::StampOf(path);
  ASSERT_TRUE(reader.Sync());
  EXPECT_EQ(engine::storage::AtomicFile::StampOf(path), stamp);
}

// Every incident keeps its own copy: a second damaged file or record never replaces the copy
// of the first, and a record key never leads its copy out of the folder.
TEST(SaveFile, KeptAsideCopiesAreNeverReplacedAndStayInTheFolder) {
  storagetest::TempFolder folder;
  const std::string path = folder / "VantoData.bin";
  for (const char* text : {"{ first", "{ second"}) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    engine::SaveFile file(path);
    EXPECT_EQ(file.GetOpenState(), engine::SaveFile::OpenState::Damaged);
  }
  EXPECT_EQ(FileText(path + ".bad"), "{ first");
  EXPECT_EQ(FileText(path + ".2.bad"), "{ second");

  testsupport::LogCapture log;
  std::filesystem::create_directories(folder.path / "sub");
  const std::string inSub = (folder.path / "sub" / "VantoData.bin").string();
  engine::SaveFile file(inSub);
  for (const char* key : {"../../escaped", "a/b", "..", "PlayerConfig"}) {
    file.SetRecordJson(key, R"({"coins": "one"})");
    EXPECT_EQ(file.Load<Other>(key, Other{3}).coins, 3);
    EXPECT_EQ(file.Load<Other>(key, Other{3}).coins, 3);  // the same incident: one copy
    file.SetRecordJson(key, R"({"coins": "two"})");
    EXPECT_EQ(file.Load<Other>(key, Other{3}).coins, 3);
  }
  EXPECT_EQ(log.Count(engine::LogType::Error, "cannot be read"), 8);
  EXPECT_EQ(FilesIn(folder.path / "sub"),
            (std::vector<std::string>{"VantoData.bin.%2E%2E%2F%2E%2E%2Fescaped.2.bad",
                                      "VantoData.bin.%2E%2E%2F%2E%2E%2Fescaped.bad", "VantoData.bin.%2E%2E.2.bad",
                                      "VantoData.bin.%2E%2E.bad", "VantoData.bin.PlayerConfig.2.bad",
                                      "VantoData.bin.PlayerConfig.bad", "VantoData.bin.a%2Fb.2.bad",
                                      "VantoData.bin.a%2Fb.bad"}));
  EXPECT_EQ(FileText(inSub + ".PlayerConfig.bad"), R"({"coins": "one"})");
  EXPECT_EQ(FileText(inSub + ".PlayerConfig.2.bad"), R"({"coins": "two"})");
  EXPECT_EQ(FilesIn(folder.path).size(), 11u);  // the two whole-file copies, sub and its eight
}

// A save nested a hundred thousand levels deep is kept aside like any damaged save; the run
// starts empty instead of crashing on every start.
TEST(SaveFile, DeeplyNestedSaveIsKeptAside) {
  storagetest::TempFolder folder;
  const std::string path = folder / "VantoData.bin";
  std::string deep = R"({"version": 1, "records": {"PlayerConfig": {"coins": 1, "x": )";
  deep += std::string(100000, '[') + std::string(100000, ']') + "}}}";
  std::ofstream(path, std::ios::binary) << deep;
  {
    testsupport::LogCapture log;
    engine::SaveFile file(path);
    EXPECT_EQ(file.GetOpenState(), engine::SaveFile::OpenState::Damaged);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "nested deeper than")) << log.Text();
    EXPECT_EQ(FileText(path + ".bad"), deep);
    // A record set from deep text gives the default and is written as an empty record.
    file.SetRecordJson("Deep", "{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + "}");
    EXPECT_EQ(file.Load<Other>("Deep", Other{4}).coins, 4);
    file.Save("GlobalConfigKey", Other{9});
    EXPECT_TRUE(file.Sync());
  }
  engine::SaveFile reopened(path);
  EXPECT_EQ(reopened.GetOpenState(), engine::SaveFile::OpenState::Loaded);
  EXPECT_EQ(reopened.Load<Other>("GlobalConfigKey", Other{}).coins, 9);
}

namespace {
struct Health {
  int coins = 0;
  float hp = 0;
  template <class V>
  void Visit(V& v) {
    v("coins", coins);
    v("hp", hp);
  }
};
}  // namespace

// A non-finite float is stored as the nearest finite number with one warning: the record,
// and the coins in it, read back after a restart.
TEST(SaveFile, NonFiniteFloatDoesNotResetTheRecord) {
  storagetest::TempFolder folder;
  const std::string path = folder / "VantoData.bin";
  {
    testsupport::LogCapture log;
    engine::SaveFile file(path);
    file.Save("Health", Health{120, std::numeric_limits<float>::infinity()});
    file.Save("Health", Health{120, std::numeric_limits<float>::infinity()});
    EXPECT_EQ(log.Count(engine::LogType::Warning, "record \"Health\""), 1) << log.Text();
    ASSERT_TRUE(file.Sync());
  }
  engine::SaveFile reopened(path);
  const Health h = reopened.Load<Health>("Health", Health{});
  EXPECT_EQ(h.coins, 120);
  EXPECT_EQ(h.hp, std::numeric_limits<float>::max());
}
