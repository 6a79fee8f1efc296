// Physics cost: one fixed step of a scene with 200 resting and 20 moving bodies, and one
// capsule sweep (collect-all) against 30 colliders. Reported per step and per sweep, and the
// step as a ratio to its floor: Bullet's own dynamics world stepping the same bodies.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <memory>
#include <vector>

#include "bench/BareBullet.h"
#include "engine/Physics/PhysicsWorld.h"

namespace {

using namespace engine;

PhysicsShape Box(glm::vec3 half) {
  PhysicsShape s;
  s.kind = PhysicsShapeKind::Box;
  s.halfExtents = half;
  return s;
}

PhysicsBodyId AddBox(PhysicsWorld& w, glm::vec3 at) {
  const auto body = w.CreateBody(PhysicsPose{at, glm::quat(1, 0, 0, 0)}, PhysicsBodySettings{}, nullptr);
  PhysicsColliderDesc d;
  d.shape = Box(glm::vec3(0.25f));
  d.body = body;
  w.CreateCollider(d);
  return body;
}

// A floor and 200 boxes in a 20 x 10 grid, two layers high, left to settle and sleep; then
// `movingCount` bodies kept moving: they bounce around above the resting ones and never sleep.
struct SettledWorld {
  PhysicsWorld w;
  std::vector<PhysicsBodyId> moving;  // ids 201-220
  int frame = 0;
  explicit SettledWorld(int movingCount) {
    PhysicsColliderDesc floor;
    floor.shape = Box(glm::vec3(50, 0.5f, 50));
    floor.pose.position = glm::vec3(0, -0.5f, 0);
    w.CreateCollider(floor);
    for (int i = 0; i < 200; ++i) {
      const int x = i % 20, z = (i / 20) % 5, y = i / 100;
      AddBox(w, glm::vec3(-10.0f + x * 1.0f, 0.25f + y * 0.5f, -10.0f + z * 1.0f));
    }
    for (int i = 0; i < 300; ++i) w.Step(0.02f);
    for (int i = 0; i < movingCount; ++i) moving.push_back(AddBox(w, glm::vec3(-10.0f + i, 3.0f, 5.0f)));
  }
  void Step() {
    if (frame++ % 25 == 0) {
      for (auto b : moving) {
        w.WakeUp(b);
        w.SetVelocity(b, glm::vec3(0.5f, 6.0f, 0.0f));
      }
    }
    w.Step(0.02f);
  }
};

void BM_PhysicsStep200Resting20Moving(benchmark::State& state) {
  SettledWorld s(static_cast<int>(state.range(0)));
  for (auto _ : state) s.Step();
  int sleeping = 0;
  for (PhysicsBodyId b = 1; b <= 200; ++b) sleeping += s.w.IsSleeping(b) ? 1 : 0;
  state.counters["resting_asleep"] = sleeping;
}
BENCHMARK(BM_PhysicsStep200Resting20Moving)->Arg(0)->Arg(20)->Unit(benchmark::kMicrosecond);

// The floor: the same floor and boxes (one box in a compound per body, the same mass, inertia,
// friction and sleep thresholds) in a bare btDiscreteDynamicsWorld.
class BareWorld {
 public:
  BareWorld() {
    world_.setGravity(btVector3(0, -9.81f, 0));
    world_.setForceUpdateAllAabbs(false);
    // A static body, as Bullet sets one up: mass 0, so it sleeps and never wakes a pair.
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, Shape(btVector3(50, 0.5f, 50)));
    info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0));
    info.m_friction = 0.6f;
    statics_.push_back(std::make_unique<btRigidBody>(info));
    world_.addRigidBody(statics_.back().get());
  }
  ~BareWorld() {
    for (auto& b : bodies_) world_.removeRigidBody(b.get());
    for (auto& o : statics_) world_.removeRigidBody(o.get());
  }
  btRigidBody* Add(glm::vec3 at) {
    auto* compound = new btCompoundShape(true, 4);
    compound->addChildShape(btTransform::getIdentity(), Shape(btVector3(0.25f, 0.25f, 0.25f)));
    compounds_.emplace_back(compound);
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, compound, btVector3(0.1f, 0.1f, 0.1f));
    info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z));
    info.m_friction = 0.6f;
    info.m_linearSleepingThreshold = 0.2f;
    info.m_angularSleepingThreshold = 0.25f;
    bodies_.push_back(std::make_unique<btRigidBody>(info));
    world_.addRigidBody(bodies_.back().get());
    return bodies_.back().get();
  }
  void Step(float dt) { world_.stepSimulation(dt, 0, dt); }
  int Sleeping(std::size_t firstN) const {
    int n = 0;
    for (std::size_t i = 0; i < firstN && i < bodies_.size(); ++i) n += bodies_[i]->isActive() ? 0 : 1;
    return n;
  }

 private:
  btCollisionShape* Shape(btVector3 half) {
    shapes_.push_back(std::make_unique<btBoxShape>(half));
    return shapes_.back().get();
  }
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_{&config_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btCompoundShape>> compounds_;
  std::vector<std::unique_ptr<btRigidBody>> statics_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
};

