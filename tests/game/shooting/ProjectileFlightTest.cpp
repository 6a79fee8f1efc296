// The projectile on the shipped arrow templates: the pool's batches and refills, the straight
// flight with one due hit a frame at its hit time (a vanished target skipped), arrival only
// once both the hit time has passed and every hit was delivered, the end point of low ground
// shots, the arrival physics, the scar, and the flight trails.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "engine/Effects/ParticleSystem.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Render/TrailRenderer.h"
#include "game/core/OrrinUtils.h"
#include "game/data/ShootData.h"
#include "game/shooting/ArrowEffectManager.h"
#include "game/shooting/ArrowManager.h"
#include "game/shooting/ArrowObject.h"
#include "game/shooting/ArrowScar.h"
#include "game/targets/ArrowFxDelay.h"
#include "game/targets/TargetAttribs.h"
#include "game/targets/TargetManager.h"
#include "game/targets/TargetObject.h"
#include "game/targets/ShippedSettings.h"
#include "support/LogCapture.h"
#include "support/ShippedContent.h"
#include "support/TestWorld.h"

namespace {

using EnvMaterials = ArrowObject::EnvMaterials;
using HitObjectType = ArrowObject::HitObjectType;

struct FlightTest : ::testing::Test {
  testsupport::TestWorld world{targettests::ShippedSettings()};
  testsupport::ShippedContent content;
  std::shared_ptr<TargetManager> targets = std::make_shared<TargetManager>();

  void StepUntil(const std::function<bool()>& done, int maxFrames = 300) {
    for (int i = 0; i < maxFrames && !done(); ++i) world.Step();
  }

  ArrowManager* Pool(std::int32_t count) {
    ArrowManager* pool = ArrowManager::getInstance(ArrowCfg::ShooterArrow(), count);
    StepUntil([&] { return pool->preloadDone; });
    return pool;
  }

  ArrowObject* TakeArrow() {
    ArrowObject* got = nullptr;
    ArrowManager* pool = Pool(3);
    pool->getArrow([&](ArrowObject* a) { got = a; });
    StepUntil([&] { return got != nullptr; });
    return got;
  }

  // A live target of round 0 that loses a life per hit (it lets shots pass).
  TargetObject* AddTarget(const std::string& name, std::int32_t life) {
    engine::GameObject* go = world.Create(name);
    auto node = std::make_unique<TargetObject>();
    node->m_objShape = go;
    node->m_trans = go->GetTransform();
    node->m_transArrowRoot = go->GetTransform();
    node->m_targetData.Attrib = static_cast<std::int32_t>(TargetAttribs::IsPenetrative);
    node->m_life = node->MaxLife = life;
    node->isRealTarget = true;
    return targets->AddTarget(0, std::move(node));
  }

  static std::shared_ptr<ShootResult> Hit(std::int32_t id, float time, glm::vec3 at = glm::vec3(0, 0, 20)) {
    auto r = std::make_shared<ShootResult>();
    r->id = id;
    r->hitTime = time;
    r->hitRealPos = at;
    r->hitNormal = glm::vec3(0, 0, 1);
    return r;
  }

  static std::shared_ptr<ShootData> Shot(float totalTime, float hitTime, glm::vec3 to = glm::vec3(0, 0, 30)) {
    auto d = std::make_shared<ShootData>();
    d->firePos = glm::vec3(0.0f);
    d->fireDirectDestPos = to;
    d->fireDestPos = to;
    d->controlPos = glm::vec3(0, 0, 300);
    d->totalTime = totalTime;
    d->hitTime = hitTime;
    d->weaponId = 1;
    return d;
  }

