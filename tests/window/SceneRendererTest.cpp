#include "engine/Window/SceneRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/Transform.h"
#include "engine/Effects/ParticleSystem.h"
#include "engine/Render/Camera.h"
#include "engine/Render/Light.h"
#include "engine/Render/Material.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/ParticleSystemRenderer.h"
#include "engine/Render/Projector.h"
#include "engine/Render/RenderSettings.h"
#include "engine/Render/RenderTexture.h"
#include "engine/Physics/LayerMask.h"
#include "engine/Window/GpuTextures.h"
#include "game/battlefield/ShadowProjector.h"
#include "game/core/OrrinUtils.h"
#include "support/ShippedContent.h"
#include "support/TestWorld.h"
#include "window/GlTestSupport.h"

namespace {

using engine::Color;
using windowtest::Rgba;

constexpr int W = 96, H = 64;
constexpr int CASTER_LAYER = 9;

// A world with a camera at z = -5 looking along +z at the origin over a blue background, and
// the renderer drawing it; materials made here live as long as the scene.
class SceneRendererTest : public ::testing::Test {
 public:  // the case tables build through the fixture
  void SetUp() override {
    engine::RenderSettings::Reset();
    engine::RenderSettings::ambientLight = Color::White();
    camera = world.CreateWith<engine::Camera>("Camera");
    camera->GetTransform()->SetPosition({0, 0, -5});
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = Color::Blue();
  }
  void TearDown() override { engine::RenderSettings::Reset(); }

  engine::Material* MakeMaterial(Color c, const char* shader = "Standard") {
    materials.push_back(std::make_unique<engine::Material>(engine::Shader::Find(shader)));
    materials.back()->SetColor(c);
    return materials.back().get();
  }
  engine::GameObject* Make(const std::string& name) {
    made.push_back(world.Create(name));
    return made.back();
  }
  // Destroys what Make made (between the cases of a table).
  void Clear() {
    for (engine::GameObject* g : made) engine::Object::DestroyImmediate(g);
    made.clear();
    camera->cullingMask = -1;
  }
  engine::MeshRenderer* Box(const std::string& name, glm::vec3 at, glm::vec3 size, Color c) {
    auto* r = Make(name)->AddComponent<engine::MeshRenderer>();
    r->GetTransform()->SetPosition(at);
    r->size = size;
    r->SetSharedMaterial(MakeMaterial(c));
    return r;
  }
  // Draws a frame; false when the renderer could not start.
  bool Draw(engine::SceneRenderer& renderer, const engine::GlContext& ctx) {
    std::string error;
    EXPECT_TRUE(renderer.Init(error)) << error;
    renderer.Draw(ctx.GetWidth(), ctx.GetHeight());
    pixels = ctx.ReadPixels();
    return error.empty();
  }

