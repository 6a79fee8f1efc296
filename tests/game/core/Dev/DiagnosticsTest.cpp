// The developer diagnostics of the shipped test scene: present and recording in developer
// builds only; the frame counter's period, the line recorder, the render toggles and the
// effect profiler's report.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/App/Application.h"
#include "engine/Platform/GUI.h"
#include "engine/Render/Material.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/Texture.h"
#include "engine/UI/Text.h"
#include "engine/UI/Toggle.h"
#include "game/core/Dev/EffectReport.h"
#include "game/core/Dev/FPSCtrl.h"
#include "game/core/Dev/FpsCounter.h"
#include "game/core/Dev/GLDrawLines.h"
#include "game/core/Dev/StatuimProfilerTest.h"
#include "game/core/Dev/TestPracticeSystemTool.h"
#include "support/LogCapture.h"
#include "support/ShippedContent.h"
#include "support/TestWorld.h"

namespace {

testsupport::TestWorld::Config Developer(bool on) {
  testsupport::TestWorld::Config config;
  config.overrides = {on ? "developer.enabled=true" : "developer.enabled=false"};
  return config;
}

int Count(const std::string& kind) {
  int n = 0;
  for (const auto& c : engine::GUI::Commands()) n += c.kind == kind;
  return n;
}

const engine::GuiCommand* FpsLabel() {
  for (const auto& c : engine::GUI::Commands())
    if (c.kind == "Label" && c.text.rfind("fps:", 0) == 0) return &c;
  return nullptr;
}

std::vector<std::string> ToggleLabels() {
  std::vector<std::string> out;
  engine::GameObject* list = engine::GameObject::Find("Toggles");
  if (!list) return out;
  for (int i = 0; i < list->GetTransform()->GetChildCount(); ++i) {
    engine::GameObject* t = list->GetTransform()->GetChild(i)->GetGameObject();
    if (t->GetActiveSelf()) out.push_back(t->GetComponentInChildren<engine::Text>(true)->GetText());
  }
  return out;
}

}  // namespace

TEST(Diagnostics, ShippedSceneRecordsLabelLinesAndTogglesOnlyInDeveloperBuilds) {
  for (bool developer : {true, false}) {
    testsupport::TestWorld world(Developer(developer));
    testsupport::ShippedContent shipped;
    ASSERT_NE(world.LoadScene("DevDiagnostics"), nullptr);
    world.Step();
    if (auto* lines = engine::GameObject::FindObjectOfType<GLDrawLines>()) {
      lines->addPoint({100, 100, 0});
      lines->addPoint({400, 300, 0});
      lines->addPoint({0.005f, 0, 0});  // too close to the origin: ignored
      lines->addPoint({800, 200, 0});
    }
    world.Step(40);
    const engine::GuiCommand* label = FpsLabel();
    if (!developer) {
      EXPECT_EQ(label, nullptr);
      EXPECT_EQ(Count("Line"), 0);
      EXPECT_EQ(engine::GameObject::FindObjectOfType<vanto::FPSCtrl>(), nullptr);
      EXPECT_EQ(engine::GameObject::FindObjectOfType<TestPracticeSystemTool>(), nullptr);
      EXPECT_EQ(ToggleLabels(), (std::vector<std::string>{"slot"}));  // only the template
      continue;
    }
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->rect.x, 100);
    EXPECT_EQ(label->rect.width, 280);
    EXPECT_EQ(label->color.r, 1.0f);
    EXPECT_EQ(label->color.g, 0.0f);
    EXPECT_NE(label->text.find(" t:60 A:"), std::string::npos) << label->text;
    EXPECT_EQ(engine::Application::GetTargetFrameRate(), 60);

    ASSERT_EQ(Count("Line"), 2);
    const engine::GuiCommand& first =
        *std::find_if(engine::GUI::Commands().begin(), engine::GUI::Commands().end(),
                      [](const engine::GuiCommand& c) { return c.kind == "Line"; });
    EXPECT_NEAR(first.rect.x, 100, 0.5f);  // drawn where the points were taken
    EXPECT_NEAR(first.rect.y + first.rect.height, 300, 0.5f);
    engine::GameObject::FindObjectOfType<GLDrawLines>()->clearPoint();
    world.StepSeconds(2.9);
    EXPECT_EQ(Count("Line"), 2);
    world.StepSeconds(0.2);
    EXPECT_EQ(Count("Line"), 0);

    EXPECT_EQ(ToggleLabels(),
              (std::vector<std::string>{"_MainTex", "_RTex", "_GTex", "_BTex", "_ATex", "_MaskTex",
                                        StatuimProfilerTest::SEPARATOR, "Ground", "Crates"}));
  }
}

