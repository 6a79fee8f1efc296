// The whole level road headless: the application started as `boltmere --levels all --seed 7`
// starts it (fresh data folder), its frames run here with the autoplayer after each, as the
// application driver runs them. Reported: game seconds per wall second over the whole road
// (`speed`), resident memory after the first and the 30th level and its growth between them,
// the peak resident memory over those 30 levels (`peak_30_MB`), and the slowest battle frame
// (wall ms of one frame between a level's start of play and its settlement, and its level).
// Alone: `--benchmark_filter=BM_WholeRoad`.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include "app/AutoPlayer.h"
#include "bench/ShippedGame.h"
#include "engine/Core/Log.h"
#include "engine/Core/Time.h"
#include "engine/App/Application.h"
#include "engine/Scene/SceneManager.h"
#include "game/GameRun.h"

namespace {

// VmRSS or VmHWM of this process, in MB.
double ProcMB(const char* key) {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind(key, 0) == 0) return std::stod(line.substr(std::string(key).size())) / 1024.0;
  return 0.0;
}

void BM_WholeRoad(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path data = fs::temp_directory_path() / ("boltmere-bench-road-" + std::to_string(::getpid()));
  for (auto _ : state) {
    if (!bench::StartShippedGame(state, data)) break;
    std::ostringstream lines;
    boltmere::AutoPlayer player(lines, boltmere::AutoPlayer::kAllLevels);
    using Clock = std::chrono::steady_clock;
    const double game0 = engine::Time::GetUnscaledTimeAsDouble();
    const auto wall0 = Clock::now();
    double slowest = 0.0, rssFirst = 0.0, rss30 = 0.0, peak30 = 0.0;
    int slowestLevel = 0;
    std::size_t levels = 0;
    while (!engine::Application::IsQuitRequested()) {
      const auto t0 = Clock::now();
      engine::Application::RunFrame();
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
      player.AfterFrame();
      if (player.InBattle() && ms > slowest) {
        slowest = ms;
        slowestLevel = player.Level();
      }
      if (player.Records().size() != levels) {
        levels = player.Records().size();
        if (levels == 1) rssFirst = ProcMB("VmRSS:");
        if (levels == 30) {
          rss30 = ProcMB("VmRSS:");
          peak30 = ProcMB("VmHWM:");
        }
      }
    }
    const double wall = std::chrono::duration<double>(Clock::now() - wall0).count();
    const double game = engine::Time::GetUnscaledTimeAsDouble() - game0;
    engine::Application::SendQuit();
    engine::Application::Shutdown();
    if (!player.Finished()) {
      const std::string out = lines.str();
      state.SkipWithError(("the road stopped: " + out.substr(out.size() > 600 ? out.size() - 600 : 0)).c_str());
      break;
    }
    state.SetIterationTime(wall);
    state.counters["levels"] = static_cast<double>(levels);
    state.counters["game_s"] = game;
    state.counters["wall_s"] = wall;
    state.counters["speed"] = wall > 0 ? game / wall : 0;
    state.counters["rss_level1_MB"] = rssFirst;
    state.counters["rss_level30_MB"] = rss30;
    state.counters["growth_MB"] = rss30 - rssFirst;
    state.counters["peak_30_MB"] = peak30;
    state.counters["slowest_frame_ms"] = slowest;
    state.counters["slowest_frame_level"] = slowestLevel;
  }
  std::error_code ec;
  fs::remove_all(data, ec);
}

}  // namespace

BENCHMARK(BM_WholeRoad)->Iterations(1)->Unit(benchmark::kSecond)->UseManualTime();