  testsupport::TestWorld world;
  engine::Camera* camera = nullptr;
  std::vector<std::unique_ptr<engine::Material>> materials;
  std::vector<std::uint8_t> pixels;
  std::vector<engine::GameObject*> made;
};

// Drops the shared GL textures while the context that made them is still current.
struct TextureGuard {
  ~TextureGuard() { engine::GpuTextures::Clear(); }
};
#define SCENE_CONTEXT(ctx)          \
  WINDOW_TEST_CONTEXT(ctx, W, H);   \
  TextureGuard textureGuard

void ExpectNear(const Rgba& got, const Rgba& want, int tolerance, const std::string& where) {
  EXPECT_NEAR(got.r, want.r, tolerance) << where;
  EXPECT_NEAR(got.g, want.g, tolerance) << where;
  EXPECT_NEAR(got.b, want.b, tolerance) << where;
}

// Cases that look at the screen's centre (and a corner, which shows the background).
TEST_F(SceneRendererTest, CentrePixelShowsWhatTheCameraSees) {
  struct Case {
    const char* name;
    std::function<void(SceneRendererTest&)> build;
    Rgba centre;
  };
  const Case cases[] = {
      {"red box", [](SceneRendererTest& t) { t.Box("box", {0, 0, 0}, {1, 1, 1}, Color::Red()); }, {255, 0, 0}},
      {"box left out by the culling mask",
       [](SceneRendererTest& t) {
         t.Box("box", {0, 0, 0}, {1, 1, 1}, Color::Red())->GetGameObject()->SetLayer(CASTER_LAYER);
         t.camera->cullingMask = ~(1 << CASTER_LAYER);
       },
       {0, 0, 255}},
      {"half transparent red over green",
       [](SceneRendererTest& t) {
         t.Box("front", {0, 0, -1}, {1, 1, 0.2f}, Color{1, 0, 0, 0.5f});
         t.Box("back", {0, 0, 1}, {2, 2, 0.2f}, Color::Green());
       },
       {128, 128, 0}},
      {"capsule in front of a standing plane",
       [](SceneRendererTest& t) {
         auto* plane = t.Box("ground", {0, 0, 2}, {8, 1, 8}, Color::Green());
         plane->shape = "plane";
         plane->GetTransform()->SetEulerAngles({-90, 0, 0});  // standing up, facing the camera
         auto* capsule = t.Box("capsule", {0, 0, 0}, {0.4f, 2, 0.4f}, Color::Red());
         capsule->shape = "capsule";
       },
       {255, 0, 0}},
  };
  SCENE_CONTEXT(ctx);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.build(*this);
    engine::SceneRenderer renderer;
    ASSERT_TRUE(Draw(renderer, *ctx));
    ExpectNear(windowtest::PixelAt(*ctx, pixels, W / 2, H / 2), c.centre, 3, "centre");
    ExpectNear(windowtest::PixelAt(*ctx, pixels, 1, 1), {0, 0, 255}, 0, "corner");
    EXPECT_EQ(renderer.GetStats().cameras, 1);
    Clear();
  }
}

TEST_F(SceneRendererTest, DirectionalLightBrightensTheFaceTowardsIt) {
  SCENE_CONTEXT(ctx);
  engine::RenderSettings::ambientLight = Color{0.2f, 0.2f, 0.2f, 1};
  auto* box = Box("box", {0, 0, 0}, {2, 2, 2}, Color::White());
  box->GetTransform()->SetEulerAngles({0, 45, 0});  // its -z face to the left, +x face to the right
  auto* light = Make("Sun")->AddComponent<engine::Light>();
  light->GetTransform()->SetEulerAngles({0, 90, 0});  // shining along +x: onto the left face
  engine::SceneRenderer renderer;
  ASSERT_TRUE(Draw(renderer, *ctx));
  const Rgba lit = windowtest::PixelAt(*ctx, pixels, W / 2 - 8, H / 2);
  const Rgba away = windowtest::PixelAt(*ctx, pixels, W / 2 + 8, H / 2);
  EXPECT_GT(lit.r, 150);
  ExpectNear(away, {51, 51, 51}, 3, "ambient only");

  // A light whose culling mask leaves the box's layer out does not light it.
  light->cullingMask = ~1;
  renderer.Draw(ctx->GetWidth(), ctx->GetHeight());
  pixels = ctx->ReadPixels();
  ExpectNear(windowtest::PixelAt(*ctx, pixels, W / 2 - 8, H / 2), {51, 51, 51}, 3, "masked light");
}

TEST_F(SceneRendererTest, CameraWithTargetTextureDrawsIntoItNotTheScreen) {
  SCENE_CONTEXT(ctx);
  engine::RenderTexture rt(32, 16, 24);
  camera->SetTargetTexture(&rt);
  Box("box", {0, 0, 0}, {1, 1, 1}, Color::Red());
  engine::SceneRenderer renderer;
  ASSERT_TRUE(Draw(renderer, *ctx));
  ExpectNear(windowtest::PixelAt(*ctx, pixels, W / 2, H / 2), {0, 0, 0}, 0, "screen");
  unsigned char centre[4] = {0}, corner[4] = {0};
  glBindFramebuffer(GL_FRAMEBUFFER, engine::GpuTextures::Framebuffer(&rt));
  glReadPixels(16, 8, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, centre);
  glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, corner);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  ExpectNear({centre[0], centre[1], centre[2]}, {255, 0, 0}, 3, "texture centre");
  ExpectNear({corner[0], corner[1], corner[2]}, {0, 0, 255}, 0, "texture corner");
}

