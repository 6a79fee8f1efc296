/*
 * Opens zip bundles, keeps their useful entries in memory and serves assets and scenes from them.
 * Synchronous and stepwise opens both end in Adopt, which puts the bundle in a shared registry;
 * asset loads go through Resources with the bundle's Impl as their source. Async requests wait in
 * the same registry until CompletePending advances them once per frame. Unload takes a bundle out
 * of the open list at once but leaves its memory to a later CompletePending, so pointers held
 * during the current step stay valid.
 */
#include "engine/Resources/AssetBundle.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <map>
#include <set>

#include "engine/Core/Log.h"
#include "engine/Platform/Paths.h"
#include "engine/Resources/AssetSource.h"
#include "engine/Resources/ContentPath.h"
#include "engine/Resources/Resources.h"
#include "engine/Util/Zip.h"
#include "engine/Platform/AreaEntries.h"

namespace engine {

namespace {
constexpr std::string_view kResources = "resources/";
constexpr std::string_view kScenes = "scenes/";
constexpr std::string_view kSceneSuffix = ".json";

// substr clamps the length, so a string shorter than the prefix compares unequal instead of
// throwing.
bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }
bool EndsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}
// Folds A to Z only, without the locale; other bytes, such as those of UTF-8 letters, must match
// exactly.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}
// The result is a view into the argument's storage and must not outlive it.
std::string_view LastPart(std::string_view path) {
  const std::size_t cut = path.rfind('/');
  return cut == std::string_view::npos ? path : path.substr(cut + 1);
}
}  // namespace

// The bundle's files, read whole when it opens (a damaged archive fails there), and the
// assets loaded from them.
struct AssetBundle::Impl : AssetSource {
  std::string label;  // "BG/Field.ab", for messages
  std::string file;
  // The map's sorted order is what gives asset lists, name matches and scene lists their path
  // order.
  std::map<std::string, std::string> entries;  // entry name -> bytes; files only

  // The entry must exist and also belong to this loader: LoaderForFile decides by file name, so a
  // name that ends in the suffixes of two loaders is found through the chosen one alone. The bytes
  // stay empty until Read.
  std::optional<AssetFile> Locate(const AssetLoader& loader, const std::string& path) const override {
    const std::string entry = std::string(kResources) + path + loader.suffix;
    if (!entries.count(entry)) return std::nullopt;
    const AssetLoader* owner = Resources::LoaderForFile(LastPart(entry));
    if (!owner || owner->suffix != loader.suffix) return std::nullopt;
    return AssetFile{path, file, label + ":" + entry, {}};
  }
  bool Read(AssetFile& f, std::string& error) const override {
    // Undoes the display name built in Locate, so the two must change together. With the label
    // "BG/Field.ab" (11 characters), the entry name starts at index 12, after the colon.
    const std::string entry = f.displayName.substr(label.size() + 1);
    auto it = entries.find(entry);
    if (it == entries.end()) {
      error = f.displayName + ": not in the bundle";
      return false;
    }
    f.bytes = it->second;
    return true;
  }
};

