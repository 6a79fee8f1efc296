// First-start install of the packaged data: same and new versions, a folder lacking a packaged
// bundle, the variant overlay, folder entries, refused and damaged archives, a killed unpack;
// and the resource loader's cache modes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Core/GameObject.h"
#include "engine/Resources/AssetBundle.h"
#include "engine/Resources/TextAsset.h"
#include "engine/Storage/PlayerPrefs.h"
#include "engine/Util/Zip.h"
#include "game/core/kelvo/ContrastTest.h"
#include "game/data/DataCore.h"
#include "game/loading/CopyOnInstall.h"
#include "game/loading/ResLoaderMgr.h"
#include "game/loading/UnZipClass.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"
#include "support/ZipFixture.h"

namespace fs = std::filesystem;
using engine::util::Zip;
using KT::Data::CopyOnInstall;

namespace {

struct Host : engine::Component {};

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

Zip::Entry File(const std::string& name, const std::string& text) {
  return {name, engine::util::ToBytes(text)};
}

class InstallTest : public ::testing::Test {
 public:
  void WritePackage(const std::vector<Zip::Entry>& entries) {
    ASSERT_TRUE(Zip::Write((world.ContentRoot() / CopyOnInstall::PACKAGE).string(), entries));
  }
  // Runs the install to its end and returns which callbacks ran, in order.
  std::string Install() {
    std::string calls;
    auto* host = world.CreateWith<Host>("Host");
    CopyOnInstall install;
    install.ApplicationOn(
        host, core, [&] { calls += "start "; }, [&] { calls += "finished "; }, [&] { calls += "nocopy "; },
        [&] { calls += "error "; });
    world.Step(3);
    return calls;
  }
  fs::path Data(const std::string& rel) const { return world.DataPath() / rel; }

  testsupport::TestWorld world;
  KT::Data::DataCore core{std::vector<KT::Data::DataCore::ModelType>{}};
};

}  // namespace

TEST_F(InstallTest, SameVersionCopiesNothingAndANewVersionUnpacks) {
  WritePackage({File("ReadWritePath/", ""), File("ReadWritePath/Config/", ""),
                File("ReadWritePath/Config/TableData.bin", "tables")});
  engine::PlayerPrefs::SetString(CopyOnInstall::APP_VERSION, "1.2.3");  // the world's version
  EXPECT_EQ(Install(), "nocopy ");
  EXPECT_FALSE(fs::exists(Data("ReadWritePath")));

  engine::PlayerPrefs::SetString(CopyOnInstall::APP_VERSION, "1.2.2");
  EXPECT_EQ(Install(), "start finished ");
  EXPECT_EQ(Slurp(Data("ReadWritePath/Config/TableData.bin")), "tables");
  EXPECT_TRUE(fs::exists(Data(CopyOnInstall::PACKAGE)));  // the copy stays
  // Folder entries make folders, never empty files.
  EXPECT_TRUE(fs::is_directory(Data("ReadWritePath/Config")));
  EXPECT_EQ(core.abVer ? core.abVer->kindOfVersion() : 0, 0);
  // The install itself never writes the version: the caller does after "finished".
  EXPECT_EQ(engine::PlayerPrefs::GetString(CopyOnInstall::APP_VERSION), "1.2.2");
}

// The bundles come with the package under their folders; a data folder of this version that
// lacks one (installed by a build whose package had no bundles) is installed again, once.
TEST_F(InstallTest, ADataFolderWithoutAPackagedBundleIsInstalledAgain) {
  WritePackage({File("ReadWritePath/Config/TableData.bin", "tables"), File("BG/", ""),
                File("BG/Field@Field.ab", "bundle")});
  engine::PlayerPrefs::SetString(CopyOnInstall::APP_VERSION, "1.2.3");  // the world's version
  fs::create_directories(Data("ReadWritePath/Config"));
  std::ofstream(Data("ReadWritePath/Config/TableData.bin")) << "older tables";
  testsupport::LogCapture log;
  EXPECT_EQ(Install(), "start finished ");
  EXPECT_EQ(Slurp(Data("BG/Field@Field.ab")), "bundle");
  EXPECT_EQ(Slurp(Data("ReadWritePath/Config/TableData.bin")), "tables");
  EXPECT_TRUE(log.Contains(engine::LogType::Info, "BG/Field@Field.ab is not in the data folder"));
  EXPECT_EQ(Install(), "nocopy ");
}

