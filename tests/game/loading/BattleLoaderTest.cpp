// The battle loader on the shipped content: the three battlefield kinds, the progress the
// loading panel sees, the kept rig, parking, the weapon swap and the crosshair placement.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Mvc/Mediator.h"
#include "engine/Platform/Settings.h"
#include "engine/Render/Camera.h"
#include "engine/Render/Material.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Tween/TweenManager.h"
#include "game/core/KT/FSM/GamePlayFSM.h"
#include "game/core/KT/FSM/IGameState.h"
#include "game/core/Startup/Core.h"
#include "game/core/PrventMultipleCall.h"
#include "game/core/SceneName.h"
#include "game/core/Startup/OrrinFacade.h"
#include "game/battle/BattleDataSource.h"
#include "game/data/GamePredata.h"
#include "game/data/GlobalDataSource.h"
#include "game/core/CoroutineProvider.h"
#include "game/loading/EquipPrefabLoader.h"
#include "game/loading/RendererGather.h"
#include "game/loading/ResLoaderMgr.h"
#include "game/shooting/StaticObjectManager.h"
#include "game/shooting/BattleRig.h"
#include "game/shooting/ShootView.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/TableFixture.h"
#include "tests/support/TestWorld.h"

namespace fs = std::filesystem;

namespace {

struct ProgressRecorder : engine::mvc::Mediator {
  ProgressRecorder() : Mediator("BattleLoaderTest.Progress") {}
  std::vector<std::string> ListNotificationInterests() const override { return {"loadpro", "loading"}; }
  void HandleNotification(const engine::mvc::Notification& n) override {
    if (n.GetName() == "loadpro") loadpro.push_back(std::any_cast<float>(n.GetBody()));
    if (n.GetName() == "loading") loadingTypes.push_back(n.GetType());
  }
  std::vector<float> loadpro;
  std::vector<std::string> loadingTypes;
};

// The shipped settings: the battlefields use the game's physics layers.
testsupport::TestWorld::Config ShippedSettings() {
  testsupport::TestWorld::Config config;
  std::ifstream in(fs::path(BOLTMERE_SOURCE_DIR) / "content" / "settings.json");
  config.settingsJson.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return config;
}

struct BattleLoaderTest : ::testing::Test {
  testsupport::TestWorld world{ShippedSettings()};
  testsupport::ShippedContent content;
  testsupport::TableFixture tables = testsupport::TableFixture::Shipped();
  std::shared_ptr<ProgressRecorder> rec = std::make_shared<ProgressRecorder>();
  std::vector<float> bar;  // the loading bar, frame by frame

  void SetUp() override {
    ASSERT_TRUE(tables.Ok()) << tables.Error();
    KTCore::OrrinFacade::Instance()->RegisterMediator(rec);
    // In the game the loaders' host sits under the root object and survives scene loads.
    engine::Object::DontDestroyOnLoad(CoroutineProvider::Instance()->GetGameObject());
    // The data folder as the first start leaves it: the bundle fields come with the package.
    std::string error;
    ASSERT_TRUE(testsupport::InstallShippedPackage(world.DataPath(), &error)) << error;
  }

  // Runs a level's battle load to its end (the last "loadpro" is 2).
  void Load(int level) {
    rec->loadpro.clear();
    bar.clear();
    PrventMultipleCall::reset();
    GlobalDataSource::Instance().loadingProgress = 0.0f;
    GlobalDataSource::Instance().enterButtonInteractable = false;
    ASSERT_TRUE(StaticObjectManager::LoadBattleField(level));
    for (int i = 0; i < 600 && (rec->loadpro.empty() || rec->loadpro.back() != 2.0f); ++i) {
      world.Step();
      bar.push_back(GlobalDataSource::Instance().loadingProgress);
    }
    ASSERT_FALSE(rec->loadpro.empty());
    ASSERT_EQ(rec->loadpro.back(), 2.0f) << "level " << level << " did not finish loading";
    EXPECT_TRUE(GlobalDataSource::Instance().enterButtonInteractable);  // the menu may start a battle again
  }

