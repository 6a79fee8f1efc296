// A player's first start against its floor: the install of the shipped "ReadWritePath.zip"
// (copy into the data folder, unpack, through CopyOnInstall) and the table read after it
// (DataManager), against `unzip -q` of the same zip into an empty folder. Each iteration runs
// both on fresh folders; the figure is first start time / unzip time.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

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

fs::path BenchRoot() {
  return fs::temp_directory_path() / ("boltmere-startup-bench-" + std::to_string(::getpid()));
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

void BM_FirstStartOverUnzip(benchmark::State& state) {
  engine::Log::SetSilent(true);
  std::error_code ec;
  if (!fs::is_regular_file(kPackage, ec)) {
    state.SkipWithError("the built content has no ReadWritePath.zip");
    return;
  }
  const fs::path root = BenchRoot();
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
BENCHMARK(BM_FirstStartOverUnzip)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
