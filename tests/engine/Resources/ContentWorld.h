#pragma once
// A started headless application over a temporary content root that the test fills with
// scene and template files, plus a capture of logged warnings and errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/Core/Action.h"
#include "engine/Platform/Application.h"
#include "engine/Platform/Log.h"
#include "engine/Resources/Resources.h"

namespace testing_content {

class ContentWorld {
 public:
  ContentWorld() {
    std::random_device rd;
    root_ = std::filesystem::temp_directory_path() / ("boltmere_content_" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(root_ / "content" / "scenes");
    std::filesystem::create_directories(root_ / "content" / "resources");
    std::filesystem::create_directories(root_ / "data");
    Write("settings.json", R"({"tags": ["Enemy"], "layers": {"8": "Ground"}})");
  }
  ~ContentWorld() {
    Stop();
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

  // Writes a file under the content root ("scenes/A.json", "resources/Gun.json").
  void Write(const std::string& rel, const std::string& text) {
    const auto path = root_ / "content" / rel;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }

  void Start() {
    engine::Application::Options o;
    o.contentRoot = (root_ / "content").string();
    o.dataPath = (root_ / "data").string();
    o.seed = 1;
    o.manualClock = true;
    ASSERT_TRUE(engine::Application::Start(o));
    engine::Log::AddListener(listener_);
    engine::Log::SetSilent(true);
    started_ = true;
  }
  void Stop() {
    if (!started_) return;
    engine::Log::RemoveListener(listener_);
    engine::Log::SetSilent(false);
    engine::Application::Shutdown();
    started_ = false;
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine::Application::RunFrame();
  }

  struct Line {
    engine::LogType type;
    std::string text;
  };
  std::vector<Line> lines;
  std::vector<std::string> Lines(engine::LogType type) const {
    std::vector<std::string> out;
    for (const auto& l : lines)
      if (l.type == type) out.push_back(l.text);
    return out;
  }
  std::vector<std::string> Errors() const { return Lines(engine::LogType::Error); }
  std::vector<std::string> Warnings() const { return Lines(engine::LogType::Warning); }

 private:
  std::filesystem::path root_;
  bool started_ = false;
  engine::Log::Listener listener_{[this](const std::string& m, const std::string&, engine::LogType t) {
    lines.push_back({t, m});
  }};
};

}  // namespace testing_content
