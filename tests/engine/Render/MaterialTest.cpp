/*
 * Checks materials, renderer bounds and quality levels against a test world. The material test
 * writes content files, loads one through Resources, hands it to a renderer and edits the
 * renderer's copy to show that the loaded asset stays as it was. The other two need no content
 * files: one turns and scales a box and reads back its bounds, the other pushes the quality level
 * past both ends.
 */
#include <gtest/gtest.h>

#include "engine/Core/GameObject.h"
#include "engine/Render/Material.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/QualitySettings.h"
#include "engine/Render/Shader.h"
#include "engine/Resources/Resources.h"
#include "support/TestWorld.h"

using engine::Material;

TEST(Material, RendererCopiesAreInstancesAndLeaveTheSharedMaterialAlone) {
  testsupport::TestWorld world;
  world.WriteContent("resources/Materials/Shadow.material.json", R"({
    "shader": "Unlit/HardShadowPlanar", "color": [1, 0, 0, 0.5], "renderQueue": 3100,
    "keywords": ["_FadeByHeight"], "floats": {"_Height": 2.5},
    "textures": {"_MainTex": {"offset": [0.25, 0], "scale": [2, 2]}}})");
  // The misspelt key makes the whole load fail, and the error text has to name it.
  world.WriteContent("resources/Materials/Bad.material.json", R"({"shader": "X", "colour": [1, 1, 1]})");
  auto* shared = engine::Resources::Load<Material>("Materials/Shadow");
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(shared->GetShader(), engine::Shader::Find("Unlit/HardShadowPlanar"));
  EXPECT_FLOAT_EQ(shared->GetColor().a, 0.5f);
  EXPECT_FLOAT_EQ(shared->GetFloat("_Height"), 2.5f);
  EXPECT_EQ(shared->GetRenderQueue(), 3100);
  EXPECT_TRUE(shared->IsKeywordEnabled("_FadeByHeight"));
  EXPECT_EQ(shared->GetMainTextureOffset(), glm::vec2(0.25f, 0));
  std::string error;
  EXPECT_EQ(engine::Resources::LoadQuiet("Materials/Bad", std::type_index(typeid(Material)), error), nullptr);
  EXPECT_NE(error.find("colour"), std::string::npos) << error;

  auto* r = world.CreateWith<engine::MeshRenderer>("box");
  r->SetSharedMaterial(shared);
  EXPECT_EQ(r->GetSharedMaterial(), shared);
  // The first call makes the copy and puts it in the shared slot too, so the check that the slot
  // still holds the original must come before it.
  Material* own = r->GetMaterial();
  ASSERT_NE(own, shared);
  EXPECT_EQ(own->GetName(), "Shadow (Instance)");
  EXPECT_EQ(r->GetMaterial(), own);  // made once
  EXPECT_EQ(r->GetSharedMaterial(), own);
  own->DisableKeyword("_FadeByHeight");
  own->SetColor("_Color", engine::Color::Green());
  EXPECT_TRUE(shared->IsKeywordEnabled("_FadeByHeight"));
  EXPECT_FLOAT_EQ(shared->GetColor().r, 1.0f);
  EXPECT_EQ(own->GetRenderQueue(), 3100);
}

TEST(Renderer, BoundsFollowTheTransform) {
  testsupport::TestWorld world;
  auto* r = world.CreateWith<engine::MeshRenderer>("box");
  r->size = {2, 1, 4};
  auto* t = r->GetTransform();
  t->SetPosition({10, 0, 0});
  t->SetEulerAngles({0, 90, 0});
  t->SetLocalScale({1, 2, 1});
  // Scale is applied before the turn: 2 x 1 x 4 scaled by (1, 2, 1) is 2 x 2 x 4, and the quarter
  // turn about y swaps x and z to give 4 x 2 x 2.
  engine::Bounds b = r->GetBounds();
  EXPECT_NEAR(b.center.x, 10.0f, 1e-4f);
  EXPECT_NEAR(b.GetSize().x, 4.0f, 1e-4f);  // turned a quarter: z extent becomes x
  EXPECT_NEAR(b.GetSize().y, 2.0f, 1e-4f);
  EXPECT_NEAR(b.GetSize().z, 2.0f, 1e-4f);
  EXPECT_TRUE(r->GetIsVisible());
  r->SetEnabled(false);
  EXPECT_FALSE(r->GetIsVisible());
}

TEST(QualitySettings, LevelsAreClamped) {
  testsupport::TestWorld world;
  const int count = static_cast<int>(engine::QualitySettings::GetNames().size());
  // With no levels, count - 1 would be -1 and the upper limit below would mean nothing.
  ASSERT_GT(count, 0);
  engine::QualitySettings::SetQualityLevel(99);
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), count - 1);
  engine::QualitySettings::SetQualityLevel(-3);
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0);
}