  static Shooter* TheShooter() {
    auto shoots = engine::GameObject::FindObjectsOfType<Shoot>();
    return shoots.empty() ? nullptr : shoots.front()->mTranShooter->GetGameObject()->GetComponent<Shooter>();
  }
};

TEST_F(BattleLoaderTest, ReadyObjectFieldLoadsWithRigAndProgressToOne) {
  ASSERT_NO_FATAL_FAILURE(Load(1));
  auto& s = StaticObjectManager::Data();
  ASSERT_TRUE(s.goField);
  EXPECT_EQ(s.goField->GetName(), "UnPack/Bake_Military");
  ASSERT_TRUE(s.goArm && s.goBow && s.goCrossHair);
  EXPECT_EQ(s.goCrossHair->GetName().rfind("Crosshair", 0), 0u);
  EXPECT_FALSE(s.goCrossHair->GetComponent<CrosshairObject>() == nullptr);
  EXPECT_EQ(s.cacheStatus, StaticObjectManager::CacheStatus::Create);

  // "loadpro": p * 0.5 while the field loads, 0.5 once built, 2 at the end.
  const auto half = std::find(rec->loadpro.begin(), rec->loadpro.end(), 0.5f);
  ASSERT_NE(half, rec->loadpro.end());
  for (auto it = rec->loadpro.begin(); it != half; ++it) EXPECT_LE(*it, 0.5f);
  EXPECT_EQ(rec->loadpro.back(), 2.0f);
  EXPECT_EQ(rec->loadingTypes.back(), "out");
  // The bar never goes back and never passes 1; it ends at 1.
  for (std::size_t i = 1; i < bar.size(); ++i) EXPECT_GE(bar[i], bar[i - 1]) << "frame " << i;
  for (float v : bar) EXPECT_LE(v, 1.0f);
  EXPECT_EQ(bar.back(), 1.0f);

  // The weapon arm of the rifle in use hangs under the aim controller.
  Shooter* shooter = TheShooter();
  ASSERT_TRUE(shooter && shooter->armCtrl);
  EXPECT_EQ(shooter->armCtrl->GetGameObject()->GetTransform()->GetParent(), shooter->aimCtrl.Get());
  EXPECT_EQ(shooter->armCtrl->GetGameObject()->GetName().rfind("Weapon_Ranger", 0), 0u);
  EXPECT_EQ(shooter->armCtrl->mShooter.Get(), shooter);
  EXPECT_EQ(shooter->armCtrl->GetGameObject()->GetTransform()->GetLocalScale(), glm::vec3(5.0f));
}

TEST_F(BattleLoaderTest, SecondLevelReusesRigAndReleasesPreviousField) {
  ASSERT_NO_FATAL_FAILURE(Load(1));
  auto& s = StaticObjectManager::Data();
  const auto arm = s.goArm.InstanceId(), bow = s.goBow.InstanceId(), cross = s.goCrossHair.InstanceId();
  engine::Ref<engine::GameObject> firstField = s.goField;
  engine::Ref<engine::GameObject> firstScene = s.goShootScene;
  StaticObjectManager::safeReuse();
  EXPECT_FALSE(s.goArm->GetActiveSelf());
  EXPECT_FALSE(s.goBow->GetActiveSelf());

  ASSERT_NO_FATAL_FAILURE(Load(5));  // a shotgun level: the kept rifle crosshair stays
  EXPECT_EQ(s.goArm.InstanceId(), arm);
  EXPECT_EQ(s.goBow.InstanceId(), bow);
  EXPECT_EQ(s.goCrossHair.InstanceId(), cross);
  EXPECT_EQ(s.goCrossHair->GetName().find("Shotgun"), std::string::npos);
  EXPECT_EQ(s.goField->GetName(), "UnPack/Bake_Harbour");
  world.Step();
  EXPECT_FALSE(firstField) << "the previous battlefield is released";
  EXPECT_FALSE(firstScene) << "the previous battle scene is released";
  EXPECT_TRUE(StaticObjectManager::activeReused(EquipType::Arm));
  EXPECT_TRUE(s.goArm->GetActiveSelf());
}

TEST_F(BattleLoaderTest, BundleAndSceneFieldsLoad) {
  ASSERT_NO_FATAL_FAILURE(Load(28));  // field kind: asset bundle
  auto& s = StaticObjectManager::Data();
  ASSERT_TRUE(s.goField);
  EXPECT_EQ(s.goField->GetName(), "Bake_Dust2@DemoField");
  EXPECT_TRUE(s.goField->GetTransform()->Find("Walker"));

  // The game's own scene (its panel root, menus and event system) stays open under a scene
  // battlefield: replacing it took the HUD, the menu and the settlement with it, and the level
  // could never be settled.
  engine::Ref<engine::GameObject> gameRoot(world.Create("GameRootNew"));
  StaticObjectManager::safeReuse();  // as the level end parks the rig before the next level
  ASSERT_NO_FATAL_FAILURE(Load(20));  // field kind: scene; the root is the scene's "GoField"
  ASSERT_TRUE(s.goField);
  EXPECT_EQ(s.goField->GetName(), "GoField");
  EXPECT_TRUE(s.goField->GetTransform()->Find("Bake_Military/Ground"));
  EXPECT_TRUE(s.goArm && s.goBow && s.goCrossHair) << "the rig survives the scene load";
  world.Step();
  EXPECT_TRUE(gameRoot) << "the scene battlefield replaced the game's scene";
  // The next battlefield replaces the scene's field.
  engine::Ref<engine::GameObject> sceneField(s.goField.Get());
  StaticObjectManager::safeReuse();
  ASSERT_NO_FATAL_FAILURE(Load(1));
  world.Step();
  EXPECT_FALSE(sceneField) << "the scene battlefield stays after the next level's field";
}

// Every field-shape row of the shipped tables loads its own field on a level that uses it,
// from the data folder as the first start leaves it.
TEST_F(BattleLoaderTest, EveryFieldShapeRowLoadsItsOwnField) {
  kelvo::TableData& t = tables.Tables();
  ASSERT_FALSE(t.FieldShapeData.empty());
  for (const kelvo::FieldShapeDataDefine& shape : t.FieldShapeData) {
    SCOPED_TRACE("field shape " + std::to_string(shape.ID) + " \"" + shape.ResourceName + "\"");
    int level = 0;
    for (const kelvo::FieldDataDefine& field : t.FieldData)
      if (field.FieldShapeID == shape.ID && t.GetLevelByID(field.ID)) {
        level = field.ID;
        break;
      }
    ASSERT_NE(level, 0) << "no level plays this field";
    testsupport::LogCapture log;
    const std::uint32_t built = StaticObjectManager::Data().fieldsBuilt;
    StaticObjectManager::safeReuse();
    ASSERT_NO_FATAL_FAILURE(Load(level));
    auto& s = StaticObjectManager::Data();
    ASSERT_TRUE(s.goField);
    EXPECT_EQ(s.fieldsBuilt, built + 1);
    const std::string expected = shape.LoadMethod == 0   ? "UnPack/" + shape.ResourceName
                                 : shape.LoadMethod == 2 ? shape.ResourceName
                                                         : std::string("GoField");
    EXPECT_EQ(s.goField->GetName(), expected);
    EXPECT_TRUE(log.Contains(engine::LogType::Info, "level " + std::to_string(level) + " loaded; battlefield \"" +
                                                        expected + "\""));
    // (The fixture makes no battle records, so the battle view's own complaints are left out.)
    for (const auto& e : log.Entries()) {
      if (e.type != engine::LogType::Error) continue;
      EXPECT_TRUE(e.message.find("StaticObjectManager") == std::string::npos &&
                  e.message.find("AssetBundle") == std::string::npos)
          << e.message;
    }
  }
}

// A field that delivers nothing fails the load, whatever its kind, also when the previous
// level's field is still held: the load does not report that field as the new level's.
TEST_F(BattleLoaderTest, AFieldThatDoesNotLoadFailsAfterAnotherLevelToo) {
  ASSERT_NO_FATAL_FAILURE(Load(12));  // the garage, a ready object
  auto& s = StaticObjectManager::Data();
  const engine::Ref<engine::GameObject> held = s.goField;
  ASSERT_TRUE(held);
  struct Case {
    int shapeId, level;
    const char* missing;
  };
  for (const Case& c : {Case{1, 1, "Field_Missing"}, Case{4, 28, "Missing@Missing"}, Case{5, 20, "Bake_Missing"}}) {
    SCOPED_TRACE(c.missing);
    tables.Tables().GetFieldShapeDataByID(c.shapeId)->ResourceName = c.missing;
    testsupport::LogCapture log;
    rec->loadpro.clear();
    PrventMultipleCall::reset();
    ASSERT_TRUE(PrventMultipleCall::entry() == false);
    ASSERT_TRUE(StaticObjectManager::LoadBattleField(c.level));
    world.StepSeconds(2.0);
    world.Step(10);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "battle load failed: the battlefield \"" + std::string(c.missing) +
                                                         "\" of level " + std::to_string(c.level) + " did not load"));
    EXPECT_FALSE(log.Contains(engine::LogType::Info, "loaded; battlefield"));
    EXPECT_TRUE(std::find(rec->loadpro.begin(), rec->loadpro.end(), 2.0f) == rec->loadpro.end());
    EXPECT_EQ(PrventMultipleCall::status(), PrventMultipleCall::RunningStatus::NotEntry);
    EXPECT_EQ(s.goField.Get(), held.Get()) << "the held field is neither replaced nor taken for the new one";
  }
}

