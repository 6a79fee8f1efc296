// A player's first start against its floor: the install of the shipped "ReadWritePath.zip"
// (copy into the data folder, unpack, through CopyOnInstall) and the table read after it
// (DataManager), against `unzip -q` of the same zip into an empty folder. Each iteration runs
// both on fresh folders; the figure is first start time / unzip time. And the process start,
// `boltmere --frames 1`, against an empty main with the same libraries. Each on disk and on
// tmpfs.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/App/Application.h"
#include "engine/Platform/Clock.h"
#include "game/GameRun.h"
#include "game/data/DataCore.h"
#include "game/data/DataManager.h"
#include "game/loading/CopyOnInstall.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct InstallHost : engine::Component {};

// On disk (the temporary folder) or in memory (tmpfs, where what is left is the CPU).
fs::path BenchRoot(bool memory) {
  return (memory ? fs::path("/dev/shm") : fs::temp_directory_path()) /
         ("boltmere-startup-bench-" + std::to_string(::getpid()));
}

const fs::path kPackage = fs::path(BOLTMERE_CONTENT_DIR) / KT::Data::CopyOnInstall::PACKAGE;

// One first start on an empty data folder, timed from the install's start to the tables
// read; false when any step fails.
bool FirstStart(const fs::path& data, double& seconds) {
  engine::Clock::Set(0);
  engine::Application::Options o;
  o.contentRoot = BOLTMERE_CONTENT_DIR;
  o.dataPath = data.string();
  o.seed = 1;
  o.manualClock = true;
  o.parts = boltmere::GameRun::Parts();
  if (!engine::Application::Start(o)) return false;
  bool ok = false;
  {
    KT::Data::DataCore core{std::vector<KT::Data::DataCore::ModelType>{}};
    auto* host = engine::GameObject::Create("Host")->AddComponent<InstallHost>();
    int ended = 0;  // 1 finished, -1 failed
    const auto t0 = Clock::now();
    KT::Data::CopyOnInstall install;
    install.ApplicationOn(
        host, core, [] {}, [&] { ended = 1; }, [&] { ended = -1; }, [&] { ended = -1; });
    for (int frame = 0; frame < 100 && ended == 0; ++frame) engine::Application::RunFrame();
    bool tables = false;
    if (ended == 1) {
      auto load = DataManager::Instance().StartTableLoad([&] { tables = true; });
      while (!load->Done()) load->Step();
    }
    seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    ok = tables && DataManager::Instance().csvData != nullptr;
  }
  engine::Application::Shutdown();
  engine::Clock::UseSystem();
  return ok;
}

bool Unzip(const fs::path& folder, double& seconds) {
  const std::string cmd = "unzip -q '" + kPackage.string() + "' -d '" + folder.string() + "'";
  const auto t0 = Clock::now();
  const int rc = std::system(cmd.c_str());
  seconds = std::chrono::duration<double>(Clock::now() - t0).count();
  return rc == 0;
}

void FirstStartOverUnzip(benchmark::State& state, bool memory) {
  engine::Log::SetSilent(true);
  std::error_code ec;
  if (!fs::is_regular_file(kPackage, ec)) {
    state.SkipWithError("the built content has no ReadWritePath.zip");
    return;
  }
  const fs::path root = BenchRoot(memory);
  double startSeconds = 0, unzipSeconds = 0;
  int run = 0;
  for (auto _ : state) {
    const fs::path data = root / ("data" + std::to_string(run));
    const fs::path plain = root / ("unzip" + std::to_string(run));
    ++run;
    fs::create_directories(plain);
    double a = 0, b = 0;
    if (!FirstStart(data, a)) {
      state.SkipWithError("the first start failed");
      break;
    }
    if (!Unzip(plain, b)) {
      state.SkipWithError("unzip failed (is the unzip package installed?)");
      break;
    }
    startSeconds += a;
    unzipSeconds += b;
    fs::remove_all(data, ec);
    fs::remove_all(plain, ec);
  }
  fs::remove_all(root, ec);
  state.counters["ratio"] = unzipSeconds > 0 ? startSeconds / unzipSeconds : 0;
  state.counters["first_start_ms"] = run ? 1000.0 * startSeconds / run : 0;
  state.counters["unzip_ms"] = run ? 1000.0 * unzipSeconds / run : 0;
  state.counters["zip_KB"] = static_cast<double>(fs::file_size(kPackage, ec)) / 1024.0;
}
void BM_FirstStartOverUnzip(benchmark::State& state) { FirstStartOverUnzip(state, false); }
BENCHMARK(BM_FirstStartOverUnzip)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
void BM_FirstStartOnTmpfsOverUnzip(benchmark::State& state) { FirstStartOverUnzip(state, true); }
BENCHMARK(BM_FirstStartOnTmpfsOverUnzip)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Runs a program to its end with stdout and stderr sent to /dev/null; the wall seconds, or a
// negative value when it did not exit 0.
double RunToEnd(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const auto t0 = Clock::now();
  const pid_t child = ::fork();
  if (child == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
  const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

// A returning player's start of the headless game to its first frame (`boltmere --frames 1`,
// on a data folder a first run installed), against an empty `main` linked with the same
// non-window libraries (boltmere_empty_main), alternately: the floor is what loading the
// program and its libraries costs.
void ProcessStartOverEmptyMain(benchmark::State& state, bool memory) {
  const std::string game = BOLTMERE_BINARY_DIR "/boltmere";
  const std::string empty = BOLTMERE_BINARY_DIR "/boltmere_empty_main";
  const fs::path root = BenchRoot(memory) / "process";
  std::error_code ec;
  fs::create_directories(root, ec);
  const std::vector<std::string> start{game, "--content", BOLTMERE_CONTENT_DIR, "--data", (root / "data").string(),
                                       "--frames", "1", "--seed", "1", "--log-level", "error"};
  if (RunToEnd(start) < 0) {
    state.SkipWithError("boltmere --frames 1 failed");
    return;
  }
  double gameSeconds = 0, emptySeconds = 0;
  for (auto _ : state) {
    const double a = RunToEnd(start);
    const double b = RunToEnd({empty});
    if (a < 0 || b < 0) {
      state.SkipWithError("a start failed");
      break;
    }
    gameSeconds += a;
    emptySeconds += b;
  }
  fs::remove_all(BenchRoot(memory), ec);
  const double n = static_cast<double>(state.iterations());
  state.counters["start_ms"] = 1000.0 * gameSeconds / n;
  state.counters["empty_main_ms"] = 1000.0 * emptySeconds / n;
  state.counters["ratio"] = emptySeconds > 0 ? gameSeconds / emptySeconds : 0;
}
void BM_ProcessStartOverEmptyMain(benchmark::State& state) { ProcessStartOverEmptyMain(state, false); }
BENCHMARK(BM_ProcessStartOverEmptyMain)->Unit(benchmark::kMillisecond)->Iterations(20);
void BM_ProcessStartOnTmpfsOverEmptyMain(benchmark::State& state) { ProcessStartOverEmptyMain(state, true); }
BENCHMARK(BM_ProcessStartOnTmpfsOverEmptyMain)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