  static glm::vec3 Head(const ArrowObject* a) { return a->m_transHeader->GetPosition(); }
};

// A pool for N starting arrows holds N + 1; once they are all taken each refill adds
// min(that count, 5), and the request that found the pool empty is served by the refill.
TEST_F(FlightTest, PoolHoldsOneMoreAndRefillsAtMostFive) {
  struct Case {
    std::int32_t start;
    std::size_t first, refill;
  };
  for (const Case c : {Case{10, 11, 5}, Case{3, 4, 4}}) {
    SCOPED_TRACE(c.start);
    ArrowManager::clearInstance();
    ArrowManager* pool = Pool(c.start);
    ASSERT_TRUE(pool->preloadDone);
    EXPECT_EQ(pool->FreeCount(), c.first);
    EXPECT_EQ(ArrowManager::getInstance(ArrowCfg{}, 99), pool) << "later calls ignore their arguments";
    EXPECT_EQ(pool->totalArrowCount, c.start + 1);

    std::vector<ArrowObject*> got;
    for (std::size_t i = 0; i < c.first; ++i) pool->getArrow([&](ArrowObject* a) { got.push_back(a); });
    ASSERT_EQ(got.size(), c.first) << "free arrows are served at once";
    EXPECT_TRUE(got.back()->GetGameObject()->GetActiveSelf());
    pool->getArrow([&](ArrowObject* a) { got.push_back(a); });
    EXPECT_EQ(got.size(), c.first) << "an empty pool makes the request wait for the refill";
    StepUntil([&] { return got.size() == c.first + 1; });
    ASSERT_EQ(got.size(), c.first + 1);
    EXPECT_EQ(pool->FreeCount(), c.refill - 1);
    EXPECT_EQ(pool->used.size(), c.first + 1);
  }
}

// The copies the pool makes from the shipped templates: holder, model, nodes, scar, length.
TEST_F(FlightTest, ArrowsAreBuiltFromTheShippedTemplates) {
  ArrowManager* pool = Pool(0);
  ASSERT_EQ(pool->FreeCount(), 1u);
  ArrowObject* a = pool->container.front().Get();
  ASSERT_TRUE(a);
  EXPECT_EQ(a->GetGameObject()->GetName(), "Arrow");
  EXPECT_FALSE(a->GetGameObject()->GetActiveSelf()) << "free arrows wait inactive";
  EXPECT_EQ(a->GetTransform()->GetParent(), pool->ArrowGroup.Get());
  EXPECT_EQ(pool->ArrowGroup->GetGameObject()->GetName(), "ArrowGroup");
  EXPECT_EQ(a->GetTransform()->GetLocalPosition(), glm::vec3(1, 0, 0));
  ASSERT_TRUE(a->m_objShape);
  EXPECT_EQ(a->m_objShape->GetName(), "ArrowObj");
  EXPECT_TRUE(a->GetTransform()->Find("ArrowObj/root"));
  ASSERT_TRUE(a->m_transHeader && a->m_transHeaderTail && a->m_aniShape && a->m_rigid && a->m_mcollider);
  EXPECT_TRUE(a->m_aniShape->GetState("Arrow_Rotate") && a->m_aniShape->GetState("Hit"));
  EXPECT_FALSE(a->m_rigid->GetUseGravity());
  EXPECT_FALSE(a->m_mcollider->GetEnabled());
  EXPECT_FALSE(a->m_mcollider->GetGameObject()->GetActiveSelf());
  // The capsule (its axis the collider node's up) lies along the arrow, from tail to head.
  const glm::vec3 along = glm::normalize(a->m_transHeader->GetPosition() - a->m_objShape->GetTransform()->GetPosition());
  EXPECT_GT(std::fabs(glm::dot(a->m_mcollider->GetTransform()->GetUp(), along)), 0.999f);
  EXPECT_NEAR(a->CurrArrowLength(), 1.0f, 1e-5f);
  EXPECT_TRUE(a->bRef);
  ASSERT_TRUE(a->scar);
  EXPECT_EQ(a->scar->GetTransform()->GetParent(), a->m_transHeader.Get());
  EXPECT_FALSE(a->scar->GetGameObject()->GetActiveSelf());
  EXPECT_TRUE(a->scar->arrowScar && a->scar->bulletDecal);
}

// Straight flight; due hits one a frame in order, two hits of one time on two frames, the hit
// of a target that is gone skipped; arrival on the first frame past hitTime with all hits in.
TEST_F(FlightTest, OneDueHitPerFrameAndArrivalAfterHitTime) {
  TargetObject* a = AddTarget("A", 5);
  TargetObject* b = AddTarget("B", 5);
  ArrowObject* arrow = TakeArrow();
  ASSERT_TRUE(arrow);
  // Hit times fall between frames (1/60 s), so that each is due on one definite frame.
  auto data = Shot(1.0f, 1.01f);
  data->listResults = {Hit(a->ID(), 0.21f), Hit(b->ID(), 0.21f), Hit(987654, 0.26f), Hit(a->ID(), 0.51f)};

  const float start = engine::Time::GetTime();
  arrow->Shoot(data, targets, 300.0f, nullptr);
  ASSERT_TRUE(arrow->IsFlying());
  EXPECT_EQ(arrow->GetTransform()->GetParent(), nullptr) << "detached to the top level";

  std::vector<std::pair<float, std::string>> events;
  int lifeA = 5, lifeB = 5;
  float arrivedAt = -1.0f;
  for (int i = 0; i < 120 && arrivedAt < 0.0f; ++i) {
    world.Step();
    const float t = engine::Time::GetTime() - start;
    if (a->Life() != lifeA) events.emplace_back(t, "A"), lifeA = a->Life();
    if (b->Life() != lifeB) events.emplace_back(t, "B"), lifeB = b->Life();
    if (t < 1.0f) {
      EXPECT_NEAR(arrow->GetTransform()->GetPosition().z, 30.0f * t, 1e-3f) << "t " << t;
    }
    if (!arrow->IsFlying()) arrivedAt = t;
  }
  const float dt = 1.0f / 60.0f;
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].second, "A");
  EXPECT_GE(events[0].first, 0.21f);
  EXPECT_LT(events[0].first, 0.21f + dt);
  EXPECT_EQ(events[1].second, "B");
  EXPECT_NEAR(events[1].first, events[0].first + dt, 1e-4f) << "same hit time: next frame";
  EXPECT_EQ(events[2].second, "A");
  EXPECT_GE(events[2].first, 0.51f);
  EXPECT_LT(events[2].first, 0.51f + dt);
  EXPECT_EQ(a->Life(), 3);
  EXPECT_EQ(b->Life(), 4);
  EXPECT_GT(arrivedAt, 1.01f);
  EXPECT_LT(arrivedAt, 1.01f + dt);
}