namespace {

// An async open: the file read so far.
struct Opening {
  std::shared_ptr<AssetBundleCreateRequest> request;
  bool started = false;
  std::string file{}, label{};
  std::ifstream in{};
  // Taken once when the file is opened; later steps measure progress and the end of the file
  // against it.
  std::size_t size = 0;
  util::Bytes bytes{};
};
// An async load: for a load of all assets, the paths to go through and what loaded so far.
struct Loading {
  std::shared_ptr<AssetBundleRequest> request;
  bool started = false;
  std::vector<std::pair<std::string, std::type_index>> paths{};
  // Index into paths of the next asset to load; it carries over between steps.
  std::size_t next = 0;
  std::vector<Object*> loaded{};  // owned by the bundle, which is checked alive every step
};

// State shared by all bundles. Ownership moves from open to retired, and the two request lists
// hold work that CompletePending has yet to finish.
struct Registry {
  std::vector<std::unique_ptr<AssetBundle>> open;     // in the order they were opened
  std::vector<std::unique_ptr<AssetBundle>> retired;  // unloaded; freed at the next completion step
  std::vector<Opening> opening;
  std::vector<Loading> loading;
};
Registry& R() {
  static Registry r;
  return r;
}

// Pending requests are dropped first, without being completed. Unloading then fills the retired
// list, which is why that list is cleared last.
void OnShutdown() {
  Registry& r = R();
  r.opening.clear();
  r.loading.clear();
  AssetBundle::UnloadAllAssetBundles(true);
  r.retired.clear();
}

// The bundle's contents kept from a read archive: files under "resources/" and scenes, a
// scene being one file directly under "scenes/".
std::unique_ptr<AssetBundle::Impl> MakeImpl(const std::string& file, const std::string& label,
                                            std::vector<util::Zip::Entry>& entries) {
  auto impl = std::make_unique<AssetBundle::Impl>();
  impl->label = label;
  impl->file = file;
  for (auto& e : entries) {
    if (e.IsDirectory()) continue;
    // The size test leaves out an entry named just "resources/".
    const bool asset = StartsWith(e.name, kResources) && e.name.size() > kResources.size();
    // The min keeps substr from throwing on names shorter than the prefix; such names fail the
    // prefix test below anyway.
    const std::string_view sceneName =
        std::string_view(e.name).substr(std::min(e.name.size(), kScenes.size()));
    // "scenes/Town.json" passes with the scene name "Town.json"; "scenes/.json" fails because
    // nothing precedes the suffix, and "scenes/a/Town.json" because of the second slash.
    const bool scene = StartsWith(e.name, kScenes) && EndsWith(e.name, kSceneSuffix) &&
                       sceneName.size() > kSceneSuffix.size() &&
                       sceneName.find('/') == std::string_view::npos;
    // Should an archive repeat a name, the later entry replaces the earlier one.
    if (asset || scene) impl->entries[e.name] = util::ToString(e.data);
  }
  return impl;
}

// The file and label ("<name>.ab") of a bundle name; false with one error logged when the
// name leaves the data folder or there is no data folder.
bool ResolveBundle(std::string_view name, std::string& file, std::string& label) {
  std::string why;
  // Checked before the name becomes part of a path, since it may contain folders: "BG/Field" is
  // allowed and gives "BG/Field.ab" under the data folder.
  if (!ContentPath::IsConfined(name, &why)) {
    Log::Error("AssetBundle.LoadFromFile: refused bundle name \"" + std::string(name) + "\": " + why);
    return false;
  }
  label = std::string(name) + ".ab";
  const std::string data = Paths::PersistentData();
  if (data.empty()) {
    Log::Error("AssetBundle.LoadFromFile: " + label + ": there is no persistent data folder");
    return false;
  }
  file = (std::filesystem::path(data) / label).string();
  return true;
}

AssetBundle* OpenLogged(const std::string& file, const std::string& label) {
  std::string error;
  AssetBundle* bundle = AssetBundle::OpenFile(file, label, error);
  if (!bundle) Log::Error("AssetBundle.LoadFromFile: " + error);
  return bundle;
}

// Logs each line of a load error on its own line.
void LogLines(std::string_view prefix, const std::string& error) {
  std::size_t start = 0;
  // The end of the text counts as a line end, and start then moves past the size, which ends the
  // loop. Empty lines are skipped, so a trailing newline logs nothing extra.
  while (start <= error.size()) {
    std::size_t end = error.find('\n', start);
    if (end == std::string::npos) end = error.size();
    if (end > start) Log::Error(std::string(prefix) + error.substr(start, end - start));
    start = end + 1;
  }
}

// One step of an async open: reads the next share of the file. Read: `archive` holds its
// entries. Failed: the file could not be read or checked here; the caller then opens it as
// LoadFromFile does, which gives that call's own error. Refused: the name was refused (logged).
enum class ReadState { Reading, Read, Failed, Refused };
// The first call resolves the name and opens the file, then reads a share like the later calls do.
// On the last share the whole archive is unpacked in that same step.
ReadState ReadStep(Opening& o, std::optional<std::vector<util::Zip::Entry>>& archive) {
  if (!o.started) {
    o.started = true;
    if (!ResolveBundle(o.request->GetName(), o.file, o.label)) return ReadState::Refused;
    std::error_code ec;
    // The error_code overloads report failure as a value, so a missing file leads to Failed and
    // not to an exception.
    if (!std::filesystem::is_regular_file(o.file, ec)) return ReadState::Failed;
    const auto size = std::filesystem::file_size(o.file, ec);
    if (ec) return ReadState::Failed;
    o.in.open(o.file, std::ios::binary);
    if (!o.in) return ReadState::Failed;
    o.size = static_cast<std::size_t>(size);
    o.bytes.reserve(o.size);
  }
  // A file of 2.5 MiB takes three steps of 1, 1 and 0.5 MiB and reports 0.4 and 0.8 on the way. An
  // empty file has a share of 0 and goes straight to unpacking.
  const std::size_t chunk = std::min(AssetBundle::kAsyncReadStep, o.size - o.bytes.size());
  const std::size_t at = o.bytes.size();
  o.bytes.resize(at + chunk);
  o.in.read(reinterpret_cast<char*>(o.bytes.data() + at), static_cast<std::streamsize>(chunk));
  if (static_cast<std::size_t>(o.in.gcount()) != chunk) return ReadState::Failed;  // changed under us
  if (o.bytes.size() < o.size) {
    o.request->Report(static_cast<float>(o.bytes.size()) / static_cast<float>(o.size));
    return ReadState::Reading;
  }
  o.in.close();
  archive = util::Zip::ReadAllFromMemory(o.bytes);
  // Swapping with a temporary releases the memory, which clear() would keep, so the raw file is
  // not held while the entries are copied into the bundle.
  util::Bytes().swap(o.bytes);
  return archive ? ReadState::Read : ReadState::Failed;
}

}  // namespace

