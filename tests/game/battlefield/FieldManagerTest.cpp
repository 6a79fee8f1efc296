// The battlefield environment on the shipped content: ambience, the attend clip and its end
// report, the tier particles, the wind on the sky and the plug-in, and what a new field
// manager clears of the previous one.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/Animation/Animation.h"
#include "engine/Animation/Animator.h"
#include "engine/Core/GameObject.h"
#include "engine/Effects/ParticleSystem.h"
#include "game/core/OrrinUtils.h"
#include "engine/Render/Material.h"
#include "engine/Render/RenderSettings.h"
#include "game/battlefield/FieldManager.h"
#include "game/core/Startup/Core.h"
#include "game/data/DataManager.h"
#include "game/loading/SoundEngine.h"
#include "game/loading/SoundManager.h"
#include "game/shooting/StaticObjectManager.h"
#include "support/LogCapture.h"
#include "support/ShippedContent.h"
#include "support/TableFixture.h"
#include "support/TestWorld.h"
#include "game/targets/ShippedSettings.h"

namespace {

using KT::Sound::SoundEngine;

// A looping effect channel that plays the clip.
bool Looping(const std::string& clip) {
  SoundEngine* engine = SoundEngine::Instance();
  for (int i = 0; i < SoundEngine::AUDIO_SOURCE_MAX_COUNT; ++i) {
    const SoundEngine::ChannelState c = engine->GetChannelState(i);
    if (c.playing && c.loop && c.clip == clip) return true;
  }
  return false;
}

int LoopingChannels() {
  int n = 0;
  SoundEngine* engine = SoundEngine::Instance();
  for (int i = 0; i < SoundEngine::AUDIO_SOURCE_MAX_COUNT; ++i) {
    const SoundEngine::ChannelState c = engine->GetChannelState(i);
    n += c.playing && c.loop;
  }
  return n;
}

struct FieldManagerTest : ::testing::Test {
  testsupport::TestWorld world{targettests::ShippedSettings()};
  testsupport::ShippedContent content;
  testsupport::TableFixture tables = testsupport::TableFixture::Shipped();
  std::unique_ptr<DetectHardware> savedHardware;

  void SetUp() override {
    ASSERT_TRUE(tables.Ok()) << tables.Error();
    savedHardware = std::move(KTCore::Core::hardware());
    KTCore::Core::hardware() = std::make_unique<DetectHardware>();
  }
  void TearDown() override {
    KT::Sound::SoundManager::Instance().StopAll();
    KTCore::Core::hardware() = std::move(savedHardware);
    StaticObjectManager::Data().goField = nullptr;
  }

  // The shipped battlefield of a field shape, kept as the battle loader keeps it.
  engine::GameObject* KeepField(const std::string& name) {
    engine::GameObject* field = world.Instantiate("UnPack/" + name);
    StaticObjectManager::Data().goField = field;
    return field;
  }
  static kelvo::FieldDataDefine FieldRow(int id) { return *DataManager::Instance().csvData->GetFieldDataByID(id); }
  static kelvo::FieldShapeDataDefine Shape(int id) { return *DataManager::Instance().csvData->GetFieldShapeDataByID(id); }

