// How targets are drawn and lit: planar shadows, the flash, TargetShadow, the field plug-ins;
// the delayed-stop effects; the behaviour base's animator hook and event-clip loader.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/Animation/Animator.h"
#include "engine/Animation/RuntimeAnimatorController.h"
#include "engine/Resources/Resources.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Math.h"
#include "engine/Core/Transform.h"
#include "engine/Effects/ParticleSystem.h"
#include "engine/Render/Light.h"
#include "engine/Render/Material.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/RenderSettings.h"
#include "engine/Render/Shader.h"
#include "game/data/ShootData.h"
#include "game/loading/EquipPrefabLoader.h"
#include "game/targets/ArrowFxDelay.h"
#include "game/targets/DelayDisable.h"
#include "game/targets/FieldPlugins.h"
#include "game/targets/TargetEventAnimClip.h"
#include "game/targets/TargetRendererGather.h"
#include "support/TestWorld.h"

namespace {
// A target object with one renderer and a gather that lists it. Each instance brings its own
// material, so the shader, keywords and vectors set in one block of a test cannot show up in the
// next.
struct Drawn {
  engine::Material material;
  engine::MeshRenderer* renderer;
  TargetRendererGather* gather;
  explicit Drawn(testsupport::TestWorld& world) {
    engine::GameObject* go = world.Create("target");
    renderer = go->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(&material);
    gather = go->AddComponent<TargetRendererGather>();
    gather->Renderers = {renderer};
  }
};
}  // namespace

// The first argument of ApplyShadow picks the shader: 2 gives the soft planar shadow, 1 the hard
// one and 0 none. The last block checks ApplySpecular, which writes the same `_LightDir` vector.
TEST(TargetRendererGather, PlanarShadowByDeviceLevel) {
  testsupport::TestWorld world;
  auto* field = world.Create("field")->AddComponent<CangkuPlugin>();
  {
    Drawn d(world);
    d.gather->ApplyShadow(2, field, 3.25f, 0.0f);
    EXPECT_EQ(d.material.GetShader()->GetName(), "Unlit/SoftShadowPlanar");
    EXPECT_TRUE(d.material.IsKeywordEnabled("_FadeByHeight"));
    EXPECT_TRUE(d.material.IsKeywordEnabled("_UpperGround"));
    // The first three components are the direction CangkuPlugin gives without a sun light. The
    // fourth is the third argument, 3.25, as the last argument is 0 here; in the next block the
    // last argument is 1.5 and the fourth component becomes 1.5.
    EXPECT_EQ(d.material.GetVector("_LightDir"), glm::vec4(0.27f, -0.94f, 0.95f, 3.25f));
    const engine::Color shadow = d.material.GetColor("_ShadowColor");
    EXPECT_FLOAT_EQ(shadow.a, 0.58f);
  }
  {
    Drawn d(world);
    // The keyword is switched on beforehand, so the check below proves that ApplyShadow clears it
    // and not merely that it was never set.
    d.material.EnableKeyword("_UpperGround");
    d.gather->ApplyShadow(1, field, 3.25f, 1.5f);
    EXPECT_EQ(d.material.GetShader()->GetName(), "Unlit/HardShadowPlanar");
    EXPECT_FALSE(d.material.IsKeywordEnabled("_UpperGround"));
    EXPECT_FALSE(d.material.IsKeywordEnabled("_FadeByHeight"));
    EXPECT_FLOAT_EQ(d.material.GetVector("_LightDir").w, 1.5f);
  }
  {
    Drawn d(world);
    d.gather->ApplyShadow(0, field, 3.25f, 0.0f);
    EXPECT_EQ(d.material.GetShader()->GetName(), "Unlit/NoShadowPlanar");
    // Level 0 writes no light vector at all, although a field and a height are passed.
    EXPECT_FALSE(d.material.HasProperty("_LightDir"));
    EXPECT_FALSE(d.material.IsKeywordEnabled("_UpperGround"));
  }
  {
    Drawn d(world);
    d.gather->ApplySpecular(Material_Feature::MOBILEDIFF, field);
    EXPECT_FALSE(d.material.IsKeywordEnabled("GRAY_OFF"));
    d.gather->enable_gross = true;
    d.gather->ApplySpecular(Material_Feature::PBR, field);
    EXPECT_TRUE(d.material.IsKeywordEnabled("GRAY_OFF"));
    EXPECT_TRUE(d.material.IsKeywordEnabled("METALLIC_ON"));
    // The specular pass puts the same field direction into `_LightDir` but leaves the fourth
    // component 0, where the shadow pass stores a height.
    EXPECT_EQ(d.material.GetVector("_LightDir"), glm::vec4(0.27f, -0.94f, 0.95f, 0.0f));
  }
}