TEST_F(BattleLoaderTest, UnsafeOrMissingFieldIsRefusedAndReleasesEntry) {
  for (const char* bad : {"../Bake_Military", "a/../../b", "/etc/x", "C:/x", "UnPack\\x", ""})
    EXPECT_FALSE(StaticObjectManager::IsSafeResourceName(bad)) << bad;
  EXPECT_TRUE(StaticObjectManager::IsSafeResourceName("Bake_Dust2@DemoField"));
  EXPECT_TRUE(StaticObjectManager::IsSafeResourceName("Prefabs/Weapon_Ranger..v2"));

  testsupport::LogCapture log;
  tables.Tables().GetFieldShapeDataByID(1)->ResourceName = "../../Bake_Military";
  ASSERT_TRUE(PrventMultipleCall::entry() == false);
  EXPECT_FALSE(StaticObjectManager::LoadBattleField(1));
  EXPECT_EQ(PrventMultipleCall::status(), PrventMultipleCall::RunningStatus::NotEntry);

  // A field that does not load fails the load (logged) and frees the entry.
  tables.Tables().GetFieldShapeDataByID(1)->ResourceName = "Field_Missing";
  ASSERT_TRUE(PrventMultipleCall::entry() == false);
  ASSERT_TRUE(StaticObjectManager::LoadBattleField(1));
  world.StepSeconds(2.0);
  world.Step(10);
  EXPECT_EQ(PrventMultipleCall::status(), PrventMultipleCall::RunningStatus::NotEntry);
  EXPECT_FALSE(StaticObjectManager::Data().goField);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "battle load failed"));
}

