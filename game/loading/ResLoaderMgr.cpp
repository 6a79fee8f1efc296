/*
 * Loads assets and scenes either from built-in resources or from asset bundles, chosen by the mode
 * bits, at once or over several frames. The asynchronous calls wrap a routine that
 * CoroutineProvider runs; it reports progress once per waiting frame and hands the result to a
 * callback. Two maps are shared: cache holds loaded objects by file name, and assetCache holds the
 * bundles opened by LoadUncached so that UnLoad can close them. Bundles opened by the other
 * methods are not entered there.
 */
#include "game/loading/ResLoaderMgr.h"

#include <filesystem>

#include "engine/Core/Scene.h"
#include "engine/Core/Log.h"
#include "engine/Resources/AssetBundleRequest.h"
#include "engine/Resources/ResourceRequest.h"
#include "engine/Resources/Resources.h"
#include "engine/Scene/SceneManager.h"
#include "engine/Core/Awaitables.h"
#include "game/core/CoroutineProvider.h"
#include "game/core/KT/FSM/GamePlayFSM.h"
#include "game/core/OrrinUtils.h"
#include "game/data/DeviceInfo.h"

namespace KT::Loader {

namespace {

// The Prefab bit overrides AssetBundle: mode 9 (AssetBundle and No_Cache) gives 9 & 12 = 8 and is
// a bundle load, while mode 12 is a built-in one.
bool IsBundle(ResCacheMode mode) {
  const auto bits = static_cast<std::int32_t>(mode);
  const auto prefab = static_cast<std::int32_t>(ResCacheMode::Prefab);
  const auto bundle = static_cast<std::int32_t>(ResCacheMode::AssetBundle);
  return (bits & (prefab | bundle)) == bundle;
}

bool Has(ResCacheMode mode, ResCacheMode bit) { return HasCacheBit(mode, bit); }

// The first scene a bundle lists, by its file name without extension.
std::string FirstScene(engine::AssetBundle* bundle) {
  if (!bundle) return {};
  const auto scenes = bundle->GetAllScenePaths();
  // A path such as "scenes/hall.unity" gives "hall".
  return scenes.empty() ? std::string() : std::filesystem::path(scenes.front()).stem().string();
}

}  // namespace

int ResLoaderMgr::loadFlag(ResCacheMode mode) { return IsBundle(mode) ? 1 : 0; }

std::string ResLoaderMgr::BundleAssetName(const std::string& file, const std::string& asset) {
  // An empty asset name means the asset is called after the file itself.
  return OrrinUtils::getAssetName(asset.empty() ? file : asset);
}

std::string ResLoaderMgr::getBasePath(const std::string& name) {
  return (std::filesystem::path(DeviceInfo::PersistRootPath()) / (name + AB_Ext)).string();
}

engine::Coroutine ResLoaderMgr::Start(engine::Routine routine) {
  CoroutineProvider* host = CoroutineProvider::Instance();
  // Without a provider the routine is not handed to any host, and the caller gets an empty
  // Coroutine.
  return host ? host->StartCoroutine(std::move(routine)) : engine::Coroutine{};
}

engine::Object* ResLoaderMgr::LoadUncached(const std::string& file, const std::string& asset,
                                           ResCacheMode mode, std::type_index type) {
  // Built-in loads use the file name alone; asset matters only for bundles.
  if (!IsBundle(mode)) return engine::Resources::Load(file, type);
  engine::AssetBundle* bundle = engine::AssetBundle::LoadFromFile(file);
  if (!bundle) return nullptr;
  // A different bundle remembered for the same file is unloaded before its entry is replaced,
  // since UnLoad could no longer reach it afterwards.
  if (engine::AssetBundle* old = assetCache[file].Get(); old && old != bundle) old->Unload(false);
  assetCache[file] = bundle;
  return bundle->LoadAsset(BundleAssetName(file, asset), type);
}

// Stores the result whenever No_Cache is absent, even without the Cache bit, unlike the
// asynchronous routines. The file name alone is the key, so asset and type play no part once an
// entry exists.
engine::Object* ResLoaderMgr::Load(const std::string& file, const std::string& asset, ResCacheMode mode,
                                   std::type_index type) {
  if (Has(mode, ResCacheMode::No_Cache)) return LoadUncached(file, asset, mode, type);
  if (auto it = cache.find(file); it != cache.end()) return it->second.Get();
  engine::Object* obj = LoadUncached(file, asset, mode, type);
  cache[file] = obj;  // a null result is cached too
  return obj;
}

void ResLoaderMgr::Deliver(engine::Object* obj, bool bundle, const std::string& name,
                           const std::string& asset, const Done& done) {
  if (!done) return;
  // A null result is logged and done is not called, so a caller waiting on done hears nothing in
  // that case.
  if (!obj) {
    engine::Log::Error(std::string(bundle ? "ab(" : "res(") + name + "," + asset + ") load result is null");
    return;
  }
  done(obj, name, asset);
}

engine::Coroutine ResLoaderMgr::LoadAsync(const std::string& name, const std::string& asset,
                                          ResCacheMode mode, Progress progress, Done done,
                                          std::type_index type) {
  if (IsBundle(mode))
    return Start(BundleRoutine(name, asset, mode, std::move(progress), std::move(done), type));
  return Start(BuiltInRoutine(name, asset, mode, std::move(progress), std::move(done), type));
}

// The texts and callbacks are taken by value because the routine goes on over later frames, when
// the caller's own strings may be gone.
engine::Routine ResLoaderMgr::BuiltInRoutine(std::string name, std::string asset, ResCacheMode mode,
                                             Progress progress, Done done, std::type_index type) {
  // The two cache bits act separately: No_Cache skips the lookup and Cache stores the result. Mode
  // 3 therefore loads afresh and replaces the entry, while mode 4 may use an entry but adds none.
  if (!Has(mode, ResCacheMode::No_Cache)) {
    if (auto it = cache.find(name); it != cache.end()) {
      Deliver(it->second.Get(), false, name, asset, done);
      co_return;
    }
  }
  auto request = engine::Resources::LoadAsync(name, type);
  while (!request->IsDone()) {
    // Progress is reported only while the load is unfinished, so a final 1.0 is not guaranteed.
    if (progress) progress(request->GetProgress());
    co_await engine::NextFrame{};
  }
  co_await request;
  engine::Object* obj = request->GetAsset();
  if (Has(mode, ResCacheMode::Cache)) cache[name] = obj;
  Deliver(obj, false, name, asset, done);
}

engine::Routine ResLoaderMgr::BundleRoutine(std::string name, std::string asset, ResCacheMode mode,
                                            Progress progress, Done done, std::type_index type) {
  const std::string deliveredAsset = asset.empty() ? name : asset;
  if (!Has(mode, ResCacheMode::No_Cache)) {
    if (auto it = cache.find(name); it != cache.end()) {
      Deliver(it->second.Get(), true, name, deliveredAsset, done);
      co_return;
    }
  }
  auto open = engine::AssetBundle::LoadFromFileAsync(name);
  while (!open->IsDone()) {
    // Opening the bundle fills the first half of the progress and loading the asset the second: a
    // load at 0.4 reports 0.5 + 0.2 = 0.7.
    if (progress) progress(open->GetProgress() * 0.5f);
    co_await engine::NextFrame{};
  }
  engine::AssetBundle* bundle = open->GetAssetBundle();
  if (!bundle) {
    // Here done is called with null, unlike a failed asset load, which Deliver only logs.
    // Callbacks for bundle loads must accept a null object.
    if (done) done(nullptr, name, asset);
    co_return;
  }
  // The Ref lets the end of the routine see whether the bundle still exists after the frames spent
  // waiting.
  engine::Ref<engine::AssetBundle> keep(bundle);
  auto load = bundle->LoadAssetAsync(BundleAssetName(name, asset), type);
  while (!load->IsDone()) {
    if (progress) progress(0.5f + load->GetProgress() * 0.5f);
    co_await engine::NextFrame{};
  }
  engine::Object* obj = load->GetAsset();
  if (Has(mode, ResCacheMode::Cache)) cache[name] = obj;
  // The callback runs while the bundle is still open; it is unloaded only afterwards.
  Deliver(obj, true, name, deliveredAsset, done);
  if (engine::AssetBundle* b = keep.Get()) b->Unload(false);
}

std::vector<engine::Object*> ResLoaderMgr::LoadAssets(const std::string& file,
                                                      const std::vector<std::string>* names) {
  std::vector<engine::Object*> out;
  engine::AssetBundle* bundle = engine::AssetBundle::LoadFromFile(file);
  if (!bundle) return out;
  if (names) {
    // The result has one entry per name, in the order of the names; a null list asks for
    // everything in the bundle.
    for (const std::string& n : *names) out.push_back(bundle->LoadAsset(n, typeid(engine::Object)));
  } else {
    out = bundle->LoadAllAssets(typeid(engine::Object));
  }
  // The objects are returned after this, so the method relies on Unload(false) leaving them alive.
  bundle->Unload(false);
  return out;
}

engine::Coroutine ResLoaderMgr::LoadAssetsAsync(const std::string& file,
                                                const std::vector<std::string>* names, DoneMany done) {
  // The names are copied into the routine, so the caller's list need not outlive this call.
  if (names) return Start(NamedAssetsRoutine(file, *names, std::move(done)));
  return Start(AllAssetsRoutine(file, std::move(done)));
}

engine::Routine ResLoaderMgr::NamedAssetsRoutine(std::string file, std::vector<std::string> names,
                                                 DoneMany done) {
  auto open = engine::AssetBundle::LoadFromFileAsync(file);
  co_await open;
  engine::Ref<engine::AssetBundle> bundle(open->GetAssetBundle());
  // Starts with one empty Ref per name, so an asset that is not loaded leaves null at its own
  // index. If the bundle does not open, done still gets a list of that length, all null.
  more.assign(names.size(), engine::Ref<engine::Object>());
  for (std::size_t i = 0; i < names.size() && bundle; ++i) {
    auto load = bundle.Get()->LoadAssetAsync(names[i], typeid(engine::Object));
    co_await load;
    more[i] = load->GetAsset();
  }
  std::vector<engine::Object*> objects;
  for (const auto& ref : more) objects.push_back(ref.Get());
  // The callback gets the asset name derived from the file's base path, whereas AllAssetsRoutine
  // passes the file text unchanged.
  if (done) done(objects, OrrinUtils::getAssetName(getBasePath(file)));
  if (engine::AssetBundle* b = bundle.Get()) b->Unload(false);
}

engine::Routine ResLoaderMgr::AllAssetsRoutine(std::string file, DoneMany done) {
  auto open = engine::AssetBundle::LoadFromFileAsync(file);
  co_await open;
  std::vector<engine::Object*> objects;
  if (engine::AssetBundle* bundle = open->GetAssetBundle()) {
    auto load = bundle->LoadAllAssetsAsync(typeid(engine::Object));
    co_await load;
    objects = load->GetAllAssets();
  }
  // Called even when the bundle could not be opened, then with an empty list.
  if (done) done(objects, file);
}

// emplace leaves an existing entry alone; to replace one, call FreeCache first.
void ResLoaderMgr::AddCache(engine::Object* obj, const std::string& name) { cache.emplace(name, obj); }

void ResLoaderMgr::FreeCache(const std::string& name) { cache.erase(name); }

// Clears only the object cache; bundles remembered in assetCache stay until UnLoad.
void ResLoaderMgr::FreeAll() { cache.clear(); }

void ResLoaderMgr::UnLoad(const std::string& file) {
  auto it = assetCache.find(file);
  if (it == assetCache.end()) return;
  // The bundle may have been destroyed elsewhere, so the Ref is checked; its entry goes either
  // way. Entries in cache are not touched.
  if (engine::AssetBundle* b = it->second.Get()) b->Unload(false);
  assetCache.erase(it);
}

engine::AssetBundle* ResLoaderMgr::loadOnlyAb(const std::string& file) {
  // The bundle is not recorded in assetCache, so UnLoad cannot reach it and the caller has to
  // unload it.
  return engine::AssetBundle::LoadFromFile(file);
}

void ResLoaderMgr::LoadScene(const std::string& name, ResCacheMode mode) {
  if (!IsBundle(mode)) {
    engine::SceneManager::LoadScene(name);
    return;
  }
  const std::string scene = FirstScene(engine::AssetBundle::LoadFromFile(name));
  // A bundle that fails to open or lists no scene leaves the current scene running.
  if (!scene.empty()) engine::SceneManager::LoadScene(scene);
}

engine::Coroutine ResLoaderMgr::LoadSceneAsync(const std::string& name, ResCacheMode mode,
                                               SceneProgress progress, SceneDone done) {
  return Start(SceneRoutine(name, mode, std::move(progress), std::move(done)));
}

engine::Routine ResLoaderMgr::SceneRoutine(std::string name, ResCacheMode mode, SceneProgress progress,
                                           SceneDone done) {
  const auto loadMode = Has(mode, ResCacheMode::SceneAdditive) ? engine::LoadSceneMode::Additive
                                                               : engine::LoadSceneMode::Single;
  if (!IsBundle(mode)) {
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    // The name is read before the load starts, because a Single load replaces the active scene and
    // JumpToScene needs the one being left.
    const std::string previous = active ? active->GetName() : std::string();
    auto op = engine::SceneManager::LoadSceneAsync(name, loadMode);
    // A null operation skips the waiting, and the steps after the loop still run, done included.
    while (op && !op->IsDone()) {
      if (progress) progress(name, op->GetProgress());
      co_await engine::NextFrame{};
    }
    OrrinUtils::JumpToScene(&KT::FSM::GamePlayFSM::Instance(), previous, name);
    if (done) done(name);
    co_return;
  }
  auto open = engine::AssetBundle::LoadFromFileAsync(name);
  while (!open->IsDone()) {
    if (progress) progress(name, open->GetProgress() * 0.5f);
    co_await engine::NextFrame{};
  }
  engine::Ref<engine::AssetBundle> bundle(open->GetAssetBundle());
  const std::string scene = FirstScene(bundle.Get());
  if (scene.empty()) {
    // done gets only the requested name, here as after a successful load, so it cannot tell from
    // its argument that no scene was found.
    if (done) done(name);
    co_return;
  }
  auto op = engine::SceneManager::LoadSceneAsync(scene, loadMode);
  while (op && !op->IsDone()) {
    if (progress) progress(name, 0.5f + op->GetProgress() * 0.5f);
    co_await engine::NextFrame{};
  }
  if (done) done(name);
  // The bundle has to stay open until its scene has finished loading, so it is unloaded last.
  if (engine::AssetBundle* b = bundle.Get()) b->Unload(false);
}

}  // namespace KT::Loader
