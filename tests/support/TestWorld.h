#pragma once
// A fresh headless run for one test: its own temporary content root and data folder, a fixed
// frame time, a manual wall clock, fixed seeds and the game's services (boltmere::GameRun).
// The first scene's component singletons are made at start (Config::sceneServices).
// Shut down and removed when it goes out of scope; the next one starts clean. The engine runs
// one run at a time per process: keep one TestWorld at a time.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Core/GameObject.h"

namespace engine {
class Scene;
}

namespace testsupport {

class TestWorld {
 public:
  struct Config {
    // Written as the content root's settings.json; the default names a few tags and layers.
    std::string settingsJson;
    std::vector<std::string> overrides;
    std::uint64_t seed = 12345;
    double frameTime = 1.0 / 60.0;
    std::int64_t clockUtcMs = 1767225600000;  // 2026-01-01T00:00:00Z
    int localOffsetMinutes = 0;
    // Files written into the content root before start: (relative path, text).
    std::vector<std::pair<std::string, std::string>> files;
    // The component singletons that come with the game's first scene (game/startup/
    // SceneServices.h) are made at start, as the root object of the scene "Splash" makes them.
    bool sceneServices = true;
  };

  TestWorld();
  explicit TestWorld(Config config);
  ~TestWorld();
  TestWorld(const TestWorld&) = delete;
  TestWorld& operator=(const TestWorld&) = delete;

  bool Started() const { return started_; }
  const std::filesystem::path& ContentRoot() const { return content_; }
  const std::filesystem::path& DataPath() const { return data_; }
  // Writes a file under the content root (folders are made).
  void WriteContent(const std::string& relativePath, std::string_view text) const;

  void Step(int frames = 1);
  // Enough frames for `seconds` of unscaled time to pass.
  void StepSeconds(double seconds);

  // A new live root object in the active scene.
  engine::GameObject* Create(const std::string& name);
  template <class T>
  T* CreateWith(const std::string& name) {
    return Create(name)->AddComponent<T>();
  }
  // Loads a scene by name (single). Returns the loaded scene or null.
  engine::Scene* LoadScene(const std::string& name);
  // Copies a live object (or a template by resource path) into the active scene.
  engine::GameObject* Instantiate(engine::GameObject* original);
  engine::GameObject* Instantiate(const std::string& templatePath);

 private:
  std::filesystem::path root_, content_, data_;
  Config config_;
  bool started_ = false;
};

}  // namespace testsupport
