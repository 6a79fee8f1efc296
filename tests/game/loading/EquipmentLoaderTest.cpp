// The bundle equipment loaders (model and skin bundles shipped under content/bundles/Prefabs)
// and the per-owner bundle cache.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Render/Material.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/Texture.h"
#include "engine/Resources/Resources.h"
#include "game/loading/BowLoader.h"
#include "game/loading/EquipLoader.h"
#include "game/loading/EquipPrefabLoader.h"
#include "game/loading/PlayerMeshLoader.h"
#include "game/loading/ResLoaderMgr.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/TestWorld.h"

namespace fs = std::filesystem;

namespace {

struct EquipmentLoaderTest : ::testing::Test {
  testsupport::TestWorld world;
  testsupport::ShippedContent content;
  KT::Loader::ResLoaderMgr& mgr = KT::Loader::ResLoaderMgr::Instance();

  void SetUp() override {
    // Bundles are read from the persistent data folder, where the packaged data puts them.
    std::string error;
    ASSERT_TRUE(testsupport::InstallShippedPackage(world.DataPath(), &error)) << error;
    // The first built-in load from the shipped root drops the assets cached under the test
    // world's own root, bundle assets included; make it before any bundle load.
    ASSERT_TRUE(engine::Resources::Load<engine::Material>("Prefabs/Bow/Bow_MOBILEDIFF"));
  }
  // The main texture of each mesh renderer of the object, inactive ones included.
  static std::vector<std::string> Skins(engine::GameObject* go) {
    std::vector<std::string> out;
    for (auto* r : go->GetComponentsInChildren<engine::MeshRenderer>(true)) {
      engine::Texture* t = r->GetSharedMaterial() ? r->GetSharedMaterial()->GetMainTexture() : nullptr;
      out.push_back(t ? t->GetName() : "");
    }
    return out;
  }
};

TEST_F(EquipmentLoaderTest, InitTakesKindFolderAndSkinUnlessNone) {
  EquipLoader loader(mgr);
  struct Case { const char* skin; bool required; };
  for (const Case& c : {Case{"BowSkin", true}, Case{"none", false}, Case{"", false}}) {
    loader.init("BowModel", c.skin, EquipType::Bow);
    EXPECT_EQ(loader.assetFilePath(), "Prefabs/Bow/BowModel");
    EXPECT_EQ(loader.skinRequired(), c.required) << c.skin;
    EXPECT_EQ(loader.skinFilePath(), c.required ? "Prefabs/Bow/BowSkin" : "") << c.skin;
  }
  loader.init("Crosshair", "none", EquipType::Crosshair);
  EXPECT_EQ(loader.assetFilePath(), "Prefabs/Crosshairs/Crosshair");

  // Without init there is no path: nothing loads and nothing is called back.
  EquipLoader idle(mgr);
  bool called = false;
  EXPECT_FALSE(idle.loadAsync(nullptr, [&](engine::GameObject*) { called = true; }).IsRunning());
  EXPECT_EQ(idle.loadSync(nullptr), nullptr);
  world.Step(5);
  EXPECT_FALSE(called);
}

TEST_F(EquipmentLoaderTest, EquipLoaderPlacesModelThenSkinsIt) {
  engine::Transform* parent = world.Create("Hand")->GetTransform();
  EquipLoader loader(mgr);
  loader.init("BowModel", "BowSkin", EquipType::Bow);
  engine::GameObject* got = nullptr;
  loader.loadAsync(parent, [&](engine::GameObject* go) { got = go; });
  world.Step(20);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->GetName(), "BowModel");
  EXPECT_EQ(got->GetTransform()->GetParent(), parent);
  EXPECT_TRUE(got->GetComponent<PlayerMeshLoader>());
  EXPECT_EQ(Skins(got), (std::vector<std::string>{"BowSkin", "BowSkin"})) << "the inactive string is re-skinned too";

  // The synchronous load names the instance with its asset name; the skin follows.
  engine::GameObject* sync = loader.loadSync(nullptr);
  ASSERT_TRUE(sync);
  EXPECT_EQ(sync->GetName(), "BowModel");
  world.Step(20);
  EXPECT_EQ(Skins(sync), (std::vector<std::string>{"BowSkin", "BowSkin"}));

  loader.init("BowModel", "none", EquipType::Bow);
  engine::GameObject* plain = loader.loadSync(nullptr);
  ASSERT_TRUE(plain);
  world.Step(20);
  EXPECT_EQ(Skins(plain), (std::vector<std::string>{"", ""}));
}

TEST_F(EquipmentLoaderTest, BowLoaderSkinsBeforeHandingOver) {
  BowLoader loader(mgr);
  loader.init("BowModel", "BowSkin", EquipType::Bow);
  std::vector<std::string> skinsAtHandOver;
  loader.loadAsync(nullptr, [&](engine::GameObject* go) { skinsAtHandOver = Skins(go); });
  world.Step(30);
  EXPECT_EQ(skinsAtHandOver, (std::vector<std::string>{"BowSkin", "BowSkin"}));
  ASSERT_TRUE(loader.texture());
  EXPECT_EQ(loader.texture()->width, 256);

  engine::GameObject* sync = loader.loadSync(nullptr);
  ASSERT_TRUE(sync);
  EXPECT_EQ(Skins(sync), (std::vector<std::string>{"BowSkin", "BowSkin"}));

  testsupport::LogCapture log;
  loader.init("Nope", "none", EquipType::Bow);
  EXPECT_EQ(loader.loadSync(nullptr), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogType::Error,
                           "Android Load Bow AssetBundle Error.asset_file_pathPrefabs/Bow/Nope;asset_names = Nope"));
}

TEST_F(EquipmentLoaderTest, LoaderGoneBeforeItsLoadsEnd) {
  int handed = 0;
  {
    BowLoader bow(mgr);
    bow.init("BowModel", "BowSkin", EquipType::Bow);
    bow.loadAsync(nullptr, [&](engine::GameObject*) { ++handed; });
    EquipLoader equip(mgr);
    equip.init("BowModel", "BowSkin", EquipType::Bow);
    equip.loadAsync(nullptr, [&](engine::GameObject*) { ++handed; });
  }
  world.Step(30);
  EXPECT_EQ(handed, 1) << "the plain loader still places its model; the bow's is dropped with its skin";
}

TEST_F(EquipmentLoaderTest, CachedManagerKeepsFirstAnswer) {
  struct Probe : CachedManager {
    std::size_t bundles() const { return cachedAb.size(); }
  } cache;
  engine::Object* first = cache.loadAsset("Prefabs/Bow/BowModel", "BowModel");
  ASSERT_TRUE(first);
  EXPECT_EQ(cache.loadAsset("Prefabs/Bow/BowModel", "BowModel"), first);
  EXPECT_EQ(cache.bundles(), 1u);

  // A bundle that does not open gives null, and the null is kept until clearAll.
  EXPECT_EQ(cache.loadAsset("Prefabs/Bow/Later", "BowModel"), nullptr);
  fs::copy_file(world.DataPath() / "Prefabs/Bow/BowModel.ab", world.DataPath() / "Prefabs/Bow/Later.ab");
  EXPECT_EQ(cache.loadAsset("Prefabs/Bow/Later", "BowModel"), nullptr);
  cache.clearAll();
  EXPECT_EQ(cache.bundles(), 0u);
  world.Step();
  EXPECT_TRUE(cache.loadAsset("Prefabs/Bow/Later", "BowModel"));
}

}  // namespace
