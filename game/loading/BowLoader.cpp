/*
 * Loads a bow model, and its skin texture if one is required, either at once or over several
 * frames. Both ways store the texture in _texture first and end in PlaceModel, which reads it
 * while placing the instances, so the skin must have finished loading before the model starts. The
 * asynchronous way may outlast the loader or the parent; its callbacks therefore check a lifetime
 * token and a Ref before they use either.
 */
#include "game/loading/BowLoader.h"

#include <algorithm>

#include "engine/Core/Log.h"
#include "engine/Core/Awaitables.h"
#include "game/core/CoroutineProvider.h"
#include "game/loading/ResLoaderMgr.h"

engine::GameObject* BowLoader::PlaceModel(const std::vector<engine::Object*>& objects,
                                          const std::vector<std::string>& names, engine::Transform* parent) {
  engine::GameObject* last = nullptr;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    // Objects beyond the list of names share the last name: with 4 objects and 2 names the indexes
    // are 0, 1, 1, 1. The asynchronous path passes a single name for all objects.
    engine::GameObject* go = Place(objects[i], names[std::min(i, names.size() - 1)], parent);
    if (!go) continue;
    // Objects that give no instance are skipped, so the result is the last one really placed, or
    // null.
    last = go;
    if (requiredLoadSkin) {
      auto renderers = MeshRenderers(go);
      Skin(renderers, _texture.Get());
      foundRender.insert(foundRender.end(), renderers.begin(), renderers.end());
    }
  }
  return last;
}

engine::Coroutine BowLoader::loadModelAsync(engine::Transform* parent, Loaded loaded) {
  if (asset_file_path.empty()) return {};
  engine::Ref<engine::Transform> keepParent(parent);
  // An empty Ref alone could mean that no parent was given or that the parent has gone. This flag
  // tells them apart: without a parent the model is still placed, with a lost one it is dropped
  // and loaded is not called.
  const bool hasParent = parent != nullptr;
  auto done = [this, alive = lifetime_.Watch(), keepParent, hasParent, loaded](const std::vector<engine::Object*>& objects,
                                                                   const std::string& reported) {
    if (alive.expired() || (hasParent && !keepParent)) return;  // the loader or the parent went meanwhile
    engine::GameObject* last = PlaceModel(objects, {reported}, keepParent.Get());
    if (loaded) loaded(last);
  };
  return _loader->LoadAssetsAsync(asset_file_path, &asset_names, done);
}

// Static, with the loader as a plain pointer, because the loader may be gone when the routine
// resumes; self may be used after a wait only once alive has been checked.
engine::Routine BowLoader::SkinThenModel(BowLoader* self, std::weak_ptr<const void> alive, engine::Transform* parent,
                                         Loaded loaded) {
  engine::Ref<engine::Transform> keepParent(parent);
  auto skinDone = [self, alive](const std::vector<engine::Object*>& objects, const std::string&) {
    // An empty result or a first object that is not a texture leaves _texture null, and the model
    // load still follows.
    if (!alive.expired()) self->_texture = objects.empty() ? nullptr : dynamic_cast<engine::Texture*>(objects.front());
  };
  engine::Coroutine skin = self->_loader->LoadAssetsAsync(self->assetImg_file_path, &self->assetImg_names, skinDone);
  auto skinning = [skin] { return skin.IsRunning(); };
  co_await engine::WaitWhile{skinning};
  if (alive.expired() || (parent && !keepParent)) co_return;
  engine::Coroutine model = self->loadModelAsync(keepParent.Get(), std::move(loaded));
  auto placing = [model] { return model.IsRunning(); };
  // Waiting here keeps the outer handle running until the model load ends, not just until it has
  // started.
  co_await engine::WaitWhile{placing};
}

// An empty handle means nothing was started and loaded will not be called: the path is empty, or a
// skin is required and there is no CoroutineProvider to run the routine.
engine::Coroutine BowLoader::loadAsync(engine::Transform* parent, Loaded loaded) {
  if (asset_file_path.empty()) return {};
  if (!requiredLoadSkin) return loadModelAsync(parent, std::move(loaded));
  CoroutineProvider* host = CoroutineProvider::Instance();
  return host ? host->StartCoroutine(SkinThenModel(this, lifetime_.Watch(), parent, std::move(loaded))) : engine::Coroutine{};
}

engine::GameObject* BowLoader::loadModelSync(engine::Transform* parent) {
  const std::vector<engine::Object*> objects = _loader->LoadAssets(asset_file_path, &asset_names);
  // all_of is true for an empty list, so no objects and only null objects are both reported; one
  // non-null object is enough to go on.
  const bool none = std::all_of(objects.begin(), objects.end(), [](engine::Object* o) { return o == nullptr; });
  if (none) {
    std::string text = "Android Load Bow AssetBundle Error.asset_file_path";
    text += asset_file_path.empty() ? std::string("null") : asset_file_path;
    text += ";";
    if (!asset_names.empty()) {
      text += "asset_names = ";
      text += asset_names.front().empty() ? std::string("null") : asset_names.front();
    } else {
      text += "asset_names = null";
    }
    engine::Log::Error(text);
    return nullptr;
  }
  return PlaceModel(objects, asset_names, parent);
}

engine::GameObject* BowLoader::loadSync(engine::Transform* parent) {
  if (asset_file_path.empty()) return nullptr;
  if (requiredLoadSkin) {
    const std::vector<engine::Object*> skin = _loader->LoadAssets(assetImg_file_path, &assetImg_names);
    _texture = skin.empty() ? nullptr : dynamic_cast<engine::Texture*>(skin.front());
  }
  return loadModelSync(parent);
}
