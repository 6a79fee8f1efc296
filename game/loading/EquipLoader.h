#pragma once
// Equipment models from asset bundles: the bundle "<kind folder>/<name>" (under the persistent
// data folder) holds the model named <name>; an optional skin bundle "<kind folder>/<skin>"
// holds a texture that becomes the main texture of the model's mesh and skinned-mesh
// renderers. Made per load or per owner; main thread.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Lifetime.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/Texture.h"
#include "engine/Core/Coroutine.h"
#include "game/loading/EquipType.h"

namespace KT::Loader {
class ResLoaderMgr;
}

class IEquipLoader {
 public:
  using Loaded = std::function<void(engine::GameObject*)>;
  virtual ~IEquipLoader() = default;
  virtual void init(const std::string& assetName, const std::string& skinName, EquipType type) = 0;
  virtual engine::Coroutine loadAsync(engine::Transform* parent, Loaded loaded) = 0;
  virtual engine::GameObject* loadSync(engine::Transform* parent) = 0;
};

class EquipLoader : public IEquipLoader {
 public:
  explicit EquipLoader(KT::Loader::ResLoaderMgr& loader) : _loader(&loader) {}
  EquipLoader(const EquipLoader&) = delete;
  EquipLoader& operator=(const EquipLoader&) = delete;

  // A skin name that is empty or "none" loads no skin.
  void init(const std::string& assetName, const std::string& skinName, EquipType type) override;
  // Nothing (no callback, an empty handle) without a path. Otherwise every object of the
  // bundle is instantiated under the parent, named as the load reports, re-skinned; loaded
  // gets the last one.
  engine::Coroutine loadAsync(engine::Transform* parent, Loaded loaded) override;
  // The same at once, each instance named with its asset name; null when nothing loads.
  engine::GameObject* loadSync(engine::Transform* parent) override;
  // Collects the object's mesh and skinned-mesh renderers (inactive ones too) and, when a skin
  // is asked for, loads it and sets it as their main texture.
  virtual engine::Coroutine loadSkin(engine::GameObject* object);

  const std::string& assetFilePath() const { return asset_file_path; }
  const std::string& skinFilePath() const { return assetImg_file_path; }
  bool skinRequired() const { return requiredLoadSkin; }

 protected:
  // Instantiates a loaded object under the parent with the given name.
  static engine::GameObject* Place(engine::Object* obj, const std::string& name, engine::Transform* parent);
  // The mesh and skinned-mesh renderers of an object, inactive ones included.
  static std::vector<engine::Ref<engine::Renderer>> MeshRenderers(engine::GameObject* object);
  // Sets the texture as the main texture of each renderer's own material.
  static void Skin(const std::vector<engine::Ref<engine::Renderer>>& renderers, engine::Texture* texture);

  KT::Loader::ResLoaderMgr* _loader;
  std::vector<engine::Ref<engine::Renderer>> foundRender;
  std::string asset_file_path;
  std::vector<std::string> asset_names;
  std::string assetImg_file_path;
  std::vector<std::string> assetImg_names;
  bool requiredLoadSkin = false;
  // Gone with the loader: a model load still running then places its objects without a skin
  // (EquipLoader) or drops them (BowLoader, whose skin the loader holds).
  engine::Lifetime lifetime_;
};
