// Projected shadows: the light camera's fit to a box or a frustum, the projector's render set-up,
// its following, and the blob shadow on the ground.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Core/Math.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/LayerMask.h"
#include "engine/Render/Camera.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/Projector.h"
#include "game/battlefield/ShadowProjector.h"
#include "game/battlefield/ShadowUtils.h"
#include "support/ShippedContent.h"
#include "support/TestWorld.h"
#include "game/targets/ShippedSettings.h"

namespace {

using Assets::Script::Utils::ShadowUtils;

void ExpectNear(glm::vec3 a, glm::vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

struct ShadowTest : ::testing::Test {
  testsupport::TestWorld world{targettests::ShippedSettings()};
  engine::Camera* NewCamera(const char* name) { return world.Create(name)->AddComponent<engine::Camera>(); }
};

TEST_F(ShadowTest, BoxFitMovesBackAndSizesTheProjection) {
  engine::Camera* light = NewCamera("Light");
  ShadowUtils::SetLightCamera(engine::Bounds({0, 0, 0}, {2, 4, 6}), light);
  EXPECT_TRUE(light->orthographic);
  EXPECT_FLOAT_EQ(light->orthographicSize, 2.0f);
  EXPECT_FLOAT_EQ(light->GetAspect(), 0.5f);
  EXPECT_FLOAT_EQ(light->nearClipPlane, 0.0f);
  EXPECT_FLOAT_EQ(light->farClipPlane, 6.0f);
  ExpectNear(light->GetTransform()->GetPosition(), {0, 0, -3});

  // A turned light camera keeps its rotation; the box is measured along its own axes.
  const glm::quat down = engine::math::Euler(glm::vec3(90, 0, 0));
  light->GetTransform()->SetRotation(down);
  ShadowUtils::SetLightCamera(engine::Bounds({0, 0, 0}, {2, 4, 6}), light);
  const glm::quat after = light->GetTransform()->GetRotation();
  EXPECT_NEAR(std::abs(glm::dot(after, down)), 1.0f, 1e-5f);
  EXPECT_FLOAT_EQ(light->orthographicSize, 3.0f);  // world z is the camera's up
  EXPECT_FLOAT_EQ(light->farClipPlane, 4.0f);
  ExpectNear(light->GetTransform()->GetPosition(), {0, 2, 0});
}

// A box without height would divide by zero: the aspect stays finite.
TEST_F(ShadowTest, FlatVolumeKeepsAFiniteAspect) {
  engine::Camera* light = NewCamera("Light");
  for (const glm::vec3 size : {glm::vec3(2, 0, 2), glm::vec3(0, 0, 0)}) {
    ShadowUtils::SetLightCamera(engine::Bounds({0, 0, 5}, size), light);
    EXPECT_TRUE(std::isfinite(light->GetAspect()));
    EXPECT_GT(light->GetAspect(), 0.0f);
  }
}

// A 90-degree main camera with near 1 and far 3: the light camera sits between the planes'
// centres, then moves back to the near plane.
TEST_F(ShadowTest, FrustumFitCoversTheMainView) {
  engine::Camera* main = NewCamera("Main");
  main->fieldOfView = 90.0f;
  main->SetAspect(1.0f);
  main->nearClipPlane = 1.0f;
  main->farClipPlane = 3.0f;
  engine::Camera* light = NewCamera("Light");
  ShadowUtils::SetLightCamera(main, light);
  ExpectNear(light->GetTransform()->GetPosition(), {0, 0, 1});
  EXPECT_NEAR(light->orthographicSize, 3.0f, 1e-4f);
  EXPECT_NEAR(light->GetAspect(), 1.0f, 1e-4f);
  EXPECT_NEAR(light->farClipPlane, 2.0f, 1e-4f);
}

// The projector's start-up: the light camera renders the casters' layer into its texture,
// which the projector's material casts.
TEST_F(ShadowTest, ProjectorRendersCastersIntoItsTexture) {
  engine::GameObject* go = world.Create("Shadow");
  auto* projector = go->AddComponent<engine::Projector>();
  auto* shadow = go->AddComponent<ShadowProjector>();
  world.Step();
  engine::Camera* camera = shadow->_lightCamera.Get();
  ASSERT_NE(camera, nullptr);
  const int casters = engine::LayerMask::GetMask({"ShadowCaster"});
  ASSERT_NE(casters, 0);
  EXPECT_TRUE(camera->orthographic);
  EXPECT_EQ(camera->cullingMask, casters);
  EXPECT_EQ(camera->clearFlags, engine::CameraClearFlags::SolidColor);
  EXPECT_EQ(camera->backgroundColor.a, 0.0f);
  engine::RenderTexture* tex = camera->GetTargetTexture();
  ASSERT_NE(tex, nullptr);
  EXPECT_EQ(tex, shadow->_shadowTex.Get());
  EXPECT_EQ(tex->width, 512);
  EXPECT_EQ(tex->height, 512);
  EXPECT_EQ(tex->depth, 0);
  EXPECT_EQ(tex->format, engine::RenderTextureFormat::ARGBHalf);
  EXPECT_EQ(tex->filterMode, engine::FilterMode::Bilinear);
  EXPECT_EQ(camera->GetReplacementTag(), "RenderType");
  engine::Material* mat = projector->GetMaterial();
  ASSERT_NE(mat, nullptr);
  EXPECT_EQ(mat->GetShader()->GetName(), "OrrinEffects/ShadowProjector");
  EXPECT_FLOAT_EQ(mat->GetFloat("_shadowfactor"), 0.2f);
  EXPECT_EQ(mat->GetTexture("_ShadowTex"), tex);
  EXPECT_EQ(projector->ignoreLayers, casters);
}

// Tracking: the projector keeps its target at the same spot of its own space by moving only;
// half a second later it is fitted to the casters' box grown by boundsOffset.
TEST_F(ShadowTest, ProjectorFollowsByTranslationAndRefits) {
  engine::GameObject* target = world.Create("Arrow");
  auto* body = target->AddComponent<engine::MeshRenderer>();
  body->size = glm::vec3(2, 2, 2);
  target->GetTransform()->SetPosition({3, 1, 3});  // box (2, 0, 2)..(4, 2, 4)
  engine::GameObject* go = world.Create("Shadow");
  auto* projector = go->AddComponent<engine::Projector>();
  auto* shadow = go->AddComponent<ShadowProjector>();
  shadow->CasterTarget.emplace_back(body);
  shadow->addShadowCaster(nullptr);  // ignored
  shadow->m_target = target->GetTransform();
  go->GetTransform()->SetPosition({3, 4, 3});
  world.Step();

  shadow->trackMoving();
  EXPECT_TRUE(shadow->m_followTarget);
  ExpectNear(shadow->m_localTargetPosition, {0, -3, 0});
  target->GetTransform()->SetPosition({6, 1, 3});
  target->GetTransform()->SetRotation(engine::math::Euler(glm::vec3(0, 45, 0)));
  world.Step();
  ExpectNear(go->GetTransform()->GetPosition(), {6, 4, 3});
  EXPECT_NEAR(std::abs(go->GetTransform()->GetRotation().w), 1.0f, 1e-6f);

  // The refit: the box from the origin to (4, 2, 4) grown by 1, (-1, -1, -1)..(5, 3, 5): half
  // extents (3, 2, 3). The light camera shares the projector's object, which the following
  // puts back under the target later in the same frame.
  target->GetTransform()->SetPosition({3, 1, 3});
  target->GetTransform()->SetRotation(glm::quat(1, 0, 0, 0));
  world.StepSeconds(0.6);
  engine::Camera* camera = shadow->_lightCamera.Get();
  EXPECT_FLOAT_EQ(camera->orthographicSize, 2.0f);
  EXPECT_FLOAT_EQ(camera->GetAspect(), 1.5f);
  EXPECT_FLOAT_EQ(camera->farClipPlane, 6.0f);
  ExpectNear(go->GetTransform()->GetPosition(), {3, 4, 3});
  EXPECT_FLOAT_EQ(projector->orthographicSize, 2.0f);
  EXPECT_FLOAT_EQ(projector->aspectRatio, 1.5f);
  EXPECT_FLOAT_EQ(projector->nearClipPlane, 0.0f);
  EXPECT_FLOAT_EQ(projector->farClipPlane, 6.0f);
}

TEST_F(ShadowTest, BlobShadowStaysOnTheGroundFoundAtSetUp) {
  testsupport::ShippedContent content;
  engine::GameObject* ground = world.Create("Ground");
  ground->AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(100, 1, 100));
  ground->GetTransform()->SetPosition({0, -0.5f, 0});
  engine::GameObject* owner = world.Create("Target");
  owner->GetTransform()->SetPosition({0, 2, 0});
  auto* plane = owner->AddComponent<ShadowPlane>();
  world.Step();
  plane->Initialize();
  engine::GameObject* blob = plane->m_obShadow.Get();
  ASSERT_NE(blob, nullptr);
  EXPECT_EQ(blob->GetName(), "ShadowPlane");
  EXPECT_EQ(blob->GetTransform()->GetParent(), owner->GetTransform());

  owner->GetTransform()->SetPosition({30, 9, -20});
  world.Step();
  ExpectNear(blob->GetTransform()->GetPosition(), {30, 0.02f, -20});

  // Over no ground nothing is made.
  engine::GameObject* flying = world.Create("Bird");
  flying->GetTransform()->SetPosition({500, 2, 500});
  auto* none = flying->AddComponent<ShadowPlane>();
  none->Initialize();
  EXPECT_FALSE(none->m_obShadow);
}

}  // namespace
