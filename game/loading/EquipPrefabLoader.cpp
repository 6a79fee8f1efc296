/*
 * Provides the shared table from equipment kind to folder, a loader that places templates with a
 * material chosen by device tier, and a separate cache of bundle assets. In the loader, init
 * resolves the path, LoadAsync captures what the request needs, and the completion callback
 * instantiates, parents and applies the material before reporting. The cache opens bundles through
 * the ResLoaderMgr instance and remembers bundles and assets in two maps that are emptied
 * together.
 */
#include "game/loading/EquipPrefabLoader.h"

#include "engine/Resources/Instantiate.h"
#include "game/core/OrrinUtils.h"
#include "game/loading/RendererGather.h"
#include "game/loading/ResLoaderMgr.h"

const std::map<EquipType, std::shared_ptr<IEquipPath>>& EquipPathTable() {
  static const std::map<EquipType, std::shared_ptr<IEquipPath>> table{
      {EquipType::Arm, std::make_shared<ArmPath>()},
      {EquipType::Bow, std::make_shared<BowPath>()},
      {EquipType::Arrow, std::make_shared<ArrowPath>()},
      {EquipType::Crosshair, std::make_shared<CrosshairPath>()}};
  return table;
}

int EquipPrefabLoader::FeatureOfTier(int performance) {
  return performance == 2 ? static_cast<int>(Material_Feature::PBR)
         : performance == 1 ? static_cast<int>(Material_Feature::MOBILESPEC)
                            : static_cast<int>(Material_Feature::MOBILEDIFF);
}

void EquipPrefabLoader::init(const std::string& assetName, DetectHardware* hardware, EquipType type) {
  mPrefabName = assetName;
  mEquipType = type;
  mHardwareConf = hardware;
  mPrefabPath = EquipPathTable().at(type)->assetPath(assetName);
}

engine::Coroutine EquipPrefabLoader::LoadAsync(engine::Transform* parent, Loaded loaded) {
  if (mPrefabPath.empty()) return {};
  // The tier is read when the load is requested, so the callback needs neither this loader nor the
  // hardware object later. Without hardware the tier is 0, which selects MOBILEDIFF.
  const int tier = mHardwareConf ? static_cast<int>(mHardwareConf->performance()) : 0;
  engine::Ref<engine::Transform> keepParent(parent);
  const bool hasParent = parent != nullptr;
  auto done = [keepParent, hasParent, tier, loaded](engine::Object* obj, const std::string&, const std::string&) {
    auto* tmpl = dynamic_cast<engine::GameObject*>(obj);
    // A result that is not a GameObject ends here without calling loaded, so a caller cannot count
    // on the callback as a completion signal.
    if (!tmpl) return;
    if (hasParent && !keepParent) return;  // the parent went while the template loaded
    engine::GameObject* go = engine::Instantiate(tmpl);
    go->GetTransform()->SetLocalPosition(glm::vec3(0.0f));
    if (engine::Transform* p = keepParent.Get()) OrrinUtils::AddChild(go->GetTransform(), p);
    if (auto* gather = go->GetComponentInChildren<RendererGather>(true))
      gather->ApplyMaterial(static_cast<Material_Feature>(FeatureOfTier(tier)));
    if (loaded) loaded(go);
  };
  return _loader->LoadAsync(mPrefabPath, "", static_cast<KT::Loader::ResCacheMode>(5), nullptr, done);
}

// Looks up the asset first and the bundle second: after "a/b" has been loaded, asking for "c" in
// "a" misses the asset map but reuses the open bundle. A bundle that failed to open is remembered
// as null and not tried again until clearAll.
engine::Object* CachedManager::loadAsset(const std::string& file, const std::string& name) {
  const std::string key = file + "/" + name;
  if (auto it = cachedObj.find(key); it != cachedObj.end()) return it->second.Get();
  engine::AssetBundle* bundle = nullptr;
  if (auto it = cachedAb.find(file); it != cachedAb.end()) {
    bundle = it->second.Get();
  } else {
    bundle = KT::Loader::ResLoaderMgr::Instance().loadOnlyAb(file);
    cachedAb[file] = bundle;
  }
  engine::Object* obj = bundle ? bundle->LoadAsset(name, typeid(engine::Object)) : nullptr;
  cachedObj[key] = obj;
  return obj;
}

void CachedManager::clearAll() {
  // Bundles are unloaded before the maps are cleared, because the maps are what this cache uses to
  // reach them. Refs that no longer resolve are skipped.
  for (auto& [file, bundle] : cachedAb) {
    if (engine::AssetBundle* b = bundle.Get()) b->Unload(false);
  }
  cachedAb.clear();
  cachedObj.clear();
}