TEST_F(InstallTest, TheVariantFolderIsLaidOverTheConfiguration) {
  core.CreateABVersion();
  for (bool withVariant : {true, false}) {
    SCOPED_TRACE(withVariant ? "variant folder" : "no variant folder");
    std::vector<Zip::Entry> entries{File("ReadWritePath/Config/TableData.bin", "base"),
                                    File("ReadWritePath/Config/Other.txt", "other")};
    if (withVariant) entries.push_back(File("ReadWritePath/v1/TableData.bin", "variant"));
    fs::remove_all(Data("ReadWritePath"));
    WritePackage(entries);
    core.abVer->kindOfVersion(1);  // as the install sets it for the variant group
    EXPECT_EQ(Install(), "start finished ");
    EXPECT_EQ(Slurp(Data("ReadWritePath/Config/TableData.bin")), withVariant ? "variant" : "base");
    EXPECT_EQ(Slurp(Data("ReadWritePath/Config/Other.txt")), "other");
  }
}

// Every failure ends in the error callback and nothing claims success: an escaping entry, a
// truncated or missing package.
TEST_F(InstallTest, FailuresEndInCopyError) {
  struct Case {
    const char* name;
    void (*prepare)(InstallTest&);
  };
  const Case cases[] = {
      {"missing package", [](InstallTest&) {}},
      {"truncated zip",
       [](InstallTest& t) {
         t.WritePackage({File("ReadWritePath/Config/TableData.bin", std::string(4000, 'x'))});
         fs::resize_file(t.world.ContentRoot() / CopyOnInstall::PACKAGE, 100);
       }},
      {"escaping entry",
       [](InstallTest& t) {
         // Zip::Write refuses such names, so the archive is patched after writing.
         t.WritePackage({File("ReadWritePath/Config/a.bin", "a"), File("xx/evil.txt", "evil")});
         const fs::path zip = t.world.ContentRoot() / CopyOnInstall::PACKAGE;
         std::string bytes = Slurp(zip);
         for (std::size_t pos; (pos = bytes.find("xx/evil.txt")) != std::string::npos;)
           bytes.replace(pos, 2, "..");
         std::ofstream(zip, std::ios::binary | std::ios::trunc) << bytes;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(world.ContentRoot() / CopyOnInstall::PACKAGE);
    fs::remove_all(Data("ReadWritePath"));
    c.prepare(*this);
    testsupport::LogCapture log;
    EXPECT_EQ(Install(), "start error ");
    EXPECT_TRUE(log.Contains(engine::LogType::Error, ""));
    EXPECT_FALSE(fs::exists(Data("ReadWritePath/Config/a.bin")));
    EXPECT_FALSE(fs::exists(world.DataPath().parent_path() / "evil.txt"));
  }
}

// A process killed in the middle of an unpack leaves at most a ".tmp" file and no version;
// the next start installs again and ends clean.
TEST_F(InstallTest, AKilledUnpackIsRedoneAtTheNextStart) {
  WritePackage({File("ReadWritePath/Config/TableData.bin", "tables")});
  fs::create_directories(Data("ReadWritePath/Config"));
  std::ofstream(Data("ReadWritePath/Config/TableData.bin.tmp")) << "half";
  EXPECT_EQ(Install(), "start finished ");
  EXPECT_EQ(Slurp(Data("ReadWritePath/Config/TableData.bin")), "tables");
  EXPECT_TRUE(KT::Util::UnZipClass::UnZip(Data(CopyOnInstall::PACKAGE).string(), world.DataPath().string(),
                                          "ReadWritePath"));
  EXPECT_EQ(Slurp(Data("Config/TableData.bin")), "tables");  // the exclude cuts "ReadWritePath/"
}

// Where each mode loads from and whether it goes through the object cache.
TEST(ResLoaderMgr, CacheModes) {
  testsupport::TestWorld world;
  world.WriteContent("resources/Panels/A.json", R"({"name": "A"})");
  auto& loader = KT::Loader::ResLoaderMgr::Instance();
  loader.FreeAll();
  struct Row {
    int mode;
    bool bundle;
    bool cached;
  };
  const Row rows[] = {{1, false, false}, {2, false, true}, {4, false, true},
                      {5, false, false}, {8, true, true},  {12, false, true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.mode);
    const auto mode = static_cast<KT::Loader::ResCacheMode>(r.mode);
    EXPECT_EQ(KT::Loader::ResLoaderMgr::loadFlag(mode), r.bundle ? 1 : 0);
    loader.FreeAll();
    engine::Object* obj = loader.Load("Panels/A", "", mode);
    EXPECT_EQ(obj != nullptr, !r.bundle);  // there is no bundle file "Panels/A.ab"
    EXPECT_EQ(loader.IsCached("Panels/A"), r.cached);
  }
  // A cached null stays null; AddCache never replaces; FreeCache forgets.
  loader.FreeAll();
  EXPECT_EQ(loader.Load("Panels/Missing", "", KT::Loader::ResCacheMode::Cache), nullptr);
  world.WriteContent("resources/Panels/Missing.json", R"({"name": "M"})");
  EXPECT_EQ(loader.Load("Panels/Missing", "", KT::Loader::ResCacheMode::Cache), nullptr);
  loader.FreeCache("Panels/Missing");
  EXPECT_NE(loader.Load("Panels/Missing", "", KT::Loader::ResCacheMode::Cache), nullptr);
  EXPECT_EQ(KT::Loader::ResLoaderMgr::BundleAssetName("BG/Field@Field01.ab", ""), "Field@Field01");
  loader.FreeAll();
}

// An asynchronous load delivers once; a null result is logged and not delivered.
TEST(ResLoaderMgr, AsyncLoadsDeliverOrLogNull) {
  testsupport::TestWorld world;
  world.WriteContent("resources/Panels/A.json", R"({"name": "A"})");
  auto& loader = KT::Loader::ResLoaderMgr::Instance();
  int delivered = 0;
  std::vector<float> progress;
  loader.LoadAsync(
      "Panels/A", "", KT::Loader::ResCacheMode(5), [&](float p) { progress.push_back(p); },
      [&](engine::Object* o, const std::string& file, const std::string&) {
        delivered += (o && file == "Panels/A") ? 1 : 100;
      });
  testsupport::LogCapture log;
  loader.LoadAsync("Panels/None", "", KT::Loader::ResCacheMode(5), nullptr,
                   [&](engine::Object*, const std::string&, const std::string&) { delivered += 1000; });
  world.Step(4);
  EXPECT_EQ(delivered, 1);
  EXPECT_FALSE(progress.empty());
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "res(Panels/None,) load result is null"));
}

