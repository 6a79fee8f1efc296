#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include "StorageTestSupport.h"
#include "engine/Storage/AtomicFile.h"
#include "engine/Storage/SaveFile.h"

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