TEST(TargetRendererGather, FlashYoYoAimsAroundTheBase) {
  testsupport::TestWorld world;
  engine::GameObject* go = world.Create("flash");
  // The object stays inactive while it is put together, because Awake reads the intensities from
  // `flashRenders`. On an active object it would run inside AddComponent, when that list is still
  // empty.
  go->SetActive(false);
  auto* r = go->AddComponent<engine::MeshRenderer>();
  engine::Material base;
  base.SetFloat("_MainTexInt", 2.0f);
  r->SetSharedMaterial(&base);
  auto* gather = go->AddComponent<TargetRendererGather>();
  gather->flashRenders = {r};
  go->SetActive(true);  // Awake records the base intensity
  ASSERT_EQ(gather->intensityValues, std::vector<float>{2.0f});
  gather->flashTimer = 1000.0f;  // hold each half-cycle: the value moves straight to its aim

  std::vector<float> aims;
  for (int half = 0; half < 6; ++half) {
    gather->curFlashTime = 1.0f;  // the lerp factor 1 lands on the aim at once
    // Each half-cycle takes two calls: this one moves the value onto its aim, and the one below,
    // with the time past `flashTimer`, switches to the next half.
    gather->DoYoYoFlash(gather->loopCount);
    aims.push_back(r->GetMaterial()->GetFloat("_MainTexInt"));
    gather->curFlashTime = gather->flashTimer + 1.0f;  // end the half-cycle
    gather->DoYoYoFlash(gather->loopCount);
  }
  // The base intensity is 2.0, and the flash swings between 1.0 and 2.6 around it. The sixth half
  // rises only to 2.0, so after three down and up pairs the target is back at its base brightness.
  const std::vector<float> expected = {1.0f, 2.6f, 1.0f, 2.6f, 1.0f, 2.0f};
  ASSERT_EQ(aims.size(), expected.size());
  for (std::size_t i = 0; i < aims.size(); ++i) EXPECT_NEAR(aims[i], expected[i], 1e-5f) << i;
  // One more call after the six halves starts the cooling.
  gather->DoYoYoFlash(gather->loopCount);
  EXPECT_TRUE(gather->isCooling);
  EXPECT_EQ(gather->loopIndex, 1);
  // The flash values were read through GetMaterial, the renderer's own copy, so `base` must still
  // hold the 2.0 it was given.
  EXPECT_FLOAT_EQ(base.GetFloat("_MainTexInt"), 2.0f) << "the shared material is untouched";

  // Outside the guide version nothing flashes, even when asked to.
  gather->isCooling = false;
  // Cooling has been cleared as well, so it cannot be the reason why the value holds still over
  // the 30 frames.
  gather->playFlashAni = true;
  const float before = r->GetMaterial()->GetFloat("_MainTexInt");
  world.Step(30);
  EXPECT_FLOAT_EQ(r->GetMaterial()->GetFloat("_MainTexInt"), before);
}

TEST(TargetShadow, KeepsItsFirstWorldRotation) {
  testsupport::TestWorld world;
  engine::GameObject* target = world.Create("target");
  engine::GameObject* shadow = world.Create("shadow");
  shadow->GetTransform()->SetParent(target->GetTransform(), false);
  shadow->AddComponent<TargetShadow>();
  // The shadow runs one frame while nothing is turned, so the rotation it has to keep is the
  // identity.
  world.Step();
  target->GetTransform()->SetRotation(engine::math::Euler(0, 90, 0));
  world.Step();
  // glm::quat takes w first, so this is the identity. A plain child would have followed its parent
  // and be 90 degrees away from it.
  EXPECT_LT(engine::math::Angle(shadow->GetTransform()->GetRotation(), glm::quat(1, 0, 0, 0)), 1e-3f);
}