TEST_F(BattleLoaderTest, LoadPastItsTimeLimitFailsAndReleasesEntry) {
  testsupport::LogCapture log;
  engine::Settings::Set("loading.battleLoadTimeout", "0.5");  // shorter than the field's first wait
  ASSERT_TRUE(PrventMultipleCall::entry() == false);
  ASSERT_TRUE(StaticObjectManager::LoadBattleField(1));
  world.StepSeconds(0.6);
  EXPECT_EQ(PrventMultipleCall::status(), PrventMultipleCall::RunningStatus::NotEntry);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "did not load within"));
  EXPECT_EQ(rec->loadingTypes, std::vector<std::string>{"out"}) << "the loading panel is told to close";
  // The abandoned load builds nothing later.
  world.StepSeconds(3.0);
  EXPECT_FALSE(StaticObjectManager::Data().goField);
  EXPECT_TRUE(engine::GameObject::FindObjectsOfType<Shoot>().empty());
  EXPECT_TRUE(engine::GameObject::FindObjectsOfType<ArmController>().empty());

  // With the default limit the next entry loads normally.
  engine::Settings::Set("loading.battleLoadTimeout", "60");
  ASSERT_NO_FATAL_FAILURE(Load(1));
}

TEST_F(BattleLoaderTest, SafeReuseParksBowAndDropsArrows) {
  constexpr const char* kArrowRoot = "Scalar/anim_node/root_LongBow_joint/arrow_joint/arrow_root";
  const ArrowCfg cfg = ArrowCfg::ShooterArrow();
  ArrowManager::getInstance(cfg, 10);
  StaticObjectManager::safeReuse();  // nothing kept: only the arrow pool is forgotten
  EXPECT_EQ(ArrowManager::getInstance(cfg, 3)->totalArrowCount, 4) << "a new pool after parking";
  ASSERT_NO_FATAL_FAILURE(Load(1));
  auto& s = StaticObjectManager::Data();
  engine::GameObject* holder = world.Create("Holder");
  s.goBow->GetTransform()->SetParent(holder->GetTransform());
  s.goBow->GetTransform()->SetPosition(glm::vec3(3.0f, 4.0f, 5.0f));
  engine::GameObject* arrow = world.Create("Arrow");
  auto* a = arrow->AddComponent<ArrowObject>();
  a->bRef = true;
  arrow->GetTransform()->SetParent(s.goBow->GetTransform()->Find(kArrowRoot));
  StaticObjectManager::safeReuse();
  world.Step();
  EXPECT_EQ(s.goBow->GetTransform()->GetParent(), nullptr);
  EXPECT_EQ(s.goBow->GetTransform()->GetPosition(), glm::vec3(0.0f));
  EXPECT_FALSE(s.goBow->GetActiveSelf());
  EXPECT_EQ(s.goBow->GetTransform()->Find(std::string(kArrowRoot) + "/Arrow"), nullptr);
  EXPECT_EQ(ArrowManager::getInstance(cfg, 10)->totalArrowCount, 11) << "the pool was forgotten again";
}

