#pragma once
// The battlefield's calls up to the battle loader, filled by the game's run start
// (GameRun::WireLayers); see game/core/LayerHooks.h.
#include <functional>

namespace engine {
class GameObject;
}

struct BattlefieldHooks {
  // The battlefield the battle loader keeps for the running battle, or null.
  std::function<engine::GameObject*()> keptField;
};