TEST(FieldPlugins, WindTurnsTheSkyAndDefaultsWithoutSun) {
  testsupport::TestWorld world;
  engine::Material sky;
  // The skybox has to be in place before the plug-in is added: `_FANCY_STUFF` is expected right
  // after AddComponent, with no frame run in between.
  engine::RenderSettings::SetSkybox(&sky);
  engine::RenderSettings::SetSun(nullptr);
  auto* field = world.Create("field")->AddComponent<CangkuPlugin>();
  EXPECT_TRUE(sky.IsKeywordEnabled("_FANCY_STUFF"));
  struct Case {
    glm::vec3 wind;
    float speed;
  };
  // The sky's speed is not proportional to the wind: 0.5 gives a quarter of the speed for 1, while
  // 3 gives only double. No wind at all turns the sky as fast as a wind of 1.
  for (const Case& c : {Case{{1, 0, 0}, 0.1f}, Case{{3, 0, 0}, 0.2f}, Case{{0, 0, 0}, 0.1f}, Case{{0.5f, 0, 0}, 0.025f}}) {
    field->windTakeEffect(c.wind);
    EXPECT_FLOAT_EQ(sky.GetFloat("_AngleSpeed"), c.speed) << c.wind.x;
  }
  EXPECT_EQ(field->sunDirection(), glm::vec3(0.27f, -0.94f, 0.95f));
  EXPECT_EQ(field->sunColor(), engine::Color(1, 0.96f, 0.84f, 1));

  auto* military = world.Create("military")->AddComponent<MilitaryPlugin>();
  // None of the cases above produces 0.7, so any write by MilitaryPlugin would show.
  sky.SetFloat("_AngleSpeed", 0.7f);
  military->windTakeEffect({3, 0, 0});
  EXPECT_FLOAT_EQ(sky.GetFloat("_AngleSpeed"), 0.7f);

  auto* factory = world.Create("factory")->AddComponent<OutFactoryPlugin>();
  EXPECT_FLOAT_EQ(factory->shadowColor().a, 0.42f);
  // The flag is read when the colour is asked for: the alpha changes from 0.42 to 0.67 on the same
  // object without a frame passing.
  factory->Daylight = true;
  EXPECT_FLOAT_EQ(factory->shadowColor().a, 0.67f);
  // GaragePlugin answers with a zero vector where CangkuPlugin has a default direction, so a
  // caller cannot count on a unit vector.
  EXPECT_EQ(world.Create("garage")->AddComponent<GaragePlugin>()->sunDirection(), glm::vec3(0.0f));

  auto* base = world.Create("base")->AddComponent<BaseField>();
  // On the bare base class these two calls throw instead of returning some default colour or
  // light.
  EXPECT_THROW(base->shadowColor(), std::logic_error);
  EXPECT_THROW(base->Default_Main_Light(), std::logic_error);
  // The render settings are global and hold a pointer to the local `sky`, so it is taken out
  // before the material goes out of scope.
  engine::RenderSettings::SetSkybox(nullptr);
}

TEST(FieldPlugins, SunLightWins) {
  testsupport::TestWorld world;
  engine::GameObject* sunObject = world.Create("sun");
  auto* sun = sunObject->AddComponent<engine::Light>();
  sun->color = engine::Color(0.5f, 0.4f, 0.3f, 1);
  // A quarter turn about x points the light's forward axis straight down, which gives y = -1. The
  // default direction has y = -0.94, outside the tolerance, so the check tells the two apart.
  sunObject->GetTransform()->SetRotation(engine::math::Euler(90, 0, 0));
  engine::RenderSettings::SetSun(sun);
  auto* field = world.Create("field")->AddComponent<HarbourPlugin>();
  const glm::vec3 dir = field->sunDirection();
  EXPECT_NEAR(dir.y, -1.0f, 1e-4f);
  EXPECT_EQ(field->sunColor(), sun->color);
  // The sun setting is global too and would outlast the light, which belongs to this test's world.
  engine::RenderSettings::SetSun(nullptr);
}

namespace {
// An effect object with one particle system and a hidden shot mark. With `systems` false the
// particle system still exists but is not listed in `mPs`, so a test can check that PlayEff leaves
// it alone.
struct Effect {
  DelayDisable* fx;
  engine::ParticleSystem* ps;
  engine::GameObject* mark;
  Effect(testsupport::TestWorld& world, bool systems) {
    engine::GameObject* go = world.Create("fx");
    fx = go->AddComponent<DelayDisable>();
    ps = go->AddComponent<engine::ParticleSystem>();
    ps->main.duration = 1.5f;
    // Stopped by hand, so that a system found playing later was started by the effect.
    ps->Stop();
    if (systems) fx->mPs = {ps};
    mark = world.Create("mark");
    mark->SetActive(false);
    fx->shotMark = mark;
  }
};
}  // namespace

