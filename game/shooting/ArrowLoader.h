#pragma once
// Loads the arrow pool's two templates: the scar and the arrow model (kind Arrow, found under
// "Prefabs/Arrow"). Unlike the other equipment loaders it hands back the template itself; the
// pool makes the copies. Owned by the arrow pool.
#include <functional>
#include <string>

#include "engine/Core/Coroutine.h"
#include "game/loading/EquipPrefabLoader.h"

class ArrowLoader : public EquipPrefabLoader {
 public:
  static constexpr const char* ScarAbPath = "Prefabs/Arrow/arrow_scar";

  explicit ArrowLoader(KT::Loader::ResLoaderMgr& loader) : EquipPrefabLoader(loader) {}

  // The scar template, asynchronously (mode 5).
  engine::Coroutine loadScar(Loaded ScarOk);
  // The template at the path set by init, uncopied; root is not used. Nothing (never an
  // answer) without a path.
  engine::Coroutine LoadAsync(engine::Transform* root, Loaded OnLoaded) override;

 private:
  engine::Coroutine LoadTemplate(const std::string& path, Loaded done);
};
