// Validates the content sources against the engine's and the game's registered types and
// copies them into the build's content root. Every scene and every resource with a
// registered loader is built exactly as the game would build it; any error (unknown
// component type, unknown field, broken reference, missing referenced path, escaping path)
// fails the build with the file and field named. Each bundle source folder
// (bundles/<name>/ holding resources/ and scenes/) is packed into bundles/<name>.ab and that
// packed file is opened and checked the same way.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Audio/AudioClip.h"
#include "engine/Audio/WavFile.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Platform/Settings.h"
#include "engine/Reflect/TypeRegistry.h"
#include "engine/Resources/AssetBundle.h"
#include "engine/Resources/ContentPath.h"
#include "engine/Resources/Resources.h"
#include "engine/Scene/SceneManager.h"
#include "engine/Util/Zip.h"
#include "tools/contentpack/ClipSynth.h"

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
    if (top == "scenes" || top == "resources" || top == "bundles") continue;  // built and packed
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

// Every Sound row names a clip under "Sound/" that loads as an audio clip.
int ValidateSoundRows(const fs::path& src) {
  const fs::path file = src / "tables" / "Sound.json";
  if (!fs::is_regular_file(file)) return 0;
  nlohmann::json rows;
  try {
    std::ifstream in(file);
    rows = nlohmann::json::parse(in, nullptr, true, true);
  } catch (const std::exception&) {
    return 0;  // reported as invalid JSON already
  }
  if (!rows.is_array()) return 0;  // the table writer names what is wrong with it
  int errors = 0;
  for (const auto& row : rows) {
    if (!row.is_object() || !row.contains("name") || !row["name"].is_string()) continue;
    const std::string path = "Sound/" + row["name"].get<std::string>();
    std::string error;
    if (!engine::Resources::LoadQuiet(path, typeid(engine::AudioClip), error)) {
      std::cerr << "contentpack: tables/Sound.json: row ID " << row.value("ID", nlohmann::json()).dump()
                << ": clip \"" << path << "\": " << error << "\n";
      ++errors;
    }
  }
  return errors;
}

// A clip of the content root whose sound file the build makes: its source and what to make.
struct ClipSound {
  fs::path rel;   // resources/<path>.audio.json
  fs::path wav;   // resources/<path>.wav
  clipsynth::Recipe recipe;
};

constexpr std::string_view kClipSuffix = ".audio.json";

// Every "resources/<path>.audio.json" of the content root gets a generated "<path>.wav".
int PlanClipSounds(const fs::path& src, std::vector<ClipSound>& clips) {
  int errors = 0;
  const fs::path dir = src / "resources";
  if (!fs::is_directory(dir)) return 0;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    const std::string file = e.path().filename().string();
    if (!e.is_regular_file() || file.size() <= kClipSuffix.size() ||
        file.compare(file.size() - kClipSuffix.size(), kClipSuffix.size(), kClipSuffix) != 0)
      continue;
    const fs::path rel = fs::relative(e.path(), src);
    const std::string name = file.substr(0, file.size() - kClipSuffix.size());
    const std::string relText = rel.generic_string();
    constexpr std::string_view kResources = "resources/";
    const std::string path =
        relText.substr(kResources.size(), relText.size() - kResources.size() - kClipSuffix.size());
    ClipSound clip{rel, rel.parent_path() / (name + ".wav"), {}};
    std::string error;
    try {
      std::ifstream in(e.path());
      const auto json = nlohmann::json::parse(in, nullptr, true, true);
      if (!clipsynth::Plan(json, name, path, clip.recipe, error)) {
        std::cerr << "contentpack: " << relText << ": " << error << "\n";
        ++errors;
        continue;
      }
    } catch (const std::exception&) {
      continue;  // the clip loader has named what is wrong with it
    }
    clips.push_back(std::move(clip));
  }
  std::sort(clips.begin(), clips.end(), [](const ClipSound& a, const ClipSound& b) { return a.rel < b.rel; });
  return errors;
}

// True when `file` exists and is newer than every one of `sources`.
bool UpToDate(const fs::path& file, const std::vector<fs::path>& sources) {
  std::error_code ec;
  const auto made = fs::last_write_time(file, ec);
  if (ec) return false;
  for (const auto& s : sources) {
    const auto t = fs::last_write_time(s, ec);
    if (ec || t >= made) return false;
  }
  return true;
}

// Writes the clips' sound files into the content root (those whose source and this tool are
// older than the file are kept) and drops a copied ".audio.json" of the same path, so that
// one loader owns each path. Checks that each file reads back with its clip's length.
int WriteClipSounds(const fs::path& src, const fs::path& out, const std::vector<ClipSound>& clips) {
  int errors = 0;
  std::error_code ec;
  const fs::path tool = fs::read_symlink("/proc/self/exe", ec);
  for (const auto& clip : clips) {
    const fs::path target = out / clip.wav;
    fs::remove(out / clip.rel, ec);
    if (UpToDate(target, {src / clip.rel, tool})) continue;
    const std::string bytes = engine::wav::EncodePcm16(clipsynth::Generate(clip.recipe), clipsynth::kRate, 1);
    engine::wav::Format format;
    std::string error;
    if (!engine::wav::ReadHeader(bytes, bytes.size(), {}, format, error) ||
        static_cast<float>(format.Seconds()) != static_cast<float>(clip.recipe.length)) {
      std::cerr << "contentpack: " << clip.rel.generic_string() << ": the generated sound does not keep the length"
                << (error.empty() ? "" : ": " + error) << "\n";
      ++errors;
      continue;
    }
    fs::create_directories(target.parent_path());
    std::ofstream file(target, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
      std::cerr << "contentpack: " << target.string() << ": cannot be written\n";
      ++errors;
    }
  }
  return errors;
}