AssetBundle* AssetBundleCreateRequest::GetAssetBundle() const {
  // Reads through the handle on each call, so a bundle unloaded after completion gives null
  // instead of a stale pointer.
  return dynamic_cast<AssetBundle*>(bundle_.Get());
}
void AssetBundleCreateRequest::Finish(AssetBundle* bundle) {
  // Stored before Complete, so that whoever reacts to the completion already sees the result.
  bundle_ = Ref<Object>(bundle);
  Complete();
}
AssetBundleRequest::AssetBundleRequest(AssetBundle* bundle, std::string name, std::type_index type)
    : bundle_(bundle), name_(std::move(name)), type_(type) {}
AssetBundle* AssetBundleRequest::GetBundle() const { return dynamic_cast<AssetBundle*>(bundle_.Get()); }

AssetBundle::AssetBundle(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
AssetBundle::~AssetBundle() = default;

// Reads and unpacks the whole file in this call. A bundle joins the open list only after that
// succeeds, so a failure leaves the registry as it was.
AssetBundle* AssetBundle::OpenFile(const std::string& file, const std::string& label, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    error = label + ": no such bundle file";
    return nullptr;
  }
  std::string zipError;
  auto entries = util::Zip::ReadAll(file, &zipError);
  if (!entries) {
    error = label + ": damaged bundle (" + zipError + ")";
    return nullptr;
  }
  return Adopt(MakeImpl(file, label, *entries));
}

AssetBundle* AssetBundle::Adopt(std::unique_ptr<Impl> impl) {
  std::string name = impl->label;
  // The object's name is the label without ".ab", so "BG/Field.ab" becomes "BG/Field"; messages go
  // on using the full label.
  if (EndsWith(name, ".ab")) name.resize(name.size() - 3);
  // The constructor is private, which std::make_unique could not call.
  auto bundle = std::unique_ptr<AssetBundle>(new AssetBundle(std::move(impl)));
  bundle->SetName(name);
  // Taken before the move below empties the owning pointer. The registry owns the bundle; callers
  // get a plain pointer.
  AssetBundle* raw = bundle.get();
  R().open.push_back(std::move(bundle));
  return raw;
}

AssetBundle* AssetBundle::LoadFromFile(std::string_view name) {
  std::string file, label;
  if (!ResolveBundle(name, file, label)) return nullptr;
  return OpenLogged(file, label);
}

// The name is not checked here; a refused name is logged and completes with null when the request
// takes its first read step.
std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(std::string_view name) {
  auto request = std::make_shared<AssetBundleCreateRequest>(std::string(name));
  request->framesLeft = Resources::kAsyncFrames;
  R().opening.push_back(Opening{request});
  return request;
}

// Cuts prefix and suffix off each entry: "resources/UI/Logo.png" with the loader suffix ".png"
// gives "UI/Logo". A path appears twice when two files differ only in their loader suffix.
std::vector<std::pair<std::string, std::type_index>> AssetBundle::GetAssetPaths() const {
  std::vector<std::pair<std::string, std::type_index>> out;
  for (const auto& [entry, bytes] : impl_->entries) {
    if (!StartsWith(entry, kResources)) continue;
    const AssetLoader* loader = Resources::LoaderForFile(LastPart(entry));
    // Files without a loader are skipped, and so are those with no path left, such as
    // "resources/.png", where 14 is not more than 10 + 4.
    if (!loader || entry.size() <= kResources.size() + loader->suffix.size()) continue;
    out.emplace_back(
        entry.substr(kResources.size(), entry.size() - kResources.size() - loader->suffix.size()),
        loader->type);
  }
  return out;
}