// Arrival waits for both: a stopping shot whose three hits fall due at once arrives on the
// third frame; a shot whose hits are all in early still flies until its hit time.
TEST_F(FlightTest, ArrivalNeedsHitTimePassedAndEveryHitApplied) {
  struct Case {
    float hitTime;
    std::vector<float> hits;
    int arrivalFrame;  // frames after the shot
  };
  const Case cases[] = {{0.0f, {0.0f, 0.0f, 0.0f}, 3}, {0.51f, {0.0f}, 31}, {0.0f, {}, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hits.size());
    TargetObject* t = AddTarget("T", 10);
    ArrowObject* arrow = TakeArrow();
    ASSERT_TRUE(arrow);
    auto data = Shot(1.0f, c.hitTime);
    for (float h : c.hits) data->listResults.push_back(Hit(t->ID(), h));
    arrow->Shoot(data, targets, 300.0f, nullptr);
    int frames = 0;
    while (arrow->IsFlying() && frames < 200) world.Step(), ++frames;
    EXPECT_EQ(frames, c.arrivalFrame);
    EXPECT_EQ(t->Life(), 10 - static_cast<int>(c.hits.size()));
  }
}

// Where the head ends up: the curved destination, or the aim point for a low ground shot; a
// shot without flight time is at its end at once (no division by zero).
TEST_F(FlightTest, EndPointOfTheFlight) {
  struct Case {
    float controlZ;
    HitObjectType type;
    float totalTime;
    glm::vec3 expected;
  };
  const glm::vec3 direct(0, 0, 30), curved(2, 0, 40);
  const Case cases[] = {{200.0f, HitObjectType::Ground, 0.5f, direct},
                        {250.0f, HitObjectType::Ground, 0.5f, curved},
                        {100.0f, HitObjectType::Wall, 0.5f, curved},
                        {100.0f, HitObjectType::Wall, 0.0f, curved}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.controlZ);
    ArrowObject* arrow = TakeArrow();
    ASSERT_TRUE(arrow);
    auto data = Shot(c.totalTime, c.totalTime, direct);
    data->fireDestPos = curved;
    data->controlPos.z = c.controlZ;
    data->targetType = c.type;
    arrow->Shoot(data, targets, 300.0f, nullptr);
    for (int i = 0; i < 60 && arrow->IsFlying(); ++i) world.Step();
    ASSERT_FALSE(arrow->IsFlying());
    const glm::vec3 head = Head(arrow);
    EXPECT_FALSE(std::isnan(head.x) || std::isnan(head.z));
    EXPECT_NEAR(glm::distance(head, c.expected), 0.0f, 1e-3f);
  }
}