TEST_F(SceneRendererTest, ParticlesShowAsSprites) {
  SCENE_CONTEXT(ctx);
  auto* ps = Make("Sparks")->AddComponent<engine::ParticleSystem>();
  ps->main.startSpeed = 0;
  ps->main.startSize = 1.5f;
  ps->main.startColor = Color::Green();
  auto* psr = ps->GetGameObject()->AddComponent<engine::ParticleSystemRenderer>();
  psr->SetSharedMaterial(MakeMaterial(Color::White(), "Particles/Alpha Blended"));
  ps->Emit(1);
  engine::SceneRenderer renderer;
  ASSERT_TRUE(Draw(renderer, *ctx));
  const Rgba centre = windowtest::PixelAt(*ctx, pixels, W / 2, H / 2);
  EXPECT_GT(centre.g, 200);
  EXPECT_LT(centre.b, 60);
  ExpectNear(windowtest::PixelAt(*ctx, pixels, 1, 1), {0, 0, 255}, 0, "corner");
  EXPECT_EQ(renderer.GetStats().drawCalls, 1);
}

// A wall at z = 0 facing the camera, a projector 2 units in front of it looking at it.
TEST_F(SceneRendererTest, ProjectorDarkensTheReceiversInsideItsFrustum) {
  struct Case {
    const char* name;
    bool shadowCamera;  // a light camera draws a caster into the projected texture
  };
  SCENE_CONTEXT(ctx);
  for (const Case& c : {Case{"plain projector", false}, Case{"shadow of a caster", true}}) {
    SCOPED_TRACE(c.name);
    Box("wall", {0, 0, 0}, {20, 20, 0.1f}, Color::White());
    engine::GameObject* shadow = Make("Shadow");
    shadow->GetTransform()->SetPosition({0, 0, -2});
    auto* projector = shadow->AddComponent<engine::Projector>();
    projector->orthographic = true;
    projector->orthographicSize = 1.0f;
    projector->nearClipPlane = 0.1f;
    projector->farClipPlane = 10.0f;
    engine::Material* m = MakeMaterial(Color::White(), "OrrinEffects/ShadowProjector");
    m->SetFloat("_shadowfactor", 0.2f);
    projector->SetMaterial(m);
    engine::RenderTexture rt(64, 64, 0);
    if (c.shadowCamera) {
      auto* caster = Box("caster", {0, 0, -1}, {0.5f, 0.5f, 0.5f}, Color::Red());
      caster->GetGameObject()->SetLayer(CASTER_LAYER);
      projector->ignoreLayers = 1 << CASTER_LAYER;
      camera->cullingMask = ~(1 << CASTER_LAYER);
      auto* light = shadow->AddComponent<engine::Camera>();
      light->orthographic = true;
      light->orthographicSize = 1.0f;
      light->nearClipPlane = 0.1f;
      light->farClipPlane = 10.0f;
      light->cullingMask = 1 << CASTER_LAYER;
      light->clearFlags = engine::CameraClearFlags::SolidColor;
      light->backgroundColor = Color{0, 0, 0, 0};
      light->SetTargetTexture(&rt);
      light->SetReplacementShader(engine::Shader::Find("Shadow/Replace"), "RenderType");
      m->SetTexture("_ShadowTex", &rt);
    }
    engine::SceneRenderer renderer;
    ASSERT_TRUE(Draw(renderer, *ctx));
    // The projector's square spans 2 x 2 units on the wall: +-1 around the centre, about
    // 11 pixels here; the caster's shadow half of that.
    ExpectNear(windowtest::PixelAt(*ctx, pixels, W / 2, H / 2), {51, 51, 51}, 3, "centre");
    const int inside = c.shadowCamera ? 255 : 51;
    ExpectNear(windowtest::PixelAt(*ctx, pixels, W / 2 + 8, H / 2), {inside, inside, inside}, 3, "off centre");
    ExpectNear(windowtest::PixelAt(*ctx, pixels, W / 2 + 20, H / 2), {255, 255, 255}, 3, "outside the frustum");
    EXPECT_EQ(renderer.GetStats().cameras, c.shadowCamera ? 2 : 1);
    Clear();
  }
}