  static std::vector<std::string> Names(const FieldManager& fm) {
    std::vector<std::string> names;
    for (const auto& fx : fm.EnvParticles())
      if (fx) names.push_back(fx->GetName());
    return names;
  }
};

TEST(FieldParticles, PathsFollowTheDeviceTier) {
  struct Case {
    End_Device device;
    std::string names;
    std::vector<std::string> paths;
  } cases[] = {
      {End_Device::HighEnd, "Fx_Dust|Fx_Sparks", {"Prefabs/Effect/Fx_Dusthighend", "Prefabs/Effect/Fx_Sparkshighend"}},
      {End_Device::MiddleEnd, "Fx_Seagulls", {"Prefabs/Effect/Fx_Seagullsmiddleend"}},
      {End_Device::LowEnd, "Fx_Dust", {"Prefabs/Effect/Fx_Dustlowend"}},
      {End_Device::LowEnd, "a||b", {"Prefabs/Effect/alowend", "Prefabs/Effect/lowend", "Prefabs/Effect/blowend"}},
      {End_Device::HighEnd, "none", {}},
      {End_Device::HighEnd, "", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(FieldManager::EnvParticlePaths(c.device, c.names), c.paths) << c.names;
}

TEST(FieldWind, CloudSpeedIsClamped) {
  EXPECT_FLOAT_EQ(FieldManager::CloudSpeed({3, 0, 4}), 0.002f);
  EXPECT_FLOAT_EQ(FieldManager::CloudSpeed({0, 0, 0}), 0.0001f);
  EXPECT_FLOAT_EQ(FieldManager::CloudSpeed({1, 0, 0}), 0.001f);
}

// The garage on a high-tier device: its ambience loops and both of its effects stand at the
// scene root, under their tier's names.
TEST_F(FieldManagerTest, LoadPlaysAmbienceAndPlacesTierParticles) {
  KTCore::Core::hardware()->performance(End_Device::HighEnd);
  KeepField("Bake_Garage");
  FieldManager fm;
  ASSERT_TRUE(fm.mField);
  fm.Load(FieldRow(12), Shape(3));
  world.Step(10);
  EXPECT_TRUE(Looping("AMB_GARAGE"));
  std::vector<std::string> names = Names(fm);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Fx_Dusthighend(Clone)", "Fx_Sparkshighend(Clone)"}));
  for (const auto& fx : fm.EnvParticles()) EXPECT_EQ(fx->GetTransform()->GetParent(), nullptr);
  // Level 12 lists no attend clip: the shooter is told at once.
  EXPECT_TRUE(fm.AttendAnimOk());
  int reports = 0;
  fm.PlayAttend([&](Shoot_Res_Status s) { reports += s == Shoot_Res_Status::AttendAnim; });
  EXPECT_EQ(reports, 1);
}

// A field with no object tagged "amsound" has no attend clip: the callback comes before
// PlayAttend returns.
TEST_F(FieldManagerTest, NoAttendHolderReportsAtOnce) {
  StaticObjectManager::Data().goField = world.Create("BareField");
  FieldManager fm;
  fm.Load(FieldRow(5), Shape(2));
  EXPECT_FALSE(fm.m_attend);
  int reports = 0;
  fm.PlayAttend([&](Shoot_Res_Status s) { reports += s == Shoot_Res_Status::AttendAnim; });
  EXPECT_EQ(reports, 1);
  EXPECT_TRUE(fm.AttendAnimOk());
}

// The harbour crane's clip: frozen behind the menu, then played for the level; the shooter
// hears AttendAnim once the clip's length has passed, and not before.
TEST_F(FieldManagerTest, AttendClipGatesUntilItsEnd) {
  KeepField("Bake_Harbour");
  FieldManager fm;
  fm.Load(FieldRow(5), Shape(2));
  ASSERT_TRUE(fm.m_attend);
  EXPECT_EQ(fm.attendAnimName, "Crane_Swing");
  EXPECT_FALSE(fm.AttendAnimOk());
  ASSERT_NE(fm.m_attend->GetState("Crane_Swing"), nullptr);

  fm.PlayAttend({});
  world.StepSeconds(0.02);
  fm.SafePause();
  EXPECT_FLOAT_EQ(fm.m_attend->GetState("Crane_Swing")->speed, 0.0f);

  int reports = 0;
  fm.PlayAttend([&](Shoot_Res_Status s) { reports += s == Shoot_Res_Status::AttendAnim; });
  EXPECT_FLOAT_EQ(fm.m_attend->GetState("Crane_Swing")->speed, 1.0f);
  EXPECT_FLOAT_EQ(fm.finishedTime, 1.5f);
  EXPECT_TRUE(fm.m_attend->IsPlaying("Crane_Swing"));
  world.StepSeconds(1.3);
  EXPECT_EQ(reports, 0);
  world.StepSeconds(0.3);
  EXPECT_EQ(reports, 1);
  EXPECT_TRUE(fm.AttendAnimOk());

  // Skipping after the end does nothing and reports nothing.
  fm.JumpAttend([&](Shoot_Res_Status) { ++reports; }, {});
  EXPECT_EQ(reports, 1);
}

// An attend clip that does not load: logged, and the level plays as one without it.
TEST_F(FieldManagerTest, MissingAttendClipIsReportedAndSkipped) {
  KeepField("Bake_Harbour");
  kelvo::LevelDefine& level = *DataManager::Instance().csvData->GetLevelByID(5);
  level.attendAnims = {"NoSuchClip"};
  testsupport::LogCapture log;
  FieldManager fm;
  fm.Load(FieldRow(5), Shape(2));
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "NoSuchClip"));
  int reports = 0;
  fm.PlayAttend([&](Shoot_Res_Status) { ++reports; });
  EXPECT_EQ(reports, 1);
}

TEST_F(FieldManagerTest, WindTurnsTheSkyAndReachesThePlugin) {
  engine::Material sky;
  engine::RenderSettings::SetSkybox(&sky);
  engine::GameObject* field = KeepField("Bake_Military");
  engine::RenderSettings::SetSkybox(nullptr);
  FieldManager fm;
  ASSERT_TRUE(fm.mField);
  auto* animator = OrrinUtils::FindChild(field->GetTransform(), "sky")->GetGameObject()->GetComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);

