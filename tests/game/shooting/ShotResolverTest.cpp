/*
 * Fires shots at colliders in a small test world, with simple fakes for the target side, and
 * checks the destination, the hits and the timing. A Range places boxes, lists them as targets
 * with zone scores and starts the resolver's coroutine on a host object, noting the frame of each
 * hand-off. Each test steps the world once between placing its boxes and firing. The shot can be
 * read from the resolver's lastShot as soon as it is fired, but two more frames may pass before it
 * is resolved and becomes the player's curShoot. Wind and shotgun spread live in singletons, so
 * they outlast a Range.
 */
#include "game/shooting/ShotResolver.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Core/Routine.h"
#include "support/TestWorld.h"

namespace {

// The target side as the resolver sees it: ids, zone scores, stop flags, colliders by round 0.
struct FakeCtrl {
  // Keyed by collider address; a collider with no entry scores 0.
  std::map<engine::Collider*, int> scores;
  int GetScore(engine::Collider* c) const {
    auto it = scores.find(c);
    return it == scores.end() ? 0 : it->second;
  }
};
struct FakeTarget {
  std::int32_t id = 0;
  std::int32_t ID() const { return id; }
  std::unique_ptr<FakeCtrl> targetCtrl = std::make_unique<FakeCtrl>();
  TrackDis_Status distanceLimit = TrackDis_Status::None;
  TrackDis_Status distanceLimist() const { return distanceLimit; }
  // False lets the shot fly through. Such a target counts as interactive for FakeTargets, which
  // can then switch its colliders off and on.
  bool stops = true;
  bool fruit = false;
  std::vector<engine::Collider*> colliders;
  bool IsStopArrowMoving() const { return stops; }
};
struct FakeTargets {
  // Held by pointer so that the addresses handed out by Range::Target stay valid when the vector
  // grows.
  std::vector<std::unique_ptr<FakeTarget>> targets;
  // Only counted; the colliders stay as they are, so a test can tell that a shot asks for it once.
  int roundCollisionOff = 0;
  // Matches by collider identity and ignores the round. Null means the collider belongs to no
  // target, as with the wall.
  FakeTarget* foundTarget(std::int32_t, engine::Collider* c) {
    for (auto& t : targets)
      for (auto* tc : t->colliders)
        if (tc == c) return t.get();
    return nullptr;
  }
  FakeTarget* FindObject(std::int32_t, std::int32_t id) {
    for (auto& t : targets)
      if (t->id == id) return t.get();
    return nullptr;
  }
  bool isInteractive(std::int32_t) const {
    for (auto& t : targets)
      if (!t->stops) return true;
    return false;
  }
  // Leaves stopping targets alone, so a cast made while this is off lands on the first solid thing
  // behind the pass-through ones.
  void roundInteractiveCollision(std::int32_t, bool on) {
    for (auto& t : targets)
      if (!t->stops)
        for (auto* c : t->colliders) c->SetEnabled(on);
  }
  void roundCollision(std::int32_t, bool on) {
    if (!on) ++roundCollisionOff;
  }
};

testsupport::TestWorld::Config Settings() {
  testsupport::TestWorld::Config c;
  c.settingsJson = R"({"tags": ["target", "Target", "miss", "wood"], "layers": {"8": "Ground", "9": "Wall", "11": "Target"}})";
  return c;
}

// Fires from the origin along +z (the eye sits behind at z = -1) at speed 19.5.
struct Range {
  // Declared first, so it is built before and destroyed after the members that point into it.
  testsupport::TestWorld world{Settings()};
  FakeTargets targets;
  PlayerInfo player;
  ShotResolver<FakeTargets> resolver;
  engine::GameObject* host = nullptr;
  std::vector<std::shared_ptr<ShootData>> handed;
  std::vector<std::int64_t> handedFrame;

