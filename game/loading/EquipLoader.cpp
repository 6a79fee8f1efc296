/*
 * Loads equipment models from bundles, instantiates them under a parent and can retexture them
 * from a second bundle. init has to come first, since it sets the paths, names and skin flag that
 * both load methods read. Each loaded object goes through Place and then, if a skin is wanted, to
 * loadSkin, which starts its own asynchronous load. A model may therefore be handed over before
 * its skin has arrived, even by loadSync.
 */
#include "game/loading/EquipLoader.h"

#include "engine/Render/MeshRenderer.h"
#include "engine/Render/SkinnedMeshRenderer.h"
#include "engine/Resources/Instantiate.h"
#include "game/core/OrrinUtils.h"
#include "game/data/CommonDefines.h"
#include "game/loading/EquipPrefabLoader.h"
#include "game/loading/ResLoaderMgr.h"

// Resets the skin state first, so a reused loader does not carry over an earlier skin. Model and
// skin share the kind's folder: a Bow "a" with skin "b" gives "Prefabs/Bow/a" and "Prefabs/Bow/b".
// A type without a row in the table makes at() throw.
void EquipLoader::init(const std::string& assetName, const std::string& skinName, EquipType type) {
  foundRender.clear();
  requiredLoadSkin = false;
  const IEquipPath& path = *EquipPathTable().at(type);
  asset_file_path = path.assetPath(assetName);
  asset_names = {assetName};
  assetImg_file_path.clear();
  assetImg_names.clear();
  if (!KT::Data::CommonDefines::IsEmptyString(skinName)) {
    assetImg_file_path = path.assetPath(skinName);
    assetImg_names = {skinName};
    requiredLoadSkin = true;
  }
}

engine::GameObject* EquipLoader::Place(engine::Object* obj, const std::string& name, engine::Transform* parent) {
  auto* tmpl = dynamic_cast<engine::GameObject*>(obj);
  if (!tmpl) return nullptr;
  engine::GameObject* go = engine::Instantiate(tmpl);
  go->SetName(name);
  if (parent) OrrinUtils::AddChild(go->GetTransform(), parent);
  return go;
}

std::vector<engine::Ref<engine::Renderer>> EquipLoader::MeshRenderers(engine::GameObject* object) {
  std::vector<engine::Ref<engine::Renderer>> out;
  if (!object) return out;
  for (engine::Renderer* r : object->GetComponentsInChildren<engine::Renderer>(true)) {
    if (r->GetKind() == engine::RendererKind::Mesh || r->GetKind() == engine::RendererKind::SkinnedMesh)
      out.emplace_back(r);
  }
  return out;
}

void EquipLoader::Skin(const std::vector<engine::Ref<engine::Renderer>>& renderers, engine::Texture* texture) {
  for (const auto& ref : renderers) {
    // The renderers are held as Refs because they may be destroyed while the texture loads; those
    // that no longer resolve are passed over.
    if (engine::Renderer* r = ref.Get()) {
      if (engine::Material* m = r->GetMaterial()) m->SetMainTexture(texture);
    }
  }
}

engine::Coroutine EquipLoader::loadAsync(engine::Transform* parent, Loaded loaded) {
  if (asset_file_path.empty()) return {};
  engine::Ref<engine::Transform> keepParent(parent);
  // Remembers whether a parent was given, so that a load meant to have no parent can be told from
  // one whose parent has since been destroyed. The first still places its objects; the second
  // drops them and never calls loaded.
  const bool hasParent = parent != nullptr;
  auto done = [this, alive = lifetime_.Watch(), skin = requiredLoadSkin, keepParent, hasParent, loaded](
                  const std::vector<engine::Object*>& objects, const std::string& reported) {
    if (hasParent && !keepParent) return;  // the parent went while the bundle loaded
    engine::GameObject* last = nullptr;
    for (engine::Object* obj : objects) {
      engine::GameObject* go = Place(obj, reported, keepParent.Get());
      if (!go) continue;
      last = go;
      // Place is static and needs no loader, so only this call, which uses this, depends on the
      // loader being alive.
      if (skin && !alive.expired()) loadSkin(go);
    }
    // Runs even when nothing could be instantiated, and then passes null.
    if (loaded) loaded(last);
  };
  return _loader->LoadAssetsAsync(asset_file_path, &asset_names, done);
}

engine::GameObject* EquipLoader::loadSync(engine::Transform* parent) {
  if (asset_file_path.empty()) return nullptr;
  const std::vector<engine::Object*> objects = _loader->LoadAssets(asset_file_path, &asset_names);
  engine::GameObject* last = nullptr;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    // Objects are paired with names by index, and surplus objects take the last name. init stores
    // one name, so three objects would all get it.
    engine::GameObject* go = Place(objects[i], i < asset_names.size() ? asset_names[i] : asset_names.back(), parent);
    if (!go) continue;
    last = go;
    if (requiredLoadSkin) loadSkin(go);
  }
  return last;
}

engine::Coroutine EquipLoader::loadSkin(engine::GameObject* object) {
  foundRender = MeshRenderers(object);
  if (!requiredLoadSkin) return {};
  // The closure owns a copy of the renderer list, because the next loadSkin call overwrites
  // foundRender while this texture may still be loading. It does not capture this, so it can also
  // outlive the loader.
  auto done = [renderers = foundRender](const std::vector<engine::Object*>& objects, const std::string&) {
    Skin(renderers, objects.empty() ? nullptr : dynamic_cast<engine::Texture*>(objects.front()));
  };
  return _loader->LoadAssetsAsync(assetImg_file_path, &assetImg_names, done);
}
