// Frame overhead of the engine core: a frame with many idle components, and a frame with
// many routines waiting one frame each. Reported as ns per component (routine) per frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Platform/Application.h"
#include "engine/Platform/Clock.h"
#include "engine/Routine/Routine.h"

namespace fs = std::filesystem;

namespace {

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

// A started application on a throwaway content root.
struct BenchApp {
  fs::path root;
  BenchApp() {
    root = fs::temp_directory_path() / ("boltmere-bench-" + std::to_string(::getpid()));
    fs::create_directories(root / "content");
    std::ofstream(root / "content" / "settings.json") << "{}";
    engine::Log::SetSilent(true);
    engine::Clock::Set(0);
    engine::Application::Options o;
    o.contentRoot = (root / "content").string();
    o.dataPath = (root / "data").string();
    o.seed = 1;
    o.manualClock = true;
    engine::Application::Start(o);
  }
  ~BenchApp() {
    engine::Application::Shutdown();
    engine::Clock::UseSystem();
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

void BM_IdleComponents(benchmark::State& state) {
  BenchApp app;
  const auto n = state.range(0);
  for (std::int64_t i = 0; i < n; ++i) engine::GameObject::Create("idle")->AddComponent<Idle>();
  engine::Application::RunFrame();  // Start for all
  for (auto _ : state) engine::Application::RunFrame();
  state.counters["ns_per_component_frame"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(n),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_IdleComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_RunningRoutines(benchmark::State& state) {
  BenchApp app;
  const auto n = state.range(0);
  for (std::int64_t i = 0; i < n; ++i) {
    auto* l = engine::GameObject::Create("looper")->AddComponent<Looper>();
    l->StartCoroutine(l->Loop());
  }
  engine::Application::RunFrame();
  for (auto _ : state) engine::Application::RunFrame();
  state.counters["ns_per_routine_frame"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(n),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RunningRoutines)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