  Range() {
    engine::GameObject* eye = world.Create("Eye");
    eye->GetTransform()->SetPosition({0, 0, -1});
    resolver.eye = eye->GetTransform();
    resolver.targetMgr = &targets;
    resolver.player = &player;
    resolver.isFruit = [](const FakeTarget& t) { return t.fruit; };
    host = world.Create("Host");
    // The wind manager is shared by the whole process; without this reset, wind set by an earlier
    // test would bend these shots.
    WindManager::Instance().m_activatedWindForce = glm::vec3(0.0f);
  }
  engine::BoxCollider* Box(const char* name, glm::vec3 at, glm::vec3 size, const char* tag = "target",
                           int layer = 11) {
    engine::GameObject* o = world.Create(name);
    o->GetTransform()->SetPosition(at);
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    o->SetTag(tag);
    o->SetLayer(layer);
    return box;
  }
  // Each zone goes into both the collider list, which finds and toggles the target, and the score
  // map. The targets list keeps ownership.
  FakeTarget* Target(std::int32_t id, bool stops, std::vector<std::pair<engine::BoxCollider*, int>> zones) {
    auto t = std::make_unique<FakeTarget>();
    t->id = id;
    t->stops = stops;
    for (auto& [c, score] : zones) {
      t->colliders.push_back(c);
      t->targetCtrl->scores[c] = score;
    }
    targets.targets.push_back(std::move(t));
    return targets.targets.back().get();
  }
  // Centred half its depth behind z, so the near face lies exactly at z: 50.5 - 0.5 = 50.
  void Wall(float z = 50.0f) { Box("Wall", {0, 0, z + 0.5f}, {200, 200, 1}, "miss", 9); }
  // Starts the release in the current frame; returns the frame it started in.
  std::int64_t Fire(Global::WeaponType type = Global::WeaponType::Riflt) {
    // An empty component to run the coroutine on; later shots from the same Range reuse it.
    struct Relay : engine::Component {};
    auto* relay = host->GetComponent<Relay>() ? host->GetComponent<Relay>() : host->AddComponent<Relay>();
    // Read before the coroutine starts, because its first part, and possibly the hand-off, runs
    // inside StartCoroutine.
    const std::int64_t frame = engine::Time::GetFrameCount();
    ShotResolver<FakeTargets>::PostFire post([this](std::shared_ptr<ShootData> d) {
      handed.push_back(d);
      handedFrame.push_back(engine::Time::GetFrameCount());
    });
    relay->StartCoroutine(resolver.Fire(glm::vec3(0.0f), type, 19.5f, post));
    return frame;
  }
};

}  // namespace

TEST(ShotResolver, PenetrableThenStoppingTargetGivesTwoOrderedHitsOverThreeFrames) {
  Range r;
  FakeTarget* glass = r.Target(1, false, {{r.Box("Glass", {0, 0, 10}, {1, 1, 1}), 3}});
  r.Target(2, true, {{r.Box("Post", {0, 0, 20}, {1, 1, 1}), 7}});
  glass->distanceLimit = TrackDis_Status::Short_1;
  r.world.Step();
  const std::int64_t f0 = r.Fire();
  // The pass-through target was off for the aim cast only: the destination is the post's face.
  ASSERT_TRUE(r.resolver.lastShot);
  EXPECT_TRUE(glass->colliders[0]->GetEnabled());
  ShootData& d = *r.resolver.lastShot;
  // The post's near face is at 20 - 0.5 = 19.5, which at speed 19.5 makes the flight last exactly
  // one second.
  EXPECT_NEAR(d.fireDirectDestPos.z, 19.5f, 1e-3f);
  EXPECT_NEAR(d.totalTime, 1.0f, 1e-4f);
  EXPECT_EQ(d.controlPos, (d.fireDirectDestPos + glm::vec3(0.0f)) / 2.0f);  // interactive: no lift
  // Handed off a third of the way through, in the release frame; resolved two frames later.
  ASSERT_EQ(r.handedFrame.size(), 1u);
  EXPECT_EQ(r.handedFrame[0], f0);
  // The shot has been handed off but not yet resolved, so the player has no current shot.
  EXPECT_FALSE(r.player.curShoot());
  r.world.Step(2);
  ASSERT_EQ(r.player.curShoot(), r.resolver.lastShot);
  EXPECT_EQ(r.handed.size(), 1u);
  EXPECT_EQ(r.targets.roundCollisionOff, 1);

  ASSERT_EQ(d.listResults.size(), 2u);
  EXPECT_EQ(d.listResults[0]->id, 1);
  EXPECT_EQ(d.listResults[0]->hitScore, 3);
  EXPECT_EQ(d.listResults[1]->id, 2);
  EXPECT_EQ(d.listResults[1]->hitScore, 7);
  EXPECT_TRUE(d.containPenetrative);
  EXPECT_TRUE(d.containUnPenetrative);
  // The glass carried Short_1, but the post was hit after it and its None replaces that.
  EXPECT_EQ(d.shortDis, TrackDis_Status::None);  // of the last target hit
  // A hit at distance s inside a regular step comes at s / speed.
  EXPECT_NEAR(d.listResults[0]->hitTime, 9.5f / 19.5f, 1e-4f);
  // The post is met in the last step, stretched 1.01 past the destination: tPrev + share × dt.
  const float prevZ = 19.5f * 49.0f / 50.0f, L = 19.5f - prevZ + 1.01f;
  // With prevZ = 19.11 and L = 1.40 the share is 0.39 / 1.40 = 0.279, so the hit comes at about
  // 0.9856 s, slightly before the total time of 1 s.
  EXPECT_NEAR(d.listResults[1]->hitTime, 0.98f + (19.5f - prevZ) / L * 0.02f, 1e-4f);
  EXPECT_EQ(d.hitTime, d.listResults[1]->hitTime);
  EXPECT_EQ(d.listResults[1]->hitNormal, glm::vec3(0, 0, 1));
  // Measured from the box centre: 19.5 - 20 = -0.5.
  EXPECT_NEAR(d.listResults[1]->hitRelPos.z, -0.5f, 1e-3f);
  EXPECT_EQ(d.collider.Get(), d.listResults[1]->hitCollider.Get());
}

