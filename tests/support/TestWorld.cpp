/*
 * Sets up a complete engine run in a temporary folder and takes it down again. The constructor
 * writes the content files, fixes the clock and then starts the application, in that order, so
 * that startup already sees both. After that time advances through Step, one RunFrame per frame.
 * The destructor goes the opposite way: application, clock, folder.
 */
#include "support/TestWorld.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "engine/Core/Log.h"
#include "engine/App/Application.h"
#include "engine/Platform/Clock.h"
#include "engine/Resources/Instantiate.h"
#include "engine/Scene/SceneManager.h"
#include "game/GameRun.h"
#include "game/startup/SceneServices.h"
#include "engine/Core/Scene.h"
#include "engine/Core/SceneRegistry.h"

namespace testsupport {
namespace fs = std::filesystem;

namespace {
const char* kDefaultSettings = R"({
  "application": {"version": "1.2.3", "identifier": "com.boltmere.test"},
  "tags": ["Global", "Enemy"],
  "layers": {"8": "Ground", "9": "Target"}
})";

fs::path MakeTempDir() {
  std::string pattern = (fs::temp_directory_path() / "boltmere-test-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so it needs a writable buffer with a terminating
  // zero.
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  if (!mkdtemp(buf.data())) throw std::runtime_error("mkdtemp failed");
  return fs::path(buf.data());
}
}  // namespace

TestWorld::TestWorld() : TestWorld(Config{}) {}

TestWorld::TestWorld(Config config) : config_(std::move(config)) {
  root_ = MakeTempDir();
  content_ = root_ / "content";
  data_ = root_ / "data";
  fs::create_directories(content_);
  fs::create_directories(data_);
  WriteContent("settings.json", config_.settingsJson.empty() ? kDefaultSettings : config_.settingsJson);
  // These come after settings.json, so an entry with that path overwrites the default settings.
  for (const auto& [path, text] : config_.files) WriteContent(path, text);
  engine::Clock::Set(config_.clockUtcMs);
  engine::Clock::SetLocalOffset(config_.localOffsetMinutes);
  engine::Application::Options o;
  o.contentRoot = content_.string();
  o.dataPath = data_.string();
  o.overrides = config_.overrides;
  o.seed = config_.seed;
  o.frameTime = config_.frameTime;
  o.manualClock = true;
  o.parts = boltmere::GameRun::Parts();
  started_ = engine::Application::Start(o);
  // A failed start is not thrown but left for the test to see through Started(); the services need
  // a running application.
  if (started_ && config_.sceneServices) SceneServices::Make();
}

TestWorld::~TestWorld() {
  engine::Application::Shutdown();
  engine::Clock::UseSystem();
  // With an error code, remove_all reports a failed removal without throwing, which a destructor
  // must not do.
  std::error_code ec;
  fs::remove_all(root_, ec);
}

void TestWorld::WriteContent(const std::string& relativePath, std::string_view text) const {
  fs::path p = content_ / relativePath;
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

void TestWorld::Step(int frames) {
  for (int i = 0; i < frames; ++i) engine::Application::RunFrame();
}

void TestWorld::StepSeconds(double seconds) {
  // Part frames round up: at 60 frames a second 0.51 s is 30.6 frames, so 31 run. The small
  // subtraction keeps a quotient that rounding left a hair above 30 from becoming 31.
  int frames = static_cast<int>(std::ceil(seconds / config_.frameTime - 1e-9));
  Step(frames);
}

engine::GameObject* TestWorld::Create(const std::string& name) { return engine::GameObject::Create(name); }

engine::Scene* TestWorld::LoadScene(const std::string& name) { return engine::SceneManager::LoadScene(name); }

engine::GameObject* TestWorld::Instantiate(engine::GameObject* original) {
  return engine::Instantiate(original);
}

engine::GameObject* TestWorld::Instantiate(const std::string& templatePath) {
  return engine::Instantiate(std::string_view(templatePath));
}

}  // namespace testsupport