// Arrival physics: sunk by half the head in a hit target; bounced off rock, metal and
// concrete (force 1000 on ground and walls, 50 on targets); left alone on soft surfaces.
TEST_F(FlightTest, ArrivalPhysicsByWhatWasStruck) {
  struct Case {
    bool hitTarget;
    EnvMaterials mat;
    HitObjectType type;
    float modelZ;  // the model's local z afterwards (the back of the head sits at z 0.4)
    float speed;   // z speed after one physics step; 0: still kinematic
  };
  const float m = 0.05f, dt = 0.02f;
  const Case cases[] = {{true, EnvMaterials::concrete, HitObjectType::Target, -0.2f, 0.0f},
                        {false, EnvMaterials::concrete, HitObjectType::Ground, 0.2f, 1000.0f / m * dt},
                        {false, EnvMaterials::metal, HitObjectType::Target, 0.2f, 50.0f / m * dt},
                        {false, EnvMaterials::rock, HitObjectType::Wall, 0.2f, 1000.0f / m * dt},
                        {false, EnvMaterials::grass, HitObjectType::Ground, 0.0f, 0.0f},
                        {false, EnvMaterials::metal, HitObjectType::None, 0.0f, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mat) * 10 + static_cast<int>(c.type));
    ArrowObject* arrow = TakeArrow();
    ASSERT_TRUE(arrow);
    arrow->GetTransform()->SetParent(nullptr, true);
    arrow->GetTransform()->SetRotation(glm::quat(1, 0, 0, 0));
    const glm::vec3 end(0, 1, 20);
    arrow->tryPhysicalCollision(c.mat, c.type, c.hitTarget, end);
    EXPECT_NEAR(glm::distance(arrow->GetTransform()->GetPosition() + glm::vec3(0, 0, 0.5f), end), 0.0f, 1e-4f)
        << "head on the end point";
    EXPECT_NEAR(arrow->m_objShape->GetTransform()->GetLocalPosition().z, c.modelZ, 1e-4f);
    const bool bounced = c.speed > 0.0f;
    EXPECT_EQ(arrow->m_rigid->GetIsKinematic(), !bounced);
    EXPECT_EQ(arrow->m_rigid->GetUseGravity(), bounced);
    EXPECT_EQ(arrow->m_mcollider->GetEnabled(), bounced);
    if (bounced) {
      world.StepSeconds(0.02);
      EXPECT_NEAR(arrow->m_rigid->GetVelocity().z, c.speed, c.speed * 0.05f);
    }
  }
}

