// Shot resolution: one release's aim casts and hit steps (50 ray steps for a rifle, 10 capsule
// steps for a shotgun) against a field of 30 target colliders, in µs per shot. The release
// routine spans three frames, so each shot includes two frames of an otherwise empty run.
#include <benchmark/benchmark.h>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/App/Application.h"
#include "bench/BenchApp.h"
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

struct ShotRange {
  bench::BenchApp app;
  Field field;
  PlayerInfo player;
  ShotResolver<Field> resolver;
  engine::GameObject* host = nullptr;
  struct Host : engine::Component {};

  ShotRange() : app(R"({"tags": ["target", "miss"]})") {
    GamePredata::Instance().ShotgunRange = 0.05f;
    for (int i = 0; i < 30; ++i) {
      const bool onLine = i < 5;
      const glm::vec3 at = onLine ? glm::vec3(0, 0, 15.0f + 8.0f * i)
                                  : glm::vec3(-10.0f + 4.0f * (i % 6), -4.0f + 2.0f * (i % 5), 20.0f + 1.5f * i);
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

}  // namespace

BENCHMARK(BM_RifleShot)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShotgunShot)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TwoEmptyFrames)->Unit(benchmark::kMicrosecond);