  fm.windTakeEffect({3, 0, 4});
  world.Step();
  EXPECT_FLOAT_EQ(animator->speed, 0.002f);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("windcloud"));
  EXPECT_FLOAT_EQ(sky.GetFloat("_AngleSpeed"), 0.2f);

  fm.windTakeEffect({0, 0, 0});
  world.Step();
  EXPECT_FLOAT_EQ(animator->speed, 0.0001f);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("windcloudcounterwise"));
  EXPECT_FLOAT_EQ(sky.GetFloat("_AngleSpeed"), 0.1f);

  // With the battlefield gone nothing is told, the plug-in neither.
  sky.SetFloat("_AngleSpeed", 5.0f);
  StaticObjectManager::Data().goField = nullptr;
  fm.windTakeEffect({1, 0, 0});
  EXPECT_FLOAT_EQ(sky.GetFloat("_AngleSpeed"), 5.0f);
}

// The next battle's manager stops the looping ambience and takes the particles away, also
// when the previous field's loads were still under way.
TEST_F(FieldManagerTest, ReplacingAFieldLeavesNoLoopingSoundOrParticles) {
  for (const bool settled : {true, false}) {
    SCOPED_TRACE(settled ? "loads finished" : "loads in flight");
    KeepField("Bake_Garage");
    auto first = std::make_unique<FieldManager>();
    first->Load(FieldRow(12), Shape(3));
    if (settled) {
      world.Step(10);
      ASSERT_TRUE(Looping("AMB_GARAGE"));
      ASSERT_EQ(first->EnvParticles().size(), 2u);
    }
    std::vector<engine::Ref<engine::GameObject>> before = first->EnvParticles();

    auto second = std::make_unique<FieldManager>();
    first.reset();  // the battle view drops the old one
    world.Step(10);
    EXPECT_EQ(LoopingChannels(), 0);
    for (const auto& fx : before) EXPECT_FALSE(fx);
    EXPECT_TRUE(engine::GameObject::FindObjectsOfType<engine::ParticleSystem>().empty());

    // The new field's own ambience is untouched by the clearing.
    second->Load(FieldRow(12), Shape(3));
    world.Step(10);
    EXPECT_TRUE(Looping("AMB_GARAGE"));
    EXPECT_EQ(second->EnvParticles().size(), 2u);
    FieldManager third;
    world.Step(10);
  }
}

}  // namespace