TEST_F(BattleLoaderTest, SwapReplacesArmOnceAndRefusesSecond) {
  ASSERT_NO_FATAL_FAILURE(Load(1));
  Shooter* shooter = TheShooter();
  ASSERT_TRUE(shooter);
  // The shooter hangs the kept crosshair under its aim controller.
  StaticObjectManager::Data().goCrossHair->GetTransform()->SetParent(shooter->aimCtrl.Get(), false);
  shooter->crosshairCtrl = StaticObjectManager::Data().goCrossHair->GetComponent<CrosshairObject>();
  engine::Ref<engine::GameObject> oldArm(shooter->armCtrl->GetGameObject());

  std::vector<bool> results;
  auto* host = CoroutineProvider::Instance();
  host->StartCoroutine(StaticObjectManager::SwapWeapon(2, false, false, engine::Action<bool>([&](bool ok) { results.push_back(ok); }), false));
  host->StartCoroutine(StaticObjectManager::SwapWeapon(7, false, false, engine::Action<bool>([&](bool ok) { results.push_back(ok); }), false));
  EXPECT_EQ(results, std::vector<bool>{false}) << "the second swap is refused at once";
  world.StepSeconds(1.0);
  EXPECT_EQ(results, (std::vector<bool>{false, true}));
  EXPECT_FALSE(oldArm);
  EXPECT_EQ(engine::GameObject::FindObjectsOfType<ArmController>().size(), 1u);
  ASSERT_TRUE(shooter->armCtrl);
  EXPECT_EQ(shooter->armCtrl->GetGameObject()->GetName().rfind("Weapon_Breaker", 0), 0u);
  EXPECT_TRUE(shooter->crosshairCtrl->m_anim->IsPlaying("idle")) << "the swap puts the crosshair back to idle";
  EXPECT_EQ(shooter->armCtrl->armView->anim()->GetCurrentAnimatorStateInfo(0).name, "Idle")
      << "a swap without auto-aim does not ready the new arm";
  EXPECT_FALSE(StaticObjectManager::Data().isSwaping);
  EXPECT_EQ(BattleDataSource::Instance().curPlayer().weapon().id, 2) << "the battle record has the new weapon";
}

