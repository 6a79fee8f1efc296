/*
 * Loads assets by path and type, and caches and owns the results. LoadTyped tries the bundle being
 * read, if there is one, and then the content root; LoadFromSource does the work for either, from
 * checking the path through finding, reading and loading the file to storing the asset in the
 * source's map. Callers get raw pointers that last until the asset is unloaded. The cache and its
 * scope stack are unsynchronised, while the loader registry has its own mutex.
 */
#include "engine/Resources/Resources.h"

#include <deque>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <unordered_map>

#include "engine/Core/Log.h"
#include "engine/Platform/Paths.h"
#include "engine/Reflect/TypeRegistry.h"
#include "engine/Resources/AssetSource.h"
#include "engine/Resources/ContentPath.h"
#include "engine/Resources/TemplateBuilder.h"
#include "engine/Resources/TextAsset.h"
#include "engine/Platform/AreaEntries.h"

namespace engine {
namespace {

using Failure = Resources::LoadFailure;

std::unique_ptr<Object> LoadTemplate(const AssetFile& file, std::string& error) {
  std::string parseError;
  auto doc = JsonDocument::Parse(file.bytes, &parseError);
  if (!doc) {
    error = file.displayName + ": not valid JSON: " + parseError;
    return nullptr;
  }
  std::vector<std::string> errors;
  // The last path segment: "Prefabs/Arrow/Bow" gives "Bow", and a path without a slash is used
  // whole.
  const std::size_t cut = file.resourcePath.rfind('/');
  const std::string defaultName =
      cut == std::string::npos ? file.resourcePath : file.resourcePath.substr(cut + 1);
  auto go = TemplateBuilder::BuildTemplate(doc->Root(), file.displayName, defaultName, errors);
  if (!go) {
    // Joined with newlines, which Load splits again into separate log lines.
    for (const auto& e : errors) error += (error.empty() ? "" : "\n") + e;
    return nullptr;
  }
  return go;
}

// Has no failing input: an empty file gives an empty TextAsset. Its loaders leave `headBytes` at
// 0, so a content-root read hands it the whole file.
std::unique_ptr<Object> LoadText(const AssetFile& file, std::string&) {
  return std::make_unique<TextAsset>(file.bytes);
}

struct Registry {
  std::mutex mutex;
  std::deque<AssetLoader> loaders;  // stable addresses for LoaderForFile
};
// Function-local statics, so a registration from a static initialiser in another source file finds
// the registry built and the built-in loaders already at its front.
Registry& Loaders() {
  static Registry r;
  static const bool builtins = [] {
    r.loaders.push_back({std::type_index(typeid(GameObject)), "template", ".json", &LoadTemplate});
    r.loaders.push_back({std::type_index(typeid(TextAsset)), "TextAsset", ".txt", &LoadText});
    r.loaders.push_back({std::type_index(typeid(TextAsset)), "TextAsset", ".bytes", &LoadText});
    return true;
  }();
  (void)builtins;
  return r;
}

bool EndsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// The content root's resources folder.
class ContentRootSource : public AssetSource {
 public:
  std::optional<AssetFile> Locate(const AssetLoader& loader, const std::string& path) const override {
    std::filesystem::path file = Resources::GetContentRoot() / "resources" / (path + loader.suffix);
    // With an error code the test does not throw; a file that cannot be examined counts as absent.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    // Path "Walk.clip" with suffix ".json" finds Walk.clip.json on disk, but if a ".clip.json"
    // loader is registered the file belongs to that one and is turned down here. Comparing
    // suffixes is enough because RegisterLoader keeps them unique.
    const AssetLoader* owner = Resources::LoaderForFile(file.filename().string());
    if (!owner || owner->suffix != loader.suffix) return std::nullopt;
    AssetFile af{path, file, "resources/" + path + loader.suffix, {}};
    af.readLimit = loader.headBytes;
    return af;
  }
  bool Read(AssetFile& file, std::string& error) const override {
    if (file.readLimit == 0) return Resources::ReadFile(file.file, file.bytes, error);
    std::ifstream in(file.file, std::ios::binary);
    if (!in) {
      error = "cannot read " + file.file.string();
      return false;
    }
    // Sized to the limit for the read, then cut to what arrived: a limit of 100 on a 40-byte file
    // leaves 40 bytes.
    file.bytes.resize(file.readLimit);
    in.read(file.bytes.data(), static_cast<std::streamsize>(file.readLimit));
    file.bytes.resize(static_cast<std::size_t>(in.gcount()));
    // A file of exactly the limit also fills the buffer; the peek tells it from a longer one, so
    // it is not marked partial.
    file.partial = file.bytes.size() == file.readLimit && in.peek() != std::char_traits<char>::eof();
    return true;
  }
};

// The cache is used from the main thread only (loads, frame steps, shutdown).
struct Cache {
  ContentRootSource content;
  // Assets whose bundle was unloaded without them; kept until unused or shutdown.
  std::vector<std::unique_ptr<Object>> adopted;
  // The source asset references and nested templates look in first (an asset bundle while
  // one of its files is read); null while a content-root file is read.
  std::vector<AssetSource*> scopes;
  std::vector<std::shared_ptr<ResourceRequest>> pending;
  std::filesystem::path rootOverride;
  std::filesystem::path cachedRoot;  // the content root the cached assets came from
};
Cache& C() {
  static Cache c;
  return c;
}

// Pending requests are dropped without being finished, so a caller still holding one does not see
// it complete.
void OnShutdown() {
  Cache& c = C();
  c.pending.clear();
  Resources::UnloadAll();
}

// Prefers the loader's name for messages, then the reflected name, then the implementation's own
// type name. Of several loaders for a type, the first registered gives the name.
std::string TypeLabel(std::type_index type) {
  for (const auto& l : Resources::GetLoaders())
    if (l.type == type) return l.typeName;
  if (const TypeInfo* t = TypeRegistry::Find(type)) return t->name;
  return type.name();
}

const TypeInfo* ComponentType(std::type_index type) {
  const TypeInfo* t = TypeRegistry::Find(type);
  return t && t->isComponent ? t : nullptr;
}

// Looks in this one source only. `failure` tells the caller what a null means: Missing alone lets
// LoadTyped go on to the content root.
Object* LoadFromSource(AssetSource& source, const std::string& path, std::type_index type, std::string& error,
                       Failure& failure) {
  failure = Failure::None;
  std::string why;
  if (!ContentPath::IsConfined(path, &why)) {
    error = "refused path \"" + path + "\": " + why;
    failure = Failure::Refused;
    return nullptr;
  }

  // A component type: the component on the root of the template of that path.
  if (const TypeInfo* ct = ComponentType(type)) {
    // The template is what gets loaded and cached. The component returned belongs to it, has no
    // cache entry of its own and goes away with it.
    auto* go = dynamic_cast<GameObject*>(
        LoadFromSource(source, path, std::type_index(typeid(GameObject)), error, failure));
    if (!go) return nullptr;
    for (Component* comp : go->GetAllComponents()) {
      const TypeInfo* t = TypeRegistry::Of(*comp);
      if (t && t->IsA(type)) return comp;
    }
    error = "template \"" + path + "\" has no " + ct->name + " on its root";
    failure = Failure::OtherType;
    return nullptr;
  }

  // Object stands for any type: the first loader in registration order with a file wins, so a path
  // with both a .json and a .txt file gives the template.
  const bool any = type == std::type_index(typeid(Object));
  // A snapshot, so that the registry's lock is not held below: Locate and nested loads take that
  // lock themselves, and the mutex is not recursive.
  const std::vector<AssetLoader> loaders = Resources::GetLoaders();
  for (const auto& loader : loaders) {
    if (!any && loader.type != type) continue;
    // Keyed by the loader's type, not the requested one, so a request for Object and one for
    // TextAsset share the same cached asset.
    const AssetSource::Key key(loader.type, path);
    if (auto it = source.loaded.find(key); it != source.loaded.end()) return it->second.get();
    std::optional<AssetFile> af = source.Locate(loader, path);
    if (!af) continue;
    if (!source.Read(*af, error)) {
      failure = Failure::Broken;
      return nullptr;
    }
    // An asset enters `loaded` only when finished, so a template that reaches itself through its
    // includes is not found there. Its key is still in `loading`, which ends the recursion here.
    if (source.loading.count(key)) {
      error = af->displayName + ": includes itself";
      failure = Failure::Broken;
      return nullptr;
    }
    source.loading.insert(key);
    std::string loadError;
    std::unique_ptr<Object> asset = loader.load(*af, loadError);
    // Removed on failure as well, so that a later load of the same path is tried afresh and not
    // taken for a cycle.
    source.loading.erase(key);
    if (!asset) {
      error = loadError.empty() ? af->displayName + ": could not be loaded" : loadError;
      // Puts the file's name in front unless the message already starts with it, as the JSON parse
      // error from LoadTemplate does.
      if (error.rfind(af->displayName, 0) != 0) error = af->displayName + ": " + error;
      failure = Failure::Broken;
      return nullptr;
    }
    const std::size_t cut = path.rfind('/');
    // Replaces whatever name the loader gave: a loaded asset is named after the last segment of
    // its path.
    asset->SetName(cut == std::string::npos ? path : path.substr(cut + 1));
    Object* raw = asset.get();
    source.loaded[key] = std::move(asset);
    return raw;
  }
  // Nothing of this type: say whether the path holds something else.
  for (const auto& loader : loaders) {
    if (loader.type == type) continue;
    if (source.Locate(loader, path)) {
      error = "\"" + path + "\" is a " + loader.typeName + ", not a " + TypeLabel(type);
      failure = Failure::OtherType;
      return nullptr;
    }
  }
  error = "no " + TypeLabel(type) + " at \"" + path + "\"";
  failure = Failure::Missing;
  return nullptr;
}

// A load by resource path: the bundle being read first (when there is one), then the
// content root.
Object* LoadTyped(const std::string& path, std::type_index type, std::string& error, Failure& failure) {
  Cache& c = C();
  if (!c.scopes.empty() && c.scopes.back()) {
    AssetSource& bundle = *c.scopes.back();
    Object* o = LoadFromSource(bundle, path, type, error, failure);
    // A bundle file that is broken or of another type ends the search with its own error; the
    // content root does not stand in for it.
    if (o || failure != Failure::Missing) return o;
    error.clear();
  }
  const std::filesystem::path root = Resources::GetContentRoot();
  // Assets cached under another root (one loaded by a dying object during a shutdown, before
  // the next application started elsewhere) belong to no one in this run.
  if (root != c.cachedRoot && c.content.loading.empty()) {
    Resources::UnloadAll();
    c.cachedRoot = root;
  }
  // A content-root file never sees a bundle's assets: it is cached for every caller.
  Resources::SourceScope contentOnly(nullptr);
  return LoadFromSource(c.content, path, type, error, failure);
}

}  // namespace

Object* Resources::Load(std::string_view path, std::type_index type) {
  std::string error;
  Failure failure;
  Object* o = LoadTyped(std::string(path), type, error, failure);
  if (o) return o;
  switch (failure) {
    case Failure::Missing:
    case Failure::OtherType:
      Log::Warning("Resources.Load: " + error);
      break;
    default: {
      // One line per error, each naming its file and field.
      std::size_t start = 0;
      // For "a\nb" this logs "a" and then "b"; empty lines are skipped, and the step past the end
      // stops the loop.
      while (start <= error.size()) {
        std::size_t end = error.find('\n', start);
        if (end == std::string::npos) end = error.size();
        if (end > start) Log::Error("Resources.Load: " + error.substr(start, end - start));
        start = end + 1;
      }
      break;
    }
  }
  return nullptr;
}

// Leaves the logging to the caller, which gets the message in `error`.
Object* Resources::LoadQuiet(std::string_view path, std::type_index type, std::string& error) {
  Failure failure;
  return LoadTyped(std::string(path), type, error, failure);
}

Object* Resources::LoadForField(std::string_view path, std::type_index type, bool (*accepts)(const Object*),
                                std::string& error) {
  // Object counts as having a loader because LoadFromSource reads it as any type.
  bool hasLoader = type == std::type_index(typeid(Object));
  for (const auto& l : GetLoaders()) hasLoader = hasLoader || l.type == type;
  Failure failure;
  if (hasLoader) {
    Object* o = LoadTyped(std::string(path), type, error, failure);
    // The asset is refused for this field only; it stays in its source's cache.
    if (o && !accepts(o)) {
      error = "asset \"" + std::string(path) + "\" does not fit the field";
      return nullptr;
    }
    return o;
  }
  // Scene-object types (GameObject, components): a template, or a component on its root.
  auto* go = dynamic_cast<GameObject*>(
      LoadTyped(std::string(path), std::type_index(typeid(GameObject)), error, failure));
  if (!go) return nullptr;
  // The object itself is tried before its components, and among those the first that fits is
  // taken.
  if (accepts(go)) return go;
  for (Component* c : go->GetAllComponents())
    if (accepts(c)) return c;
  error = "template \"" + std::string(path) + "\" has nothing of the field's type on its root";
  return nullptr;
}

// Nothing is read or checked yet: a bad path shows up only when CompletePending runs the load.
std::shared_ptr<ResourceRequest> Resources::LoadAsync(std::string_view path, std::type_index type) {
  auto request = std::make_shared<ResourceRequest>(std::string(path), type);
  request->framesLeft = kAsyncFrames;
  C().pending.push_back(request);
  return request;
}

// Each call counts as one frame: a request with `framesLeft` at 2 is finished by the second call.
void Resources::CompletePending() {
  Cache& c = C();
  // Requests made while completing wait for the next frame.
  std::vector<std::shared_ptr<ResourceRequest>> due;
  std::vector<std::shared_ptr<ResourceRequest>> keep;
  for (auto& r : c.pending) {
    if (--r->framesLeft <= 0)
      due.push_back(r);
    else
      keep.push_back(r);
  }
  // Stored before the loads below, which may add new requests to `pending`; assigning afterwards
  // would lose them.
  c.pending = std::move(keep);
  for (auto& r : due) r->Finish(Load(r->GetPath(), r->GetType()));
}

// Covers content-root and adopted assets. Any other pointer, such as a component inside a template
// or an asset still owned by a bundle, matches nothing and is left alone.
void Resources::UnloadAsset(Object* asset) {
  if (!asset) return;
  Cache& c = C();
  auto& loaded = c.content.loaded;
  for (auto it = loaded.begin(); it != loaded.end(); ++it) {
    if (it->second.get() == asset) {
      // Marked while it still exists; the erase then frees it, and `asset` dangles from there on.
      it->second->MarkDestroyed();
      loaded.erase(it);
      return;
    }
  }
  for (auto it = c.adopted.begin(); it != c.adopted.end(); ++it) {
    if (it->get() == asset) {
      (*it)->MarkDestroyed();
      c.adopted.erase(it);
      return;
    }
  }
}

// Raw pointers do not count as use: an asset kept only as the pointer that Load returned is freed
// here. It is a single pass, so an asset whose last handle goes away after it was looked at stays
// until the next call.
int Resources::UnloadUnusedAssets() {
  Cache& c = C();
  int freed = 0;
  // Only the asset itself holds its control block: no handle anywhere.
  auto& loaded = c.content.loaded;
  for (auto it = loaded.begin(); it != loaded.end();) {
    if (it->second->Control().use_count() == 1) {
      it = loaded.erase(it);
      ++freed;
    } else {
      ++it;
    }
  }
  for (auto it = c.adopted.begin(); it != c.adopted.end();) {
    if ((*it)->Control().use_count() == 1) {
      it = c.adopted.erase(it);
      ++freed;
    } else {
      ++it;
    }
  }
  return freed;
}

void Resources::UnloadAll() {
  Cache& c = C();
  // The whole list is marked before the first asset in it is freed, so destructors run when its
  // other assets are marked too.
  for (auto& [key, asset] : c.content.loaded) asset->MarkDestroyed();
  c.content.loaded.clear();
  for (auto& asset : c.adopted) asset->MarkDestroyed();
  c.adopted.clear();
}

// Gives an empty string for adopted assets, bundle assets and components inside a template, as
// only the content-root cache is searched.
std::string Resources::GetAssetPath(const Object* asset) {
  if (!asset) return {};
  for (const auto& [key, loaded] : C().content.loaded)
    if (loaded.get() == asset) return key.second;
  return {};
}

// The scope makes nested loads look in `source` first, but `path` itself is sought there alone,
// without falling back to the content root.
Object* Resources::LoadFrom(AssetSource& source, std::string_view path, std::type_index type,
                            std::string& error, LoadFailure& failure) {
  SourceScope scope(&source);
  return LoadFromSource(source, std::string(path), type, error, failure);
}

// Scopes must end in reverse order of creation, because the destructor pops whatever is on top. A
// null source is pushed as well and hides an outer bundle.
Resources::SourceScope::SourceScope(AssetSource* source) { C().scopes.push_back(source); }
Resources::SourceScope::~SourceScope() { C().scopes.pop_back(); }

// An adopted asset has no path: loads no longer find it, and it stays until one of the unload
// calls frees it.
void Resources::Adopt(std::unique_ptr<Object> asset) {
  if (asset) C().adopted.push_back(std::move(asset));
}

// The first loader for a suffix stays and a later one is refused with false; one type may still
// have several suffixes.
bool Resources::RegisterLoader(AssetLoader loader) {
  Registry& r = Loaders();
  std::lock_guard lock(r.mutex);
  for (const auto& l : r.loaders)
    if (l.suffix == loader.suffix) return false;
  r.loaders.push_back(std::move(loader));
  return true;
}

std::vector<AssetLoader> Resources::GetLoaders() {
  Registry& r = Loaders();
  std::lock_guard lock(r.mutex);
  return {r.loaders.begin(), r.loaders.end()};
}

// Null when no suffix fits. Ties cannot occur: two suffixes of equal length that end the same name
// would be the same suffix.
const AssetLoader* Resources::LoaderForFile(std::string_view fileName) {
  Registry& r = Loaders();
  std::lock_guard lock(r.mutex);
  const AssetLoader* best = nullptr;
  for (const auto& l : r.loaders)
    if (EndsWith(fileName, l.suffix) && (!best || l.suffix.size() > best->suffix.size())) best = &l;
  return best;  // loaders are never removed, so the pointer stays valid
}

std::filesystem::path Resources::GetContentRoot() {
  if (!C().rootOverride.empty()) return C().rootOverride;
  return Paths::ContentRoot();
}

// Unloads nothing itself: the next load to reach the content root sees the changed root and clears
// the cache. An empty path removes the override.
void Resources::SetContentRootOverride(std::filesystem::path root) { C().rootOverride = std::move(root); }

bool Resources::ReadFile(const std::filesystem::path& file, std::string& bytes, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read " + file.string();
    return false;
  }
  std::ostringstream ss;
  // An empty file puts the stream into a failed state, but the string is still empty and the read
  // counts as a success.
  ss << in.rdbuf();
  bytes = ss.str();
  return true;
}

void areas::ResourcesStop() { OnShutdown(); }

}  // namespace engine