Object* AssetBundle::LoadAssetQuiet(std::string_view path, std::type_index type, std::string& error) {
  Resources::LoadFailure failure;
  Object* o = Resources::LoadFrom(*impl_, path, type, error, failure);
  // rfind with position 0 tests only the start of the text, so a label already there is not added
  // twice. Broken and Refused errors are passed on as they came.
  if (!o && failure != Resources::LoadFailure::Broken && failure != Resources::LoadFailure::Refused &&
      error.rfind(impl_->label, 0) != 0)
    error = impl_->label + ": " + error;
  return o;
}

// Collects the paths that match the name, then tries them in order until one loads as the
// requested type. A path that fails for another reason than damage or refusal is passed over, and
// its error is kept for the final warning.
Object* AssetBundle::LoadAsset(std::string_view name, std::type_index type) {
  // An unloaded bundle still exists until it is freed, so a call on it can get here; impl_ is kept
  // for that long, and so the label can be used.
  if (IsDestroyed()) {
    Log::Error("AssetBundle.LoadAsset: " + impl_->label + " is unloaded");
    return nullptr;
  }
  std::string why;
  if (!ContentPath::IsConfined(name, &why)) {
    Log::Error("AssetBundle.LoadAsset: " + impl_->label + ": refused asset name \"" + std::string(name) +
               "\": " + why);
    return nullptr;
  }
  // Candidates in path order: the whole resource path, or its last part.
  std::vector<std::string> candidates;
  for (const auto& [path, loaderType] : GetAssetPaths()) {
    if (!SameIgnoringCase(path, name) && !SameIgnoringCase(LastPart(path), name)) continue;
    // One path may come from several files; it is tried once, because LoadFrom chooses the file by
    // type.
    if (std::find(candidates.begin(), candidates.end(), path) == candidates.end()) candidates.push_back(path);
  }
  std::string otherType;
  for (const auto& path : candidates) {
    std::string error;
    Resources::LoadFailure failure;
    Object* o = Resources::LoadFrom(*impl_, path, type, error, failure);
    if (o) return o;
    // Damage ends the search: a later match must not silently stand in for the broken asset.
    if (failure == Resources::LoadFailure::Broken || failure == Resources::LoadFailure::Refused) {
      // One line per error, each naming its file and field.
      LogLines("AssetBundle.LoadAsset: ", error);
      return nullptr;
    }
    // Only the first such error is kept, so a failed search gives a single warning.
    if (otherType.empty()) otherType = error;
  }
  if (!otherType.empty())
    Log::Warning("AssetBundle.LoadAsset: " + impl_->label + ": " + otherType);
  else
    Log::Warning("AssetBundle.LoadAsset: " + impl_->label + ": no asset named \"" + std::string(name) + "\"");
  return nullptr;
}

// For Object, each file counts with its own loader type, so "Icon" stored under two loader
// suffixes gives two items. For another type, each path is listed once and paired with the
// requested type, whatever its loader, and the load itself sorts out the mismatches.
std::vector<std::pair<std::string, std::type_index>> AssetBundle::AllAssetPaths(std::type_index type) const {
  const bool any = type == std::type_index(typeid(Object));
  std::vector<std::pair<std::string, std::type_index>> out;
  std::set<std::string> seen;
  for (auto& [path, loaderType] : GetAssetPaths())
    if (any || seen.insert(path).second) out.emplace_back(std::move(path), any ? loaderType : type);
  return out;
}

void AssetBundle::LoadListed(const std::pair<std::string, std::type_index>& path, std::vector<Object*>& out) {
  std::string error;
  Resources::LoadFailure failure;
  // Other failures are dropped without a message, since a typed load tries paths of all types and
  // a mismatch is normal there.
  Object* o = Resources::LoadFrom(*impl_, path.first, path.second, error, failure);
  if (o)
    out.push_back(o);
  else if (failure == Resources::LoadFailure::Broken || failure == Resources::LoadFailure::Refused)
    LogLines("AssetBundle.LoadAllAssets: ", error);
}