TEST_F(BattleLoaderTest, SwapShowsGunAttributeExceptOnTimedLevels) {
  ASSERT_NO_FATAL_FAILURE(Load(1));
  Shooter* shooter = TheShooter();
  ASSERT_TRUE(shooter);
  // The battle's own view (the UI root's), counted from here on.
  ShootView* view = engine::GameObject::FindObjectsOfType<Shoot>().front()->uiRoot->GetComponent<ShootView>();
  ASSERT_TRUE(view);
  world.StepSeconds(1.0);  // the shooter gets ready (and shows the gun's attributes once)
  const int before = view->gunAttributeShows;
  struct Case { int level; bool showGunPower; int weapon; int shows; };
  // Level 8 is timed; level 1 counts shots.
  const Case cases[] = {{1, true, 7, 1}, {8, true, 1, 1}, {1, false, 7, 1}, {1, true, 1, 2}};
  for (const Case& c : cases) {
    shooter->choosenFieldID = c.level;
    bool ok = false;
    CoroutineProvider::Instance()->StartCoroutine(StaticObjectManager::SwapWeapon(
        c.weapon, false, c.showGunPower, engine::Action<bool>([&](bool r) { ok = r; }), false));
    world.StepSeconds(1.0);
    EXPECT_TRUE(ok) << "level " << c.level;
    EXPECT_EQ(view->gunAttributeShows - before, c.shows) << "level " << c.level << " showGunPower " << c.showGunPower;
  }
}

TEST_F(BattleLoaderTest, KilledSwapStillCompletes) {
  ASSERT_NO_FATAL_FAILURE(Load(1));
  Shooter* shooter = TheShooter();
  engine::Ref<engine::GameObject> oldArm(shooter->armCtrl->GetGameObject());
  bool done = false;
  CoroutineProvider::Instance()->StartCoroutine(
      StaticObjectManager::SwapWeapon(7, false, false, engine::Action<bool>([&](bool ok) { done = ok; }), false));
  world.Step(2);
  engine::TweenManager::KillAll(false);
  world.StepSeconds(1.0);
  EXPECT_TRUE(done);
  EXPECT_FALSE(oldArm);
  EXPECT_FALSE(StaticObjectManager::Data().isSwaping);
}

TEST_F(BattleLoaderTest, CrosshairSetByFieldOfView) {
  engine::GameObject* go = world.Create("Arm");
  auto* arm = go->AddComponent<ArmController>();
  arm->crosshairPosition80 = {1, 2, 3};
  arm->crosshairScale80 = {0.8f, 0.8f, 0.8f};
  arm->crosshairPosition50 = {4, 5, 6};
  arm->crosshairScale50 = {0.5f, 0.5f, 0.5f};
  arm->crosshairRotation = {0, 90, 0};
  struct Case { float fov; glm::vec3 pos; };
  for (const Case& c : {Case{79.9f, {4, 5, 6}}, Case{80.0f, {1, 2, 3}}, Case{80.1f, {4, 5, 6}}}) {
    StaticObjectManager::ChooseCrosshairSet(*arm, c.fov);
    EXPECT_EQ(GamePredata::Instance().CrosshairTrans.position, c.pos) << c.fov;
  }
  engine::Transform* cross = world.Create("Cross")->GetTransform();
  StaticObjectManager::UpdateCrosshairPos(cross);
  EXPECT_EQ(cross->GetLocalPosition(), glm::vec3(4, 5, 6));
  EXPECT_EQ(cross->GetLocalScale(), glm::vec3(0.5f));
  EXPECT_NEAR(cross->GetLocalEulerAngles().y, 90.0f, 1e-3f);

  // Rotations about several axes keep the engine's Euler order.
  GamePredata::Instance().CrosshairTrans.rotation = {10, 20, 30};
  StaticObjectManager::UpdateCrosshairPos(cross);
  const glm::vec3 e = cross->GetLocalEulerAngles();
  EXPECT_NEAR(e.x, 10.0f, 1e-3f);
  EXPECT_NEAR(e.y, 20.0f, 1e-3f);
  EXPECT_NEAR(e.z, 30.0f, 1e-3f);
}

