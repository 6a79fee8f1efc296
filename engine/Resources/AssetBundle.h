#pragma once
// An asset bundle: the file <persistent data folder>/<name>.ab, a zip built by the content
// tools that holds assets under "resources/" and scenes under "scenes/" in the formats of the
// content root. An open bundle owns the assets loaded from it; its scenes load through
// SceneManager by name (open bundles before the content root, the latest opened first).
// Open bundles live until Unload (or application shutdown); after Unload handles read null
// and the object is freed at the next frame's async-completion step.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/Core/Object.h"
#include "engine/Resources/AssetBundleRequest.h"

namespace engine {

class AssetSource;

class AssetBundle : public Object {
 public:
  ~AssetBundle() override;

  // Opens <persistent data folder>/<name>.ab now. Null and one error naming the file when
  // the name leaves the folder, or the file is missing or damaged. Opening a file again gives
  // a second, independent bundle.
  static AssetBundle* LoadFromFile(std::string_view name);
  // The same over frames: from Resources::kAsyncFrames frames later on, each async-completion
  // step reads up to kAsyncReadStep bytes of the file (progress = bytes read / file size), and
  // the step that reads the last bytes opens the bundle. Result, errors and log lines are
  // those of LoadFromFile.
  static std::shared_ptr<AssetBundleCreateRequest> LoadFromFileAsync(std::string_view name);
  static constexpr std::size_t kAsyncReadStep = std::size_t(1) << 20;
  // Assets a load of all assets loads per async-completion step (progress = loaded / total).
  static constexpr std::size_t kAsyncLoadStep = 16;

  // An asset by name: its resource path inside the bundle ("Fields/Field01") or the path's
  // last part ("Field01"), ASCII case ignored; the first match of the type in path order.
  // Null and one warning when there is none, one error when it is damaged or the name
  // escapes ("..", absolute, backslash).
  template <class T>
  T* LoadAsset(std::string_view name) {
    return dynamic_cast<T*>(LoadAsset(name, std::type_index(typeid(T))));
  }
  Object* LoadAsset(std::string_view name, std::type_index type);
  template <class T>
  std::shared_ptr<AssetBundleRequest> LoadAssetAsync(std::string_view name) {
    return LoadAssetAsync(name, std::type_index(typeid(T)));
  }
  std::shared_ptr<AssetBundleRequest> LoadAssetAsync(std::string_view name, std::type_index type);

  // Every asset of the type, in path order (Object: every asset; a damaged one is logged and
  // left out).
  template <class T>
  std::vector<T*> LoadAllAssets() {
    std::vector<T*> out;
    for (Object* o : LoadAllAssets(std::type_index(typeid(T))))
      if (auto* t = dynamic_cast<T*>(o)) out.push_back(t);
    return out;
  }
  std::vector<Object*> LoadAllAssets(std::type_index type);
  // The same over frames, kAsyncLoadStep assets per async-completion step.
  template <class T>
  std::shared_ptr<AssetBundleRequest> LoadAllAssetsAsync() {
    return LoadAllAssetsAsync(std::type_index(typeid(T)));
  }
  std::shared_ptr<AssetBundleRequest> LoadAllAssetsAsync(std::type_index type);

  // Entry names: "resources/<path><suffix>" for assets, "scenes/<Name>.json" for scenes.
  std::vector<std::string> GetAllAssetNames() const;
  std::vector<std::string> GetAllScenePaths() const;
  bool Contains(std::string_view name) const;

  // Closes the bundle. With `unloadAllLoadedObjects` its loaded assets are destroyed (their
  // handles read null); without, they stay alive (kept by Resources until unused). Objects
  // instantiated from them and scenes loaded from the bundle are never touched.
  void Unload(bool unloadAllLoadedObjects);
  static void UnloadAllAssetBundles(bool unloadAllObjects);
  static std::vector<AssetBundle*> GetAllLoadedAssetBundles();

  // --- engine ----------------------------------------------------------------------------
  // Opens any bundle file (the content tools check a freshly packed one); `label` names it
  // in messages. Null with `error` (not logged).
  static AssetBundle* OpenFile(const std::string& file, const std::string& label, std::string& error);
  // The latest opened bundle holding scenes/<name>.json, or null.
  static AssetBundle* FindSceneBundle(std::string_view sceneName);
  // A scene's bytes and its name for messages ("<name>.ab:scenes/<Scene>.json").
  bool ReadScene(std::string_view sceneName, std::string& bytes, std::string& label) const;
  // An asset by its exact resource path and loader type, no logging (for the content tools).
  Object* LoadAssetQuiet(std::string_view path, std::type_index type, std::string& error);
  // The resource paths and loader types of the bundle's assets, in path order.
  std::vector<std::pair<std::string, std::type_index>> GetAssetPaths() const;
  AssetSource& GetSource();
  // The async-completion step of the frame.
  static void CompletePending();

  struct Impl;

 private:
  explicit AssetBundle(std::unique_ptr<Impl> impl);
  // Makes the bundle of read archive contents and adds it to the open bundles.
  static AssetBundle* Adopt(std::unique_ptr<Impl> impl);
  // The resource paths (and loader types) a load of all assets of the type goes through.
  std::vector<std::pair<std::string, std::type_index>> AllAssetPaths(std::type_index type) const;
  // One step of a load of all assets: loads `path` into `out`, logging a damaged asset.
  void LoadListed(const std::pair<std::string, std::type_index>& path, std::vector<Object*>& out);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
