#pragma once
// Authoring helpers beside the level harness: the battle UI root and the distance signs of a
// range. No state; nothing on the player's road calls them.
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Routine.h"

namespace kelvo {

class LevelBattleFieldLoader {
 public:
  static constexpr const char* UI_PATH = "UnPack/ShootRoot";

  // The battle UI root, made from its template; null (logged) when it does not load.
  static engine::GameObject* LoadUI();
  static engine::Routine LoadUIAsync();
  // The signs at 30, 50, 70, ... metres up to min(130, km), nearest first.
  static std::vector<engine::GameObject*> LoadDistanceSigns(int km);
};

// The battle manager of an authoring scene; it does nothing.
class LevelBattleManager : public engine::Component {
 public:
  template <class V>
  void Visit(V&) {}
};

}  // namespace kelvo