TEST_F(BattleLoaderTest, EquipmentPathsAndTierMaterials) {
  EquipPrefabLoader loader(KT::Loader::ResLoaderMgr::Instance());
  loader.init("Bow", nullptr, EquipType::Bow);
  EXPECT_EQ(loader.path(), "Prefabs/Bow/Bow");
  loader.init("Crosshair", nullptr, EquipType::Crosshair);
  EXPECT_EQ(loader.path(), "Prefabs/Crosshairs/Crosshair");

  DetectHardware high;
  high.performance(End_Device::MiddleEnd);
  engine::GameObject* got = nullptr;
  loader.init("Arm", &high, EquipType::Arm);
  loader.LoadAsync(nullptr, [&](engine::GameObject* go) { got = go; });
  world.Step(10);
  ASSERT_TRUE(got);
  auto* gather = got->GetComponentInChildren<RendererGather>(true);
  ASSERT_TRUE(gather);
  engine::Material* m = gather->Fit_Renderer->GetSharedMaterial();
  ASSERT_TRUE(m);
  EXPECT_EQ(m->GetName(), "Arm_MOBILEGLOSS");
  EXPECT_TRUE(m->IsKeywordEnabled("METALLIC_ON"));
  EXPECT_TRUE(m->IsKeywordEnabled("GRAY_OFF"));
  EXPECT_FALSE(m->IsKeywordEnabled("GRAY_ON"));

  // A material name off the kind-and-feature rule is left alone and logged.
  testsupport::LogCapture log;
  m->SetName("Arm_MOBILEGLOSS_old");
  gather->ApplyMaterial(Material_Feature::PBR);
  world.Step(10);
  EXPECT_EQ(gather->Fit_Renderer->GetSharedMaterial(), m);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "The formular of the name of material is not supported."));
}

}  // namespace

// The game's scene machine records a scene jump only with a receiver, as the root object's music
// is one; a receiver that does nothing stands in for it.
struct QuietSceneReceiver : KT::FSM::IGameState {
  void OnLogin(KT::FSM::StateParam<KT::FSM::GameState>&) override {}
  void OnLevelChanged(KT::FSM::StateParam<KT::FSM::GameState>&) override {}
  void OnMuteChanged(KT::FSM::StateParam<KT::FSM::GameState>&) override {}
};

// Each kind of shipped battlefield (a ready object, a bundle's, a scene) is recorded as the
// scene the game entered under its battlefield scene name, so the game tells a battle from the
// menus (`SceneName::isShootingScene`); the scene left is the battlefield before.
TEST_F(BattleLoaderTest, EveryShippedBattlefieldIsEnteredAsAShootingScene) {
  struct Case {
    int level;
    const char* scene;
  } cases[] = {{1, "Bake_Military"}, {5, "Bake_Harbour"}, {20, "Bake_OutFactory_Daylight"}, {28, "Bake_Dust2"},
               {12, "Bake_Garage"}};
  static QuietSceneReceiver receiver;
  KT::FSM::GamePlayFSM& machine = KT::FSM::GamePlayFSM::Instance();
  machine.registerStateReceiver(&receiver);
  KTCore::Core::GameFSM() = &machine;  // as the start-up fills the locator
  std::string before = machine.CurScene();
  EXPECT_FALSE(SceneName::isShootingScene(before)) << before;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    StaticObjectManager::safeReuse();
    ASSERT_NO_FATAL_FAILURE(Load(c.level));
    EXPECT_EQ(machine.CurScene(), c.scene);
    EXPECT_EQ(machine.LastScene(), before);
    EXPECT_TRUE(SceneName::isShootingScene(machine.CurScene()));
    before = machine.CurScene();
  }
}