// With the wall at 50, each of the 50 steps covers one unit. The near faces, at 9.6 and 9.8, both
// fall in the step from 9 to 10, so distance has to decide which zone scores.
TEST(ShotResolver, OneResultPerTargetWithTheNearestZonesScore) {
  Range r;
  r.Wall();
  r.Target(4, false, {{r.Box("Inner", {0, 0, 9.7f}, {1, 1, 0.2f}), 10}, {r.Box("Outer", {0, 0, 9.95f}, {1, 1, 0.3f}), 8}});
  r.world.Step();
  r.Fire();
  r.world.Step(2);
  auto shot = r.player.curShoot();
  ASSERT_TRUE(shot);
  ASSERT_EQ(shot->listResults.size(), 1u);
  EXPECT_EQ(shot->listResults[0]->hitScore, 10);
  EXPECT_FALSE(shot->containUnPenetrative);
  EXPECT_EQ(shot->hitTime, shot->totalTime);  // nothing stopped it
  EXPECT_EQ(shot->targetMat, ShootData::EnvMaterials::miss);
  EXPECT_EQ(shot->targetType, ShootData::HitObjectType::Wall);
}

// The box starts at z = 0.1, inside the first one-unit step. Being a trigger, it leaves the
// destination at the wall, which keeps the steps that long.
TEST(ShotResolver, StopInStepZeroHandsOffInTheReleaseFrame) {
  Range r;
  r.Wall();
  // A trigger: the aim cast ignores triggers, the steps see them (global rule).
  engine::BoxCollider* near = r.Box("Near", {0, 0, 0.2f}, {1, 1, 0.2f});
  near->SetIsTrigger(true);
  r.Target(5, true, {{near, 2}});
  r.world.Step();
  const std::int64_t f0 = r.Fire();
  // No world step has run since Fire, so a stop in the first step skips the waits between frames.
  ASSERT_EQ(r.handedFrame.size(), 1u);
  EXPECT_EQ(r.handedFrame[0], f0);
  ASSERT_EQ(r.player.curShoot(), r.resolver.lastShot);  // recorded before any frame wait
  ASSERT_EQ(r.resolver.lastShot->listResults.size(), 1u);
  // The hit comes at 0.1 / 19.5, about 0.005 s; one step lasts about 0.051 s.
  EXPECT_LT(r.resolver.lastShot->hitTime, r.resolver.lastShot->totalTime / 50.0f);
}

