// Validates the content sources against the engine's and the game's registered types and
// copies them into the build's content root. Every scene and every resource with a
// registered loader is built exactly as the game would build it; any error (unknown
// component type, unknown field, broken reference, missing referenced path, escaping path)
// fails the build with the file and field named.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Platform/Log.h"
#include "engine/Platform/Settings.h"
#include "engine/Reflect/TypeRegistry.h"
#include "engine/Resources/Resources.h"
#include "engine/Resources/SceneManager.h"

namespace fs = std::filesystem;

namespace {

int ValidateScenes(const fs::path& src) {
  int errors = 0;
  const fs::path dir = src / "scenes";
  if (!fs::is_directory(dir)) return 0;
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  for (const auto& f : files) {
    std::vector<std::unique_ptr<engine::GameObject>> roots;
    std::vector<std::string> messages;
    if (!engine::SceneManager::BuildSceneFile(f.stem().string(), roots, messages)) {
      for (const auto& m : messages) std::cerr << "contentpack: " << m << "\n";
      ++errors;
    }
  }
  return errors;
}

int ValidateResources(const fs::path& src) {
  int errors = 0;
  const fs::path dir = src / "resources";
  if (!fs::is_directory(dir)) return 0;
  std::vector<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file()) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  for (const auto& f : files) {
    const std::string rel = fs::relative(f, dir).generic_string();
    const engine::AssetLoader* loader = engine::Resources::LoaderForFile(rel);
    if (!loader) continue;  // no loader reads it; copied as it is
    const std::string path = rel.substr(0, rel.size() - loader->suffix.size());
    std::string error;
    if (!engine::Resources::LoadQuiet(path, loader->type, error)) {
      std::cerr << "contentpack: " << error << "\n";
      ++errors;
    }
  }
  return errors;
}

int ValidateOtherJson(const fs::path& src) {
  int errors = 0;
  for (const auto& e : fs::recursive_directory_iterator(src)) {
    if (!e.is_regular_file() || e.path().extension() != ".json") continue;
    const fs::path rel = fs::relative(e.path(), src);
    const std::string top = rel.begin()->string();
    if (top == "scenes" || top == "resources") continue;  // built above
    std::ifstream in(e.path());
    try {
      auto parsed = nlohmann::json::parse(in, nullptr, true, true);
      (void)parsed;
    } catch (const std::exception& ex) {
      std::cerr << "contentpack: " << rel.generic_string() << ": not valid JSON: " << ex.what() << "\n";
      ++errors;
    }
  }
  return errors;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path src, out;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string a = argv[i];
    if (a == "--src")
      src = argv[i + 1];
    else if (a == "--out")
      out = argv[i + 1];
  }
  if (src.empty() || out.empty()) {
    std::cerr << "usage: boltmere_contentpack --src DIR --out DIR\n";
    return 2;
  }
  engine::Log::SetMinimumLevel(engine::LogType::Error);

  int errors = 0;
  for (const auto& e : engine::TypeRegistry::RegistrationErrors()) {
    std::cerr << "contentpack: type registry: " << e << "\n";
    ++errors;
  }
  // Tags and layers come from the settings; without a settings file the built-in ones hold.
  engine::Settings::Reset();
  if (fs::is_regular_file(src / "settings.json")) {
    // No data folder: the build sees the shipped settings only.
    if (!engine::Settings::Load(src.string(), "", {})) {
      std::cerr << "contentpack: settings.json: cannot be loaded\n";
      ++errors;
    }
  }
  engine::Resources::SetContentRootOverride(src);
  errors += ValidateOtherJson(src);
  errors += ValidateScenes(src);
  errors += ValidateResources(src);
  engine::Resources::UnloadAll();
  if (errors) {
    std::cerr << "contentpack: " << errors << " file(s) with errors; content not copied\n";
    return 1;
  }

  for (const auto& e : fs::recursive_directory_iterator(src)) {
    if (!e.is_regular_file()) continue;
    fs::path rel = fs::relative(e.path(), src);
    if (rel == "CMakeLists.txt") continue;
    fs::create_directories((out / rel).parent_path());
    fs::copy_file(e.path(), out / rel, fs::copy_options::overwrite_existing);
  }
  return 0;
}