// The floor world, set up as the benchmarks set up theirs: 200 settled boxes, then 20 kicked
// upwards every 25 steps.
struct FloorScene {
  BareWorld world;
  std::vector<btRigidBody*> moving;
  int frame = 0;
  FloorScene() {
    for (int i = 0; i < 200; ++i) {
      const int x = i % 20, z = (i / 20) % 5, y = i / 100;
      world.Add(glm::vec3(-10.0f + x * 1.0f, 0.25f + y * 0.5f, -10.0f + z * 1.0f));
    }
    for (int i = 0; i < 300; ++i) world.Step(0.02f);
    for (int i = 0; i < 20; ++i) moving.push_back(world.Add(glm::vec3(-10.0f + i, 3.0f, 5.0f)));
  }
  void Step() {
    if (frame++ % 25 == 0) {
      for (auto* b : moving) {
        b->activate(true);
        b->setLinearVelocity(btVector3(0.5f, 6.0f, 0.0f));
      }
    }
    world.Step(0.02f);
  }
};

// One engine step and one floor step, alternately; the ratio of their sums.
template <class EngineStep>
void StepOverFloor(benchmark::State& state, EngineStep&& engineStep) {
  FloorScene floor;
  using Clock = std::chrono::steady_clock;
  double engineSeconds = 0, floorSeconds = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    engineStep();
    const auto t1 = Clock::now();
    floor.Step();
    const auto t2 = Clock::now();
    engineSeconds += std::chrono::duration<double>(t1 - t0).count();
    floorSeconds += std::chrono::duration<double>(t2 - t1).count();
  }
  const double perStep = 1e6 / static_cast<double>(state.iterations());
  state.counters["engine_us"] = engineSeconds * perStep;
  state.counters["floor_us"] = floorSeconds * perStep;
  state.counters["ratio"] = floorSeconds > 0 ? engineSeconds / floorSeconds : 0;
  state.counters["floor_resting_asleep"] = floor.world.Sleeping(200);
}

