// Frame overhead of the engine core: a frame with many idle components, and a frame with
// many routines waiting one frame each. Reported as ns per component (routine) per frame,
// and as a ratio to the floor: a plain loop calling a virtual Update on as many objects.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/App/Application.h"
#include "engine/Platform/Clock.h"
#include "engine/Core/Routine.h"
#include "bench/BenchApp.h"

namespace fs = std::filesystem;

namespace {

using bench::BenchApp;

struct Idle : engine::Component {};

struct Looper : engine::Component {
  std::int64_t steps = 0;
  engine::Routine Loop() {
    for (;;) {
      ++steps;
      co_await engine::NextFrame{};
    }
  }
};


// n objects of one idle component each, started.
void AddIdle(std::int64_t n) {
  for (std::int64_t i = 0; i < n; ++i) engine::GameObject::Create("idle")->AddComponent<Idle>();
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

void BM_IdleComponents(benchmark::State& state) {
  BenchApp app;
  const auto n = state.range(0);
  AddIdle(n);
  for (auto _ : state) engine::Application::RunFrame();
  state.counters["ns_per_component_frame"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(n),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_IdleComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_RunningRoutines(benchmark::State& state) {
  BenchApp app;
  const auto n = state.range(0);
  StartLoopers(n);
  for (auto _ : state) engine::Application::RunFrame();
  state.counters["ns_per_routine_frame"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(n),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RunningRoutines)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The floor: one virtual call per object, the objects allocated one by one as components are.
struct Ticking {
  virtual ~Ticking() = default;
  virtual void Update() = 0;
};
struct Ticker : Ticking {
  std::int64_t ticks = 0;
  void Update() override { ++ticks; }
};

struct VirtualLoop {
  std::vector<std::unique_ptr<Ticking>> objects;
  explicit VirtualLoop(std::int64_t n) {
    for (std::int64_t i = 0; i < n; ++i) objects.push_back(std::make_unique<Ticker>());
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

void BM_IdleComponentsOverVirtualLoop(benchmark::State& state) {
  BenchApp app;
  const auto n = state.range(0);
  AddIdle(n);
  FrameOverFloor(state, n);
}
BENCHMARK(BM_IdleComponentsOverVirtualLoop)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_RunningRoutinesOverVirtualLoop(benchmark::State& state) {
  BenchApp app;
  const auto n = state.range(0);
  StartLoopers(n);
  FrameOverFloor(state, n);
}
BENCHMARK(BM_RunningRoutinesOverVirtualLoop)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
