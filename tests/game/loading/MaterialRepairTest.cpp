// Shader and material repairs: the battlefield and effect suits, the target pose fixes, the
// shader re-bind component, the cube-map helper and the battlefield light on tier materials.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Core/Math.h"
#include "engine/Core/Transform.h"
#include "engine/Render/Camera.h"
#include "engine/Render/Material.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/ParticleSystemRenderer.h"
#include "engine/Render/RenderTexture.h"
#include "engine/Render/Shader.h"
#include "game/loading/Field_Missing.h"
#include "game/targets/FieldPlugins.h"
#include "game/loading/IBaseField.h"
#include "game/loading/RefreshShader.h"
#include "game/loading/RenderToCubeMap.h"
#include "game/loading/RendererGather.h"
#include "game/loading/Target_Missing.h"
#include "tests/support/TestWorld.h"

using namespace KT::Missing;

namespace {

// Fixture shared by the repair tests. Renderers are given raw material pointers, so the materials
// are owned here and stay alive for the whole test body.
struct MaterialRepairTest : ::testing::Test {
  testsupport::TestWorld world;
  std::vector<std::unique_ptr<engine::Material>> materials;

  // The returned pointer stays valid when later calls grow the vector, because only the unique_ptr
  // moves and not the material. With the default name "Lost", a repair shows up as a change of
  // shader name.
  engine::Material* NewMaterial(const std::string& name, const char* shader = "Lost") {
    materials.push_back(std::make_unique<engine::Material>(engine::Shader::Find(shader)));
    materials.back()->SetName(name);
    return materials.back().get();
  }
  // Builds root/a/b... and gives the leaf a renderer of type R with its own material.
  template <class R>
  R* Build(const std::string& path, engine::Transform* under = nullptr) {
    // With no parent given, the first part is created anew without looking for an existing root.
    // With a parent, parts that already exist are reused, so two paths with a common start share
    // those nodes.
    engine::Transform* at = under;
    std::size_t start = 0;
    for (;;) {
      const std::size_t cut = path.find('/', start);
      // For "rain/fog" the first pass has cut = 4 and part = "rain", then start = 5. The second
      // finds no slash, takes "fog" as the rest and leaves the loop with at on the leaf.
      const std::string part = path.substr(start, cut == std::string::npos ? std::string::npos : cut - start);
      engine::Transform* next = at ? at->Find(part) : nullptr;
      if (!next) {
        next = world.Create(part)->GetTransform();
        if (at) next->SetParent(at, false);
      }
      at = next;
      if (cut == std::string::npos) break;
      start = cut + 1;
    }
    auto* r = at->GetGameObject()->AddComponent<R>();
    r->SetSharedMaterial(NewMaterial(path));
    return r;
  }
  // Needs a renderer whose material and shader are both set, since neither pointer is checked.
  static std::string ShaderOf(engine::Renderer* r) { return r->GetSharedMaterial()->GetShader()->GetName(); }
};

TEST_F(MaterialRepairTest, FieldSuitsByNameInAnyCase) {
  struct Case { const char* name; std::size_t suits; const char* firstPath; const char* shader; };
  const Case cases[] = {
      {"archery", 1, "Archery/Archery/Archery_alpha", "ETC+Alpha/Unlit/Transparent Cutout"},
      {"City", 1, "back03/Object001", "ETC+Alpha/Unlit/Transparent"},
      {"CITYNIGHT", 1, "citynight/Object990", "ETC+Alpha/Unlit/Transparent"},
      {"field", 1, "field/Object1070", "ETC+Alpha/Unlit/Transparent"},
      {"Forest", 2, "huntingzone/Dummy_huntingzone/Cylinder023", "ETC+Alpha/Unlit/Transparent"},
      {"LONDON", 1, "London/London/Object043", "ETC+Alpha/Unlit/Transparent"}};
  for (const Case& c : cases) {
    auto suits = Field_Missing::getMissing(c.name);
    // The two ASSERTs guard what follows: the first the dereference of suits, the second front(),
    // as every row expects at least one suit. Only the first suit's path and shader are compared,
    // also for "Forest" with its two.
    ASSERT_TRUE(suits) << c.name;
    ASSERT_EQ(suits->size(), c.suits) << c.name;
    EXPECT_EQ(suits->front().GoInHierarchy, c.firstPath);
    EXPECT_EQ(suits->front().ShaderName, c.shader);
  }
  EXPECT_FALSE(Field_Missing::getMissing("harbour"));
  EXPECT_FALSE(Field_Missing::getMissing(""));
}

TEST_F(MaterialRepairTest, FieldMakeUpRebindsFoundObjectsAndSkipsOthers) {
  // Built without a parent, so it stands at the top of the scene. MakeUp gets only the field name
  // and has to find the object by its full path.
  auto* first = Build<engine::MeshRenderer>("huntingzone/Dummy_huntingzone/Cylinder023");
  // The second suit's object is missing: skipped.
  EXPECT_EQ(Field_Missing::MakeUp("Forest"), 1);
  EXPECT_EQ(ShaderOf(first), "ETC+Alpha/Unlit/Transparent");
  // An unknown field is no error: the result counts repaired objects, and here that is 0.
  EXPECT_EQ(Field_Missing::MakeUp("nowhere"), 0);
}

TEST_F(MaterialRepairTest, EnvironmentEffectsRebindParticleShaders) {
  engine::GameObject* storm = world.Create("Environment_Effect_Rainstorm");
  // The path is relative to the effect object, which MakeUp receives as its second argument, so
  // the effect's own name is not part of it.
  auto* fog = Build<engine::ParticleSystemRenderer>("rain/fog", storm->GetTransform());
  EXPECT_EQ(Env_Missing_Rebuild::MakeUp("Environment_Effect_Rainstorm", storm), 1);
  EXPECT_EQ(ShaderOf(fog), "Particles/Additive (Soft)");

  engine::GameObject* drops = world.Create("drops");
  auto* drop = Build<engine::ParticleSystemRenderer>("rain_drop", drops->GetTransform());
  // The lower-case name works just like the mixed-case one above.
  EXPECT_EQ(Env_Missing_Rebuild::MakeUp("environment_effect_raindrop", drops), 1);
  EXPECT_EQ(ShaderOf(drop), "Mobile/Particles/Multiply");

  EXPECT_EQ(Env_Missing_Rebuild::getHandler(""), nullptr);
  EXPECT_EQ(Env_Missing_Rebuild::getHandler("environment_effect_snow"), nullptr);
}

TEST_F(MaterialRepairTest, TargetHandlesAndPoseFixes) {
  struct Case { const char* asset; const char* prefix; const char* handle; };
  // The asset "X" resembles none of the expected handles, so in those rows the handle comes from
  // the prefix, as "CmsEtc" gives "DollWoodman".
  for (const Case& c : {Case{"X", "CmsDistancesign", "Distance"}, Case{"X", "CmsEtc", "DollWoodman"},
                        Case{"X", "CmsBarrel", "Barrel"}, Case{"X", "CmsPlate", "PlateBig_Blue"},
                        Case{"X", "CmsMatryoshka", "Matryoshka_1"}, Case{"Duck", "CmsDuck", "Duck"}})
    EXPECT_EQ(Target_Missing::getHandler(c.asset, c.prefix), c.handle) << c.prefix;

  engine::GameObject* wave = world.Create("wave");
  Build<engine::MeshRenderer>("move_target_B03/Dummy001/move target_B_S", wave->GetTransform());
  // Reuses the move_target_B03 made by the line above, so both targets hang under one node, as the
  // lookups below need.
  Build<engine::MeshRenderer>("move_target_B03/move target_B", wave->GetTransform());
  engine::Transform* s = wave->GetTransform()->Find("move_target_B03/Dummy001/move target_B_S");
  // The position here and the 45 degree turn below put the nodes visibly off their pose. Otherwise
  // the checks for zero could pass even if setTransform did nothing.
  s->SetLocalPosition({1, 2, 3});
  wave->GetTransform()->Find("move_target_B03/Dummy001")->SetLocalEulerAngles({0, 45, 0});
  Target_Missing::setTransform("CmsMove@MoveTargetCircleWave", wave);
  EXPECT_EQ(s->GetLocalPosition(), glm::vec3(0.0f));
  // Multiplying by the inverse of the expected rotation leaves the turn between the two, whose
  // angle is 0 when they agree. This avoids comparing Euler angles, where different triples can
  // mean the same rotation. The tolerance is in radians.
  EXPECT_NEAR(glm::angle(s->GetLocalRotation() * glm::inverse(engine::math::Euler(-90, 0, 0))), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::angle(wave->GetTransform()->Find("move_target_B03/Dummy001")->GetLocalRotation()), 0.0f, 1e-4f);
  EXPECT_EQ(wave->GetTransform()->Find("move_target_B03/move target_B")->GetLocalPosition(), glm::vec3(0, 9, 0));

  engine::GameObject* lr = world.Create("lr");
  Build<engine::MeshRenderer>("move target_B04/target_B_moving04/target_C_moving", lr->GetTransform());
  Target_Missing::setTransform("CmsMove@StageMoveTargeWaveLeftRight", lr);
  engine::Transform* moving = lr->GetTransform()->Find("move target_B04/target_B_moving04");
  // The only child was built as "target_C_moving", so a child of this name can be there only
  // through setTransform.
  EXPECT_TRUE(moving->Find("target_B_moving"));
  // The negative y scale mirrors the node, which no rotation could replace, so scale and rotation
  // are checked separately.
  EXPECT_EQ(moving->GetLocalScale(), glm::vec3(1, -1, 1));
  EXPECT_EQ(moving->GetLocalPosition(), glm::vec3(-9.0f, 2.5f, 9.65f));
  EXPECT_NEAR(glm::angle(moving->GetLocalRotation() * glm::inverse(engine::math::Euler(-90, 90, 0))), 0.0f, 1e-4f);

  // The pool is reached through a static call and holds a plain pointer, so Clean has to empty the
  // map while leaving the object itself alone.
  Target_Missing::GoPool()["x"] = lr;
  Target_Missing::Clean();
  EXPECT_TRUE(Target_Missing::GoPool().empty());
  EXPECT_TRUE(lr->GetActiveSelf()) << "pooled objects are kept";
}

TEST_F(MaterialRepairTest, RefreshShaderAndCubeMap) {
  // A shader object that is not the one of its name (as a bundle may bring it) is replaced by
  // the shader found by that name.
  auto* r = Build<engine::MeshRenderer>("Rebound");
  // Lives on the stack, so the material must have let go of it before the test body ends.
  engine::Shader stray;
  stray.SetName("ETC+Alpha/Unlit/Transparent");
  r->GetSharedMaterial()->SetShader(&stray);
  r->GetGameObject()->AddComponent<RefreshShader>();
  world.Step();
  // Compares the shader objects and not their names, because the stray one carries the same name
  // and a name check would pass without any repair.
  EXPECT_EQ(r->GetSharedMaterial()->GetShader(), engine::Shader::Find("ETC+Alpha/Unlit/Transparent"));

  auto* maker = world.Create("Probe")->AddComponent<RenderToCubeMap>();
  EXPECT_FALSE(maker->renderToCubemap()) << "nothing to render without a target and a cube map";
  engine::RenderTexture cube(64, 64, 16);
  maker->Target = world.Create("Spot")->GetTransform();
  maker->newOne = &cube;
  // Counted just before the render and compared with no world step in between, so a camera that is
  // only marked for removal at the end of a frame would still be noticed.
  const std::size_t cameras = engine::Camera::GetAllCameras().size();
  EXPECT_TRUE(maker->renderToCubemap());
  EXPECT_EQ(engine::Camera::GetAllCameras().size(), cameras);
  EXPECT_EQ(engine::GameObject::Find("Cubemap_Camera"), nullptr) << "the temporary camera is gone at once";
}

// A battlefield with fixed light values, so that the numbers reaching the material can be
// recognised. The wind plays no part in this test and does nothing.
struct Sun : IBaseField {
  void windTakeEffect(glm::vec3) override {}
  glm::vec3 sunDirection() const override { return {0.2f, 0.5f, -0.8f}; }
  engine::Color shadowColor() const override { return {0, 0, 0, 1}; }
  engine::Color sunColor() const override { return {1.0f, 0.9f, 0.7f, 1.0f}; }
};

TEST_F(MaterialRepairTest, BattlefieldLightOnlyOnMobileSpec) {
  auto* r = Build<engine::MeshRenderer>("Gun");
  auto* gather = r->GetGameObject()->AddComponent<RendererGather>();
  // The order matters: the renderer is set and its material named before init, and init is run
  // again after the renaming below, before the light is applied.
  gather->Fit_Renderer = r;
  Sun sun;
  r->GetSharedMaterial()->SetName("Arm_PBR");
  ASSERT_TRUE(gather->init());
  gather->ApplyMaterial(&sun);
  // The property must be absent, not merely zero: a material named "Arm_PBR" is left untouched.
  EXPECT_FALSE(r->GetSharedMaterial()->HasProperty("_LightDir"));

  r->GetSharedMaterial()->SetName("Arm_MOBILEGLOSS");
  ASSERT_TRUE(gather->init());
  gather->ApplyMaterial(&sun);
  // The sun direction arrives with y negated and w set to 0: (0.2, 0.5, -0.8) becomes (0.2, -0.5,
  // -0.8, 0).
  EXPECT_EQ(r->GetSharedMaterial()->GetVector("_LightDir"), glm::vec4(0.2f, -0.5f, -0.8f, 0.0f));
  EXPECT_FLOAT_EQ(r->GetSharedMaterial()->GetColor("_LightColor").g, 0.9f);
  gather->ApplyMaterial(nullptr);  // no battlefield: nothing

  // A battlefield's own plug-in (no sun light in its scene: its default light) lights it too.
  auto* field = world.Create("Field")->AddComponent<MilitaryPlugin>();
  // The same material already carries the values of Sun, so the checks below also show that a
  // later battlefield replaces an earlier one's light.
  gather->ApplyMaterial(field);
  EXPECT_EQ(r->GetSharedMaterial()->GetVector("_LightDir"), glm::vec4(0.6f, 1.0f, 0.6f, 0.0f));
  EXPECT_EQ(r->GetSharedMaterial()->GetColor("_LightColor"), field->sunColor());
}

}  // namespace