TEST(DelayDisable, PlacesTurnsPlaysAndStops) {
  testsupport::TestWorld world;
  Effect e(world, true);
  // With EnableZ left at its default this depth replaces the one passed to PlayEff: {1, 2, 5}
  // becomes (1, 2, 30).
  e.fx->z = 30;
  e.fx->delay = 0.5f;
  ShootData shot;
  auto hit = std::make_shared<ShootResult>();
  hit->hitNormal = {0, 1, 0};
  shot.listResults.push_back(hit);
  e.fx->PlayEff({1, 2, 5}, &shot, false);
  EXPECT_EQ(e.fx->GetTransform()->GetPosition(), glm::vec3(1, 2, 30));
  // The effect's forward axis is turned along the normal of the hit, here straight up.
  EXPECT_NEAR(e.fx->GetTransform()->GetForward().y, 1.0f, 1e-4f);
  EXPECT_TRUE(e.mark->GetActiveSelf());
  EXPECT_TRUE(e.fx->isPlaying);
  EXPECT_TRUE(e.ps->GetIsPlaying());
  // 0.6 s is past the delay of 0.5 s but well short of the system's own duration of 1.5 s, so it
  // is the delayed stop that ends the particles.
  world.StepSeconds(0.6);
  EXPECT_FALSE(e.fx->isPlaying);
  EXPECT_FALSE(e.ps->GetIsPlaying());
  EXPECT_TRUE(e.mark->GetActiveSelf()) << "the stop leaves the shot mark";

  // No hits: the rotation stays; EnableZ off keeps the depth.
  const glm::quat before = e.fx->GetTransform()->GetRotation();
  e.fx->EnableZ = false;
  ShootData miss;
  e.fx->PlayEff({1, 2, 5}, &miss, false);
  EXPECT_EQ(e.fx->GetTransform()->GetPosition(), glm::vec3(1, 2, 5));
  EXPECT_LT(engine::math::Angle(e.fx->GetTransform()->GetRotation(), before), 1e-3f);
}

TEST(DelayDisable, WithoutSystemsOnlyTheMarkShows) {
  testsupport::TestWorld world;
  Effect e(world, false);
  // A null shot is accepted. With no systems listed, PlayEff shows the mark but neither counts as
  // playing nor schedules "StopEff".
  e.fx->PlayEff({0, 0, 0}, nullptr, false);
  EXPECT_TRUE(e.mark->GetActiveSelf());
  EXPECT_FALSE(e.fx->isPlaying);
  EXPECT_FALSE(e.fx->IsInvoking("StopEff"));
  EXPECT_FALSE(e.ps->GetIsPlaying());
}

TEST(DelayDisable, ZombieFireStaysAndDetaches) {
  testsupport::TestWorld world;
  Effect e(world, true);
  engine::GameObject* parent = world.Create("parent");
  e.fx->GetTransform()->SetParent(parent->GetTransform(), false);
  e.fx->GetTransform()->SetPosition({7, 0, 0});
  e.fx->isZombieFire = true;
  e.fx->delay = 0.1f;
  e.fx->PlayEff({1, 2, 5}, nullptr, false);
  // A zombie fire ignores the position passed to PlayEff and stays where it was placed.
  EXPECT_EQ(e.fx->GetTransform()->GetPosition(), glm::vec3(7, 0, 0));
  world.StepSeconds(0.2);
  // After the delay the effect leaves its parent but keeps its world position.
  EXPECT_EQ(e.fx->GetTransform()->GetParent(), nullptr);
  EXPECT_EQ(e.fx->GetTransform()->GetPosition(), glm::vec3(7, 0, 0));
}

TEST(DelayDisable, TestPlayTakesTheLongestSystem) {
  testsupport::TestWorld world;
  Effect e(world, true);
  auto* longer = e.fx->GetGameObject()->AddComponent<engine::ParticleSystem>();
  longer->main.duration = 3.0f;
  e.fx->mPs.push_back(longer);
  e.fx->PlayEffectForTest();
  // The listed systems last 1.5 s and 3 s, and the longer one sets the delay. Without any system,
  // as in `bare` below, the delay is 2 s.
  EXPECT_FLOAT_EQ(e.fx->delay, 3.0f);
  Effect bare(world, false);
  bare.fx->PlayEffectForTest();
  EXPECT_FLOAT_EQ(bare.fx->delay, 2.0f);
  // The Ref compares equal to null once its object is destroyed. The test play removes `bare`
  // after its 2 s, so 2.2 s is enough to see it gone.
  engine::Ref<engine::GameObject> gone(bare.fx->GetGameObject());
  world.StepSeconds(2.2);
  EXPECT_EQ(gone, nullptr);
}

