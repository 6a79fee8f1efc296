#pragma once
// The one loader of templates, assets, asset bundles and scenes, synchronous and
// asynchronous, with an object cache by file name and the bundles opened by synchronous
// loads. A load goes to a bundle only when AssetBundle is set and Prefab is not, so the mode
// 5 nearly every caller passes means built-in resources without the cache. Asynchronous loads
// run as routines on CoroutineProvider. One for the run; main thread only.
#include <functional>
#include <map>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Resources/AssetBundle.h"
#include "engine/Core/Coroutine.h"
#include "engine/Core/Routine.h"
#include "game/core/Singleton.h"
#include "game/loading/ResCacheMode.h"

namespace KT::Loader {

class ResCacheModeExt {
 public:
  static bool IsSet(ResCacheMode flag, ResCacheMode tocheck) { return HasCacheBit(flag, tocheck); }
};

class ResLoaderMgr {
 public:
  using Progress = std::function<void(float)>;
  using Done = std::function<void(engine::Object*, const std::string& file, const std::string& asset)>;
  using DoneMany = std::function<void(const std::vector<engine::Object*>&, const std::string& name)>;
  using SceneProgress = std::function<void(const std::string& scene, float)>;
  using SceneDone = std::function<void(const std::string& scene)>;

  static constexpr const char* AB_Ext = ".ab";

  static ResLoaderMgr& Instance() { return Singleton<ResLoaderMgr>::Instance(); }

  // 1 when the mode goes to a bundle (AssetBundle set, Prefab not), else 0.
  static int loadFlag(ResCacheMode mode);
  // The bundle's asset name: the last path part of asset (or of file when asset is empty)
  // without ".ab".
  static std::string BundleAssetName(const std::string& file, const std::string& asset);
  // The bundle file of a name under the persistent data root.
  static std::string getBasePath(const std::string& name);

  engine::Object* Load(const std::string& file, const std::string& asset, ResCacheMode mode,
                       std::type_index type = typeid(engine::GameObject));
  template <class T>
  T* Load(const std::string& file, const std::string& asset, ResCacheMode mode) {
    return dynamic_cast<T*>(Load(file, asset, mode, std::type_index(typeid(T))));
  }
  engine::Coroutine LoadAsync(const std::string& name, const std::string& asset, ResCacheMode mode,
                              Progress progress, Done done,
                              std::type_index type = typeid(engine::GameObject));
  std::vector<engine::Object*> LoadAssets(const std::string& file, const std::vector<std::string>* names);
  engine::Coroutine LoadAssetsAsync(const std::string& file, const std::vector<std::string>* names,
                                    DoneMany done);

  // Never replaces an entry.
  void AddCache(engine::Object* obj, const std::string& name);
  void FreeCache(const std::string& name);
  void FreeAll();
  bool IsCached(const std::string& name) const { return cache.count(name) != 0; }
  void UnLoad(const std::string& file);
  engine::AssetBundle* loadOnlyAb(const std::string& file);

  void LoadScene(const std::string& name, ResCacheMode mode);
  engine::Coroutine LoadSceneAsync(const std::string& name, ResCacheMode mode, SceneProgress progress,
                                   SceneDone done);

 private:
  engine::Object* LoadUncached(const std::string& file, const std::string& asset, ResCacheMode mode,
                               std::type_index type);
  void Deliver(engine::Object* obj, bool bundle, const std::string& name, const std::string& asset,
               const Done& done);
  engine::Routine BuiltInRoutine(std::string name, std::string asset, ResCacheMode mode, Progress progress,
                                 Done done, std::type_index type);
  engine::Routine BundleRoutine(std::string name, std::string asset, ResCacheMode mode, Progress progress,
                                Done done, std::type_index type);
  engine::Routine NamedAssetsRoutine(std::string file, std::vector<std::string> names, DoneMany done);
  engine::Routine AllAssetsRoutine(std::string file, DoneMany done);
  engine::Routine SceneRoutine(std::string name, ResCacheMode mode, SceneProgress progress, SceneDone done);
  static engine::Coroutine Start(engine::Routine routine);

  std::map<std::string, engine::Ref<engine::Object>> cache;
  std::map<std::string, engine::Ref<engine::AssetBundle>> assetCache;
  std::vector<engine::Ref<engine::Object>> more;
};

}  // namespace KT::Loader
