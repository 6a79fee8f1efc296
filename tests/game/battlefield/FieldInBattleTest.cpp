// Every shipped battlefield through the battle load: its ambience loops, its environment
// effects stand, its attend clip holds the shooter back until it ends, and the arrow's shadow
// follows the arrow. A following battle's field clears the previous one's ambience and effects.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../data/DataSourceWorld.h"
#include "engine/Core/GameObject.h"
#include "engine/Effects/ParticleSystem.h"
#include "game/battlefield/FieldManager.h"
#include "engine/Physics/LayerMask.h"
#include "game/battlefield/ShadowProjector.h"
#include "game/core/CoroutineProvider.h"
#include "game/core/Messenger.h"
#include "game/core/PrventMultipleCall.h"
#include "game/battle/BattleDataSource.h"
#include "game/data/GlobalDataSource.h"
#include "game/loading/SoundEngine.h"
#include "game/loading/SoundManager.h"
#include "game/shooting/StaticObjectManager.h"
#include "game/shooting/Shoot.h"
#include "game/shooting/ShootView.h"
#include "game/shooting/Shooter.h"
#include "game/targets/ShippedSettings.h"
#include "tests/support/ShippedContent.h"

namespace fs = std::filesystem;

namespace {

using KT::Sound::SoundEngine;

std::vector<std::string> LoopingClips() {
  std::vector<std::string> clips;
  for (int i = 0; i < SoundEngine::AUDIO_SOURCE_MAX_COUNT; ++i) {
    const SoundEngine::ChannelState c = SoundEngine::Instance()->GetChannelState(i);
    if (c.playing && c.loop) clips.push_back(c.clip);
  }
  return clips;
}

struct FieldInBattleTest : ::testing::Test {
  datasourcetest::DataSourceWorld w{targettests::ShippedSettings()};
  testsupport::TestWorld& world = w.world;

  void SetUp() override {
    ASSERT_TRUE(w.tables.Ok()) << w.tables.Error();
    // In the game the root object (with the loaders' host) survives scene loads.
    engine::Object::DontDestroyOnLoad(CoroutineProvider::Instance()->GetTransform()->GetRoot()->GetGameObject());
    engine::Object::DontDestroyOnLoad(w.ui->GetTransform()->GetRoot()->GetGameObject());
    // The data folder as the first start leaves it: the bundle field comes with the package.
    std::string error;
    ASSERT_TRUE(testsupport::InstallShippedPackage(world.DataPath(), &error)) << error;
  }
  void TearDown() override { KT::Sound::SoundManager::Instance().StopAll(); }