TEST(ArrowFxDelay, TrailFollowsPlayAndTheOverriddenStopRuns) {
  testsupport::TestWorld world;
  engine::GameObject* go = world.Create("trail");
  auto* fx = go->AddComponent<ArrowFxDelay>();
  auto* ps = go->AddComponent<engine::ParticleSystem>();
  auto* trail = go->AddComponent<engine::TrailRenderer>();
  // The trail starts switched off, so finding it on after PlayEff shows that PlayEff enabled it.
  trail->SetEnabled(false);
  fx->mPs = {ps};
  fx->mRenderer = trail;
  fx->delay = 0.2f;
  engine::GameObject* head = world.Create("head");
  fx->PlayEff(head->GetTransform());
  // This PlayEff takes a transform instead of a position and hangs the effect under it, so the
  // trail moves with the arrow head.
  EXPECT_EQ(go->GetTransform()->GetParent(), head->GetTransform());
  EXPECT_TRUE(trail->GetEnabled());
  world.StepSeconds(0.3);  // the scheduled "StopEff" reaches the override
  EXPECT_FALSE(trail->GetEnabled());
  EXPECT_FALSE(ps->GetIsPlaying());
}

TEST(TargetBaseAnimatorManager, ClearsRequestsOnEntry) {
  testsupport::TestWorld world;
  world.WriteContent("resources/Clips/Still.clip.json", R"({"length": 1, "wrapMode": "Loop"})");
  // Idle leads to Admission or HitBack, each behind its own Bool, and neither has a way out, so
  // the animator stays in the state it reached. The tested behaviour sits on the layer and hears
  // of every state entered there.
  world.WriteContent("resources/Animators/Human.controller.json", R"({
    "parameters": [{"name": "PlayAdmission", "type": "Bool"}, {"name": "PlayHitBack", "type": "Bool"},
                   {"name": "HitCount", "type": "Int"}],
    "layers": [{"name": "Base", "behaviours": ["TargetBaseAnimatorManager"], "states": [
      {"name": "Idle", "clip": "Clips/Still",
       "transitions": [{"to": "Admission", "conditions": [{"parameter": "PlayAdmission", "mode": "If"}]},
                       {"to": "HitBack", "conditions": [{"parameter": "PlayHitBack", "mode": "If"}]}]},
      {"name": "Admission", "clip": "Clips/Still"}, {"name": "HitBack", "clip": "Clips/Still"}]}]})");
  auto* controller = engine::Resources::Load<engine::RuntimeAnimatorController>("Animators/Human");
  ASSERT_NE(controller, nullptr);
  auto* animator = world.Create("human")->AddComponent<engine::Animator>();
  animator->SetRuntimeAnimatorController(controller);
  // Entering the machine starts the count from zero.
  animator->SetInteger("HitCount", 3);
  // An update of zero length enters the machine without moving time on. The 3 set before it is
  // wiped by that entry.
  animator->Update(0.0f);
  EXPECT_EQ(animator->GetInteger("HitCount"), 0);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  // Entering a state clears only its own request.
  animator->SetInteger("HitCount", 3);
  animator->SetBool("PlayHitBack", true);
  // Several short updates give the transition time to complete before the state is read.
  for (int i = 0; i < 3; ++i) animator->Update(0.1f);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("HitBack"));
  EXPECT_FALSE(animator->GetBool("PlayHitBack"));
  // The count survives the change of state, so hits counted during play are lost only when the
  // machine itself is entered.
  EXPECT_EQ(animator->GetInteger("HitCount"), 3);
}

TEST(TargetEventAnimClip, SpecsWithoutOneHashLoadNothing) {
  testsupport::TestWorld world;
  CachedManager cache;
  TargetEventAnimClip loader;
  // The specs cover no hash, an empty text and two hashes. The last one does have exactly one
  // hash, but its folder part climbs out with "..", and it loads nothing either.
  for (const char* listText : {"none", "", "Folder", "a#b#c", "../x#clip"}) EXPECT_EQ(loader.load(&cache, listText), nullptr) << listText;
}
