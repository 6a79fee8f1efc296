/*
 * Loads battle field objects by resource path and instantiates them, either at once or over
 * several frames. A path that does not load is logged and yields no object, so callers must expect
 * null or a shorter list.
 */
#include "game/battle_ui/LevelBattleFieldLoader.h"

#include <algorithm>
#include <string>

#include "engine/Core/Log.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Resources/Instantiate.h"
#include "engine/Resources/Resources.h"
#include "engine/Core/Awaitables.h"

BOLTMERE_REGISTER_COMPONENT(kelvo::LevelBattleManager, "kelvo::LevelBattleManager")

namespace kelvo {

namespace {
engine::GameObject* Make(const std::string& path) {
  auto* tmpl = engine::Resources::Load<engine::GameObject>(path);
  if (!tmpl) {
    engine::Log::Error("LevelBattleFieldLoader: \"" + path + "\" does not load");
    return nullptr;
  }
  return engine::Instantiate(tmpl);
}
}  // namespace

engine::GameObject* LevelBattleFieldLoader::LoadUI() { return Make(UI_PATH); }

// Checks the request once per frame until it is done. The instance is not handed back to the
// caller.
engine::Routine LevelBattleFieldLoader::LoadUIAsync() {
  auto request = engine::Resources::LoadAsync<engine::GameObject>(UI_PATH);
  while (!request->IsDone()) co_await engine::NextFrame{};
  if (auto* tmpl = request->GetAsset<engine::GameObject>())
    engine::Instantiate(tmpl);
  else
    engine::Log::Error(std::string("LevelBattleFieldLoader: \"") + UI_PATH + "\" does not load");
}

// Makes a sign every 20 from 30 up to km, capped at 130: 75 gives 30, 50 and 70, and less than 30
// gives none. Signs that fail to load are left out, so an index does not fix the distance.
std::vector<engine::GameObject*> LevelBattleFieldLoader::LoadDistanceSigns(int km) {
  std::vector<engine::GameObject*> signs;
  for (int d = 30; d <= std::min(130, km); d += 20) {
    std::string path = "Prefabs/Targets/cmsdistancesign@";
    path += std::to_string(d);
    if (engine::GameObject* sign = Make(path)) signs.push_back(sign);
  }
  return signs;
}

}  // namespace kelvo