// The counter reports count / period once real time passes each period's end, and holds the
// value in between.
TEST(Diagnostics, FrameCounterPeriod) {
  FpsCounter counter;  // 0.5 s
  counter.Start(10.0f);
  std::vector<int> reported;
  for (int i = 1; i <= 34; ++i) {
    counter.Tick(10.0f + 0.03f * static_cast<float>(i));
    reported.push_back(counter.GetCurrentFps());
  }
  EXPECT_EQ(reported[15], 0);   // 10.48 s: first period not over
  EXPECT_EQ(reported[16], 34);  // 10.51 s: 17 frames in half a second
  EXPECT_EQ(reported[32], 34);  // held until 11.0 s is passed
  EXPECT_EQ(reported[33], 34);  // 11.02 s: 17 more frames

  testsupport::TestWorld world(Developer(true));
  engine::GameObject* go = world.Create("FPS");
  auto* fps = go->AddComponent<vanto::FPSCtrl>();
  world.Step(20);
  EXPECT_EQ(fps->GetCurrentFps(), 0);
  EXPECT_EQ(fps->GetLabel().rfind("fps:0 t:0 A:", 0), 0u) << fps->GetLabel();
  world.StepSeconds(1.0);
  EXPECT_GE(fps->GetCurrentFps(), 60);  // 60 frames a second, counted by the rule above
  EXPECT_LE(fps->GetCurrentFps(), 62);
}

TEST(Diagnostics, RenderTogglesClearAndRestoreSlotsAndHideChildren) {
  testsupport::TestWorld world(Developer(true));
  testsupport::ShippedContent shipped;
  ASSERT_NE(world.LoadScene("DevDiagnostics"), nullptr);
  // A second switchboard set up by hand over a ground whose material has a texture.
  engine::GameObject* host = world.Create("Board");
  host->SetActive(false);
  auto* board = host->AddComponent<StatuimProfilerTest>();
  engine::GameObject* field = engine::GameObject::Find("Field");
  auto* ground = field->GetTransform()->Find("Ground")->GetGameObject()->GetComponent<engine::MeshRenderer>();
  auto texture = std::make_unique<engine::Texture>(256, 256);
  ground->GetSharedMaterial()->SetTexture("_MainTex", texture.get());
  board->root = field->GetTransform();
  board->groundRender = ground;
  board->goToggle = engine::GameObject::Find("Toggles")->GetTransform()->GetChild(0)->GetGameObject();
  host->SetActive(true);

  auto toggle = [](const std::string& name) {
    engine::GameObject* list = engine::GameObject::Find("Toggles");
    engine::Toggle* found = nullptr;
    for (int i = 0; i < list->GetTransform()->GetChildCount(); ++i) {
      engine::GameObject* t = list->GetTransform()->GetChild(i)->GetGameObject();
      if (t->GetName() == name) found = t->GetComponent<engine::Toggle>();  // the last copy: this board's
    }
    return found;
  };
  ASSERT_NE(toggle("_MainTex"), nullptr);
  toggle("_MainTex")->SetIsOn(false);
  EXPECT_EQ(ground->GetSharedMaterial()->GetMainTexture(), nullptr);
  toggle("_MainTex")->SetIsOn(true);
  EXPECT_EQ(ground->GetSharedMaterial()->GetMainTexture(), texture.get());
  board->OnDeleteClick();
  EXPECT_EQ(ground->GetSharedMaterial()->GetMainTexture(), nullptr);

  toggle("Crates")->SetIsOn(false);
  EXPECT_FALSE(field->GetTransform()->Find("Crates")->GetGameObject()->GetActiveSelf());
  toggle("Crates")->SetIsOn(true);
  EXPECT_TRUE(field->GetTransform()->Find("Crates")->GetGameObject()->GetActiveSelf());
  ground->GetSharedMaterial()->SetTexture("_MainTex", nullptr);
}

