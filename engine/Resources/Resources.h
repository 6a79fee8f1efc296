#pragma once
// Assets read from the content root by resource path ("Prefabs/Arrow/Arrow" is
// <root>/resources/Prefabs/Arrow/Arrow.json when asked for a template). Loaded assets are
// cached and owned here until unloaded; templates load as detached GameObjects that are never
// awakened (instantiate them). A missing path, or a path of another type, yields null and one
// warning; a path leaving the content root is refused with an error.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Resources/AssetLoader.h"
#include "engine/Resources/ResourceRequest.h"

namespace engine {

class AssetSource;

class Resources {
 public:
  // Frames between LoadAsync and its completion (in the async-completion step).
  static constexpr int kAsyncFrames = 1;

  template <class T>
  static T* Load(std::string_view path) {
    return dynamic_cast<T*>(Load(path, std::type_index(typeid(T))));
  }
  // `type` is an asset type with a loader, GameObject (a template), or a component type (the
  // component of that type on the template's root).
  static Object* Load(std::string_view path, std::type_index type);

  template <class T>
  static std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path) {
    return LoadAsync(path, std::type_index(typeid(T)));
  }
  static std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path, std::type_index type);

  // Frees a loaded asset; handles to it read null.
  static void UnloadAsset(Object* asset);
  // Frees every cached asset nothing holds a handle to; returns how many were freed.
  static int UnloadUnusedAssets();
  // Frees every cached asset (application shutdown).
  static void UnloadAll();

  // The resource path of a cached asset, "" otherwise.
  static std::string GetAssetPath(const Object* asset);

  // Loaders: one per type and suffix. Returns false (and keeps the first) on a clash.
  static bool RegisterLoader(AssetLoader loader);
  static std::vector<AssetLoader> GetLoaders();
  // The loader a resource file belongs to by its name (longest suffix), or null.
  static const AssetLoader* LoaderForFile(std::string_view fileName);

  // The content root: the application's, unless a tool or test set another one.
  static std::filesystem::path GetContentRoot();
  static void SetContentRootOverride(std::filesystem::path root);

  // --- for loaders and builders: no logging, the reason in `error` ----------------------
  static Object* LoadQuiet(std::string_view path, std::type_index type, std::string& error);
  // An asset for a field of `type`; `accepts` checks the final object.
  static Object* LoadForField(std::string_view path, std::type_index type, bool (*accepts)(const Object*),
                              std::string& error);
  // Reads a whole content file; false with `error` when it cannot be read.
  static bool ReadFile(const std::filesystem::path& file, std::string& bytes, std::string& error);
  // The async-completion step of the frame.
  static void CompletePending();

  // --- for asset bundles ----------------------------------------------------------------
  enum class LoadFailure { None, Missing, OtherType, Refused, Broken };
  // Loads `path` from `source` through the loader registry, as Load does from the content
  // root; the asset stays owned by the source. While it loads, asset references and nested
  // templates look in `source` first and then in the content root.
  static Object* LoadFrom(AssetSource& source, std::string_view path, std::type_index type,
                          std::string& error, LoadFailure& failure);
  // The same order for files read outside a load (a bundle's scenes) while the guard lives.
  class SourceScope {
   public:
    explicit SourceScope(AssetSource* source);
    ~SourceScope();
    SourceScope(const SourceScope&) = delete;
    SourceScope& operator=(const SourceScope&) = delete;
  };
  // Keeps an asset whose bundle was unloaded without it, until UnloadUnusedAssets finds no
  // handle to it or the application shuts down.
  static void Adopt(std::unique_ptr<Object> asset);
};

}  // namespace engine
