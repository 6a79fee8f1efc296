// Shot resolution: one release's aim casts and hit steps (50 ray steps for a rifle, 10 capsule
// steps for a shotgun) against a field of 30 target colliders, in µs per shot. The release
// routine spans three frames, so each shot includes two frames of an otherwise empty run.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/App/Application.h"
#include "engine/Core/Log.h"
#include "engine/Platform/Clock.h"
#include "bench/BenchApp.h"
#include "game/GameRun.h"
#include "bench/BareBullet.h"
#include "../tests/game/shooting/FakeShotTarget.h"
#include "game/shooting/ShotResolver.h"

namespace {

using FieldTarget = shottest::FakeShotTarget<5>;
// 30 boxes, one target each: 5 pass-through ones on the line of fire, the rest around it.
struct Field {
  std::vector<std::unique_ptr<FieldTarget>> targets;
  std::unordered_map<engine::Collider*, FieldTarget*> byCollider;
  FieldTarget* foundTarget(std::int32_t, engine::Collider* c) {
    auto it = byCollider.find(c);
    return it == byCollider.end() ? nullptr : it->second;
  }
  FieldTarget* FindObject(std::int32_t, std::int32_t id) {
    return id >= 1 && id <= static_cast<int>(targets.size()) ? targets[id - 1].get() : nullptr;
  }
  // Every target lets the shot pass, so the aim cast runs with their colliders off.
  bool isInteractive(std::int32_t) const { return true; }
  void roundInteractiveCollision(std::int32_t, bool on) {
    for (auto& [collider, target] : byCollider) collider->SetEnabled(on);
  }
  void roundCollision(std::int32_t, bool) {}
};

// Where the range's boxes stand (centre, half size); the first 30 are the targets.
struct Placed {
  glm::vec3 at, half;
};
std::vector<Placed> RangeBoxes() {
  std::vector<Placed> boxes;
  for (int i = 0; i < 30; ++i) {
    const bool onLine = i < 5;
    boxes.push_back({onLine ? glm::vec3(0, 0, 15.0f + 8.0f * i)
                            : glm::vec3(-10.0f + 4.0f * (i % 6), -4.0f + 2.0f * (i % 5), 20.0f + 1.5f * i),
                     glm::vec3(0.5f)});
  }
  boxes.push_back({glm::vec3(0, 0, 100), glm::vec3(100, 100, 0.5f)});  // the wall
  return boxes;
}

struct ShotRange {
  bench::BenchApp app;  // with the game's run services: the shot reads GamePredata and the player
  Field field;
  PlayerInfo player;
  ShotResolver<Field> resolver;
  engine::GameObject* host = nullptr;
  struct Host : engine::Component {};

