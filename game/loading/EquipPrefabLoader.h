#pragma once
// Equipment templates (arm, bow, arrow, crosshair) from the built-in resources, placed under
// a parent and given the material variant of the device tier. The kinds' folders are fixed in
// the path table; CachedManager keeps assets taken from bundles for one owner.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "engine/Resources/AssetBundle.h"
#include "engine/Core/Coroutine.h"
#include "game/core/DetectHardware.h"
#include "game/loading/EquipType.h"

namespace KT::Loader {
class ResLoaderMgr;
}

class IEquipPath {
 public:
  virtual ~IEquipPath() = default;
  virtual std::string assetPath(const std::string& assetName) const = 0;
};

// A kind's folder joined with the asset name by "/".
class FolderEquipPath : public IEquipPath {
 public:
  explicit FolderEquipPath(std::string folder) : folder_(std::move(folder)) {}
  std::string assetPath(const std::string& assetName) const override { return folder_ + "/" + assetName; }
  const std::string& folder() const { return folder_; }

 private:
  std::string folder_;
};
class ArmPath : public FolderEquipPath {
 public:
  ArmPath() : FolderEquipPath("Prefabs/Arm") {}
};
class BowPath : public FolderEquipPath {
 public:
  BowPath() : FolderEquipPath("Prefabs/Bow") {}
};
class ArrowPath : public FolderEquipPath {
 public:
  ArrowPath() : FolderEquipPath("Prefabs/Arrow") {}
};
class CrosshairPath : public FolderEquipPath {
 public:
  CrosshairPath() : FolderEquipPath("Prefabs/Crosshairs") {}
};

// The equipment path table (the same four rows for every loader).
const std::map<EquipType, std::shared_ptr<IEquipPath>>& EquipPathTable();

class IEquipPrefabLoader {
 public:
  using Loaded = std::function<void(engine::GameObject*)>;
  virtual ~IEquipPrefabLoader() = default;
  virtual void init(const std::string& assetName, DetectHardware* hardware, EquipType type) = 0;
  virtual void skip(const std::vector<std::string>& skinPaths) = 0;
  virtual engine::Coroutine LoadAsync(engine::Transform* parent, Loaded loaded) = 0;
};

class EquipPrefabLoader : public IEquipPrefabLoader {
 public:
  explicit EquipPrefabLoader(KT::Loader::ResLoaderMgr& loader) : _loader(&loader) {}

  // One loader may be initialised again while an earlier load runs: each load keeps the path
  // it was started with.
  void init(const std::string& assetName, DetectHardware* hardware, EquipType type) override;
  void skip(const std::vector<std::string>&) override {}
  // Nothing (no callback, an empty handle) without a path. Otherwise instantiates the template
  // at local position zero under the parent, swaps its RendererGather material for the device
  // tier's variant, then calls loaded.
  engine::Coroutine LoadAsync(engine::Transform* parent, Loaded loaded) override;

  // The material feature of a device tier: high 2 -> PBR 1, middle 1 -> MOBILESPEC 2, else
  // MOBILEDIFF 4.
  static int FeatureOfTier(int performance);

  const std::string& path() const { return mPrefabPath; }

 protected:
  KT::Loader::ResLoaderMgr* _loader;
  std::string mPrefabPath;
  std::string mPrefabName;
  EquipType mEquipType = EquipType::Arm;
  DetectHardware* mHardwareConf = nullptr;
};

// Assets taken from bundles for one owner, kept with their bundles open until clearAll.
class CachedManager {
 public:
  // The asset `name` of bundle `file`, cached under file + "/" + name (a null result too).
  // Null, cached, when the bundle does not open.
  engine::Object* loadAsset(const std::string& file, const std::string& name);
  // Unloads every stored bundle (loaded objects stay) and empties both maps.
  void clearAll();

 protected:
  std::map<std::string, engine::Ref<engine::AssetBundle>> cachedAb;
  std::map<std::string, engine::Ref<engine::Object>> cachedObj;
};
