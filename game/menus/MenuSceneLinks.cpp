#include "game/menus/MenuSceneLinks.h"

#include "game/battle_ui/BattleResultPanel.h"
#include "game/menus/MapView.h"

engine::Component* MenuSceneLinks::FindMapView(engine::GameObject* map) {
  if (!map) return nullptr;
  if (auto* view = map->GetComponentInChildren<MapView>()) return view;
  return map->GetComponentInChildren<MapView1>();
}

bool MenuSceneLinks::ShowChallenge(engine::Component* mapView, std::vector<StageWrapperData>& levels,
                                   const engine::Action<StageWrapperData*>& worker) {
  if (auto* view = dynamic_cast<MapView*>(mapView)) {
    view->showChallenge(levels, worker);
    return true;
  }
  if (auto* view = dynamic_cast<MapView1*>(mapView)) {
    view->showChallenge(levels, worker);
    return true;
  }
  return false;
}

bool MenuSceneLinks::ShowWinOrLose(engine::GameObject* panel, const KT::Data::PlayerShootParam& result,
                                   const engine::Action<>& job) {
  BattleResultPanel* view = panel ? panel->GetComponentInChildren<BattleResultPanel>(true) : nullptr;
  if (!view) return false;
  view->ShowWinOrLose(result, job);
  return true;
}
