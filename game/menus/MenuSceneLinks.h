#pragma once
// The menu scene's calls into the level map pages (either map form) and the battle result panel,
// in one place. Each call answers false when the object carries no such component.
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
