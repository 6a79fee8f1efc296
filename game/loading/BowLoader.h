#pragma once
// The bow model from its bundle with an optional skin: unlike EquipLoader the skin texture is
// loaded first and applied to each model instance as it is placed. Made per load; main thread.
#include "engine/Core/Routine.h"
#include "game/loading/EquipLoader.h"

class BowLoader : public EquipLoader {
 public:
  using EquipLoader::EquipLoader;

  // Nothing without a path; with a skin, the skin first, then the model. The handle ends
  // when the model is placed.
  engine::Coroutine loadAsync(engine::Transform* parent, Loaded loaded) override;
  // Null without a path; logs "Android Load Bow AssetBundle Error..." and gives null when the
  // model bundle yields nothing.
  engine::GameObject* loadSync(engine::Transform* parent) override;

  engine::Coroutine loadModelAsync(engine::Transform* parent, Loaded loaded);
  engine::GameObject* loadModelSync(engine::Transform* parent);

  engine::Texture* texture() const { return _texture.Get(); }

 private:
  static engine::Routine SkinThenModel(BowLoader* self, std::weak_ptr<const void> alive, engine::Transform* parent,
                                       Loaded loaded);
  // Places the model objects and skins them with the texture.
  engine::GameObject* PlaceModel(const std::vector<engine::Object*>& objects, const std::vector<std::string>& names,
                                 engine::Transform* parent);

  engine::Ref<engine::Texture> _texture;
};