void BM_PhysicsStepOverBareWorld(benchmark::State& state) {
  SettledWorld s(20);
  StepOverFloor(state, [&] { s.Step(); });
}
BENCHMARK(BM_PhysicsStepOverBareWorld)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_CapsuleSweepAgainst30Colliders(benchmark::State& state) {
  PhysicsWorld w;
  for (int i = 0; i < 30; ++i) {
    PhysicsColliderDesc d;
    d.shape = Box(glm::vec3(0.5f, 1.0f, 0.5f));
    d.pose.position = glm::vec3(-7.5f + (i % 6) * 3.0f, 1.0f, 10.0f + (i / 6) * 4.0f);
    w.CreateCollider(d);
  }
  std::size_t hits = 0;
  int i = 0;
  for (auto _ : state) {
    // 50 different sweeps from the shooter's side into the field, cycled.
    const float x = -8.0f + 0.32f * static_cast<float>(i++ % 50);
    const auto h = w.CapsuleCastAll(glm::vec3(x, 0.5f, 0.0f), glm::vec3(x, 1.5f, 0.0f), 0.6f,
                                    glm::vec3(0, 0, 1), 40.0f, ~0, true);
    hits += h.size();
    benchmark::DoNotOptimize(h.data());
  }
  state.counters["hits_per_sweep"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CapsuleSweepAgainst30Colliders)->Unit(benchmark::kMicrosecond);

// The same sweeps against their floor, alternately: Bullet's convexSweepTest of the same capsule
// over the same 30 boxes in a bare collision world, every hit kept.
void BM_CapsuleSweepOverConvexSweepTest(benchmark::State& state) {
  PhysicsWorld w;
  bench::BareCollisionWorld floor;
  for (int i = 0; i < 30; ++i) {
    PhysicsColliderDesc d;
    d.shape = Box(glm::vec3(0.5f, 1.0f, 0.5f));
    d.pose.position = glm::vec3(-7.5f + (i % 6) * 3.0f, 1.0f, 10.0f + (i / 6) * 4.0f);
    w.CreateCollider(d);
    floor.AddBox(d.pose.position, d.shape.halfExtents);
  }
  using Clock = std::chrono::steady_clock;
  double engineSeconds = 0, floorSeconds = 0;
  std::size_t hits = 0, floorHits = 0;
  int i = 0;
  for (auto _ : state) {
    const float x = -8.0f + 0.32f * static_cast<float>(i++ % 50);
    const auto t0 = Clock::now();
    const auto h = w.CapsuleCastAll(glm::vec3(x, 0.5f, 0.0f), glm::vec3(x, 1.5f, 0.0f), 0.6f,
                                    glm::vec3(0, 0, 1), 40.0f, ~0, true);
    const auto t1 = Clock::now();
    floorHits += floor.CapsuleSweepAll(glm::vec3(x, 0.5f, 0.0f), glm::vec3(x, 1.5f, 0.0f), 0.6f,
                                       glm::vec3(0, 0, 40.0f));
    const auto t2 = Clock::now();
    hits += h.size();
    benchmark::DoNotOptimize(h.data());
    engineSeconds += std::chrono::duration<double>(t1 - t0).count();
    floorSeconds += std::chrono::duration<double>(t2 - t1).count();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["engine_us"] = engineSeconds * 1e6 / n;
  state.counters["floor_us"] = floorSeconds * 1e6 / n;
  state.counters["ratio"] = floorSeconds > 0 ? engineSeconds / floorSeconds : 0;
  state.counters["hits_per_sweep"] = static_cast<double>(hits) / n;
  state.counters["floor_hits_per_sweep"] = static_cast<double>(floorHits) / n;
}
BENCHMARK(BM_CapsuleSweepOverConvexSweepTest)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace

// The same two measurements through scene objects and components, so the transform sync,
// pose write-back and contact delivery of the engine are in the figure.
#include <filesystem>
#include <fstream>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/PhysicsSystem.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/App/Application.h"

namespace {

// A started headless application on a throw-away content root.
class BenchApp {
 public:
  BenchApp() {
    root_ = std::filesystem::temp_directory_path() / "boltmere-physics-bench";
    std::filesystem::create_directories(root_ / "content");
    std::ofstream(root_ / "content" / "settings.json") << "{}";
    engine::Application::Options o;
    o.contentRoot = (root_ / "content").string();
    o.dataPath = (root_ / "data").string();
    o.seed = 1;
    engine::Application::Start(o);
  }
  ~BenchApp() {
    engine::Application::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

 private:
  std::filesystem::path root_;
};

engine::GameObject* SceneBox(glm::vec3 at, glm::vec3 size, bool body) {
  engine::GameObject* go = engine::GameObject::Create("Box");
  go->GetTransform()->SetPosition(at);
  if (body) go->AddComponent<engine::Rigidbody>();
  go->AddComponent<engine::BoxCollider>()->SetSize(size);
  return go;
}

// The settled world of the plain benchmark, as scene objects (a started application must be
// running).
struct SettledScene {
  std::vector<engine::Rigidbody*> moving;
  int frame = 0;
  SettledScene() {
    SceneBox(glm::vec3(0, -0.5f, 0), glm::vec3(100, 1, 100), false);
    for (int i = 0; i < 200; ++i) {
      const int x = i % 20, z = (i / 20) % 5, y = i / 100;
      SceneBox(glm::vec3(-10.0f + x, 0.25f + y * 0.5f, -10.0f + z), glm::vec3(0.5f), true);
    }
    for (int i = 0; i < 300; ++i) engine::PhysicsSystem::Get().Step(0.02f);
    for (int i = 0; i < 20; ++i)
      moving.push_back(SceneBox(glm::vec3(-10.0f + i, 3.0f, 5.0f), glm::vec3(0.5f), true)
                           ->GetComponent<engine::Rigidbody>());
  }
  void Step() {
    if (frame++ % 25 == 0)
      for (auto* rb : moving) rb->SetVelocity(glm::vec3(0.5f, 6.0f, 0.0f));
    engine::PhysicsSystem::Get().Step(0.02f);
  }
};

void BM_SceneStep200Resting20Moving(benchmark::State& state) {
  BenchApp app;
  SettledScene s;
  for (auto _ : state) s.Step();
}
BENCHMARK(BM_SceneStep200Resting20Moving)->Unit(benchmark::kMicrosecond);

void BM_SceneStepOverBareWorld(benchmark::State& state) {
  BenchApp app;
  SettledScene s;
  StepOverFloor(state, [&] { s.Step(); });
}
BENCHMARK(BM_SceneStepOverBareWorld)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_SceneCapsuleCastAllAgainst30Colliders(benchmark::State& state) {
  BenchApp app;
  for (int i = 0; i < 30; ++i)
    SceneBox(glm::vec3(-7.5f + (i % 6) * 3.0f, 1.0f, 10.0f + (i / 6) * 4.0f), glm::vec3(1, 2, 1), false);
  int i = 0;
  for (auto _ : state) {
    const float x = -8.0f + 0.32f * static_cast<float>(i++ % 50);
    auto hits = engine::Physics::CapsuleCastAll(glm::vec3(x, 0.5f, 0.0f), glm::vec3(x, 1.5f, 0.0f), 0.6f,
                                                glm::vec3(0, 0, 1), 40.0f);
    benchmark::DoNotOptimize(hits.data());
  }
}
BENCHMARK(BM_SceneCapsuleCastAllAgainst30Colliders)->Unit(benchmark::kMicrosecond);

}  // namespace
