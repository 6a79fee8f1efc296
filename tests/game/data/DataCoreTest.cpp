/*
 * Checks the data core, the local record store it uses, and the name lookups of the common
 * definitions. Small record types stand in for game data: a record names its file and its scope
 * and lists its fields in Visit, and the store turns that into JSON, plain or enciphered, under
 * the test world's data folder. A TestWorld starts the run that makes the shared store and core,
 * so code outside one must not ask for their instances. The store test is one long sequence in
 * which each step relies on the file left by the step before.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "game/data/CommonDefines.h"
#include "game/data/DataCore.h"
#include "game/data/Player.h"
#include "game/data/PlayerProxy.h"
#include "game/data/UpdateLocal.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

using KT::Data::DataCore;
using KT::Data::DataObject;
using KT::Data::DataSource;

namespace {

// A record with a file name and device scope. Visit fixes both the JSON keys and their order, so
// the exact texts compared below depend on it.
struct Counter : DataObject {
  std::string act;
  int no = 0;
  std::optional<Relevant> KindOfRelevant() const override { return Relevant::DeviceRelevant; }
  std::optional<std::string> localFileName() const override { return "counter.json"; }
  template <class V>
  void Visit(V& v) {
    v("act", act);
    v("no", no);
  }
};

// Differs from Counter in its scope alone, so a refused write can only come from the account
// folder.
struct AccountRecord : Counter {
  std::optional<Relevant> KindOfRelevant() const override { return Relevant::AccountRelevant; }
};

// Overrides neither the scope nor the file name, so the store has nowhere to write it.
struct Unnamed : DataObject {
  int x = 0;
  template <class V>
  void Visit(V& v) {
    v("x", x);
  }
};

struct OtherModel : KT::Data::IModelNetwork {};

// Reads in binary mode so that sizes and line ends stay as written. A missing file gives an empty
// string.
std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Destroys a player left over from another test before the body runs, and its own one afterwards.
// The world is a member, so it is built before SetUp and still alive during TearDown.
class DataCoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (kelvo::Player::HasInstance()) kelvo::Player::Instance().Destroy();
  }
  void TearDown() override {
    if (kelvo::Player::HasInstance()) kelvo::Player::Instance().Destroy();
  }
  testsupport::TestWorld world;
};

}  // namespace

TEST_F(DataCoreTest, RegistersOnlyNetworkModelsAndHandsThemOutByType) {
  // One model is declared as coming from the network and one as local; only the first may end up
  // in the registry.
  DataCore core({DataCore::Model<KT::Data::PlayerProxy>(DataSource::FromNetwork),
                 DataCore::Model<OtherModel>(DataSource::FromLocal)});
  EXPECT_NE(core.getNetworkProxy<KT::Data::PlayerProxy>(), nullptr);
  EXPECT_EQ(core.getNetworkProxy<OtherModel>(), nullptr);
  EXPECT_EQ(core.IIModelNetwork.size(), 1u);
  EXPECT_EQ(core.getConfigProxy<KT::Data::PlayerProxy>(DataSource::FromNetwork), nullptr);
  EXPECT_FALSE(std::filesystem::exists(world.DataPath() / "salt.bin"));  // written when first needed

  EXPECT_FALSE(core.IsDataReady());
  // Loads on a second thread; the join comes before the check, so readiness is read only after the
  // load has ended.
  std::thread worker([&] { core.ReadLocalFile(); });
  worker.join();
  EXPECT_TRUE(core.IsDataReady());
  // This is the run's shared core, made by the world, and not the local one built above.
  EXPECT_NE(DataCore::Instance().getNetworkProxy<KT::Data::PlayerProxy>(), nullptr);
}

TEST_F(DataCoreTest, RecordStoreWritesAppendsAndReadsJsonFiles) {
  DataCore core;
  KT::Data::LocalIOManager& store = *core.ioMgr;
  Counter c;
  c.act = "geo";
  c.no = 3;
  ASSERT_TRUE(store.WriteToLocalFileSystem(&c, DataObject::NO_ENCRYPT));
  const auto file = world.DataPath() / "counter.json";
  // A successful write also records the full path in the record itself.
  EXPECT_EQ(c.Path, file.string());
  EXPECT_EQ(ReadFile(file), R"({"act":"geo","no":3})");
  c.no = 4;
  ASSERT_TRUE(store.WriteToLocalFileSystem(&c, DataObject::NO_ENCRYPT));
  EXPECT_EQ(ReadFile(file), R"({"act":"geo","no":4})");
  ASSERT_TRUE(store.AppendToLocalFileSystem(&c, DataObject::NO_ENCRYPT));
  // Appending puts the second object straight after the first with no separator, so the file as a
  // whole is no longer a single JSON value.
  EXPECT_EQ(ReadFile(file), R"({"act":"geo","no":4}{"act":"geo","no":4})");

  EXPECT_FALSE(std::filesystem::exists(world.DataPath() / "salt.bin"));
  // Replaces the two plain objects with one enciphered record, which the reads below depend on.
  ASSERT_TRUE(store.WriteToLocalFileSystem(&c, DataObject::AES_ENCRYPT));
  EXPECT_EQ(std::filesystem::file_size(world.DataPath() / "salt.bin"), 14u);  // with the first cipher
  EXPECT_EQ(ReadFile(file).find("geo"), std::string::npos);
  auto back = store.ReadFromLocalFileSystem(&c, true);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->no, 4);
  EXPECT_EQ(back->act, "geo");

  // Capturing starts only here, so the error count below covers just the refused calls.
  testsupport::LogCapture log;
  EXPECT_EQ(store.ReadFromLocalFileSystem(&c, false), nullptr);  // enciphered text is no JSON
  AccountRecord account;
  EXPECT_FALSE(store.WriteToLocalFileSystem(&account, DataObject::AES_ENCRYPT));  // no account folder
  Unnamed unnamed;
  EXPECT_FALSE(store.WriteToLocalFileSystem(&unnamed, DataObject::NO_ENCRYPT));
  EXPECT_FALSE(store.WriteToLocalFileSystem(static_cast<Counter*>(nullptr), DataObject::NO_ENCRYPT));
  std::filesystem::remove(file);
  EXPECT_EQ(store.ReadFromLocalFileSystem(&c, false), nullptr);
  // Five calls fail above but only four errors are logged, so a failed call doesn't always leave
  // an error; callers have to look at the result.
  EXPECT_EQ(log.Count(engine::LogType::Error), 4) << log.Text();
  EXPECT_EQ(log.Text().find("QUARTZMOLE"), std::string::npos);

  // One JSON object per line: the middle line doesn't parse and is skipped without ending the
  // load, so three lines give two records in their old order.
  auto lines = store.prefs.loadValue<Counter>(engine::util::ToBytes("{\"no\":1}\nnot json\r\n{\"no\":2}\n"));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].no, 2);
}

// A plain TEST, because the DataCoreTest fixture would already have started a run. The death
// checks execute in a child process, so this process carries on without a core.
TEST(DataCoreRun, TheRunsStartMakesTheStoreAndTheCoreAndNothingMakesThemOnFirstUse) {
  EXPECT_DEATH(DataCore::Instance(), "run: no .*DataCore in this run");
  EXPECT_DEATH(KT::Data::LocalIOManager::Instance(), "run: no .*LocalIOManager in this run");
  EXPECT_FALSE(DataCore::HasInstance());
  // Unlike Instance(), this accessor answers null outside a run instead of ending the process.
  EXPECT_EQ(KT::Data::LocalIOManager::dsManager(), nullptr);
  testsupport::TestWorld world;
  ASSERT_TRUE(DataCore::HasInstance());
  EXPECT_EQ(DataCore::Instance().ioMgr, &KT::Data::LocalIOManager::Instance());
  EXPECT_EQ(KT::Data::LocalIOManager::dsManager(), DataCore::Instance().ioMgr);
  EXPECT_NE(DataCore::Instance().getNetworkProxy<KT::Data::PlayerProxy>(), nullptr);
  EXPECT_FALSE(std::filesystem::exists(world.DataPath() / "salt.bin"));
}

TEST_F(DataCoreTest, TheSharedSecretIsASettingAndNeverLogged) {
  DataCore core;
  EXPECT_EQ(core.ioMgr->prefs.SharedSecret, "QUARTZMOLE");
  testsupport::LogCapture log;
  // Logs the secret on purpose: the log itself has to remove it, whatever the caller passes in.
  engine::Log::Error(std::string("the secret is ") + core.ioMgr->prefs.SharedSecret);
  EXPECT_EQ(log.Text().find("QUARTZMOLE"), std::string::npos) << log.Text();
}

TEST(CommonDefines, NamesToIndexes) {
  using KT::Data::CommonDefines;
  EXPECT_TRUE(CommonDefines::IsEmptyString("none"));
  EXPECT_TRUE(CommonDefines::IsEmptyString(""));
  EXPECT_TRUE(CommonDefines::IsEmptyString(std::nullopt));
  // The comparison is case-sensitive: "none" counts as empty, "None" doesn't.
  EXPECT_FALSE(CommonDefines::IsEmptyString("None"));
  // Names must match exactly, and anything unknown falls back to 0: "grass" is 1 but "Grass" is 0.
  const std::pair<const char*, int> materials[] = {{"wood_big", 4},     {"Max", 0},   {"None", 0}, {"", 0},
                                                   {"Zombie_Fire", 11}, {"grass", 1}, {"Grass", 0}};
  for (auto [tag, index] : materials) EXPECT_EQ(CommonDefines::getMaterial(tag), index) << tag;
  const std::pair<const char*, int> hits[] = {{"Target", 3}, {"None", 0}, {"Ground", 1}, {"Max", 0}};
  for (auto [name, index] : hits) EXPECT_EQ(CommonDefines::getHitType(name), index) << name;
  // At both ends checked here the value is the position plus 98: 1 gives 99 and 16 gives 114.
  EXPECT_EQ(CommonDefines::SOUND_SCORE_SE[1], 99);    // VO_1
  EXPECT_EQ(CommonDefines::SOUND_SCORE_SE[16], 114);  // VO_16
  EXPECT_TRUE(KT::Data::UpdateLocalExtend::contain(3, 2));
  EXPECT_FALSE(KT::Data::UpdateLocalExtend::contain(1, 2));
  EXPECT_TRUE(KT::Data::UpdateLocalExtend::contain(5, 0));
}
