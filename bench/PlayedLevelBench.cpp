// The headless played level: the application's own run of `boltmere --levels 1 --seed 7` on a
// fresh data folder (start, splash, level entry, the autoplayer's match to its end), driven
// in this process through the application driver. Reported as frames per wall second of the
// whole run; the frame count is the driver's own "ran N frames" line.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "app/AppDriver.h"

namespace {

// The N of the driver's "boltmere: ran N frames" line; -1 when it is missing.
long long FramesRan(const std::string& out) {
  const std::string key = "boltmere: ran ";
  const auto at = out.find(key);
  return at == std::string::npos ? -1 : std::stoll(out.substr(at + key.size()));
}

void BM_PlayedLevel1(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path data = fs::temp_directory_path() / ("boltmere-bench-level-" + std::to_string(::getpid()));
  double seconds = 0;
  long long frames = 0;
  int exitCode = 0;
  for (auto _ : state) {
    std::error_code ec;
    fs::remove_all(data, ec);  // a fresh data folder each run, as a first start
    const std::string dataArg = data.string();
    const std::vector<const char*> argv = {"boltmere", "--levels", "1",     "--seed",      "7",     "--data",
                                           dataArg.c_str(), "--content", BOLTMERE_CONTENT_DIR, "--log-level", "error"};
    std::ostringstream out, err;
    const auto t0 = std::chrono::steady_clock::now();
    exitCode = boltmere::AppDriver::Main(static_cast<int>(argv.size()), argv.data(), out, err);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const long long n = FramesRan(out.str());
    if (exitCode != 0 || n < 0) {
      state.SkipWithError(("the level run failed (exit " + std::to_string(exitCode) + "): " + err.str()).c_str());
      break;
    }
    frames += n;
  }
  std::error_code ec;
  fs::remove_all(data, ec);
  const double runs = static_cast<double>(state.iterations());
  state.counters["frames"] = runs > 0 ? static_cast<double>(frames) / runs : 0;
  state.counters["fps"] = seconds > 0 ? static_cast<double>(frames) / seconds : 0;
}

}  // namespace

BENCHMARK(BM_PlayedLevel1)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