// A bundle load passes the engine's open progress on: a bundle of several read steps reports
// rising progress below 1 before it delivers.
TEST(ResLoaderMgr, BundleLoadReportsRisingProgress) {
  testsupport::TestWorld world;
  const fs::path file = world.DataPath() / "BG" / "Big.ab";
  fs::create_directories(file.parent_path());
  ASSERT_TRUE(Zip::Write(file.string(), testsupport::IncompressibleEntries(
                                            "resources/Blobs/B", ".bytes", 4,
                                            engine::AssetBundle::kAsyncReadStep)));
  auto& loader = KT::Loader::ResLoaderMgr::Instance();
  std::vector<float> progress;
  std::size_t delivered = 0;
  loader.LoadAsync(
      "BG/Big", "B2", KT::Loader::ResCacheMode(9), [&](float p) { progress.push_back(p); },
      [&](engine::Object* o, const std::string&, const std::string&) {
        if (auto* text = dynamic_cast<engine::TextAsset*>(o)) delivered = text->GetBytes().size();
      },
      typeid(engine::TextAsset));
  world.Step(10);
  EXPECT_EQ(delivered, engine::AssetBundle::kAsyncReadStep);
  ASSERT_GE(progress.size(), 4u);
  for (std::size_t i = 1; i < progress.size(); ++i) {
    EXPECT_GT(progress[i], progress[i - 1]) << i;
    EXPECT_LT(progress[i], 1.0f) << i;
  }
}
