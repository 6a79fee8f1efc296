// Frame overhead of the engine core. Each figure is an engine frame against the floor, a
// plain loop calling a virtual Update on as many objects through another translation unit
// (bench/FrameFloor.cpp), both timed alternately in one run:
// - components with an Update: the frame's walk of the components it calls each frame;
// - routines waiting one frame each: the scheduler's resumes.
// Idle components (no Update, no routine) are never visited by a frame; the frame with
// 10000 of them is printed as the frame's own fixed cost (its time per iteration), not per
// component.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "bench/BenchApp.h"
#include "bench/FrameFloor.h"
#include "engine/App/Application.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Routine.h"

namespace {

using bench::BenchApp;

struct Idle : engine::Component {};

struct Ticking : engine::Component {
  std::int64_t ticks = 0;
  void Update() override { ++ticks; }
};

struct Looper : engine::Component {
  std::int64_t steps = 0;
  engine::Routine Loop() {
    for (;;) {
      ++steps;
      co_await engine::NextFrame{};
    }
  }
};

// n objects of one component T each, started.
template <class T>
void AddObjects(std::int64_t n) {
  for (std::int64_t i = 0; i < n; ++i) engine::GameObject::Create("object")->AddComponent<T>();
  engine::Application::RunFrame();  // Start for all
}

// n objects each running one routine that waits a frame per step.
void StartLoopers(std::int64_t n) {
  for (std::int64_t i = 0; i < n; ++i) {
    auto* l = engine::GameObject::Create("looper")->AddComponent<Looper>();
    l->StartCoroutine(l->Loop());
  }
  engine::Application::RunFrame();
}

// The fixed cost of a frame, in the time column: 10000 idle components, which no part of the
// frame visits.
void BM_FrameWithIdleComponents(benchmark::State& state) {
  BenchApp app;
  AddObjects<Idle>(state.range(0));
  for (auto _ : state) engine::Application::RunFrame();
  state.counters["idle_components"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_FrameWithIdleComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

struct VirtualLoop {
  std::vector<std::unique_ptr<bench::Ticking>> objects;
  explicit VirtualLoop(std::int64_t n) {
    for (std::int64_t i = 0; i < n; ++i) objects.push_back(bench::MakeTicker());
  }
  void Run() {
    for (auto& o : objects) o->Update();
    benchmark::ClobberMemory();
  }
};

// One engine frame and one pass of the floor loop, alternately; the ratio of their sums.
void FrameOverFloor(benchmark::State& state, std::int64_t n) {
  VirtualLoop floor(n);
  using Clock = std::chrono::steady_clock;
  double engineSeconds = 0, floorSeconds = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    engine::Application::RunFrame();
    const auto t1 = Clock::now();
    floor.Run();
    const auto t2 = Clock::now();
    engineSeconds += std::chrono::duration<double>(t1 - t0).count();
    floorSeconds += std::chrono::duration<double>(t2 - t1).count();
  }
  const double perItem = 1e9 / (static_cast<double>(state.iterations()) * static_cast<double>(n));
  state.counters["engine_ns"] = engineSeconds * perItem;
  state.counters["floor_ns"] = floorSeconds * perItem;
  state.counters["ratio"] = floorSeconds > 0 ? engineSeconds / floorSeconds : 0;
}

void BM_UpdatingComponentsOverVirtualLoop(benchmark::State& state) {
  BenchApp app;
  const auto n = state.range(0);
  AddObjects<Ticking>(n);
  FrameOverFloor(state, n);
}
BENCHMARK(BM_UpdatingComponentsOverVirtualLoop)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_RunningRoutinesOverVirtualLoop(benchmark::State& state) {
  BenchApp app;
  const auto n = state.range(0);
  StartLoopers(n);
  FrameOverFloor(state, n);
}
BENCHMARK(BM_RunningRoutinesOverVirtualLoop)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