// The hit animation sticks the arrow into the struck collider and shows the scar there: the
// hole for the arrow weapons, the decal for guns.
TEST_F(FlightTest, HitAnimationSticksTheArrowAndShowsTheScar) {
  for (const std::int32_t weapon : {1, 30}) {
    SCOPED_TRACE(weapon);
    TargetObject* t = AddTarget("Board", 3);
    engine::GameObject* zone = world.Create("1");
    zone->GetTransform()->SetParent(t->m_trans.Get(), false);
    auto* collider = zone->AddComponent<engine::BoxCollider>();
    ArrowObject* arrow = TakeArrow();
    ASSERT_TRUE(arrow);
    OrrinUtils::SetLayerRecursively(arrow->GetGameObject(), 5);
    auto data = Shot(0.5f, 0.5f);
    data->weaponId = weapon;
    auto hit = Hit(t->ID(), 0.5f, glm::vec3(1, 2, 20));
    hit->hitNormal = glm::vec3(0, 0, -1);
    hit->hitCollider = collider;
    data->listResults = {hit};
    arrow->final_to = t;
    arrow->PlayHitAnimation(data.get());
    EXPECT_EQ(arrow->GetTransform()->GetParent(), zone->GetTransform());
    EXPECT_TRUE(arrow->m_aniShape->IsPlaying("Hit"));
    ArrowScar* scar = arrow->scar.Get();
    ASSERT_TRUE(scar);
    EXPECT_TRUE(scar->GetGameObject()->GetActiveSelf());
    EXPECT_EQ(scar->GetGameObject()->GetLayer(), 0);
    EXPECT_NEAR(glm::distance(scar->GetTransform()->GetPosition(), glm::vec3(1, 2, 20)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(scar->GetTransform()->GetForward(), glm::vec3(0, 0, -1)), 1.0f, 1e-4f);
    EXPECT_EQ(scar->arrowScar->GetActiveSelf(), weapon == 30);
    EXPECT_EQ(scar->bulletDecal->GetActiveSelf(), weapon != 30);
  }
}

// The two trail copies are made once and stopped; fly plays under the head with its trail on
// and faces away from the destination; a state without a copy logs and plays nothing.
TEST_F(FlightTest, TrailsPlayUnderTheHeadAndStop) {
  ArrowEffectManager fx;
  fx.preLoadWhenArrowOK();
  ASSERT_EQ(fx.arrowFxCached.size(), 2u);
  auto* fly = dynamic_cast<ArrowFxDelay*>(fx.arrowFxCached[ArrowState::fly].Get());
  ASSERT_TRUE(fly && fly->mRenderer);
  EXPECT_NE(fly, fx.arrowFxCached[ArrowState::hit].Get());
  EXPECT_FALSE(fly->mRenderer->GetEnabled());
  fx.preLoadWhenArrowOK();
  EXPECT_EQ(engine::GameObject::FindObjectsOfType<ArrowFxDelay>(true).size(), 2u) << "made once";

  ArrowObject* arrow = TakeArrow();
  ASSERT_TRUE(arrow);
  arrow->arrowFx = std::make_shared<ArrowEffectManager>(fx);
  fx.playArrowFx(ArrowState::fly, arrow->m_transHeader.Get(), glm::vec3(0, 0, 40));
  EXPECT_EQ(fly->GetTransform()->GetParent(), arrow->m_transHeader.Get());
  EXPECT_TRUE(fly->mRenderer->GetEnabled());
  ASSERT_FALSE(fly->mPs.empty());
  EXPECT_TRUE(fly->mPs[0]->isPlaying());
  arrow->stopArrowEffect(ArrowState::fly);
  EXPECT_FALSE(fly->mRenderer->GetEnabled());

  testsupport::LogCapture log;
  fx.ClearAll();
  world.Step();
  EXPECT_TRUE(engine::GameObject::FindObjectsOfType<ArrowFxDelay>(true).empty());
  fx.playArrowFx(ArrowState::hit, arrow->m_transHeader.Get(), glm::vec3(0.0f));
  EXPECT_EQ(log.Count(engine::LogType::Error, "playArrowFx arrowFxCached is not has DelayDisable state=hit"), 1)
      << log.Text();
}

}  // namespace