TEST(ShotResolver, NoHitKeepsTotalTimeAndFruitIsMarked) {
  Range r;
  r.Wall();
  FakeTarget* side = r.Target(6, false, {{r.Box("Side", {5, 0, 10}, {1, 1, 1}), 1}});
  side->fruit = true;
  r.world.Step();
  r.Fire();
  r.world.Step(2);
  auto shot = r.player.curShoot();
  ASSERT_TRUE(shot);
  EXPECT_TRUE(shot->listResults.empty());
  EXPECT_FALSE(shot->getHited());
  EXPECT_EQ(shot->hitTime, shot->totalTime);
  // The round does hold a fruit target, but only a hit on it marks the shot.
  EXPECT_FALSE(shot->isFriutHitted());
  EXPECT_FALSE(shot->getFinalHitTarget());
  // A wide enough spread catches the side target, and the shot is a fruit hit.
  GamePredata::Instance().ShotgunRange = 0.5f;
  r.handed.clear();
  // At z = 10 the spread reaches 0.5 × 10 = 5, past the box's near edge at x = 4.5.
  r.Fire(Global::WeaponType::Shotgun);
  r.world.Step(2);
  ASSERT_EQ(r.resolver.lastShot->listResults.size(), 1u);
  EXPECT_TRUE(r.resolver.lastShot->isFriutHitted());
}

TEST(ShotResolver, ShotgunSpreadGrowsWithDistance) {
  Range r;
  r.Wall();
  GamePredata::Instance().ShotgunRange = 0.2f;  // radius 0.2 × distance from the muzzle
  // Both boxes begin at x = 1.1. The spread is at most 0.5 at the near one, which ends at z = 2.5,
  // but about 2 at the far one. Neither stops shots, so the near box could not shield the other.
  r.Target(7, false, {{r.Box("NearSide", {1.6f, 0, 2}, {1, 1, 1}), 1}});
  r.Target(8, false, {{r.Box("FarSide", {1.6f, 0, 10}, {1, 1, 1}), 1}});
  r.world.Step();
  r.Fire(Global::WeaponType::Shotgun);
  r.world.Step(2);
  auto shot = r.resolver.lastShot;
  ASSERT_EQ(shot->listResults.size(), 1u);
  EXPECT_EQ(shot->listResults[0]->id, 8);
  // A rifle's ray finds neither.
  r.Fire(Global::WeaponType::Riflt);
  r.world.Step(2);
  EXPECT_TRUE(r.resolver.lastShot->listResults.empty());
}

TEST(ShotResolver, AimRaysWithAndWithoutWind) {
  Range r;
  r.Wall();
  r.world.Step();
  auto calm = r.resolver.roughlyGetTarget(glm::vec3(0.0f), {0, 0, 1}, Global::WeaponType::Riflt);
  EXPECT_TRUE(calm.hited);
  EXPECT_EQ(calm.result_nowind, calm.result_wind);
  EXPECT_EQ(calm.tag, "miss");
  WindManager::Instance().m_activatedWindForce = glm::vec3(0.1f, 0.0f, 0.0f);
  auto windy = r.resolver.roughlyGetTarget(glm::vec3(0.0f), {0, 0, 1}, Global::WeaponType::Riflt);
  EXPECT_NEAR(windy.result_nowind.x, 0.0f, 1e-4f);
  // The wind is added to the unit direction, so the drift grows with distance: 0.1 × 50 = 5 at the
  // wall.
  EXPECT_NEAR(windy.result_wind.x, 5.0f, 1e-3f);
  EXPECT_NEAR(windy.result_wind.z, 50.0f, 1e-3f);

  // Nothing in range: the destination is the end of the range, never the origin.
  Range empty;
  empty.world.Step();
  // The direction has length 2, yet the end point is 1000 away: it is normalized before the range
  // is applied.
  auto miss = empty.resolver.roughlyGetTarget(glm::vec3(0.0f), {0, 0, 2}, Global::WeaponType::Shotgun);
  EXPECT_FALSE(miss.hited);
  EXPECT_EQ(miss.result_wind, glm::vec3(0, 0, 1000));
  // A flight speed of zero never divides: the shot takes no flight time.
  empty.Box("Post", {0, 0, 20}, {1, 1, 1});
  empty.world.Step();
  struct Relay : engine::Component {};
  auto* relay = empty.host->AddComponent<Relay>();
  // The hand-off callback may be null.
  relay->StartCoroutine(empty.resolver.Fire(glm::vec3(0.0f), Global::WeaponType::Riflt, 0.0f, nullptr));
  ASSERT_TRUE(empty.resolver.lastShot);
  empty.world.Step(2);
  EXPECT_EQ(empty.resolver.lastShot->totalTime, 0.0f);
  // Even with no flight time the shot is resolved and recorded.
  EXPECT_EQ(empty.player.curShoot(), empty.resolver.lastShot);
}
