#pragma once
// A started application on a throwaway content root with the given settings text (and run
// parts, such as the game's services); shut down and removed when it goes out of scope. One at a
// time per process.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <system_error>
#include <vector>

#include "engine/Core/Log.h"
#include "engine/App/Application.h"
#include "engine/Platform/Clock.h"

namespace bench {

struct BenchApp {
  std::filesystem::path root;
  explicit BenchApp(const std::string& settings = "{}", std::vector<engine::RunPart> parts = {}) {
    namespace fs = std::filesystem;
    root = fs::temp_directory_path() / ("boltmere-bench-" + std::to_string(::getpid()));
    fs::create_directories(root / "content");
    std::ofstream(root / "content" / "settings.json") << settings;
    engine::Log::SetSilent(true);
    engine::Clock::Set(0);
    engine::Application::Options o;
    o.contentRoot = (root / "content").string();
    o.dataPath = (root / "data").string();
    o.seed = 1;
    o.manualClock = true;
    o.parts = std::move(parts);
    engine::Application::Start(o);
  }
  ~BenchApp() {
    engine::Application::Shutdown();
    engine::Clock::UseSystem();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  BenchApp(const BenchApp&) = delete;
  BenchApp& operator=(const BenchApp&) = delete;
};

}  // namespace bench