std::vector<Object*> AssetBundle::LoadAllAssets(std::type_index type) {
  std::vector<Object*> out;
  if (IsDestroyed()) {
    Log::Error("AssetBundle.LoadAllAssets: " + impl_->label + " is unloaded");
    return out;
  }
  for (const auto& path : AllAssetPaths(type)) LoadListed(path, out);
  return out;
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAssetAsync(std::string_view name, std::type_index type) {
  // The request refers to the bundle by handle and does not keep it open; CompletePending checks
  // for an unload before loading.
  auto request = std::make_shared<AssetBundleRequest>(this, std::string(name), type);
  request->framesLeft = Resources::kAsyncFrames;
  R().loading.push_back(Loading{request});
  return request;
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAllAssetsAsync(std::type_index type) {
  auto request = std::make_shared<AssetBundleRequest>(this, std::string(), type);
  // This flag, not the empty name, is what makes CompletePending take the path for all assets.
  request->all = true;
  request->framesLeft = Resources::kAsyncFrames;
  R().loading.push_back(Loading{request});
  return request;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
  std::vector<std::string> out;
  for (const auto& [entry, bytes] : impl_->entries)
    if (StartsWith(entry, kResources)) out.push_back(entry);
  return out;
}

std::vector<std::string> AssetBundle::GetAllScenePaths() const {
  std::vector<std::string> out;
  for (const auto& [entry, bytes] : impl_->entries)
    if (StartsWith(entry, kScenes)) out.push_back(entry);
  return out;
}

// Matches names as LoadAsset does but ignores the type and loads nothing, so true does not promise
// that a load of a given type succeeds. A refused name gives false without a log line.
bool AssetBundle::Contains(std::string_view name) const {
  if (!ContentPath::IsConfined(name)) return false;
  for (const auto& [path, loaderType] : GetAssetPaths())
    if (SameIgnoringCase(path, name) || SameIgnoringCase(LastPart(path), name)) return true;
  return false;
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
  // Makes a second Unload harmless while the bundle waits to be freed.
  if (IsDestroyed()) return;
  Registry& r = R();
  auto it = std::find_if(r.open.begin(), r.open.end(), [this](const auto& b) { return b.get() == this; });
  if (it != r.open.end()) {
    // Moved to the retired list and not freed, because this function is still running on the
    // object and callers may hold its pointer.
    r.retired.push_back(std::move(*it));
    r.open.erase(it);
  }
  // Assets are either marked destroyed or handed over to Resources; this must happen before the
  // map is cleared, which ends the bundle's ownership.
  for (auto& [key, asset] : impl_->loaded) {
    if (unloadAllLoadedObjects)
      asset->MarkDestroyed();
    else
      Resources::Adopt(std::move(asset));
  }
  impl_->loaded.clear();
  // Frees the bulk of the memory now, and later lookups on the retired bundle find nothing.
  impl_->entries.clear();
  MarkDestroyed();
}

void AssetBundle::UnloadAllAssetBundles(bool unloadAllObjects) {
  // Unload moves each bundle out of the open list.
  while (!R().open.empty()) R().open.back()->Unload(unloadAllObjects);
}

// The pointers are borrowed, in opening order; an Unload does not remove them from a list already
// returned.
std::vector<AssetBundle*> AssetBundle::GetAllLoadedAssetBundles() {
  std::vector<AssetBundle*> out;
  for (const auto& b : R().open) out.push_back(b.get());
  return out;
}

// Searches from the back so that the latest opened bundle wins. The scene name must match exactly,
// case included, unlike asset names.
AssetBundle* AssetBundle::FindSceneBundle(std::string_view sceneName) {
  const std::string entry = std::string(kScenes) + std::string(sceneName) + std::string(kSceneSuffix);
  const auto& open = R().open;
  for (auto it = open.rbegin(); it != open.rend(); ++it)
    if ((*it)->impl_->entries.count(entry)) return it->get();
  return nullptr;
}

// Copies the bytes, so they outlast an Unload. When the scene is absent, both outputs are left
// untouched.
bool AssetBundle::ReadScene(std::string_view sceneName, std::string& bytes, std::string& label) const {
  const std::string entry = std::string(kScenes) + std::string(sceneName) + std::string(kSceneSuffix);
  auto it = impl_->entries.find(entry);
  if (it == impl_->entries.end()) return false;
  bytes = it->second;
  label = impl_->label + ":" + entry;
  return true;
}

AssetSource& AssetBundle::GetSource() { return *impl_; }

// Advances opens first, then loads. Both lists are moved out beforehand, so handlers can add
// requests to the registry without disturbing the loops.
void AssetBundle::CompletePending() {
  Registry& r = R();
  // Bundles unloaded before this step are freed when it ends; ones unloaded by the handlers
  // below wait for the next frame.
  std::vector<std::unique_ptr<AssetBundle>> dying = std::move(r.retired);
  r.retired.clear();

  // Requests made while completing wait for the next frame; ones still going keep their
  // place ahead of them.
  std::vector<Opening> opens = std::move(r.opening);
  r.opening.clear();
  std::vector<Loading> loads = std::move(r.loading);
  r.loading.clear();
  std::vector<Opening> stillOpening;
  std::vector<Loading> stillLoading;

  // Results are gathered first and announced after the loop, so handlers run when all opens of
  // this step are done. The plain pointers survive a handler that unloads one of these bundles, as
  // Unload only retires it.
  std::vector<std::pair<std::shared_ptr<AssetBundleCreateRequest>, AssetBundle*>> opened;
  for (auto& o : opens) {
    // With framesLeft at 2, the first step brings it to 1 and waits, and the second brings it to 0
    // and starts the work.
    if (--o.request->framesLeft > 0) {
      stillOpening.push_back(std::move(o));
      continue;
    }
    // Reset so that an open spread over many steps does not count ever further below zero.
    o.request->framesLeft = 0;
    std::optional<std::vector<util::Zip::Entry>> archive;
    switch (ReadStep(o, archive)) {
      case ReadState::Reading:
        stillOpening.push_back(std::move(o));
        break;
      case ReadState::Read:
        opened.emplace_back(o.request, Adopt(MakeImpl(o.file, o.label, *archive)));
        break;
      case ReadState::Failed:
        // Tries again from the start with the synchronous open, which may succeed or log its own
        // error; the request completes either way.
        opened.emplace_back(o.request, OpenLogged(o.file, o.label));
        break;
      case ReadState::Refused:
        opened.emplace_back(o.request, nullptr);
        break;
    }
  }
  // Loads requested by these handlers land in the registry and not in the list below, so they
  // start counting next frame.
  for (auto& [request, bundle] : opened) request->Finish(bundle);

  for (auto& l : loads) {
    if (--l.request->framesLeft > 0) {
      stillLoading.push_back(std::move(l));
      continue;
    }
    l.request->framesLeft = 0;
    AssetBundleRequest& req = *l.request;
    // Looked up again on every step. If the bundle is gone, the pointers gathered in l.loaded are
    // discarded unread and the request finishes empty.
    AssetBundle* bundle = req.GetBundle();
    if (!bundle) {
      Log::Warning("AssetBundle.LoadAssetAsync: the bundle was unloaded before \"" + req.GetName() +
                   "\" could load");
      req.Finish({});
    } else if (req.all) {
      if (!l.started) {
        l.started = true;
        l.paths = bundle->AllAssetPaths(req.GetType());
      }
      // With 40 assets, the steps load 16, 16 and 8 and report 0.4 and 0.8 before finishing. A
      // bundle with no matching paths finishes on its first step.
      const std::size_t stop = std::min(l.paths.size(), l.next + kAsyncLoadStep);
      for (; l.next < stop; ++l.next) bundle->LoadListed(l.paths[l.next], l.loaded);
      if (l.next < l.paths.size()) {
        req.Report(static_cast<float>(l.next) / static_cast<float>(l.paths.size()));
        stillLoading.push_back(std::move(l));
      } else {
        req.Finish(l.loaded);
      }
    } else {
      Object* o = bundle->LoadAsset(req.GetName(), req.GetType());
      // LoadAsset has already logged a failure; the request just completes with an empty list.
      req.Finish(o ? std::vector<Object*>{o} : std::vector<Object*>{});
    }
  }

  // Put in front of whatever the handlers added, which keeps requests in the order they were made.
  r.opening.insert(r.opening.begin(), std::make_move_iterator(stillOpening.begin()),
                   std::make_move_iterator(stillOpening.end()));
  r.loading.insert(r.loading.begin(), std::make_move_iterator(stillLoading.begin()),
                   std::make_move_iterator(stillLoading.end()));
}

void areas::BundlesStop() { OnShutdown(); }

}  // namespace engine