TEST(Diagnostics, TextureMemoryCountsDistinctMainTextures) {
  testsupport::TestWorld world;
  std::string error;
  auto a = engine::Material::Parse(R"({"shader": "Standard"})", error);
  auto b = engine::Material::Parse(R"({"shader": "Standard"})", error);
  auto c = engine::Material::Parse(R"({"shader": "Standard"})", error);
  ASSERT_TRUE(a && b && c) << error;
  engine::Texture square(64, 64), wide(128, 32);
  square.SetName("Square");
  wide.SetName("Wide");
  a->SetMainTexture(&square);
  b->SetMainTexture(&square);
  c->SetMainTexture(&wide);
  EffectReport report;
  std::vector<TexInfo> textures = report.GetTextureMemAndCount({a.get(), b.get(), c.get(), nullptr});
  ASSERT_EQ(textures.size(), 2u);
  EXPECT_EQ(textures[1].name, "Wide");
  EXPECT_EQ(textures[1].bytes, 128 * 32 * 4);
  EXPECT_EQ(report.texMemCount, 2);
  EXPECT_EQ(report.texMemBytes, "32kb");
}

// Two seconds after the scene starts, the profiler measures the shipped effect and logs its
// report, leaving no instance behind.
TEST(Diagnostics, EffectProfilerReportsTheShippedEffect) {
  testsupport::TestWorld world(Developer(true));
  testsupport::ShippedContent shipped;
  testsupport::LogCapture log;
  ASSERT_NE(world.LoadScene("DevDiagnostics"), nullptr);
  world.StepSeconds(2.5);
  auto* tool = engine::GameObject::FindObjectOfType<TestPracticeSystemTool>();
  ASSERT_NE(tool, nullptr);
  // Every effect template of the folder in name order, 5 s each (its README is not one): the
  // shot trail, the demo spark, the battlefields' environment effects of each tier, the muzzle
  // flash, the targets' hit spark (in the subfolder "effects", listed by its name alone, so it
  // does not load under "Prefabs/Effect/" and is passed over), the burning hit, then the nine
  // hit effects and the two landing dusts.
  EXPECT_EQ(tool->mEffectNames,
            (std::vector<std::string>{"Arrow_Effect_Trail", "DemoSpark", "Fx_Dusthighend", "Fx_Dustlowend",
                                      "Fx_Dustmiddleend", "Fx_Seagullshighend", "Fx_Seagullslowend",
                                      "Fx_Seagullsmiddleend", "Fx_Sparkshighend", "Fx_Sparkslowend",
                                      "Fx_Sparksmiddleend", "MuzzleFlash", "TargetHitSpark", "Zombie_Fire", "brick",
                                      "cloth", "concrete", "fx_DustFog", "fx_DustFog_small", "grass", "metal", "rock",
                                      "sand", "wood", "wood_big"}));
  world.StepSeconds(5.0);
  EXPECT_EQ(engine::GameObject::Find("DemoSpark(Clone)") != nullptr, true);  // ten instances playing
  world.StepSeconds(115.5);
  ASSERT_TRUE(log.Contains(engine::LogType::Info, "Start print report = 25")) << log.Text();
  ASSERT_EQ(tool->mReports.size(), 25u);
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "the effect Prefabs/Effect/TargetHitSpark did not load"))
      << log.Text();
  const EffectReport& r = tool->mReports[1];
  EXPECT_EQ(r.effectName, "DemoSpark");
  EXPECT_TRUE(r.analyzeDone);
  EXPECT_EQ(r.totalPsCount, 2);
  EXPECT_EQ(r.materialCount, 1);
  EXPECT_EQ(r.activeRenderCount, 1);
  EXPECT_EQ(r.texMemBytes, "0kb");
  EXPECT_GT(r.maxParticleCount, 0);
  EXPECT_LE(r.fpsNum, 60);
  EXPECT_NEAR(r.minRenderTime, 100.0f / 60.0f, 0.01f);  // the fixed frame time, times 100
  EXPECT_NEAR(r.topFramesAvgRenderTime, 1000.0f / 60.0f / 10.0f, 0.01f);
  EXPECT_TRUE(log.Contains(engine::LogType::Info, "effectName:DemoSpark fpsNum:"));
  EXPECT_TRUE(log.Contains(engine::LogType::Info, " texMemCount:0\n"));
  EXPECT_EQ(engine::GameObject::Find("DemoSpark(Clone)"), nullptr);
}