  ShotRange() : app(R"({"tags": ["target", "miss"]})", boltmere::GameRun::Parts()) {
    GamePredata::Instance().ShotgunRange = 0.05f;
    const std::vector<Placed> boxes = RangeBoxes();
    for (int i = 0; i < 30; ++i) {
      const glm::vec3 at = boxes[i].at;
      engine::GameObject* o = engine::GameObject::Create("Target");
      o->GetTransform()->SetPosition(at);
      o->SetTag("target");
      auto* box = o->AddComponent<engine::BoxCollider>();
      auto t = std::make_unique<FieldTarget>();
      t->id = i + 1;
      field.byCollider[box] = t.get();
      field.targets.push_back(std::move(t));
    }
    engine::GameObject* wall = engine::GameObject::Create("Wall");
    wall->GetTransform()->SetPosition({0, 0, 100});
    wall->SetTag("miss");
    wall->AddComponent<engine::BoxCollider>()->SetSize({200, 200, 1});
    engine::GameObject* eye = engine::GameObject::Create("Eye");
    eye->GetTransform()->SetPosition({0, 0, -1});
    resolver.eye = eye->GetTransform();
    resolver.targetMgr = &field;
    resolver.player = &player;
    host = engine::GameObject::Create("Host");
    host->AddComponent<Host>();
    engine::Application::RunFrame();
  }
  std::size_t Shoot(Global::WeaponType type) {
    host->GetComponent<Host>()->StartCoroutine(resolver.Fire(glm::vec3(0.0f), type, 100.0f, nullptr));
    engine::Application::RunFrame();
    engine::Application::RunFrame();
    return resolver.lastShot->listResults.size();
  }
};

void BM_ShotResolution(benchmark::State& state, Global::WeaponType type) {
  ShotRange range;
  std::size_t hits = 0;
  for (auto _ : state) hits = range.Shoot(type);
  state.counters["hits"] = static_cast<double>(hits);
}

void BM_RifleShot(benchmark::State& state) { BM_ShotResolution(state, Global::WeaponType::Riflt); }
void BM_ShotgunShot(benchmark::State& state) { BM_ShotResolution(state, Global::WeaponType::Shotgun); }
// The two frames each shot spans, without a shot: the floor of the figures above.
void BM_TwoEmptyFrames(benchmark::State& state) {
  ShotRange range;
  for (auto _ : state) {
    engine::Application::RunFrame();
    engine::Application::RunFrame();
  }
}

// The casts of one shotgun shot made on Bullet directly, in a bare collision world holding the
// same boxes: the two aim rays (targets left out, as the game turns their colliders off for
// them) and the ten capsule sweeps of the flight, each keeping every hit, with the shot's
// radius growing with the distance from the muzzle.
struct ShotgunFloor {
  bench::BareCollisionWorld world;
  ShotgunFloor() {
    const std::vector<Placed> boxes = RangeBoxes();
    for (std::size_t i = 0; i < boxes.size(); ++i)
      world.AddBox(boxes[i].at, boxes[i].half, i < 30 ? bench::BareCollisionWorld::kTargets
                                                      : bench::BareCollisionWorld::kOthers);
  }
  int Shoot(float range, float spread) {
    const glm::vec3 from(0.0f), forward(0, 0, 1);
    const int others = bench::BareCollisionWorld::kOthers;
    glm::vec3 end = from + forward * range, p;
    if (world.Ray(from, end, others, p)) end = p;
    if (world.Ray(from, from + forward * range, others, p)) end = p;
    int hits = 0;
    glm::vec3 prev = from;
    for (int i = 1; i <= 10; ++i) {
      const glm::vec3 curr = from + (end - from) * (static_cast<float>(i) / 10.0f);
      hits += world.CapsuleSweepAll(prev, curr, spread * glm::length(curr - from), curr - prev);
      prev = curr;
    }
    return hits;
  }
};

// The shotgun shot beside the two empty frames it spans and beside its floor, alternately in one
// run: `casts_ratio` is (shot - two empty frames) / floor, the shot's own casts over the same
// casts on Bullet.
void BM_ShotgunShotOverBullet(benchmark::State& state) {
  ShotRange range;
  ShotgunFloor floor;
  using Clock = std::chrono::steady_clock;
  double shotSeconds = 0, framesSeconds = 0, floorSeconds = 0;
  std::size_t hits = 0;
  int floorHits = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    hits = range.Shoot(Global::WeaponType::Shotgun);
    const auto t1 = Clock::now();
    engine::Application::RunFrame();
    engine::Application::RunFrame();
    const auto t2 = Clock::now();
    floorHits = floor.Shoot(ShotResolver<Field>::Range(Global::WeaponType::Shotgun),
                            GamePredata::Instance().ShotgunRange);
    const auto t3 = Clock::now();
    shotSeconds += std::chrono::duration<double>(t1 - t0).count();
    framesSeconds += std::chrono::duration<double>(t2 - t1).count();
    floorSeconds += std::chrono::duration<double>(t3 - t2).count();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["shot_us"] = shotSeconds * 1e6 / n;
  state.counters["frames_us"] = framesSeconds * 1e6 / n;
  state.counters["floor_us"] = floorSeconds * 1e6 / n;
  state.counters["casts_ratio"] = floorSeconds > 0 ? (shotSeconds - framesSeconds) / floorSeconds : 0;
  state.counters["hits"] = static_cast<double>(hits);
  state.counters["floor_hits"] = floorHits;
}

}  // namespace

BENCHMARK(BM_ShotgunShotOverBullet)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_RifleShot)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShotgunShot)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TwoEmptyFrames)->Unit(benchmark::kMicrosecond);