  // Runs the level's battle load until its battle view has its field and its shooter a player.
  void Load(int level) {
    // As the level entry leaves it: the level chosen, the battle record made for it.
    Global::currLevel(level);
    BattleDataSource::Instance().playerProxy()->create(1, 100, 100, 100, level, 1, 1);
    BattleDataSource::Instance().playerProxy()->shootParam({});
    PrventMultipleCall::reset();
    GlobalDataSource::Instance().enterButtonInteractable = false;
    const engine::Ref<ShootView> before(View());
    ASSERT_TRUE(StaticObjectManager::LoadBattleField(level));
    auto ready = [&] {
      ShootView* v = View();
      return v && v != before.Get() && v->fieldMgr && TheShooter() && TheShooter()->Go_Arrow;
    };
    for (int i = 0; i < 600 && !ready(); ++i) world.Step();
    ASSERT_TRUE(ready()) << "level " << level << ": no battle view with its field and an arrow";
    ASSERT_TRUE(TheShooter() && TheShooter()->Go_Arrow) << "level " << level << " has no arrow";
    world.Step(10);  // the ambience and the effects arrive a few frames after the field
  }
  static ShootView* View() {
    auto shoots = engine::GameObject::FindObjectsOfType<Shoot>();
    if (shoots.empty() || !shoots.front()->uiRoot) return nullptr;
    return shoots.front()->uiRoot->GetComponentInChildren<ShootView>(true);
  }
  static Shooter* TheShooter() {
    ShootView* v = View();
    return v ? v->shooter.Get() : nullptr;
  }
  static bool AttendReported() { return Shoot_ResCls::check(TheShooter()->loadStatus, Shoot_Res_Status::AttendAnim); }
};

TEST_F(FieldInBattleTest, EveryShippedFieldHasAmbienceAttendGateAndArrowShadow) {
  struct Field {
    int level;
    const char* ambience;
    const char* attendClip;  // "" when the level lists none
  } fields[] = {
      {1, "AMB_DESERT", ""},             // the range, a ready object
      {5, "AMB_HARBOR", "Crane_Swing"},  // the harbour
      {12, "AMB_GARAGE", ""},            // the garage
      {28, "AMB_DESERT", "Crane_Swing"}, // the asset-bundle field
      {20, "AMB_DESERT", ""},            // the scene field "Bake_OutFactory_Daylight"
  };
  for (const Field& f : fields) {
    SCOPED_TRACE("level " + std::to_string(f.level));
    ASSERT_NO_FATAL_FAILURE(Load(f.level));
    FieldManager& fm = *View()->fieldMgr;
    EXPECT_EQ(LoopingClips(), std::vector<std::string>{f.ambience});
    EXPECT_TRUE(fm.mField) << "no field plug-in";
    EXPECT_TRUE(fm.m_attend) << "no object tagged amsound";
    EXPECT_EQ(fm.attendAnimName, f.attendClip);
    ASSERT_FALSE(fm.EnvParticles().empty());
    for (const auto& fx : fm.EnvParticles()) {
      ASSERT_TRUE(fx);
      EXPECT_NE(fx->GetComponent<engine::ParticleSystem>(), nullptr);
    }

    // Behind the menu the attend clip stands frozen and the shooter takes no drags; the level
    // start plays it, and the shooter is ready only once it has played.
    Shooter* shooter = TheShooter();
    EXPECT_FALSE(AttendReported());
    if (*f.attendClip) {
      EXPECT_FLOAT_EQ(fm.m_attend->GetState(f.attendClip)->speed, 0.0f);
    }
    Messenger::Broadcast("START");
    if (*f.attendClip) {
      EXPECT_FALSE(AttendReported());
      EXPECT_FALSE(shooter->AllLoaded());
      EXPECT_TRUE(fm.m_attend->IsPlaying(f.attendClip));
      world.StepSeconds(fm.finishedTime + 0.1);
    }
    world.Step();
    EXPECT_TRUE(AttendReported());
    EXPECT_TRUE(fm.AttendAnimOk());

    // The arrow's shadow follows the arrow, also once it no longer hangs under it.
    auto* shadow = shooter->Go_Arrow->GetComponentInChildren<ShadowProjector>(true);
    ASSERT_NE(shadow, nullptr);
    EXPECT_TRUE(shadow->m_followTarget);
    ASSERT_TRUE(shadow->_lightCamera);
    EXPECT_EQ(shadow->_lightCamera->GetTargetTexture(), shadow->_shadowTex.Get());
    // The arrow lies on its own layer ("Arrow"), its shaft on the one layer the light camera
    // draws, and the projector does not darken the shaft itself.
    EXPECT_EQ(shooter->Go_Arrow->GetLayer(), engine::LayerMask::NameToLayer("Arrow"));
    ASSERT_FALSE(shadow->CasterTarget.empty());
    for (const auto& caster : shadow->CasterTarget) {
      ASSERT_TRUE(caster);
      const int bit = 1 << caster->GetGameObject()->GetLayer();
      EXPECT_NE(shadow->_lightCamera->cullingMask & bit, 0) << caster->GetGameObject()->GetName();
      EXPECT_NE(shadow->_projector->ignoreLayers & bit, 0);
    }
    engine::Transform* arrow = shadow->m_target.Get();
    engine::Transform* projector = shadow->GetTransform();
    projector->SetParent(nullptr, true);
    const glm::vec3 offset = projector->GetPosition() - arrow->GetPosition();
    arrow->SetPosition(arrow->GetPosition() + glm::vec3(0.5f, 0.0f, 12.0f));
    world.Step();
    const glm::vec3 now = projector->GetPosition() - arrow->GetPosition();
    EXPECT_NEAR(now.x, offset.x, 1e-4f);
    EXPECT_NEAR(now.y, offset.y, 1e-4f);
    EXPECT_NEAR(now.z, offset.z, 1e-4f);
    world.StepSeconds(0.6);  // the refit fits the light camera to the arrow's shaft
    EXPECT_GT(shadow->_projector->orthographicSize, 0.0f);
    EXPECT_FLOAT_EQ(shadow->_projector->orthographicSize, shadow->_lightCamera->orthographicSize);
    StaticObjectManager::safeReuse();
  }
}

// The harbour then the garage: only the garage's ambience loops and the harbour's gulls are
// gone.
TEST_F(FieldInBattleTest, NextBattleClearsThePreviousFieldsAmbienceAndEffects) {
  ASSERT_NO_FATAL_FAILURE(Load(5));
  const FieldManager::Particles gulls = View()->fieldMgr->EnvParticles();
  ASSERT_FALSE(gulls.empty());
  StaticObjectManager::safeReuse();
  ASSERT_NO_FATAL_FAILURE(Load(12));
  world.Step(5);
  EXPECT_EQ(LoopingClips(), std::vector<std::string>{"AMB_GARAGE"});
  for (const auto& fx : gulls) EXPECT_FALSE(fx);
}

}  // namespace