std::string ReadWhole(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A bundle source folder holds resources/ or scenes/; its path under bundles/ is its name.
bool IsBundleFolder(const fs::path& dir) {
  return fs::is_directory(dir / "resources") || fs::is_directory(dir / "scenes");
}

// Packs every bundle source into `staging`/<name>.ab and checks the packed file as the game
// opens it: every asset loaded and every scene built. `packed` lists the names.
int PackBundles(const fs::path& src, const fs::path& staging, std::vector<std::string>& packed) {
  int errors = 0;
  const fs::path dir = src / "bundles";
  if (!fs::is_directory(dir)) return 0;
  std::vector<fs::path> bundles;
  for (auto it = fs::recursive_directory_iterator(dir); it != fs::recursive_directory_iterator(); ++it) {
    const std::string rel = "bundles/" + fs::relative(it->path(), dir).generic_string();
    if (it->is_directory()) {
      if (IsBundleFolder(it->path())) {
        bundles.push_back(it->path());
        it.disable_recursion_pending();
      }
    } else if (it->is_regular_file() && it->path().filename() != "README.md") {
      std::cerr << "contentpack: " << rel
                << ": not inside a bundle folder (one holding resources/ or scenes/)\n";
      ++errors;
    }
  }
  std::sort(bundles.begin(), bundles.end());
  for (const auto& b : bundles) {
    const std::string name = fs::relative(b, dir).generic_string();
    const std::string label = name + ".ab";
    std::string why;
    if (!engine::ContentPath::IsConfined(name, &why)) {
      std::cerr << "contentpack: bundles/" << name << ": refused bundle name: " << why << "\n";
      ++errors;
      continue;
    }
    std::vector<engine::util::Zip::Entry> entries;
    bool ok = true;
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(b))
      if (e.is_regular_file()) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
      const std::string rel = fs::relative(f, b).generic_string();
      const bool scene =
          rel.rfind("scenes/", 0) == 0 && f.extension() == ".json" && rel.find('/', 7) == std::string::npos;
      if (rel.rfind("resources/", 0) != 0 && !scene) {
        std::cerr << "contentpack: bundles/" << name << "/" << rel
                  << ": a bundle holds only resources/... and scenes/<Name>.json\n";
        ok = false;
        continue;
      }
      entries.push_back({rel, engine::util::ToBytes(ReadWhole(f))});
    }
    const fs::path file = staging / label;
    fs::create_directories(file.parent_path());
    std::string error;
    if (ok && !engine::util::Zip::Write(file.string(), entries, &error)) {
      std::cerr << "contentpack: " << label << ": cannot pack: " << error << "\n";
      ok = false;
    }
    engine::AssetBundle* bundle = ok ? engine::AssetBundle::OpenFile(file.string(), label, error) : nullptr;
    if (ok && !bundle) {
      std::cerr << "contentpack: " << error << "\n";
      ok = false;
    }
    if (bundle) {
      for (const auto& [path, type] : bundle->GetAssetPaths()) {
        std::string loadError;
        if (!bundle->LoadAssetQuiet(path, type, loadError)) {
          std::cerr << "contentpack: " << loadError << "\n";
          ok = false;
        }
      }
      for (const auto& scenePath : bundle->GetAllScenePaths()) {
        const std::string sceneName = fs::path(scenePath).stem().string();
        std::vector<std::unique_ptr<engine::GameObject>> roots;
        std::vector<std::string> messages;
        if (!engine::SceneManager::BuildSceneFile(sceneName, roots, messages)) {
          for (const auto& m : messages) std::cerr << "contentpack: " << m << "\n";
          ok = false;
        }
      }
      bundle->Unload(true);
    }
    if (ok)
      packed.push_back(name);
    else
      ++errors;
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
  errors += ValidateSoundRows(src);
  std::vector<ClipSound> clipSounds;
  errors += PlanClipSounds(src, clipSounds);
  // Bundles are packed into a staging folder and copied with the rest only when all is well.
  const fs::path staging = out.string() + ".bundles-staging";
  std::error_code ec;
  fs::remove_all(staging, ec);
  std::vector<std::string> bundles;
  errors += PackBundles(src, staging, bundles);
  engine::AssetBundle::UnloadAllAssetBundles(true);
  engine::Resources::UnloadAll();
  if (errors) {
    fs::remove_all(staging, ec);
    std::cerr << "contentpack: " << errors << " file(s) with errors; content not copied\n";
    return 1;
  }

  std::set<fs::path> generated;
  for (const auto& clip : clipSounds) generated.insert(clip.rel);
  for (const auto& e : fs::recursive_directory_iterator(src)) {
    if (!e.is_regular_file()) continue;
    fs::path rel = fs::relative(e.path(), src);
    if (rel == "CMakeLists.txt" || *rel.begin() == "bundles") continue;  // bundles go packed
    if (generated.count(rel)) continue;  // the clip's sound file replaces it
    fs::create_directories((out / rel).parent_path());
    fs::copy_file(e.path(), out / rel, fs::copy_options::overwrite_existing);
  }
  for (const auto& name : bundles) {
    const fs::path target = out / "bundles" / (name + ".ab");
    fs::create_directories(target.parent_path());
    fs::copy_file(staging / (name + ".ab"), target, fs::copy_options::overwrite_existing);
  }
  fs::remove_all(staging, ec);
  if (WriteClipSounds(src, out, clipSounds)) return 1;
  return 0;
}
