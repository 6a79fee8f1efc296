#pragma once
// The menu scene's calls into the level map pages and the battle result panel, in one place:
// both are built beside the menu-scene flow; until they are part of the game these calls find
// nothing and answer false (their callers log what is missing).
#include <vector>

#include "engine/Core/Action.h"
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "game/data/PlayerShootParam.h"
#include "game/menus/StageWrapperData.h"

class MenuSceneLinks {
 public:
  // The map view component on a made map; null when there is none.
  static engine::Component* FindMapView(engine::GameObject* map);
  static bool ShowChallenge(engine::Component* mapView, std::vector<StageWrapperData>& levels,
                            const engine::Action<StageWrapperData*>& worker);
  static bool ShowWinOrLose(engine::GameObject* panel, const KT::Data::PlayerShootParam& result,
                            const engine::Action<>& job);
};