// The shipped blob shadow, laid on a white ground seen from above, darkens it under itself.
TEST_F(SceneRendererTest, ShippedBlobShadowDarkensTheGround) {
  SCENE_CONTEXT(ctx);
  testsupport::ShippedContent shipped;
  camera->GetTransform()->SetPosition({0, 5, 0});
  camera->GetTransform()->SetEulerAngles({90, 0, 0});  // looking down
  Box("ground", {0, -0.05f, 0}, {20, 0.1f, 20}, Color::White());
  engine::GameObject* blob = world.Instantiate("UnPack/ShadowPlane");
  ASSERT_NE(blob, nullptr);
  blob->GetTransform()->SetPosition({0, 0.01f, 0});
  engine::SceneRenderer renderer;
  ASSERT_TRUE(Draw(renderer, *ctx));
  const Rgba under = windowtest::PixelAt(*ctx, pixels, W / 2, H / 2);
  EXPECT_LT(under.r, 200);
  EXPECT_GT(under.r, 60);  // a see-through shade, not a hole
  ExpectNear(windowtest::PixelAt(*ctx, pixels, W / 2 + 30, H / 2), {255, 255, 255}, 3, "beside it");
}

// The shipped arrow in flight over a white ground, put on its own layer as the shooter does: its
// shadow projector's light camera draws the shaft and the projector darkens the ground under it.
TEST(SceneRendererShadow, ShippedArrowCastsAShadowUnderItself) {
  testsupport::TestWorld::Config config;
  std::ifstream in(std::filesystem::path(BOLTMERE_SOURCE_DIR) / "content" / "settings.json");
  config.settingsJson.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  testsupport::TestWorld world(config);
  SCENE_CONTEXT(ctx);
  testsupport::ShippedContent shipped;
  engine::RenderSettings::Reset();
  engine::RenderSettings::ambientLight = Color::White();
  auto* camera = world.CreateWith<engine::Camera>("Camera");
  camera->GetTransform()->SetPosition({0, 6, 0});
  camera->GetTransform()->SetEulerAngles({90, 0, 0});  // looking down, the shaft up the picture
  camera->fieldOfView = 3.0f;  // about 0.3 units over the picture: the 0.02 shaft is 4 px wide
  // The main camera leaves the shaft out, so only its shadow is on the picture.
  camera->cullingMask = ~engine::LayerMask::GetMask({"ShadowCaster"});
  engine::Material white(engine::Shader::Find("Standard"));
  white.SetColor(Color::White());
  auto* ground = world.CreateWith<engine::MeshRenderer>("ground");
  ground->GetTransform()->SetPosition({0, -0.05f, 0});
  ground->size = {20, 0.1f, 20};
  ground->SetSharedMaterial(&white);
  engine::GameObject* arrow = world.Instantiate("Prefabs/Arrow/Arrow");
  ASSERT_NE(arrow, nullptr);
  arrow->GetTransform()->SetPosition({0, 1.5f, 0});
  OrrinUtils::SetLayerRecursively(arrow, engine::LayerMask::NameToLayer("Arrow"));
  auto* shadow = arrow->GetComponentInChildren<ShadowProjector>(true);
  ASSERT_NE(shadow, nullptr);
  shadow->PutCastersOnCasterLayer();
  world.Step();  // Start: the light camera and its texture
  shadow->AdjustLightCamera();
  engine::SceneRenderer renderer;
  std::string error;
  ASSERT_TRUE(renderer.Init(error)) << error;
  renderer.Draw(ctx->GetWidth(), ctx->GetHeight());
  const std::vector<std::uint8_t> pixels = ctx->ReadPixels();
  const Rgba under = windowtest::PixelAt(*ctx, pixels, W / 2, H / 2);
  EXPECT_LT(under.r, 150) << "no shadow under the arrow";
  ExpectNear(windowtest::PixelAt(*ctx, pixels, W / 2 + 30, H / 2), {255, 255, 255}, 3, "beside it");
  engine::RenderSettings::Reset();
}

}  // namespace
